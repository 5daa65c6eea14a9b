/*
 * Prints standalone outgoing notes through a layout. ExecutaAvulsas settles the printer, opens the
 * report, reads the notes with SqlNota and hands them to Execucao, which checks, numbers, stores
 * and places them one after another. The selection comes from TAVRO.CLAUSULA_IN under key 0, so
 * those rows must exist before the run. Layouts draw on the remaining functions: queries bound to
 * the note's sequence, and body writers that enforce a line limit, carry totals over pages, or
 * fill separate product and service areas. These writers hold line and total state, so calls must
 * follow print order.
 */
#include "printing/standalone/run.h"

#include "host/nota_avulsa.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "platform/ui/dialogs.h"
#include "platform/words/extenso.h"
#include "printing/common/numeracao.h"
#include "printing/common/registro.h"

#include <cxxabi.h>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace tavro::printing::standalone {

// Puts the marker between SELECT and the first column, with a space on both sides. An empty marker
// gives the plain "SELECT ", so callers append the first column directly in either case.
QString Seleciona(const QString& marca)
{
    return marca.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral("SELECT ") + marca + QLatin1Char(' ');
}

namespace {

// The address block's columns, each with its alias and a comma.
QStringList ColunasEndereco(const ConsultaNota& c)
{
    // One output column with its source for each address mode. A null descricao falls back to
    // entidade, and a null escolhida means the chosen property has no parameter for the column;
    // entidade and cliente have no such fallback and must be filled in.
    struct Expressao {
        const char* nome;
        const char* entidade;  // Entidade, Descricao unless given
        const char* descricao;
        const char* cliente;
        const char* escolhida;  // a :PR_ parameter
    };
    // The aliases are what layouts and monta read by name, UF_CLIENTE among them, so they stay the
    // same whichever source is chosen. TRANSLATE drops the dot, hyphen and slash because they have
    // no counterpart in the shorter list: 12.345-6 becomes 123456. State 'EX' blanks the document,
    // phone, postal code and state columns where the expression tests for it.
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
        {"CIDADE_CLIENTE", "CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN ENTIDADE.CIDADE ELSE C.DESCRICAO END",
         nullptr, "CLIENTE.CIDADE", "PR_CIDADE"},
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
        QString expressao = QString::fromLatin1(e.entidade);
        // In Descricao mode just the columns with their own descricao change; the others keep the
        // entity expression chosen above. Of the current rows, that affects the address and the
        // district.
        if (c.endereco == Endereco::Descricao && e.descricao)
            expressao = QString::fromLatin1(e.descricao);
        else if (c.endereco == Endereco::Cliente) {
            expressao = QString::fromLatin1(e.cliente);
            // A chosen property replaces the customer's column by a bound parameter. The cast
            // gives the parameter a type, which the server could not infer from a bare placeholder
            // in a select list. The names used here must match those bound in
            // ParametrosPropriedade.
            if (c.propriedade && e.escolhida)
                expressao = QStringLiteral("CAST(:%1 AS varchar)").arg(QLatin1String(e.escolhida));
            else if (c.propriedade && qstrcmp(e.nome, "CGC_CLIENTE") == 0 && !c.propriedade->cnpj.isEmpty())
                expressao = QStringLiteral("CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CAST(:PR_CNPJ AS varchar) END");
        }
        // Each column ends with a comma because SqlNota continues with more columns after this
        // block.
        colunas << expressao + QLatin1Char(' ') + QLatin1String(e.nome) + QLatin1Char(',');
    }
    return colunas;
}

// Binds the chosen property's columns.
void ParametrosPropriedade(TQuery& q, const ConsultaNota& c)
{
    // The same condition under which ColunasEndereco writes the :PR_ placeholders. If the two
    // drift apart, a parameter is bound that the statement lacks, or one stays unbound.
    if (c.endereco != Endereco::Cliente || !c.propriedade)
        return;
    const PropriedadeEscolhida& p = *c.propriedade;
    // The pairs point into the chosen property instead of copying its texts, so they are good only
    // while c lives, which covers this call.
    const std::pair<const char*, const QString*> valores[] = {
        {"PR_ENDERECO", &p.endereco}, {"PR_BAIRRO", &p.bairro}, {"PR_INSCRICAO", &p.inscricao}, {"PR_CIDADE", &p.cidade},
        {"PR_CEP", &p.cep},           {"PR_UF", &p.uf}};
    for (const auto& [nome, valor] : valores)
        q.ParamByName(QLatin1String(nome)).SetAsString(*valor);
    // The CNPJ has a placeholder only when it is not empty; otherwise the customer's own CGC stays
    // in the column and there is nothing to bind.
    if (!p.cnpj.isEmpty())
        q.ParamByName(QStringLiteral("PR_CNPJ")).SetAsString(p.cnpj);
}

// Builds the note statement line by line, each option adding its columns and, where needed, the
// matching join. An option that is off contributes either nothing or an empty line, and the commas
// belong to the column lines themselves, so the list stays well formed.
QStringList SqlNota(const ConsultaNota& c)
{
    // A layout's own statement replaces the built one whole, so none of the column, join or order
    // options below apply to it. It still has to return the columns that monta reads, such as
    // SEQUENCIAL_NOTA_SAIDA and CODIGO_EMPRESA.
    if (!c.propria.isEmpty())
        return c.propria;
    QStringList s{Seleciona(c.marca) + QStringLiteral("NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,"),
                  QStringLiteral("NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.CODIGO_FORNECEDOR,"),
                  QStringLiteral("NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE, NOTA_SAIDA.DATA_SAIDA,")};
    // The time comes from the database clock when the statement runs, not from a column of the
    // note, so a reprint shows a new time.
    if (c.horaSaida)
        s << QStringLiteral("TO_CHAR(LOCALTIMESTAMP,'HH24:MI:SS') HORA_SAIDA,");
    // TIPO_FRETE is turned into a code here: 'C' becomes '1', and any other value, null included,
    // becomes '2'. FreteItemLimite and CorpoLimitado::cif compare with these codes, not with the
    // stored letter.
    s << QStringLiteral("NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES,")
      << QStringLiteral("NOTA_SAIDA.DESCONTO, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.OBSERVACOES_LIVROS_FISCAIS,")
      << QStringLiteral("NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES,")
      << QStringLiteral("NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.PRORROGACAO_VENCIMENTO,")
      << QStringLiteral("NOTA_SAIDA.DESCONTO_VALOR, NOTA_SAIDA.SEQUENCIAL_ROMANEIO, NOTA_SAIDA.VALOR_IPI,")
      << QStringLiteral("CASE WHEN NOTA_SAIDA.TIPO_FRETE = 'C' THEN '1' ELSE '2' END TIPO_FRETE,")
      << QStringLiteral("NOTA_SAIDA.SEQUENCIAL_LANCAMENTO, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.CODIGO_EMPRESA,");
    // These columns need the alias E, which the join under the same option adds further down; both
    // conditions must change together.
    if (c.empresa)
        s << QStringLiteral("E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,");
    // Texts joined with CONCAT, which keeps the others when one is null, as the original statement did.
    s << (c.codigoNoNome ? QStringLiteral("CONCAT(ENTIDADE.CODIGO_ENTIDADE, ' - ', ENTIDADE.NOME) NOME_CLIENTE,")
                         : QStringLiteral("ENTIDADE.NOME NOME_CLIENTE,"))
      << QStringLiteral("CLIENTE.CODIGO_CLIENTE, CLIENTE.SEQUENCIAL_MODELO_ROTULO, CLIENTE.SEQUENCIAL_REGIAO_VENDA,")
      << QStringLiteral("CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA,")
      << ColunasEndereco(c)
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
    // The layout names the second column through aliasSubstituicao, since that alias is what its
    // fields look up.
    if (c.substituicao)
        s << QStringLiteral(" TAVRO_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,")
          << QStringLiteral(" TAVRO_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ") + c.aliasSubstituicao +
                 QLatin1Char(',');
    // The IPI worked out by the database function wins, and a result of 0 falls back to the value
    // stored on the note. This is the last column, so it carries no comma; a new column has to go
    // before it.
    s << QStringLiteral(" CASE WHEN TAVRO_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) = 0 THEN NOTA_SAIDA.VALOR_IPI")
      << QStringLiteral("      ELSE TAVRO_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) END VALOR_TOTAL_IPI")
      << QStringLiteral(" FROM TAVRO_MAT.NOTA_SAIDA")
      << QStringLiteral(" JOIN TAVRO_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE")
      << QStringLiteral(" JOIN TAVRO_VEN.ENTIDADE ON CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE")
      << QStringLiteral(" JOIN TAVRO_VEN.CATEGORIA_PEDIDO")
      << QStringLiteral("   ON NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO");
    // An inner join, so a note whose company has no row drops out of the result. NotasSemCadastro
    // tests the company under this same option.
    if (c.empresa)
        s << QStringLiteral(" JOIN TAVRO_FIS.EMPRESA E ON NOTA_SAIDA.CODIGO_EMPRESA = E.CODIGO_EMPRESA");
    // The cross join supplies CALCULO_FATURAMENTO for the CGC_CLIENTE expression and repeats every
    // note for each configuration row, so it relies on that table holding a single row. The joins
    // after it are left joins: a note without carrier, customer type or rural property still
    // prints.
    s << QStringLiteral(" CROSS JOIN TAVRO.CONFIG_TAVRO")
      << QStringLiteral(" LEFT JOIN TAVRO_VEN.TRANSPORTADORA")
      << QStringLiteral("   ON TRANSPORTADORA.CODIGO_TRANSPORTADORA = NOTA_SAIDA.CODIGO_TRANSPORTADORA")
      << QStringLiteral(" LEFT JOIN TAVRO_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA")
      << QStringLiteral("   ON TRANSPORTADORA.ID_ENTIDADE = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE")
      << QStringLiteral(" LEFT JOIN TAVRO_FIN.TIPO_CLIENTE ON CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE")
      << QStringLiteral(" LEFT JOIN TAVRO_PEC.PROPRIEDADE_RURAL")
      << QStringLiteral("   ON NOTA_SAIDA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL")
      << QStringLiteral(" LEFT JOIN TAVRO_FIN.CEP CEP ON PROPRIEDADE_RURAL.CEP = CEP.CEP")
      << QStringLiteral(" LEFT JOIN TAVRO_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE");
    if (c.pagamento)
        s << QStringLiteral(" LEFT JOIN TAVRO_VEN.CONDICAO_PAGAMENTO CP")
          << QStringLiteral("   ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO")
          << QStringLiteral(" LEFT JOIN TAVRO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NOTA_SAIDA.ID_ESPECIE_COBRANCA");
    // The selected notes are read from the shared list table under key 0, the same list
    // MaiorEmpresaSelecionada and NotasSemCadastro use. Notes of an origin other than 'M' are left
    // out even when selected.
    s
      << QStringLiteral(" WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)")
      << QStringLiteral(" AND NOTA_SAIDA.ORIGEM = 'M'")
      // The key breaks ties between notes of the same number, so the order is always the same.
      << QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA");
    return s;
}

// Gives the readable name of the object's actual class for error messages. The pointer must not be
// null, as typeid on a dereferenced null pointer throws.
QString NomeClasse(const QObject* o)
{
    int status = 0;
    char* nome = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &status);
    // When demangling fails, the raw type name is used, so the message still names something.
    const QString texto = QString::fromLatin1(status == 0 && nome ? nome : typeid(*o).name());
    // The demangled buffer is allocated with malloc and belongs to the caller. Freeing a null
    // pointer does nothing, so the failure case needs no test.
    std::free(nome);
    return texto;
}

// Copies just the values the layout sets; an unset one leaves the component's current setting in
// place. Preview can be switched on here but not off, so a component already set to preview stays
// so.
void AplicaPagina(TRDprint& rd, const Pagina& p)
{
    if (p.linhas)
        rd.TamanhoQteLinhas = *p.linhas;
    if (p.colunas)
        rd.TamanhoQteColunas = *p.colunas;
    if (p.lpp)
        rd.TamanhoQteLPP = *p.lpp;
    if (p.fonte)
        rd.FonteTamanhoPadrao = *p.fonte;
    if (p.spooler)
        rd.UsaGerenciadorImpr = *p.spooler;
    if (p.preview)
        rd.OpcoesPreview.Preview = true;
}

// The note's titles take its number (the part of their old number from the first '-' kept).
void RenumeraTitulos(const QString& marca, double sequencial, double numero)
{
    // Called from GravaNumero when numbers are recorded and directly from Execucao::monta for a
    // preview. Both calls come before the layout places the note, because Titulos reads the title
    // numbers back from the database.
    auto bloco = NovaQuery({QStringLiteral("BEGIN ") + marca,
                            QStringLiteral("  SELECT TAVRO_FIN.RENUMERA_TITULOS_NOTA_SAIDA(:nota, :sequencial_nota_saida);"),
                            QStringLiteral("END;")});
    bloco->ParamByName(QStringLiteral("nota")).SetAsFloat(numero);
    bloco->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    bloco->ExecSQL();
}

// The note stores its number where the layout writes it, its titles take it, and the company's
// last number moves up to it: the recording block's steps before the printed mark.
// uf: the address block's state the note stores (null: none); controlado: forms are controlled.
void GravaNumero(const Opcoes& o, const QString& marca, double sequencial, double empresa, double numero,
                 const std::optional<QString>& uf, bool controlado)
{
    // The series is written only together with the number: it sits in the same UPDATE, and needs
    // both controlled forms and a series configured in the layout.
    const bool serie = controlado && !o.serieControlada.isEmpty();
    QStringList linhas{QStringLiteral("BEGIN ") + marca};
    if (o.gravaNumeroNaNota)
        linhas << QStringLiteral("  UPDATE TAVRO_MAT.NOTA_SAIDA SET NOTA_SAIDA = :nota") +
                      (serie ? QStringLiteral(", SERIE = :serie") : QString())
               << QStringLiteral("   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;");
    // monta fills uf only for a note that has just drawn a number from the sequence, so a note
    // that already had one keeps its stored state. An empty text still counts as set and is
    // written.
    if (uf)
        linhas << QStringLiteral("  UPDATE TAVRO_MAT.NOTA_SAIDA SET UF = :UF")
               << QStringLiteral("   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;");
    linhas << QStringLiteral("END;");
    // BEGIN and END alone make two lines, meaning neither update was asked for and the block need
    // not run. Each update adds two lines, so the number alone gives four and number plus state
    // gives six.
    if (linhas.size() > 2) {
        auto bloco = NovaQuery(linhas);
        bloco->ParamByName(QStringLiteral("nota")).SetAsFloat(numero);
        bloco->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
        if (serie)
            bloco->ParamByName(QStringLiteral("serie")).SetAsString(o.serieControlada);
        if (uf)
            bloco->ParamByName(QStringLiteral("UF")).SetAsString(*uf);
        bloco->ExecSQL();
    }
    if (o.renumeraTitulos)
        RenumeraTitulos(marca, sequencial, numero);
    if (o.gravaUltimoNumero)
        GravaUltimoNumero(empresa, numero);
}

// Sets the situation that monta reads as already printed, which turns a later run of the note into
// a reprint. The test on SITUACAO leaves a note already marked untouched, so repeating the call
// changes nothing.
void MarcaImpressa(double sequencial)
{
    auto q = NovaQuery({QStringLiteral("UPDATE TAVRO_MAT.NOTA_SAIDA SET SITUACAO = 'I'"),
                        QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND SITUACAO <> 'I'")});
    q->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    q->ExecSQL();
}

// Returns the highest company code among the selected notes, which decides in ExecutaAvulsas
// whether another layout takes over. Unlike SqlNota it does not filter by origin, so every
// selected note counts.
double MaiorEmpresaSelecionada()
{
    auto q = NovaQuery({QStringLiteral(" SELECT max(codigo_empresa) codigo_empresa"),
                        QStringLiteral("   FROM tavro_mat.nota_saida"),
                        QStringLiteral("  WHERE sequencial_nota_saida in (select numero from tavro.clausula_in where chave = 0)")});
    q->Open();
    return q->IsEmpty() ? 0 : Valor(*q, "CODIGO_EMPRESA");
}

// One run over the open note query. It keeps references to the report, the query and the layout,
// so all three must outlive it; ExecutaAvulsas uses it as a temporary within a single statement
// for that reason.
class Execucao {
public:
    Execucao(QObject* owner, TRDprint& rd, TQuery& notas, const Layout& layout)
        : m_owner(owner), m_rd(rd), m_notas(notas), m_layout(layout)
    {
    }

    // Hands ImprimeRegistrando two steps, one that places the notes and one that marks them
    // printed, and leaves to it when each runs. The marking step reads m_impressas, so it depends
    // on the placing step having filled the list first.
    void imprime()
    {
        EtapasRegistro etapas;
        etapas.monta = [&](bool numera) { monta(numera); };
        etapas.marca = [&] {
            for (double sequencial : m_impressas)
                MarcaImpressa(sequencial);
        };
        ImprimeRegistrando(m_rd, etapas);
        // A refusal noted by monta is reported only here, after the notes accepted before it have
        // gone through ImprimeRegistrando. Raising it earlier would have cost those notes their
        // printing and recording.
        if (!m_recusa.isEmpty()) {
            ui::MessageDlg(m_recusa, ui::MsgKind::Information, ui::kOK);
            Abort();
        }
    }

private:
    // Places all the notes in query order. With numera set, numbers are locked and stored; without
    // it the same path runs for a preview and no number is written to the note. For each note the
    // order is check, number, store, place, so that a refused note uses up no number.
    void monta(bool numera)
    {
        // Both results start over on each call, so a second pass does not mark notes or report a
        // refusal left from the one before.
        m_impressas.clear();
        m_recusa.clear();
        bool bloqueado = false;
        int colocadas = 0;
        // One object serves the whole run and is asked per company, so notes of different
        // companies can be mixed in one selection.
        ProximosNumeros proximos(numera);
        const Opcoes& o = m_layout.opcoes;
        // The setting is text; an empty or non-numeric one converts to 0 and counts as not
        // controlled.
        const bool controlado = GetConfiguracao(QStringLiteral("controla_formulario")).toDouble() != 0;
        for (m_notas.First(); !m_notas.Eof(); m_notas.Next()) {
            const double sequencial = Valor(m_notas, "SEQUENCIAL_NOTA_SAIDA");
            const double empresa = Valor(m_notas, "CODIGO_EMPRESA");
            const Estado estado = EstadoAtual(sequencial, numera);
            // A note in situation 'I' is a reprint: it keeps its number, takes no lock, stores
            // nothing and is not marked again. All the steps below that change data depend on this
            // flag.
            const bool registra = estado.situacao != QLatin1String("I");
            NotaAvulsa nota{m_owner, m_rd, m_notas, estado.numero, o.consulta.marca};
            std::optional<QString> uf;
            if (m_layout.confere) {
                try {
                    m_layout.confere(nota);
                } catch (const ERecusa& recusa) {
                    // With nothing placed yet, the refusal goes straight to the caller. Of three
                    // notes with the second refused, the first is printed and recorded, the second
                    // is reported by imprime, and the third is not tried.
                    if (colocadas == 0)
                        throw;
                    // The notes before it go out and are recorded; the run ends after them.
                    m_recusa = recusa.Message();
                    return;
                }
            }
            if (registra) {
                // The lock is taken once, just before the first note that needs recording.
                // Reprints and previews do not reach it, so they do not hold up others who are
                // numbering notes.
                if (numera && !bloqueado) {
                    BloqueiaSequenciaNotas();
                    bloqueado = true;
                }
                // A new number is drawn only for a note that has none, and only if the layout's
                // mode fits the forms setting. For example, mode Sequencia with controlled forms
                // draws nothing; a note still at 0 then ends in the exception below instead of
                // printing without a number.
                const bool sequencia = estado.numero <= 0 && (o.numero == Numeracao::Sempre ||
                                                              (o.numero == Numeracao::Sequencia && !controlado) ||
                                                              (o.numero == Numeracao::Controlada && controlado));
                if (sequencia) {
                    nota.numero = proximos.proximo(empresa);
                    // The adjusted number is the one checked, stored and printed from here on; the
                    // drawn one is not used again.
                    if (o.ajustaNumero)
                        nota.numero = o.ajustaNumero(nota.numero);
                    if (o.gravaUf)
                        uf = Texto(m_notas, "UF_CLIENTE");
                } else {
                    if (o.gravaUltimoNumero)
                        ProximoNumeroNota(empresa);  // refuses a company without a sequence row
                    if (nota.numero <= 0)
                        throw Exception(QStringLiteral("A nota %1 não tem número; não foi impressa.").arg(sequencial));
                }
                // Checked for drawn and existing numbers alike, after any adjustment and before
                // GravaNumero writes. The note's own sequence is passed along so that the check
                // can tell it from other notes.
                VerificaNumeroLivre(empresa, nota.numero, sequencial);
            }
            // The number and the titles are stored before the note is placed, so its pages show
            // the titles as they are kept (and as a reprint shows them). A preview's titles take the
            // number it shows in its transaction, which is rolled back.
            if (registra && numera)
                GravaNumero(o, o.consulta.marca, sequencial, empresa, nota.numero, uf, controlado);
            else if (registra && o.renumeraTitulos)
                RenumeraTitulos(o.consulta.marca, sequencial, nota.numero);
            // The page break comes before every note but the first, so the report does not end
            // with an empty form.
            if (colocadas > 0)
                m_rd.NovaPagina();
            m_layout.imprime(nota);
            ++colocadas;
            // Only notes that were not yet printed are listed for marking, and only once their
            // layout has run through without an exception.
            if (registra)
                m_impressas << sequencial;
        }
    }

    QObject* m_owner;
    TRDprint& m_rd;
    TQuery& m_notas;
    const Layout& m_layout;
    // Sequences of the notes placed by the last monta call that still have to be marked printed.
    QList<double> m_impressas;
    // Text of the refusal that ended the run early; empty when all the notes were placed.
    QString m_recusa;
};

}  // namespace

namespace {

// The selected standalone notes the note statement leaves out for want of a row it joins (the
// customer, its entity, the order category, the company), each with what it lacks.
QStringList NotasSemCadastro(const ConsultaNota& c)
{
    // The joins of a layout's own statement are not known here, so nothing can be said about which
    // notes it would leave out.
    if (!c.propria.isEmpty())
        return {};
    // Repeats the inner joins of SqlNota as left joins and keeps the rows where one finds nothing.
    // The CASE names the first gap: without a customer the entity is null as well, so testing the
    // entity in WHERE covers both. The company is tested only when the statement joins it, which
    // is the one case that reaches ELSE. A new inner join in SqlNota needs its counterpart here.
    auto q = NovaQuery({QStringLiteral("SELECT N.SEQUENCIAL_NOTA_SAIDA,"),
                        QStringLiteral("       CASE WHEN CL.CODIGO_CLIENTE IS NULL THEN CONCAT('o cliente ', N.CODIGO_CLIENTE, ' não está cadastrado')"),
                        QStringLiteral("            WHEN E.ID_ENTIDADE IS NULL THEN CONCAT('o cliente ', N.CODIGO_CLIENTE, ' não tem entidade cadastrada')"),
                        QStringLiteral("            WHEN CAT.SEQUENCIAL_CATEGORIA_PEDIDO IS NULL THEN 'a categoria do pedido não está cadastrada'"),
                        QStringLiteral("            ELSE CONCAT('a empresa ', N.CODIGO_EMPRESA, ' não está cadastrada') END FALTA"),
                        QStringLiteral("  FROM TAVRO_MAT.NOTA_SAIDA N"),
                        QStringLiteral("  LEFT JOIN TAVRO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"),
                        QStringLiteral("  LEFT JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE"),
                        QStringLiteral("  LEFT JOIN TAVRO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"),
                        QStringLiteral("  LEFT JOIN TAVRO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = N.CODIGO_EMPRESA"),
                        QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)"),
                        QStringLiteral("   AND N.ORIGEM = 'M'"),
                        QStringLiteral("   AND (E.ID_ENTIDADE IS NULL OR CAT.SEQUENCIAL_CATEGORIA_PEDIDO IS NULL") +
                            (c.empresa ? QStringLiteral(" OR EMP.CODIGO_EMPRESA IS NULL)") : QStringLiteral(")")),
                        QStringLiteral(" ORDER BY N.SEQUENCIAL_NOTA_SAIDA")});
    q->Open();
    QStringList faltas;
    for (; !q->Eof(); q->Next())
        faltas << QStringLiteral("A nota avulsa %1 não será impressa: %2.").arg(Texto(*q, "SEQUENCIAL_NOTA_SAIDA"), Texto(*q, "FALTA"));
    return faltas;
}

}  // namespace

// Runs a layout from printer choice to finished report. A cancelled print dialog returns quietly
// before anything is opened, while a cancelled report setup has to discard the open report first.
void ExecutaAvulsas(QObject* owner, TRDprint* rd, const Layout& layout)
{
    const Opcoes& o = layout.opcoes;
    if (!owner || !rd)
        throw Exception(QStringLiteral("A impressão da nota avulsa precisa da tela e do seu componente de impressão."));
    // A layout can pass the run on to another one for certain companies. The first entry that
    // equals the highest selected company code prints instead, and Abort then keeps this layout
    // from printing the same notes again.
    if (!o.repasses.empty()) {
        const double maior = MaiorEmpresaSelecionada();
        for (const Repasse& r : o.repasses)
            if (r.empresa == maior) {
                r.layout(owner, rd);
                Abort();
            }
    }
    QString impressora;
    // Only these two modes use the dialog on the TF_Nota_Avulsa screen, so only they demand that
    // owner be that screen. In the other modes the printer name stays empty.
    if (o.escolha == Escolha::PrintDialog1 || o.escolha == Escolha::PrintDialog1Setup) {
        auto* tela = dynamic_cast<TF_Nota_Avulsa*>(owner);
        if (!tela)
            throw Exception(QStringLiteral("A impressão da nota avulsa espera a tela TF_Nota_Avulsa, recebeu %1.").arg(NomeClasse(owner)));
        if (!tela->PrintDialog1->Execute())
            return;
        impressora = tela->PrintDialog1->PrinterName;
    }
    // A selected note the statement leaves out for want of a row is named before the others print.
    const QStringList faltas = NotasSemCadastro(o.consulta);
    if (!faltas.isEmpty())
        ui::MessageDlg(faltas.join(QLatin1Char('\n')), ui::MsgKind::Warning, ui::kOK);
    // The printer of the print dialog is the queue of the report unless its setup chooses one.
    rd->ImpressoraPadrao = impressora;
    // Page settings go in before Abrir, so the report opens, and its setup starts, with the
    // layout's sizes.
    AplicaPagina(*rd, o.pagina);
    rd->Abrir();
    // Setup runs on the opened report, so cancelling it leaves a report to discard. The Aberto
    // test covers the case where setup has already closed it.
    if ((o.escolha == Escolha::Setup || o.escolha == Escolha::PrintDialog1Setup) && !rd->Setup()) {
        if (rd->Aberto())
            rd->Descartar();
        Abort();
    }
    // Libera deletes the query on every way out, including an exception from imprime. The
    // temporary Execucao that refers to the query is gone by then.
    auto* notas = new TQuery(owner);
    struct Libera {
        TQuery* q;
        ~Libera() { delete q; }
    } libera{notas};
    // The report is already open while the query is prepared, so a failing statement must discard
    // it before the error goes on; otherwise the next run would find it still open.
    try {
        notas->SetDatabaseName(QStringLiteral("Data_Base"));
        notas->SQL().SetText(SqlNota(o.consulta).join(QLatin1Char('\n')));
        ParametrosPropriedade(*notas, o.consulta);
        notas->Open();
    } catch (...) {
        if (rd->Aberto())
            rd->Descartar();
        throw;
    }
    if (notas->Eof()) {
        // No note: no blank form goes to the printer.
        rd->Descartar();
        return;
    }
    // Printing from the preview is blocked only when the layout asks for it and a preview is
    // really on. It is read after Setup, so a preview chosen there counts as well.
    rd->OpcoesPreview.BotaoImprimir = o.previewSemImpressao && rd->OpcoesPreview.Preview ? Inativo : Ativo;
    Execucao(owner, *rd, *notas, layout).imprime();
}

// ----- the statements of the notes' parts

QStringList ExtensoValorTotal(const TDataSet& nota, int maximo)
{
    // Spells the note's total out in words, in capitals, and cuts it into slices of 80 characters
    // for the form's lines.
    TExtenso extenso;
    extenso.SetValue(Valor(nota, "VALOR_TOTAL"));
    QString texto = extenso.Text();
    // Only the plain letters a to z are raised, by their distance from 'a'; an accented letter
    // stays as TExtenso delivered it.
    for (QChar& c : texto)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    QStringList pedacos;
    // A maximo of 0 means no limit. A text of 170 characters gives slices of 80, 80 and 10; with
    // maximo 2 the last 10 characters are left out.
    for (int i = 0; i < texto.size() && (maximo == 0 || pedacos.size() < maximo); i += 80)
        pedacos << LimpaTextoImpressao(texto.mid(i, 80));
    return pedacos;
}

// Reads the note's titles as they are stored, so it shows their new numbers only because monta
// renumbers before the layout runs. The configuration decides between original and current due
// date, but the order follows the current date in both cases, with the title's sequence breaking
// ties.
std::vector<Titulo> Titulos(const NotaAvulsa& n)
{
    auto q = NovaQuery({Seleciona(n.marca) +
                            QStringLiteral("CASE WHEN C.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL"),
                        QStringLiteral("       ELSE T.DATA_VENCIMENTO END DATA_VENCIMENTO,"),
                        QStringLiteral("T.VALOR VALOR, T.NUMERO_TITULO"),
                        QStringLiteral("FROM TAVRO.CONFIG_TAVRO C, TAVRO_MAT.NOTA_SAIDA N, TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER R,"),
                        QStringLiteral("TAVRO_FIN.TITULO_RECEBER T, TAVRO_FIN.ESPECIE_TITULO ESP_TIT"),
                        QStringLiteral("WHERE N.SEQUENCIAL_NOTA_SAIDA            = :SEQUENCIAL_NOTA_SAIDA"),
                        QStringLiteral("AND R.SEQUENCIAL_NOTA_SAIDA            = N.SEQUENCIAL_NOTA_SAIDA"),
                        QStringLiteral("AND T.SEQUENCIAL_TITULO_RECEBER        = R.SEQUENCIAL_TITULO_RECEBER"),
                        QStringLiteral("AND ESP_TIT.SEQUENCIAL_ESPECIE_TITULO  = T.SEQUENCIAL_ESPECIE_TITULO"),
                        QStringLiteral("ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER")});
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    std::vector<Titulo> titulos;
    for (q->First(); !q->Eof(); q->Next())
        titulos.push_back({Texto(*q, "NUMERO_TITULO"), Texto(*q, "DATA_VENCIMENTO"), Valor(*q, "VALOR")});
    return titulos;
}

// Returns the note's items in entry order as an open query on its first row, owned by the caller.
// In every form a unit code of '0' zeroes quantity and unit price while VALOR_TOTAL stays, so such
// a line can still be summed.
std::unique_ptr<TQuery> Itens(const NotaAvulsa& n, FormaItens forma)
{
    QStringList s;
    // The plain form reads the item table alone, without product data, and does not separate
    // products from services.
    if (forma == FormaItens::Transporte) {
        s << Seleciona(n.marca) + QStringLiteral("CODIGO_PRODUTO, DESCRICAO,")
          << QStringLiteral("CASE WHEN CODIGO_UNIDADE_MEDIDA = '0' THEN 0 ELSE QUANTIDADE END QUANTIDADE, PESO,")
          << QStringLiteral("(CASE WHEN (CODIGO_UNIDADE_MEDIDA <> '0') THEN VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,")
          << QStringLiteral("VALOR_TOTAL, INSS, IRRF, IPI, ICMS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA")
          << QStringLiteral(" FROM TAVRO_MAT.ITEM_NOTA_SERVICO")
          << QStringLiteral("WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA")
          << QStringLiteral("ORDER BY ID_ITEM_NOTA_SERVICO");
    } else if (forma == FormaItens::Produtos || forma == FormaItens::Servicos) {
        // Products and services are read separately by the item's TIPO, but the TIPO column
        // returned is the constant 'I'. CorpoDuasAreas treats 'D' as a discount row, so rows from
        // this branch go through it as ordinary items. For services two constants stand in for the
        // classification columns, so both queries offer the same names.
        const bool produtos = forma == FormaItens::Produtos;
        s << Seleciona(n.marca) + QStringLiteral("'I' TIPO, NS.CODIGO_PRODUTO, NS.DESCRICAO,")
          << QStringLiteral("CASE WHEN NS.CODIGO_UNIDADE_MEDIDA = '0' THEN 0 ELSE NS.QUANTIDADE END QUANTIDADE, NS.PESO,")
          << QStringLiteral("(CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,")
          << QStringLiteral("NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,")
          << QStringLiteral("NS.CODIGO_UNIDADE_MEDIDA,")
          << (produtos ? QStringLiteral("CF.CODIGO_CLASSIFICACAO CODIGO_CLASSIFICACAO, P.CLASSIFICACAO_FISCAL")
                       : QStringLiteral("'0' CODIGO_CLASSIFICACAO, NULL CLASSIFICACAO_FISCAL"))
          << QStringLiteral(" FROM TAVRO_MAT.ITEM_NOTA_SERVICO NS");
        // Left joins, so an item whose product or classification is not registered still prints,
        // with those columns null.
        if (produtos)
            s << QStringLiteral(" LEFT JOIN TAVRO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO")
              << QStringLiteral(" LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL");
        s << QStringLiteral("WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA")
          << (produtos ? QStringLiteral("AND NS.TIPO = 'P'") : QStringLiteral("AND NS.TIPO = 'S'"))
          << QStringLiteral("ORDER BY NS.ID_ITEM_NOTA_SERVICO");
    } else {
        // The remaining forms share one statement over all items. LimiteTipo also returns the real
        // TIPO, and Limite prefers the product's weight unit, falling back to the item's unit when
        // the product has none.
        s << Seleciona(n.marca) + QStringLiteral("NS.CODIGO_PRODUTO, NS.DESCRICAO,")
          << QStringLiteral("CASE WHEN NS.CODIGO_UNIDADE_MEDIDA = '0' THEN 0 ELSE NS.QUANTIDADE END QUANTIDADE, NS.PESO,")
          << QStringLiteral("(CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,")
          << QStringLiteral("NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,")
          << (forma == FormaItens::LimiteTipo ? QStringLiteral("NS.TIPO,") : QString())
          << (forma != FormaItens::Limite
                  ? QStringLiteral("NS.CODIGO_UNIDADE_MEDIDA,")
                  : QStringLiteral("COALESCE(P.CODIGO_UNIDADE_PESO, NS.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,"))
          << QStringLiteral("CF.CODIGO_CLASSIFICACAO CODIGO_CLASSIFICACAO, P.CLASSIFICACAO_FISCAL")
          << QStringLiteral(" FROM TAVRO_MAT.ITEM_NOTA_SERVICO NS")
          << QStringLiteral(" LEFT JOIN TAVRO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO")
          << QStringLiteral(" LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL")
          << QStringLiteral("WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA")
          << QStringLiteral("ORDER BY NS.ID_ITEM_NOTA_SERVICO");
    }
    auto q = NovaQuery(s);
    q->ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    q->First();
    return q;
}

// Collects the remarks of the ICMS rules that fit the note: product group, order category, region
// of the customer's state and the item's tax situation must all match. DISTINCT gives a text once
// even if several items bring it. With regimeRicms, rules flagged 1 apply only to customers
// flagged 1, while rules flagged 0 apply to all.
QStringList ObservacoesGrupo(const NotaAvulsa& n, bool regimeRicms)
{
    auto q = NovaQuery({Seleciona(n.marca) + QStringLiteral("V.OBSERVACAO FROM ("),
                        QStringLiteral(" SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO"),
                        QStringLiteral("FROM TAVRO_VEN.ITEM_GRUPO_ICMS, TAVRO_VEN.GRUPO_ICMS, TAVRO_MAT.ESTADO,"),
                        QStringLiteral("TAVRO_MAT.NOTA_SAIDA, TAVRO_MAT.ITEM_NOTA_SERVICO, TAVRO_FIN.CLIENTE, TAVRO_VEN.PRODUTO"),
                        QStringLiteral(" WHERE ESTADO.UF = CLIENTE.UF"),
                        regimeRicms ? QStringLiteral("AND (((ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1) AND "
                                                     "(CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))"
                                                     " OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))")
                                    : QString(),
                        QStringLiteral("AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = PRODUTO.SEQUENCIAL_GRUPO_ICMS"),
                        QStringLiteral("AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS"),
                        QStringLiteral("AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = :sequencial_nota"),
                        QStringLiteral("AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE"),
                        QStringLiteral("AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO      = ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO"),
                        QStringLiteral("AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA     = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
                        QStringLiteral("AND PRODUTO.CODIGO_PRODUTO                      = ITEM_NOTA_SERVICO.CODIGO_PRODUTO"),
                        QStringLiteral("AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF"),
                        QStringLiteral("AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA  = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA"),
                        QStringLiteral("AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL"),
                        QStringLiteral("   ) V ORDER BY 1")});
    q->ParamByName(QStringLiteral("sequencial_nota")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    QStringList textos;
    for (q->First(); !q->Eof(); q->Next())
        textos << Texto(*q, "OBSERVACAO");
    return textos;
}

// DISTINCT with all five columns in the order makes equal tax lines print once and in a fixed
// sequence. Because the remark is cut to 20 characters first, two lines that differ only beyond
// that point also merge. The query comes back open on its first row.
std::unique_ptr<TQuery> LinhasTributacao(const NotaAvulsa& n)
{
    auto q = NovaQuery({Seleciona(n.marca) + QStringLiteral("DISTINCT CODIGO_NATUREZA_OPERACAO, "),
                        QStringLiteral("BASE_CALCULO, "), QStringLiteral("ALIQUOTA,"), QStringLiteral("IMPOSTO_DEBITADO, "),
                        QStringLiteral("SUBSTR(OBSERVACOES,1,20) OBSERVACAO "),
                        QStringLiteral("FROM TAVRO_FIS.TRIBUTACAO_SAIDA "),
                        QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA "),
                        QStringLiteral("AND CODIGO_TIPO_IMPOSTO = 1 "), QStringLiteral("AND CODIGO_TIPO_TRIBUTACAO = 1"),
                        QStringLiteral("ORDER BY 1, 2, 3, 4, 5")});
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    q->First();
    return q;
}

// Opens a layout's own statement for the current note. The name in parametro must be the
// placeholder the statement uses, and that must be its only parameter, as nothing else is bound.
std::unique_ptr<TQuery> AbreDaNota(const NotaAvulsa& n, const QStringList& sql, const char* parametro)
{
    auto q = NovaQuery(sql);
    q->ParamByName(QString::fromLatin1(parametro)).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    return q;
}

// A sum over the note, its sequence bound to :Sequencial.
static double SomaDaNota(const NotaAvulsa& n, const QStringList& sql, const char* coluna)
{
    // The query lives until the end of this expression, long enough for Valor to read the column.
    // A SUM without grouping returns one row even when nothing matches, so no empty result has to
    // be handled.
    return Valor(*AbreDaNota(n, sql, "Sequencial"), coluna);
}

// Sums the items of type 'P', the same ones Itens returns for FormaItens::Produtos.
double TotalProdutos(const NotaAvulsa& n)
{
    return SomaDaNota(n,
                      {QStringLiteral("SELECT SUM(VALOR_TOTAL) VALOR_TOTAL_PRODUTO FROM TAVRO_MAT.ITEM_NOTA_SERVICO"),
                       QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND TIPO = 'P'")},
                      "VALOR_TOTAL_PRODUTO");
}

// Counterpart of TotalProdutos for the items of type 'S'. An item of any other type is in neither
// total.
double TotalServicos(const NotaAvulsa& n)
{
    return SomaDaNota(n,
                      {QStringLiteral("SELECT SUM(I.VALOR_TOTAL) VALOR_TOTAL_SERVICO FROM TAVRO_MAT.ITEM_NOTA_SERVICO I"),
                       QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_SAIDA = :Sequencial AND TIPO = 'S'")},
                      "VALOR_TOTAL_SERVICO");
}

// Sums the debited tax of the note's rows with tax type 11. It reads the tax table, not the items,
// so it reflects what was recorded for the note.
double IssDebitado(const NotaAvulsa& n)
{
    return SomaDaNota(n,
                      {QStringLiteral("SELECT SUM(COALESCE(IMPOSTO_DEBITADO, 0)) VALOR_ISS FROM TAVRO_FIS.TRIBUTACAO_SAIDA"),
                       QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND CODIGO_TIPO_IMPOSTO = 11")},
                      "VALOR_ISS");
}

// The single form of an item's description, cleaned and with its lines joined. Line estimates and
// printing both use it, so the lengths measured match the text that is cut.
QString DescricaoItem(const TQuery& itens)
{
    return JuntaLinhas(LimpaTextoImpressao(Texto(itens, "DESCRICAO")));
}

// Joins the lines before cutting, so the slices follow the given width and not the breaks typed
// into the text.
QStringList PedacosJuntos(const QString& texto, int tamanho, int maximo)
{
    return Pedacos(JuntaLinhas(texto), tamanho, maximo);
}

// ----- cells

LinhaCorpo Celulas(const TDataSet& ds, std::span<const Campo> campos)
{
    // Cells keep the order of campos and carry their formatted text, so the result no longer
    // depends on the row the dataset stands on.
    LinhaCorpo linha;
    for (const Campo& c : campos)
        linha.push_back({c.coluna, TextoCampo(ds, c), c.atributo});
    return linha;
}

// Shows the freight only for code '2'; for code '1' it prints 0,00 even if the note has a freight
// value. That other case is covered by the CIF line of CorpoLimitado, so the amount appears in one
// of the two places.
QString FreteItemLimite(const TDataSet& nota)
{
    return Texto(nota, "TIPO_FRETE") == QLatin1String("2") ? Mascara("###,###,##0.00", Valor(nota, "FRETE")) : QStringLiteral("0,00");
}

// ----- blocks of the carry-over forms

int ImprimeObservacoesIcms(TRDprint& rd, const QStringList& textos, int linha, int coluna)
{
    // A remark takes up to three lines of 139, 159 and 152 characters, each starting where the one
    // before ended, and nothing beyond character 450 is printed. A text of 200 characters takes
    // two lines, of 139 and 61. Empty slices use no line, and the result is the first free line.
    for (const QString& texto : textos) {
        const QString junto = JuntaLinhas(texto);
        for (const QString& pedaco : {junto.mid(0, 139), junto.mid(139, 159), junto.mid(298, 152)})
            if (!pedaco.isEmpty())
                rd.Imp(linha++, coluna, pedaco);
    }
    return linha;
}

void ImprimeObservacoesAdicionais(TRDprint& rd, const TDataSet& nota, int linha, int coluna)
{
    if (nota.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
        return;
    const QString texto = JuntaLinhas(Texto(nota, "OBSERVACOES_ADICIONAIS"));
    rd.Imp(linha, coluna, texto.left(70));
    // Up to six more slices of 70 follow the first. The comparison is strict, so 140 characters
    // take exactly two lines and no empty third one.
    for (int k = 1; k < 7 && texto.size() > 70 * k; ++k) {
        if (k >= 4 && linha >= 57)
            break;
        rd.Imp(++linha, coluna, texto.mid(70 * k, 70));
    }
}

// Prints the lower part of the form from stored data, at positions taken from cauda. The body
// remarks get two lines of 150 characters; text past 300 is not printed.
void ImprimeCauda(TRDprint& rd, const NotaAvulsa& n, const Cauda& cauda)
{
    static constexpr int kColunasResumo[] = {2, 11, 24, 49, 66};
    const QString corpo = JuntaLinhas(Texto(n.nota, "OBSERVACOES_CORPO"));
    rd.Imp(cauda.corpo.linha, cauda.corpo.coluna, corpo.mid(0, 150));
    rd.Imp(cauda.corpo.linha + 1, cauda.corpo.coluna, corpo.mid(150, 150));
    auto tributos = LinhasTributacao(n);
    // Taken before ImprimeResumoIcms walks the query. Without tax lines the additional remarks
    // move up into the place of the summary; with them they start below it.
    const bool resumo = !tributos->IsEmpty();
    ImprimeResumoIcms(rd, *tributos, cauda.resumo.linha, kColunasResumo, 22,
                      QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"), cauda.resumo);
    ImprimeObservacoesAdicionais(rd, n.nota, resumo ? cauda.linhaAposResumo : cauda.resumo.linha, cauda.colunaAdicionais);
    GradeNcm(rd, ClassificacoesNcm(ItensNcm::Avulsa, Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"), n.marca), {cauda.linhaNcm, cauda.linhaNcm + 1}, cauda.colunasNcm);
    ImprimeRodapeCliente(rd, n.nota, cauda.linhaCliente, cauda.colunaCliente, cauda.colunaValor);
    ImprimeNumeroCauda(rd, n, cauda);
}

// Uses n.numero, not the NOTA_SAIDA field: the note query was opened before monta drew the number,
// so the field can still hold the old value. The mask pads to six digits, 123 giving 000123.
void ImprimeNumeroCauda(TRDprint& rd, const NotaAvulsa& n, const Cauda& cauda)
{
    ImprimeEm(rd, cauda.numero, FormatFloat(QStringLiteral("000000"), n.numero), 8);
}

// ----- item limit

void CorpoLimitado::texto(int coluna, const QStringList& pedacos, int primeiraColuna)
{
    // Each slice becomes a row of its own. Only the first may start in another column, for
    // instance after a code, and a primeiraColuna of 0 means it starts where the others do.
    for (int i = 0; i < pedacos.size(); ++i)
        linha({{i == 0 && primeiraColuna ? primeiraColuna : coluna, pedacos[i]}});
}

// The freight line is due when the layout has a column for it, the freight code is '1' and the
// amount is above zero. contagem and imprime both ask here, so the line counted is the line
// printed.
bool CorpoLimitado::cif() const
{
    return m_limite.colunaCif > 0 && Texto(m_nota, "TIPO_FRETE") == QLatin1String("1") && Valor(m_nota, "FRETE") > 0;
}

// The freight line takes up a body line too, so it counts towards the limit although it is not
// among the collected rows.
int CorpoLimitado::contagem() const
{
    return m_contadas + (cif() ? 1 : 0);
}

// Has to run before anything is printed, since imprime does not test the limit itself. With a
// limit of 20, 20 rows pass, but 20 rows plus the freight line make 21 and are refused.
void CorpoLimitado::confere() const
{
    if (contagem() > m_limite.maximo)
        Recusa(MensagemLimite());
}

// linhaAnterior is the line above the body, so the counter goes up before each row. Returns the
// last line used, with the blank and freight lines included.
int CorpoLimitado::imprime(TRDprint& rd) const
{
    int linha = m_limite.linhaAnterior;
    for (const LinhaCorpo& celulas : m_linhas) {
        ++linha;
        for (const Celula& c : celulas)
            ImprimeEm(rd, {linha, c.coluna}, c.texto, c.atributo);
    }
    // A blank line goes in only while it leaves room for the freight line. With a limit of 20, 18
    // rows are followed by a blank and the freight on the 20th line; after 19 rows the blank is
    // dropped and the freight still fits.
    if (m_contadas < m_limite.maximo - 1)
        ++linha;
    if (cif())
        rd.Imp(++linha, m_limite.colunaCif,
               QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                   Mascara("#,###,##0.00", Valor(m_nota, "FRETE")));
    return linha;
}

// ----- carry-over pages

CorpoTransportado::CorpoTransportado(TRDprint& rd, const Transporte& t, int itens, std::function<void()> preenche,
                                     std::function<void()> cabecalho)
    : m_rd(rd), m_t(t), m_preenche(std::move(preenche)), m_cabecalho(std::move(cabecalho)), m_linha(t.primeiraLinha),
      m_linhasCorpo(itens)
{
}

// A further description line counts for the page and for the body, because the body total started
// with just one line per item. The move may change the page, so the caller must ask for linha()
// again before printing.
void CorpoTransportado::continuacao()
{
    ++m_linhasPagina;
    ++m_linhasCorpo;
    avanca();
}

// Moves to the next body line, first breaking the page if it is full. It is called after each
// printed line, so both the page change and the carried-in total happen between lines.
void CorpoTransportado::avanca()
{
    // The page is full at linhasPagina lines, less the one a carried-in total takes up. The second
    // test keeps a body that fits on one page together: with 30 lines a page, 30 lines do not
    // break but 31 do.
    if (m_linhasPagina >= m_t.linhasPagina - m_seguiu && m_linhasCorpo > m_t.linhasPagina) {
        m_transportou = true;
        m_linha += 1 + m_t.brancasAntesTransporta;
        m_rd.Imp(m_linha, m_t.colunaTransporta, QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_total));
        // The order matters: m_preenche still writes to the page being left, below its carry line,
        // and m_cabecalho writes to the new one. linhaContinua is the line above the continued
        // body, as the increment below moves past it.
        m_preenche();
        m_rd.NovaPagina();
        m_cabecalho();
        m_linha = m_t.linhaContinua;
        m_linhasPagina = 0;
    }
    ++m_linha;
    // The first line after a break shows the total brought over. The flag is then cleared so it
    // prints once, while m_seguiu stays at 1 and reserves that line on the following pages.
    if (m_transportou && m_total > 0) {
        m_rd.Imp(m_linha, m_t.colunaSegue, QString::fromLatin1(m_t.textoSegue) + Mascara("###,###,##0.00", m_total));
        m_seguiu = 1;
        m_transportou = false;
        ++m_linha;
    }
}

void ImprimeItensTransportados(TRDprint& rd, TQuery& itens, CorpoTransportado& corpo, const ItensTransportados& forma)
{
    for (itens.First(); !itens.Eof(); itens.Next()) {
        corpo.item();
        for (const Celula& c : Celulas(itens, forma.item))
            ImprimeEm(rd, {corpo.linha(), c.coluna}, c.texto, c.atributo);
        if (forma.codigo && !itens.FieldByName(QString::fromLatin1(forma.codigo->campo))->IsNull())
            ImprimeEm(rd, {corpo.linha(), forma.codigo->coluna}, TextoCampo(itens, *forma.codigo), forma.codigo->atributo);
        // The value is added before the description is cut into lines. If the page breaks within
        // the description, the carried total already includes this item, whose amount was printed
        // on the page being left.
        corpo.soma(Valor(itens, "VALOR_TOTAL"));
        const QStringList pedacos = Pedacos(DescricaoItem(itens), forma.largura, forma.pedacos);
        // The first slice shares the line with the item's cells; the others each ask for a new
        // line, which can be on the next page. The final avanca moves on to the line of the next
        // item.
        for (int i = 0; i < pedacos.size(); ++i) {
            if (i > 0)
                corpo.continuacao();
            ImprimeEm(rd, {corpo.linha(), forma.colunaDescricao}, pedacos[i], forma.atributo);
        }
        corpo.avanca();
    }
}

// ----- products and services in two areas

CorpoDuasAreas::CorpoDuasAreas(TRDprint& rd, const DuasAreas& d, TQuery& produtos, TQuery& servicos,
                               std::function<void(int)> produto, std::function<void(int)> servico,
                               std::function<void(bool)> quebra)
    : m_rd(rd), m_d(d), m_produtos(produtos), m_servicos(servicos), m_produto(std::move(produto)),
      m_servico(std::move(servico)), m_quebra(std::move(quebra)), m_linhaProduto(d.linhaProdutos),
      m_linhaServico(d.linhaServicos)
{
    // The line estimate: a line a product and the further lines of long descriptions.
    for (m_produtos.First(); !m_produtos.Eof(); m_produtos.Next()) {
        // A description wider than the column adds its lines, rounded up, to the one the product
        // has anyway. With width 50, 120 characters give (120 + 49) / 50 = 3, limited by
        // estimativaProduto; exactly 50 characters add nothing.
        const int tamanho = int(DescricaoItem(m_produtos).size());
        m_estimativa += 1 + (tamanho > d.larguraProduto ? std::min(d.estimativaProduto, (tamanho + d.larguraProduto - 1) / d.larguraProduto) : 0);
    }
    // Counts the services, and adds to the estimate only for long descriptions. Short services add
    // nothing, so with short texts throughout the estimate equals the number of products.
    for (m_servicos.First(); !m_servicos.Eof(); m_servicos.Next()) {
        ++m_servicosRestantes;
        const int tamanho = int(DescricaoItem(m_servicos).size());
        if (tamanho > d.larguraProduto)
            m_estimativa += (tamanho + d.larguraProduto - 1) / d.larguraProduto;
    }
    // Both queries were walked to the end for the estimate and must be back on their first rows
    // before imprime tests Eof.
    m_produtos.First();
    m_servicos.First();
}

// Alternates between the two areas until both queries are used up. When the estimate is down to 1,
// the product is held back until at most servicosRetem services are left, so that the end of both
// lists comes out on the same page. Returns the line after the last product.
int CorpoDuasAreas::imprime()
{
    while (!m_produtos.Eof() || !m_servicos.Eof()) {
        const bool produto = !m_produtos.Eof() && (m_estimativa > 1 || (m_estimativa == 1 && m_servicosRestantes <= m_d.servicosRetem));
        if (produto)
            imprimeProduto();
        // If no product was printed in this round, the services are told to go ahead without
        // waiting for the product area to fill up.
        servicos(!produto);
    }
    return m_linhaProduto;
}

void CorpoDuasAreas::imprimeProduto()
{
    // Added before any line is printed, so a page break within the description carries a total
    // that includes this product.
    m_totalProdutos += Valor(m_produtos, "VALOR_TOTAL");
    // A discount row prints through the layout's callback alone: it has no description slices and
    // does not count towards the products on the page, but it takes a line and lowers the
    // estimate.
    if (Texto(m_produtos, "TIPO") == QLatin1String("D")) {
        m_produto(m_linhaProduto);
        m_produtos.Next();
        ++m_linhaProduto;
        --m_estimativa;
        return;
    }
    m_produto(m_linhaProduto);
    ++m_linhasProduto;
    const QString descricao = DescricaoItem(m_produtos);
    // The first slice uses the column beside the product's cells and the rest their own width,
    // pedacosProduto slices in all. With widths of 40 and 50, a text of 120 characters is cut into
    // 40, 50 and 30.
    QStringList pedacos{descricao.left(m_d.larguraProduto)};
    pedacos << Pedacos(descricao.mid(m_d.larguraProduto), m_d.larguraProdutoSeguinte, m_d.pedacosProduto - 1);
    for (int i = 0; i < pedacos.size(); ++i) {
        if (i > 0) {
            ++m_linhaProduto;
            ++m_linhasProduto;
            // May print services and change the page, which resets m_linhaProduto; the slice below
            // therefore reads the line only afterwards.
            servicos(false);
        }
        ImprimeEm(m_rd, {m_linhaProduto, m_d.colunaProduto}, m_d.semAcentos ? RemoveAcentos(pedacos[i]) : pedacos[i],
                  m_d.atributoProduto);
    }
    // The cursor moves on only after the last slice, so that servicos still sees a product in
    // progress during the description and does not take the products as finished.
    m_produtos.Next();
    ++m_linhaProduto;
    --m_estimativa;
}

// Prints a batch of services once the product area is full, the products have ended, or cheio
// forces it. If anything is then left over in either list, the page is changed, so getting past
// the first test usually ends the page.
void CorpoDuasAreas::servicos(bool cheio)
{
    if (!m_produtos.Eof() && m_linhasProduto < m_d.produtosPagina && !cheio)
        return;
    int linhas = 0;
    // At most servicosPasso lines per batch. While products remain, the last service is held back
    // so that the final page has something for both areas.
    while (!m_servicos.Eof() && linhas < m_d.servicosPasso && !(!m_produtos.Eof() && m_servicosRestantes == 1)) {
        ++linhas;
        if (Texto(m_servicos, "TIPO") == QLatin1String("D")) {
            m_servico(m_linhaServico);
            m_servicos.Next();
            m_linhaServico += 2;  // the next line, or the carry line, goes below the discount
            --m_servicosRestantes;
            continue;
        }
        const double irrf = m_d.retido ? Valor(m_servicos, "IRRF") : 0;
        // Text left in m_pendente means this service was begun in an earlier pass. Its value and
        // its cells are already done, so only the remaining description is printed.
        if (m_pendente.isEmpty()) {
            m_totalServicos += Valor(m_servicos, "VALOR_TOTAL");
            m_retido += Valor(m_servicos, "VALOR_TOTAL") * irrf / 100;  // once a row
            m_servico(m_linhaServico);
            m_pendente = DescricaoItem(m_servicos);
        }
        ImprimeEm(m_rd, {m_linhaServico, m_d.colunaServico},
                  m_d.semAcentos ? RemoveAcentos(m_pendente.left(m_d.larguraServico)) : m_pendente.left(m_d.larguraServico),
                  m_d.atributoServico);
        m_pendente = m_pendente.mid(m_d.larguraServico);
        if (m_pendente.size() >= 2) {
            // The batch has no lines left: the rest stays in m_pendente and the query stays on
            // this row, so the next page picks up the description where it stopped.
            if (linhas == m_d.servicosPasso) {
                ++m_linhaServico;  // the carry line goes below the slice
                break;
            }
            ++m_linhaServico;
            ++linhas;
            ImprimeEm(m_rd, {m_linhaServico, m_d.colunaServico}, RemoveAcentos(m_pendente.left(m_d.larguraServico)),
                      m_d.atributoServico);
            m_pendente = m_pendente.mid(m_d.larguraServico);
        }
        // The amount shown is the running sum over the services so far, not that of this row.
        // Services of 1000 and 2000 at 1.5 percent print 15,00 and then 45,00.
        if (irrf > 0) {
            ++m_linhaServico;
            ImprimeEm(m_rd, {m_linhaServico, m_d.colunaRetido},
                      QStringLiteral("Imposto de Renda Retido na Fonte ") +
                          (m_d.retidoComAliquota ? Mascara("#0", irrf) + QStringLiteral("% : ") : QString()) +
                          Mascara("###,###,##0.00", m_retido),
                      m_d.atributoRetido);
        }
        // The row is left only when its description is completely printed; otherwise the next pass
        // returns to it through m_pendente.
        if (m_pendente.isEmpty())
            m_servicos.Next();
        ++m_linhaServico;
        --m_servicosRestantes;
    }
    // Only when both queries are at their end and no text is pending is the page the last one;
    // anything else needs another form.
    m_quebrar = !(m_produtos.Eof() && m_servicos.Eof() && m_pendente.isEmpty());
    if (m_quebrar)
        troca();
}

// Closes the page with the totals so far, lets the layout change the form, then opens the new page
// with the same totals. An area whose total is zero gets neither line.
void CorpoDuasAreas::troca()
{
    if (m_totalProdutos > 0)
        m_rd.Imp(m_linhaProduto, m_d.colunaTransporta, QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_totalProdutos));
    if (m_totalServicos > 0)
        m_rd.Imp(m_linhaServico, m_d.colunaTransporta, QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_totalServicos));
    // Called while the lines still belong to the old page: the argument tells the layout whether
    // the service area there moved past its first line. Resetting the lines earlier would make it
    // false each time.
    m_quebra(m_linhaServico > m_d.linhaServicos);
    // Products may start on a different line on the following pages, while services return to the
    // same one.
    m_linhaProduto = m_d.linhaProdutosSeguinte;
    m_linhaServico = m_d.linhaServicos;
    m_quebrar = false;
    m_linhasProduto = 0;
    if (m_totalProdutos > 0) {
        m_rd.Imp(m_linhaProduto, m_d.colunaSegueProduto, QStringLiteral("DE TRANSPORTE ..... ") + Mascara("###,###,##0.00", m_totalProdutos));
        // The carried-in line uses up one of the product lines of the new page, so it counts
        // towards produtosPagina.
        m_linhasProduto = 1;
        ++m_linhaProduto;
    }
    if (m_totalServicos > 0) {
        m_rd.Imp(m_linhaServico, m_d.colunaSegueServico, QStringLiteral("DE TRANSPORTE ..... ") + Mascara("###,###,##0.00", m_totalServicos));
        ++m_linhaServico;
    }
}

}  // namespace tavro::printing::standalone
