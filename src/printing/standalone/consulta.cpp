/*
 * Builds the SQL for a run of standalone notes and finds the selected notes that SQL would drop.
 * SqlNota assembles one statement line by line from the switches in ConsultaNota, taking the
 * address block from ColunasEndereco. ParametrosPropriedade then fills the :PR_ parameters that
 * block may contain, so both must be given the same ConsultaNota, and binding comes before
 * opening. NotasSemCadastro repeats the inner joins of SqlNota as outer joins to say which row is
 * absent. Both statements read their selection from TAVRO.CLAUSULA_IN under CHAVE 0, which must be
 * filled before either is opened.
 */
#include "printing/standalone/consulta.h"

#include "frame/rotinas.h"
#include "platform/db/query.h"
#include "printing/common/campos.h"
#include "printing/common/registro.h"

namespace tavro::printing::standalone {

QString Seleciona(const QString& marca)
{
    return marca.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral("SELECT ") + marca + QLatin1Char(' ');
}

namespace {

// The address block's columns, each with its alias and a comma.
QStringList ColunasEndereco(const ConsultaNota& c)
{
    // One output column with its source for each address mode. Entidade and cliente are filled in
    // each row; a null descricao falls back to entidade, and a null escolhida means the column has
    // no parameter of its own.
    struct Expressao {
        const char* nome;
        const char* entidade;  // Entidade, Descricao unless given
        const char* descricao;
        const char* cliente;
        const char* escolhida;  // a :PR_ parameter
    };
    // The aliases stay the same in each mode, so a layout reads the same field names whichever
    // source is used. For UF 'EX' the entity and customer expressions blank the tax number,
    // registration, phone, CEP and UF, but still give street, district and city. TRANSLATE deletes
    // the characters that have no counterpart in its shorter last list, so '12.345/6-7' becomes
    // '1234567'. The expressions rely on the table names and the alias C from the joins in
    // SqlNota.
    static const Expressao kColunas[] = {
        {"ENDERECO_CLIENTE",
         "CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN CONCAT(ENTIDADE.ENDERECO, ' ', ENTIDADE.NUMERO)\n"
         "     ELSE CONCAT(PROPRIEDADE_RURAL.ENDERECO, ' ', PROPRIEDADE_RURAL.NUMERO) END",
         "COALESCE(PROPRIEDADE_RURAL.DESCRICAO, CONCAT(ENTIDADE.ENDERECO, ' ', ENTIDADE.NUMERO))",
         "CONCAT(CLIENTE.ENDERECO, ' ', CLIENTE.NUMERO)", "PR_ENDERECO"},
        {"BAIRRO_CLIENTE", "CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN ENTIDADE.BAIRRO END",
         "COALESCE(PROPRIEDADE_RURAL.BAIRRO, ENTIDADE.BAIRRO)", "CLIENTE.BAIRRO", "PR_BAIRRO"},
        {"CGC_CLIENTE",
         "(CASE WHEN CONFIG_TAVRO.CALCULO_FATURAMENTO IN ('METODO_C')\n"
         " THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE TRANSLATE(ENTIDADE.CPF_CNPJ,'0123456789.-/','0123456789') END\n"
         " ELSE CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.CGC END END)",
         nullptr, "CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.CGC END", nullptr},
        {"INSCRICAO_ESTADUAL_CLIENTE",
         "CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.RG_INSCRICAO END\n"
         "     ELSE PROPRIEDADE_RURAL.INSCRICAO_PRODUTOR END",
         nullptr, "CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.INSCRICAO_ESTADUAL END", "PR_INSCRICAO"},
        {"FONE_CLIENTE", "CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.FONE END", nullptr,
         "CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.FONE END", nullptr},
        {"CIDADE_CLIENTE", "CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN ENTIDADE.CIDADE ELSE C.DESCRICAO END", nullptr,
         "CLIENTE.CIDADE", "PR_CIDADE"},
        {"CEP_CLIENTE",
         "CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.CEP END\n"
         "     ELSE PROPRIEDADE_RURAL.CEP END",
         nullptr, "CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.CEP END", "PR_CEP"},
        {"UF_CLIENTE",
         "CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.UF END\n"
         "     ELSE C.UF END",
         nullptr, "CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.UF END", "PR_UF"},
    };
    QStringList colunas;
    for (const Expressao& e : kColunas) {
        // The entity expression is the default and is replaced below only where the mode has
        // something else. The table is read as Latin-1, so its text should stay plain ASCII.
        QString expressao = QString::fromLatin1(e.entidade);
        // Only the street and district rows have a descricao. In Descricao mode the others, such
        // as CEP_CLIENTE, keep the entity expression, because the second branch applies to Cliente
        // alone.
        if (c.endereco == Endereco::Descricao && e.descricao)
            expressao = QString::fromLatin1(e.descricao);
        else if (c.endereco == Endereco::Cliente) {
            expressao = QString::fromLatin1(e.cliente);
            // A chosen property replaces the six columns that name a parameter, and those skip the
            // 'EX' test. CGC_CLIENTE is handled apart because its number is optional: with an
            // empty cnpj the customer's own CGC remains, and with a filled one the 'EX' test still
            // applies. FONE_CLIENTE stays the customer's. The CAST gives the bare parameter a
            // definite text type.
            if (c.propriedade && e.escolhida)
                expressao = QStringLiteral("CAST(:%1 AS varchar)").arg(QLatin1String(e.escolhida));
            else if (c.propriedade && qstrcmp(e.nome, "CGC_CLIENTE") == 0 && !c.propriedade->cnpj.isEmpty())
                expressao = QStringLiteral("CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CAST(:PR_CNPJ AS varchar) END");
        }
        // The trailing comma means this block can never close the select list; another column has
        // to follow it in SqlNota.
        colunas << expressao + QLatin1Char(' ') + QLatin1String(e.nome) + QLatin1Char(',');
    }
    return colunas;
}

}  // namespace

void ParametrosPropriedade(TQuery& q, const ConsultaNota& c)
{
    // The same condition under which ColunasEndereco writes the :PR_ parameters. In the other
    // modes a chosen property is ignored, since the statement has nothing to bind it to. Change
    // the two tests together.
    if (c.endereco != Endereco::Cliente || !c.propriedade)
        return;
    const PropriedadeEscolhida& p = *c.propriedade;
    // The names must match the escolhida entries of kColunas. The pointers refer to the strings
    // inside c, which outlive this call.
    const std::pair<const char*, const QString*> valores[] = {
        {"PR_ENDERECO", &p.endereco}, {"PR_BAIRRO", &p.bairro}, {"PR_INSCRICAO", &p.inscricao},
        {"PR_CIDADE", &p.cidade},     {"PR_CEP", &p.cep},       {"PR_UF", &p.uf}};
    // These six are bound even when a string is empty, because their parameters are then in the
    // statement regardless of content.
    for (const auto& [nome, valor] : valores)
        q.ParamByName(QLatin1String(nome)).SetAsString(*valor);
    // :PR_CNPJ is written only for a filled cnpj, so it is bound only then.
    if (!p.cnpj.isEmpty())
        q.ParamByName(QStringLiteral("PR_CNPJ")).SetAsString(p.cnpj);
}

// Each fragment before the last column brings its own trailing comma, so an option can be dropped
// without breaking the list. An option that reads a joined alias appears twice, once in the
// columns and once in the joins: empresa with E, pagamento with CP and EC.
QStringList SqlNota(const ConsultaNota& c)
{
    // A layout's own statement is returned untouched: tag, switches, selection and order are then
    // all up to that statement.
    if (!c.propria.isEmpty())
        return c.propria;
    QStringList s{Seleciona(c.marca) + QStringLiteral("NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,"),
                  QStringLiteral("NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.CODIGO_FORNECEDOR,"),
                  QStringLiteral("NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE, NOTA_SAIDA.DATA_SAIDA,")};
    // This is the database's clock when the statement runs, not a time stored with the note.
    if (c.horaSaida)
        s << QStringLiteral("TO_CHAR(LOCALTIMESTAMP,'HH24:MI:SS') HORA_SAIDA,");
    // TIPO_FRETE is recoded here: 'C' becomes '1' and any other value, null included, becomes '2'.
    // Code that prints the note must compare with '1' and '2', as the continuous form does for its
    // freight sentence.
    s << QStringLiteral("NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES,")
      << QStringLiteral(
             "NOTA_SAIDA.DESCONTO, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.OBSERVACOES_LIVROS_FISCAIS,")
      << QStringLiteral("NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES,")
      << QStringLiteral("NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.PRORROGACAO_VENCIMENTO,")
      << QStringLiteral("NOTA_SAIDA.DESCONTO_VALOR, NOTA_SAIDA.SEQUENCIAL_ROMANEIO, NOTA_SAIDA.VALOR_IPI,")
      << QStringLiteral("CASE WHEN NOTA_SAIDA.TIPO_FRETE = 'C' THEN '1' ELSE '2' END TIPO_FRETE,")
      << QStringLiteral(
             "NOTA_SAIDA.SEQUENCIAL_LANCAMENTO, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.CODIGO_EMPRESA,");
    // Without this switch the result has neither RAZAO_SOCIAL_EMPRESA nor SIF, so a layout that
    // reads them for its producer line must leave it on.
    if (c.empresa)
        s << QStringLiteral("E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,");
    // Texts joined with CONCAT, which keeps the others when one is null, as the original statement did.
    s << (c.codigoNoNome ? QStringLiteral("CONCAT(ENTIDADE.CODIGO_ENTIDADE, ' - ', ENTIDADE.NOME) NOME_CLIENTE,")
                         : QStringLiteral("ENTIDADE.NOME NOME_CLIENTE,"))
      << QStringLiteral("CLIENTE.CODIGO_CLIENTE, CLIENTE.SEQUENCIAL_MODELO_ROTULO, CLIENTE.SEQUENCIAL_REGIAO_VENDA,")
      << QStringLiteral("CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA,") << ColunasEndereco(c)
      << QStringLiteral("CLIENTE.E_MAIL, CLIENTE.FAX FAX_CLIENTE, CLIENTE.CEP_COBRANCA,")
      << QStringLiteral("CLIENTE.CIDADE_COBRANCA, CLIENTE.CAIXA_POSTAL,")
      << QStringLiteral("CONCAT(CLIENTE.ENDERECO_COBRANCA, ' ', CLIENTE.NUMERO_COBRANCA) ENDERECO_COBRANCA,")
      << QStringLiteral("CLIENTE.BAIRRO_COBRANCA, CLIENTE.UF_COBRANCA,")
      << QStringLiteral("CLIENTE.E_MAIL_COBRANCA, CLIENTE.FONE_COBRANCA, CLIENTE.FAX_COBRANCA, CLIENTE.CAIXA_POSTAL_COBRANCA,")
      << QStringLiteral("CLIENTE.TIPO_PESSOA,")
      << QStringLiteral("CLIENTE.CGC_MATRIZ, CLIENTE.CODIGO_CONTA_CONTABIL, CLIENTE.SUFRAMA, CLIENTE.LIMITE_CREDITO,")
      << QStringLiteral("CLIENTE.PONTO_REFERENCIA,")
      << (c.regimeRicms ? QStringLiteral("CLIENTE.REGIME_RICMS_DECRETO_49113,") : QString())
      << QStringLiteral("TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,")
      // The suite keys carriers and service items by CODIGO_TRANSPORTADORA and ID_ITEM_NOTA_SERVICO.
      << QStringLiteral("TRANSPORTADORA.CODIGO_TRANSPORTADORA SEQUENCIAL_TRANSPORTADORA,")
      << QStringLiteral("(CASE WHEN (TRANSPORTADORA.CODIGO_TRANSPORTADORA IS NULL) THEN 'O PROPRIO'")
      << QStringLiteral("      ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,")
      << QStringLiteral("CONCAT(TRANSPORTADORA.ENDERECO, ' ', TRANSPORTADORA.NUMERO) ENDERECO_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,")
      << QStringLiteral("TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA, TRANSPORTADORA.FAX FAX_TRANSPORTADORA,")
      << QStringLiteral("ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP,")
      << QStringLiteral("NOTA_SAIDA.PLACA_VEICULO, NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA,")
      << QStringLiteral("CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA,")
      << (c.orgaoPublico ? QStringLiteral("CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO,") : QString())
      << (c.pagamento ? QStringLiteral("CP.DESCRICAO DESCRICAO_PAGAMENTO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,") : QString())
      << QStringLiteral(" TAVRO_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,")
      << QStringLiteral(" TAVRO_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,")
      << QStringLiteral(" TAVRO_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,")
      << QStringLiteral(" TAVRO_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,")
      << QStringLiteral(" TAVRO_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,");
    // The alias of the tax value comes from the caller and must be the field name its page map
    // uses; the continuous forms set VALOR_ICMS_SUBSTITUICAO. It goes into the SQL as text, so it
    // has to be a valid column name.
    if (c.substituicao)
        s << QStringLiteral(" TAVRO_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,")
          << QStringLiteral(" TAVRO_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ") + c.aliasSubstituicao +
                 QLatin1Char(',');
    // The last column, hence no comma after VALOR_TOTAL_IPI. The value stored on the note is used
    // only when the function gives 0: with 0 and a stored 12.50 the result is 12.50, with 8 it is
    // 8. A null from the function takes the ELSE branch and stays null. The joins to customer,
    // entity and category are inner, so a note lacking one of those rows disappears from the
    // result.
    s << QStringLiteral(" CASE WHEN TAVRO_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) = 0 THEN NOTA_SAIDA.VALOR_IPI")
      << QStringLiteral("      ELSE TAVRO_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) END VALOR_TOTAL_IPI")
      << QStringLiteral(" FROM TAVRO_MAT.NOTA_SAIDA")
      << QStringLiteral(" JOIN TAVRO_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE")
      << QStringLiteral(" JOIN TAVRO_VEN.ENTIDADE ON CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE")
      << QStringLiteral(" JOIN TAVRO_VEN.CATEGORIA_PEDIDO")
      << QStringLiteral("   ON NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO");
    // Also an inner join: asking for the company's columns makes a missing company row drop the
    // note, which is why NotasSemCadastro looks at the same switch.
    if (c.empresa)
        s << QStringLiteral(" JOIN TAVRO_FIS.EMPRESA E ON NOTA_SAIDA.CODIGO_EMPRESA = E.CODIGO_EMPRESA");
    // CONFIG_TAVRO is joined without a condition, so it must hold exactly one row: none would
    // empty the result and two would return each note twice. The remaining joins are outer,
    // because a note may have no carrier, customer type or rural property. The property's city and
    // UF are reached through its CEP, so they are null when that CEP is not found.
    s << QStringLiteral(" CROSS JOIN TAVRO.CONFIG_TAVRO") << QStringLiteral(" LEFT JOIN TAVRO_VEN.TRANSPORTADORA")
      << QStringLiteral("   ON TRANSPORTADORA.CODIGO_TRANSPORTADORA = NOTA_SAIDA.CODIGO_TRANSPORTADORA")
      << QStringLiteral(" LEFT JOIN TAVRO_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA")
      << QStringLiteral("   ON TRANSPORTADORA.ID_ENTIDADE = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE")
      << QStringLiteral(
             " LEFT JOIN TAVRO_FIN.TIPO_CLIENTE ON CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE")
      << QStringLiteral(" LEFT JOIN TAVRO_PEC.PROPRIEDADE_RURAL")
      << QStringLiteral("   ON NOTA_SAIDA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL")
      << QStringLiteral(" LEFT JOIN TAVRO_FIN.CEP CEP ON PROPRIEDADE_RURAL.CEP = CEP.CEP")
      << QStringLiteral(" LEFT JOIN TAVRO_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE");
    // Outer joins, so a note without a payment condition or collection kind still prints, with
    // null descriptions.
    if (c.pagamento)
        s << QStringLiteral(" LEFT JOIN TAVRO_VEN.CONDICAO_PAGAMENTO CP")
          << QStringLiteral("   ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO")
          << QStringLiteral(
                 " LEFT JOIN TAVRO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NOTA_SAIDA.ID_ESPECIE_COBRANCA");
    // NotasSemCadastro repeats this selection and the ORIGEM test; if they differ, its messages no
    // longer describe the notes left out here.
    s << QStringLiteral(" WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)")
      << QStringLiteral(" AND NOTA_SAIDA.ORIGEM = 'M'")
      // The key breaks ties between notes of the same number, so the order is always the same.
      << QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA");
    return s;
}

// Keeps each selected note through outer joins and returns those where a row required by SqlNota
// is absent. The result is a list of finished Portuguese messages, empty when nothing is lacking.
QStringList NotasSemCadastro(const ConsultaNota& c)
{
    // The joins of a layout's own statement are not known here, so no message can be given for it.
    if (!c.propria.isEmpty())
        return {};
    // The CASE names only the first gap: a note lacking both customer and category reports the
    // customer. A missing customer leaves E.ID_ENTIDADE null as well, so the WHERE needs no test
    // of its own for CL. The ELSE about the company is reached only when the other rows exist,
    // which the WHERE lets through only with c.empresa set. A new inner join in SqlNota needs its
    // outer join, CASE branch and WHERE test here.
    auto q = NovaQuery(
        {QStringLiteral("SELECT N.SEQUENCIAL_NOTA_SAIDA,"),
         QStringLiteral(
             "       CASE WHEN CL.CODIGO_CLIENTE IS NULL THEN CONCAT('o cliente ', N.CODIGO_CLIENTE, ' não está cadastrado')"),
         QStringLiteral(
             "            WHEN E.ID_ENTIDADE IS NULL THEN CONCAT('o cliente ', N.CODIGO_CLIENTE, ' não tem entidade cadastrada')"),
         QStringLiteral(
             "            WHEN CAT.SEQUENCIAL_CATEGORIA_PEDIDO IS NULL THEN 'a categoria do pedido não está cadastrada'"),
         QStringLiteral("            ELSE CONCAT('a empresa ', N.CODIGO_EMPRESA, ' não está cadastrada') END FALTA"),
         QStringLiteral("  FROM TAVRO_MAT.NOTA_SAIDA N"),
         QStringLiteral("  LEFT JOIN TAVRO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"),
         QStringLiteral("  LEFT JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE"),
         QStringLiteral(
             "  LEFT JOIN TAVRO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"),
         QStringLiteral("  LEFT JOIN TAVRO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = N.CODIGO_EMPRESA"),
         QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)"),
         QStringLiteral("   AND N.ORIGEM = 'M'"),
         QStringLiteral("   AND (E.ID_ENTIDADE IS NULL OR CAT.SEQUENCIAL_CATEGORIA_PEDIDO IS NULL") +
             (c.empresa ? QStringLiteral(" OR EMP.CODIGO_EMPRESA IS NULL)") : QStringLiteral(")")),
         QStringLiteral(" ORDER BY N.SEQUENCIAL_NOTA_SAIDA")});
    q->Open();
    QStringList faltas;
    // The number shown is the key SEQUENCIAL_NOTA_SAIDA, not the printed note number. Both values
    // go into one arg call, so a percent sign in the text is not taken for a placeholder.
    for (; !q->Eof(); q->Next())
        faltas << QStringLiteral("A nota avulsa %1 não será impressa: %2.")
                      .arg(Texto(*q, "SEQUENCIAL_NOTA_SAIDA"), Texto(*q, "FALTA"));
    return faltas;
}

}  // namespace tavro::printing::standalone
