/*
 * Selects the returns to print, builds one page after another for them, and records their numbers
 * and the printed mark. A member describes its form in a Membro; Executa assembles the statement
 * from LinhasSelecao and LinhasOrigem, which the member's hook may edit first, and hands each row
 * to the member's imprime as a Devolucao. Many pages then need no more than ImprimePaginaPadrao
 * with its tables, which prints the items through ImprimeItens. ImprimeRegistrando drives the
 * steps set up in Executa: the build may run with or without numbering, and the marks are a step
 * of their own. Those steps share Executa's local lists by reference, so each build starts by
 * clearing them.
 */
#include "printing/returns/corrida_devolucoes.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/numeracao.h"
#include "printing/common/registro.h"
#include "printing/common/textos.h"

#include <QRegularExpression>
#include <vector>

namespace tavro::printing::returns {

// ----- statements

QStringList LinhasSelecao()
{
    return {
        QString(),
        /* 1 */ "SELECT DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,",
        /* 2 */ "       DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO,",
        /* 3 */ "       NOTA_ENTRADA.OBSERVACOES,",
        /* 4 */ "       NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,",
        /* 5 */ "       NOTA_ENTRADA.NOTA_ENTRADA,",
        /* 6 */ "       NOTA_ENTRADA.CODIGO_EMPRESA,",
        /* 7 */ "       NOTA_ENTRADA.CODIGO_FORNECEDOR,",
        /* 8 */ "       NOTA_ENTRADA.ESPECIE,",
        /* 9 */ "       NOTA_ENTRADA.SERIE,",
        /* 10 */ "       NOTA_ENTRADA.DATA_ENTRADA,",
        /* 11 */ "       NOTA_ENTRADA.DATA_EMISSAO,",
        /* 12 */ "       NOTA_ENTRADA.TOTAL_PRODUTOS,",
        /* 13 */ "       NOTA_ENTRADA.VALOR_TOTAL,",
        /* 14 */ "       NOTA_ENTRADA.DESCONTOS DESCONTO,",
        /* 15 */ "       NOTA_ENTRADA.FRETE,",
        /* 16 */ "       NOTA_ENTRADA.DESPESAS_ACESSORIAS,",
        /* 17 */ "       (SELECT SUM(DCI.QUANTIDADE) QTDE ",
        /* 18 */ "          FROM TAVRO_VEN.DEVOLUCAO_CLIENTE_ITEM DCI, TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ",
        /* 19 */ "         WHERE DCI.ID_DEVOLUCAO_CLIENTE_NOTA = DCN.ID_DEVOLUCAO_CLIENTE_NOTA ",
        /* 20 */ "           AND DCN.ID_DEVOLUCAO_CLIENTE      = DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE ",
        /* 21 */ "       ) QUANTIDADE_VOLUMES,",
        /* 22 */ "       NOTA_ENTRADA.ESPECIE_VOLUMES,",
        /* 23 */ "       NOTA_ENTRADA.SITUACAO,",
        /* 24 */ "       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,",
        /* 25 */ "       NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO,",
        /* 26 */ "       NOTA_ENTRADA.PESO_BRUTO,",
        /* 27 */ "       NOTA_ENTRADA.PESO_LIQUIDO,",
        /* 28 */ "       CLIENTE.CODIGO_CLIENTE,",
        /* 29 */ "       CLIENTE.SEQUENCIAL_MODELO_ROTULO,",
        /* 30 */ "       CLIENTE.SEQUENCIAL_REGIAO_VENDA,",
        /* 31 */ "       CONCAT(ENTIDADE.CODIGO_ENTIDADE, ' - ', ENTIDADE.NOME) RAZAO_SOCIAL_CLIENTE, ",
        /* 32 */ "       CLIENTE.NOME_FANTAZIA, ",
        /* 33 */ "       CONCAT(CLIENTE.ENDERECO, ' ', CLIENTE.NUMERO) ENDERECO_CLIENTE, ",
        /* 34 */ "       CLIENTE.BAIRRO BAIRRO_CLIENTE, ",
        /* 35 */ "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE, ",
        /* 36 */ "       CLIENTE.CIDADE CIDADE_CLIENTE, ",
        /* 37 */ "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE, ",
        /* 38 */ "       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE, ",
        /* 39 */
        "       (CASE WHEN CONFIG_TAVRO.CALCULO_FATURAMENTO IN ('METODO_C')                                                ",
        /* 40 */ "             THEN  DECODE(ENTIDADE.UF,'EX','',TRANSLATE(ENTIDADE.CPF_CNPJ,'0123456789.-/','0123456789'))   ",
        /* 41 */
        "             ELSE  DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) END) CGC_CLIENTE,                                    ",
        /* 42 */ "       CLIENTE.E_MAIL,",
        /* 43 */ "       CLIENTE.FONE FONE_CLIENTE,",
        /* 44 */ "       CLIENTE.FAX FAX_CLIENTE,",
        /* 45 */ "       CLIENTE.CEP_COBRANCA,",
        /* 46 */ "       CLIENTE.CIDADE_COBRANCA,",
        /* 47 */ "       CLIENTE.CAIXA_POSTAL,",
        /* 48 */ "       CONCAT(CLIENTE.ENDERECO_COBRANCA, ' ', CLIENTE.NUMERO_COBRANCA)  ENDERECO_COBRANCA,",
        /* 49 */ "       CLIENTE.BAIRRO_COBRANCA,",
        /* 50 */ "       CLIENTE.UF_COBRANCA,",
        /* 51 */ "       CLIENTE.E_MAIL_COBRANCA,",
        /* 52 */ "       CLIENTE.FONE_COBRANCA,",
        /* 53 */ "       CLIENTE.FAX_COBRANCA,",
        /* 54 */ "       CLIENTE.CAIXA_POSTAL_COBRANCA,",
        /* 55 */ "       CLIENTE.TIPO_PESSOA,",
        /* 56 */ "       CLIENTE.CGC_MATRIZ,",
        /* 57 */ "       CLIENTE.CODIGO_CONTA_CONTABIL,",
        /* 58 */ "       CLIENTE.SUFRAMA,",
        /* 59 */ "       CLIENTE.LIMITE_CREDITO,",
        /* 60 */ "       CLIENTE.ID_ENTIDADE,",
        /* 61 */ "       CLIENTE.PONTO_REFERENCIA,",
        /* 62 */ "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,",
        /* 63 */ "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,",
        /* 64 */
        "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,",
        /* 65 */ "       CONCAT(TRANSPORTADORA.ENDERECO, ' ', TRANSPORTADORA.NUMERO) ENDERECO_TRANSPORTADORA,",
        /* 66 */ "       TRANSPORTADORA.BAIRRO  BAIRRO_TRANSPORTADORA,",
        /* 67 */ "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,",
        /* 68 */ "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA,",
        /* 69 */ "       TRANSPORTADORA.UF UF_TRANSPORTADORA,",
        /* 70 */ "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA,",
        /* 71 */ "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,",
        /* 72 */ "       TRANSPORTADORA.TELEFONE  FONE_TRANSPORTADORA,",
        /* 73 */ "       TRANSPORTADORA.FAX  FAX_TRANSPORTADORA,",
        /* 74 */ "       TRANSPORTADORA.PLACA_VEICULO,",
        /* 75 */ "       TAVRO_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,",
        /* 76 */ "       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,",
        /* 77 */ "       TAVRO_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS,",
        /* 78 */ "       TAVRO_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,",
        /* 79 */ "       TAVRO_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS,",
        /* 80 */ "       TAVRO_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI",
    };
}

QStringList LinhasOrigem()
{
    return {
        "  FROM TAVRO_VEN.DEVOLUCAO_CLIENTE",
        "  JOIN TAVRO_MAT.NOTA_ENTRADA ON NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA",
        "  JOIN TAVRO_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_ENTRADA.CODIGO_CLIENTE",
        "  JOIN TAVRO_VEN.ENTIDADE ON ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE",
        "  LEFT JOIN TAVRO_VEN.TRANSPORTADORA ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA",
        "  LEFT JOIN TAVRO_MAT.NATUREZA_OPERACAO ON NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO = TAVRO_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)",
        "  LEFT JOIN TAVRO_FIN.TIPO_CLIENTE ON TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE = CLIENTE.SEQUENCIAL_TIPO_CLIENTE ",
        "  CROSS JOIN TAVRO.CONFIG_TAVRO",
        " WHERE DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from tavro.clausula_in where chave = 0)",
    };
}

// Takes the client's name and document from CLIENTE alone. Both lists have to change together: a
// selected column of ENTIDADE or CONFIG_TAVRO left behind after its join is gone would make the
// statement fail. Expects the line numbers of LinhasSelecao to be intact.
void ClienteSemEntidade(QStringList& selecao, QStringList& origem)
{
    selecao[31] = QStringLiteral("       CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,");
    selecao[39] = QStringLiteral("       CLIENTE.CGC    CGC_CLIENTE,");
    selecao[40].clear();
    selecao[41].clear();
    // Matches by table name, so each join has to stay on a line of its own in LinhasOrigem.
    origem.removeIf([](const QString& l) {
        return l.contains(QLatin1String("TAVRO_VEN.ENTIDADE")) || l.contains(QLatin1String("CONFIG_TAVRO"));
    });
}

// The tables are joined in the WHERE, so an item comes out only when each of them has its match.
// The tax row is found in three steps: the product gives the ICMS group, the state of the exit
// note's client gives the destination region, and the exit note gives the order category.
QStringList OrigemItens()
{
    return {
        "  FROM TAVRO_VEN.DEVOLUCAO_CLIENTE_ITEM,",
        "       TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA,",
        "       TAVRO_VEN.ITEM_SAIDA_PRODUTO,",
        "       TAVRO_VEN.PRODUTO,",
        "       TAVRO_FIN.CLIENTE,",
        "       TAVRO_VEN.ITEM_GRUPO_ICMS,",
        "       TAVRO_VEN.GRUPO_ICMS,",
        "       TAVRO_MAT.ESTADO,",
        "       TAVRO_MAT.NOTA_SAIDA",
        " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA",
        "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE      = :ID_DEVOLUCAO_CLIENTE",
        "   AND DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO        = PRODUTO.SEQUENCIAL_PRODUTO",
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA",
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO            = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO",
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
        "   AND CLIENTE.CODIGO_CLIENTE                           = NOTA_SAIDA.CODIGO_CLIENTE",
        "   AND ESTADO.UF                                        = CLIENTE.UF",
        "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS                 = PRODUTO.SEQUENCIAL_GRUPO_ICMS",
        "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS",
        "   AND ITEM_GRUPO_ICMS.DESTINO                          = ESTADO.CODIGO_REGIAO_UF",
        "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO      = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO",
    };
}

// Two halves in one result: the returned items, then the discounts of the exit notes they came
// from, except type 'ES'. The discount rows have a null product code, and ImprimeItens tells them
// apart by it. Both halves carry the same 21 columns in the same order, so a column added to one
// needs its partner in the other.
QStringList ConsultaItens()
{
    // The row's total follows the unit of measure: for 'KG' it is weight times price, otherwise
    // quantity times price. At a price of 4.00, an item of 12.5 kg gives 50.00 whatever its
    // quantity, and 3 pieces give 12.00 whatever their weight.
    QStringList linhas = {
        "SELECT DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ID_DEVOLUCAO_CLIENTE_ITEM,",
        "       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA ID_DEVOLUCAO_CLIENTE_NOTA,",
        "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO,",
        "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE QUANTIDADE,",
        "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_UNITARIO,",
        "       DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO,",
        "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE SEQUENCIAL_CONTA_CORRENTE,",
        "       DEVOLUCAO_CLIENTE_ITEM.PESO PESO,",
        "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC SEQUENCIAL_CONTA_CORRENTE_CANC,",
        "       DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO,",
        "       PRODUTO.CODIGO_PRODUTO CODIGO_PRODUTO,",
        "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO,",
        "       PRODUTO.CODIGO_UNIDADE_MEDIDA CODIGO_UNIDADE_MEDIDA,",
        "       PRODUTO.CLASSIFICACAO_FISCAL CLASSIFICACAO_FISCAL,",
        "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA CODIGO_SITUACAO_TRIBUTARIA,",
        "       ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACAO,",
        "       PRODUTO.EMBALAGEM EMBALAGEM,",
        "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO,",
        "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS,",
        "       NOTA_SAIDA.NOTA_SAIDA NOTA_SAIDA,",
        "       0 VALOR_DESCONTO",
    };
    linhas << OrigemItens();
    // The final ORDER BY goes by position: 11 is CODIGO_PRODUTO and 1 the item's id. A column put
    // in before the eleventh changes the sort without an error. A database that sorts nulls last
    // places the discounts after the items. The return's parameter stands in both halves under one
    // name.
    linhas << QStringList{
        "UNION ALL",
        "SELECT 0 ID_DEVOLUCAO_CLIENTE_ITEM,",
        "       0 ID_DEVOLUCAO_CLIENTE_NOTA,",
        "       0 SEQUENCIAL_PRODUTO,",
        "       0 QUANTIDADE,",
        "       0 VALOR_UNITARIO,",
        "       0 CODIGO_ALMOXARIFADO,",
        "       0 SEQUENCIAL_CONTA_CORRENTE,",
        "       0 PESO,",
        "       0 SEQUENCIAL_CONTA_CORRENTE_CANC,",
        "       0 VALOR_TOTAL_PRODUTO,",
        "       NULL CODIGO_PRODUTO,",
        "       CONCAT(DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ','CO', 'DESCONTO CONCEDIDO.......:  '), TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00')), '%') DESCRICAO_PRODUTO,",
        "       NULL CODIGO_UNIDADE_MEDIDA,",
        "       NULL CLASSIFICACAO_FISCAL,",
        "       NULL CODIGO_SITUACAO_TRIBUTARIA,",
        "       NULL OBSERVACAO,",
        "       NULL EMBALAGEM,",
        "       0 DESCONTO,",
        "       0 ALIQUOTA_ICMS,",
        "       0 NOTA_SAIDA,",
        "       NSD.VALOR VALOR_DESCONTO",
        "  FROM TAVRO_MAT.NOTA_SAIDA_DESCONTO NSD,",
        "       TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN",
        " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA",
        "   AND NSD.TIPO                  <> 'ES'",
        "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE",
        "ORDER BY 11, 1",
    };
    return linhas;
}

// DISTINCT folds rows that agree in all five columns into one line, while two rates under the same
// operation nature stay apart. The observation is cut to 20 characters in the database.
QStringList ConsultaTributacao()
{
    return {
        "SELECT DISTINCT CODIGO_NATUREZA_OPERACAO, ",
        "       BASE_CALCULO, ",
        "       ALIQUOTA,   ",
        "       IMPOSTO_CREDITADO, ",
        "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO ",
        "  FROM TAVRO_MAT.TRIBUTACAO_ENTRADA ",
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ",
        "   AND CODIGO_TIPO_IMPOSTO = 1 ",
        "   AND CODIGO_TIPO_TRIBUTACAO = 3           ",
    };
}

QStringList Etiquetada(QStringList linhas, const QString& etiqueta)
{
    // Without a tag the statement goes out as it is; the check for an empty list protects the
    // access to its first line below.
    if (etiqueta.isEmpty() || linhas.isEmpty())
        return linhas;
    // Case is ignored because kPropriedade writes its select in lower case. Only the first line is
    // searched, so a statement with its keyword further down stays untagged.
    static const QRegularExpression primeira(QStringLiteral("\\b(SELECT|BEGIN)\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = primeira.match(linhas[0]);
    if (m.hasMatch())
        linhas[0].insert(m.capturedEnd(), QStringLiteral(" /*") + etiqueta + QStringLiteral("*/"));
    return linhas;
}

// Serves statements with a single numeric parameter. The query comes back already open and belongs
// to the caller, who closes it by letting the pointer go.
std::unique_ptr<TQuery> AbreConsulta(const QStringList& linhas, const char* parametro, double valor)
{
    auto q = NovaQuery(linhas);
    q->ParamByName(QString::fromLatin1(parametro)).SetAsFloat(valor);
    q->Open();
    return q;
}

namespace {

// One row for each exit note tied to the return. ImprimeNotasReferidas stops when its lines are
// used up, so this order also decides which notes appear on the form.
const QStringList kNotasReferidas = {
    " SELECT NS.NOTA_SAIDA, NS.DATA_EMISSAO",
    "  FROM TAVRO_MAT.NOTA_SAIDA NS,",
    "       TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN",
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA",
    "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE ",
    // The database's order, made stable.
    " ORDER BY DCN.ID_DEVOLUCAO_CLIENTE_NOTA",
};

// A null column comes back as '0', so the page shows a 0 there and not an empty box. The column
// names are the ones kSubstitutas reads back.
const QStringList kPropriedade = {
    "select nvl(endereco,'0') endereco, nvl(bairro,'0') bairro, nvl(cidade,'0') cidade, nvl(cep,'0') cep, nvl(uf,'0') uf, "
    "nvl(inscricao_produtor,'0') inscricao_produtor  from tavro_coop.propriedade_rural",
    " where id_propriedade_rural  = :propriedade",
};

// The property's value replacing a client line, and its alias.
struct Substituta {
    // Index into LinhasSelecao, which equals the line number in its comments.
    int linha;
    // Used twice: as the column read from kPropriedade and as the ending of the bound parameter's
    // name.
    const char* coluna;
    // Has to be the alias of the line replaced, since the page cells look the value up by it.
    const char* alias;
};
// The lines replaced include 35, 37 and 38, which blank their value for the state 'EX'; the
// property's values are printed without that test.
constexpr Substituta kSubstitutas[] = {
    {33, "endereco", "ENDERECO_CLIENTE"},
    {34, "bairro", "BAIRRO_CLIENTE"},
    {35, "inscricao_produtor", "INSCRICAO_ESTADUAL_CLIENTE"},
    {36, "cidade", "CIDADE_CLIENTE"},
    {37, "cep", "CEP_CLIENTE"},
    {38, "uf", "UF_CLIENTE"},
};

// The return query: the property (when the id names one) replaces the client's address lines, its
// values bound as parameters.
std::unique_ptr<TQuery> ConsultaDevolucao(const double* propriedade, QStringList selecao, const QStringList& origem,
                                          const QString& etiqueta, const QString& ordem)
{
    // A null pointer means the member does not use the property, and no lookup is made.
    std::unique_ptr<TQuery> prop;
    if (propriedade)
        prop = AbreConsulta(Etiquetada(kPropriedade, etiqueta), "propriedade", *propriedade);
    // An id that finds no property is no error: the client's own address stays.
    const bool comPropriedade = prop && !prop->IsEmpty();
    if (comPropriedade)
        for (const Substituta& s : kSubstitutas)
            selecao[s.linha] =
                QStringLiteral("CAST(:propriedade_%1 AS varchar) %2,").arg(QLatin1String(s.coluna), QLatin1String(s.alias));
    QStringList linhas;
    // Leaves out the empty entry 0 and the lines a member has blanked; this comes after the
    // replacements, which need the original numbering.
    for (const QString& l : selecao)
        if (!l.isEmpty())
            linhas << l;
    linhas << origem;
    // The database's order, made stable.
    linhas << (ordem.isEmpty() ? QStringLiteral(" ORDER BY DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE") : ordem);
    // Handed back unopened, because Executa opens it once to read the selection and again for each
    // build.
    auto q = NovaQuery(linhas);
    if (comPropriedade)
        for (const Substituta& s : kSubstitutas)
            q->ParamByName(QStringLiteral("propriedade_") + QLatin1String(s.coluna)).SetAsString(Texto(*prop, s.coluna));
    return q;
}

// What DEVOLUCAO_CLIENTE holds now, as opposed to the entry note's columns in the return query.
struct Estado {
    QString situacao;
    double numero = 0;  // NUMERO_NOTA_ENTRADA, 0: none
};
// The return's stored state, read again as its page is built (locked for the numbered build).
Estado EstadoAtual(double id, bool trava)
{
    // With trava the row stays locked until the transaction ends, so another run cannot number the
    // same return in between. Without it the build only reads.
    auto q =
        NovaQuery({QStringLiteral("SELECT SITUACAO, NUMERO_NOTA_ENTRADA FROM TAVRO_VEN.DEVOLUCAO_CLIENTE"),
                   QStringLiteral(" WHERE ID_DEVOLUCAO_CLIENTE = :id") + (trava ? QStringLiteral(" FOR UPDATE") : QString())});
    q->ParamByName(QStringLiteral("id")).SetAsFloat(id);
    q->Open();
    // The return was in the selection but has been deleted since; the exception ends the build.
    if (q->IsEmpty())
        throw Exception(QStringLiteral("A devolução %1 não existe mais; não foi impressa.").arg(id));
    // A negative number is raised to 0, so that "greater than 0" is the one test for a stored
    // number.
    return {Texto(*q, "SITUACAO"), std::max(0.0, Valor(*q, "NUMERO_NOTA_ENTRADA"))};
}

// 'I' is the printed mark that MarcaImpressa writes. Any state other than these two, an empty one
// included, still lets the return be recorded.
bool Registra(const QString& situacao)
{
    return situacao != QLatin1String("I") && situacao != QLatin1String("C");
}

// Whether the return's recording runs, by the member's guard.
bool Registra(Guarda guarda, const Estado& estado, const TDataSet& devolucao)
{
    // Despite its plain name, SITUACAO in this query is the entry note's state; the return's own
    // has the alias SITUACAO_DEVOLUCAO and is taken fresh from estado.
    const QString entrada = Texto(devolucao, "SITUACAO");
    // Take a return with an empty state whose entry note is 'C': SituacaoDevolucao and
    // NotaEntradaImpressa record it, while SituacaoNotaEntrada, NotaEntradaCancelada and Ambas do
    // not.
    switch (guarda) {
    case Guarda::SituacaoDevolucao: return Registra(estado.situacao);
    case Guarda::SituacaoNotaEntrada: return Registra(entrada);
    case Guarda::NotaEntradaImpressa: return entrada != QLatin1String("I");
    case Guarda::NotaEntradaCancelada: return entrada != QLatin1String("C");
    case Guarda::Ambas: return Registra(estado.situacao) && Registra(entrada);
    }
    return false;
}

// The number the return is printed with, in the run's transaction.
void GravaNumero(double id, double numero, const QString& etiqueta)
{
    // Overwrites the stored number without a test. For a return that keeps its number, Executa
    // passes the same value again, so nothing changes.
    auto q = NovaQuery(
        Etiquetada({QStringLiteral(" BEGIN  "), QStringLiteral("  UPDATE TAVRO_VEN.DEVOLUCAO_CLIENTE  "),
                    QStringLiteral("         SET NUMERO_NOTA_ENTRADA = :nota "),
                    QStringLiteral("   WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE; "), QStringLiteral(" END;          ")},
                   etiqueta));
    q->ParamByName(QStringLiteral("nota")).SetAsFloat(numero);
    q->ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE")).SetAsFloat(id);
    q->ExecSQL();
}

// The printed mark, once the pages went out.
void MarcaImpressa(double id, const QString& etiqueta)
{
    // Changes the return's state but not the entry note's. A member guarded by the return's state
    // therefore treats the next run as a reprint, whereas one guarded by the entry note alone may
    // record the return again; Membro's mantemNumero keeps its number in that case.
    auto q = NovaQuery(
        Etiquetada({QStringLiteral(" BEGIN  "), QStringLiteral("  UPDATE TAVRO_VEN.DEVOLUCAO_CLIENTE  "),
                    QStringLiteral("         SET SITUACAO = 'I' "),
                    QStringLiteral("   WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE; "), QStringLiteral(" END;          ")},
                   etiqueta));
    q->ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE")).SetAsFloat(id);
    q->ExecSQL();
}

}  // namespace

// ----- texts and lines of the page

QString DocumentoCliente(const TDataSet& devolucao)
{
    return NumeroFiscalCliente(devolucao, false);
}

void ImprimeCelulas(TRDprint& rd, const TDataSet& ds, std::span<const Campo> campos, int linhaBanda)
{
    // Each cell is copied because the flag is set on it and the tables are constant; the copy then
    // goes out as a span of one.
    for (Campo c : campos) {
        c.comoGravado = true;
        ImprimeCampos(rd, ds, {&c, 1}, linhaBanda);
    }
}

int ImprimeNotaItem(TRDprint& rd, int linha, int coluna, const QString& texto)
{
    // Text without a carriage return takes one line, and that line is returned.
    if (!texto.contains(QLatin1Char('\r'))) {
        rd.Imp(linha, coluna, LimpaTextoImpressao(texto));
        return linha;
    }
    QString resto = LimpaTextoImpressao(texto);
    while (!resto.isEmpty()) {
        const int p = int(resto.indexOf(QLatin1Char('\r'))) + 1;
        // Line feeds go out here, so that after a CR LF pair the next piece does not begin with
        // one.
        const QString semAvanco = SubstituiTexto(resto, QStringLiteral("\n"), QString());
        // No carriage return is left, so this is the last piece; the loop ends before the line
        // moves on.
        if (p == 0) {
            rd.Imp(linha, coluna, semAvanco);
            break;
        }
        // The piece up to its carriage return; the return itself is not a printed cell.
        QString pedaco = semAvanco.left(p);
        if (pedaco.endsWith(u'\r'))
            pedaco.chop(1);
        rd.Imp(linha, coluna, pedaco);
        resto = semAvanco.mid(p);
        ++linha;
    }
    return linha;
}

QStringList PedacosObservacao(const QString& texto, int largura)
{
    // Trimmed before the cut, so blanks at either end use up none of the width of a piece.
    return Pedacos(JuntaLinhas(texto).trimmed(), largura, 0);
}

int ImprimeNotasReferidas(TRDprint& rd, double idDevolucao, int cabecalho, int fim, int coluna, const QString& etiqueta)
{
    auto notas = AbreConsulta(Etiquetada(kNotasReferidas, etiqueta), "ID_DEVOLUCAO_CLIENTE", idDevolucao);
    if (notas->IsEmpty())
        return 0;
    rd.Imp(cabecalho, coluna, QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
    int linha = cabecalho + 1;
    for (notas->First(); !notas->Eof() && linha < fim; notas->Next(), ++linha)
        rd.Imp(linha, coluna,
               QStringLiteral("NOTA FISCAL Nro. ") + Texto(*notas, "NOTA_SAIDA") + QStringLiteral(" EMITIDA EM: ") +
                   Texto(*notas, "DATA_EMISSAO"));
    return linha - cabecalho - 1;
}

bool NumeraFormularios()
{
    // The null test matters because an unset value would also convert to 0 and would then read as
    // switched on.
    const QVariant controla = GetConfiguracao(QStringLiteral("controla_formulario"));
    return !controla.isNull() && controla.toDouble() == 0;
}

void VerificaLimite(int contados, int limite, double devolucao)
{
    // The limit itself is still accepted: with 13, a count of 13 passes and 14 is refused.
    if (contados > limite)
        Recusa(MensagemLimite(), devolucao);
}

int ImprimeItens(Devolucao& d, const BlocoItens& b, std::unique_ptr<TQuery>* aberta)
{
    // Works through the rows of ConsultaItens and then the return's observation, and returns the
    // last line reached. Each row counts once towards the limit, and so does each piece of the
    // observation; the blank line between them does not count.
    auto itens =
        AbreConsulta(Etiquetada(ConsultaItens(), d.etiqueta), "ID_DEVOLUCAO_CLIENTE", Valor(d.linha, "ID_DEVOLUCAO_CLIENTE"));
    // The line before the first item, since the loop moves on before printing.
    int linha = b.inicio;
    int contados = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        ++linha;
        ++contados;
        // The product code separates the kinds of row. With a code it is an item; without one it
        // is a discount when OBSERVACAO is null too, and otherwise a note that may run over
        // several lines.
        if (!itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            ImprimeCelulas(d.rd, *itens, b.produto, linha);
        } else if (itens->FieldByName(QStringLiteral("OBSERVACAO"))->IsNull()) {
            ImprimeCelulas(d.rd, *itens, {&b.descricaoDesconto, 1}, linha);
            // A discount of zero prints its description and leaves the amount blank.
            if (Valor(*itens, "VALOR_DESCONTO") > 0)
                ImprimeCelulas(d.rd, *itens, {&b.valorDesconto, 1}, linha);
        } else {
            linha = ImprimeNotaItem(d.rd, linha, b.colunaNota, Texto(*itens, "OBSERVACAO"));
        }
    }
    ++linha;
    for (const QString& pedaco : PedacosObservacao(Texto(d.linha, "OBSERVACOES"), b.larguraObservacao)) {
        ++linha;
        ++contados;
        d.rd.Imp(linha, b.colunaObservacao, pedaco);
    }
    // Comes after the printing because the pieces of the observation belong to the count as well.
    VerificaLimite(contados, b.limite, Valor(d.linha, "ID_DEVOLUCAO_CLIENTE"));
    // A caller that passes a pointer gets the query still open but standing at its end, so it has
    // to go back with First before reading the rows again.
    if (aberta)
        *aberta = std::move(itens);
    return linha;
}

void ImprimePaginaPadrao(Devolucao& d, const PaginaPadrao& p)
{
    // Takes d.numero and not the row's NOTA_ENTRADA, as Executa may have chosen a stored or a new
    // number.
    ImprimeEm(d.rd, p.numero, Mascara("000000", d.numero), 8);
    ImprimeCelulas(d.rd, d.linha, p.cabecalho);
    ImprimeEm(d.rd, p.documento, DocumentoCliente(d.linha));
    // The line returned is not needed: the totals have fixed places, and the item limit is what
    // keeps the block above them.
    ImprimeItens(d, p.itens);
    ImprimeCelulas(d.rd, d.linha, p.totais);
    ImprimeFixos(d.rd, p.literais);
    // A heading line of 0 stands for a form without reference notes.
    if (p.referencias.cabecalho > 0)
        ImprimeNotasReferidas(d.rd, Valor(d.linha, "ID_DEVOLUCAO_CLIENTE"), p.referencias.cabecalho, p.referencias.fim,
                              p.referencias.coluna, d.etiqueta);
}

// ----- the run

void Executa(TF_Devolucao_Nota_Saida* tela, TRDprint* rdp, const Membro& m)
{
    TRDprint& rd = *rdp;
    // Declared outside the selection step because the builds further down use the same query.
    std::unique_ptr<TQuery> devolucoes;
    QList<double> selecionadas;  // as the selection read them
    // The last member is the selection step: it puts the statement together, reads the ids once
    // and reports whether there are any. The member's hook runs before ConsultaDevolucao, while
    // the line numbers still hold.
    const Corrida corrida{m.escolha, tela->PrintDialog1, m.pagina, [&] {
                              QStringList selecao = LinhasSelecao();
                              QStringList origem = LinhasOrigem();
                              if (m.consulta)
                                  m.consulta(selecao, origem);
                              devolucoes = ConsultaDevolucao(m.propriedadeTela ? &tela->IdPropriedadeRural : nullptr, selecao,
                                                             origem, m.etiqueta, m.ordem);
                              devolucoes->Open();
                              selecionadas = ChavesLidas(*devolucoes, "ID_DEVOLUCAO_CLIENTE", true);
                              const bool alguma = !selecionadas.isEmpty();
                              // Closed again, as each build reopens it and so sees the rows as
                              // they are at that moment.
                              devolucoes->Close();
                              return alguma;
                          }};
    // On false nothing is printed or recorded.
    if (!PreparaCorrida(rd, corrida))
        return;

    // The returns this build records, which are the ones to be marked later; reprints stay out.
    std::vector<double> impressas;
    QList<double> colocadas;  // every return placed, reprints included
    EtapasRegistro etapas;
    // Can run more than once, without numbering for a preview and with it for the print, so both
    // lists start empty each time.
    etapas.monta = [&](bool numera) {
        impressas.clear();
        colocadas.clear();
        TQuery& linha = *devolucoes;
        // A new Numerador for each build, so numbers handed out in a preview are not carried into
        // the print. A member's own proximo gets the current row, which the lambda reads by
        // reference.
        Numerador numerador = m.proximo ? Numerador(numera, m.ajustaNumero, [&](double) { return m.proximo(linha); })
                                        : Numerador(numera, m.ajustaNumero);
        linha.Close();
        linha.Open();
        for (linha.First(); !linha.Eof();) {
            const double id = Valor(linha, "ID_DEVOLUCAO_CLIENTE");
            const double empresa = Valor(linha, "CODIGO_EMPRESA");
            // The numbered build locks the return here, before its number is decided.
            const Estado estado = EstadoAtual(id, numera);
            const bool registra = Registra(m.guarda, estado, linha);
            double numero = Valor(linha, "NOTA_ENTRADA");
            // The return is due for recording but already has a number, and the member wants it
            // kept.
            const bool mantido = registra && m.mantemNumero && estado.numero > 0;
            // The member's sequencia is asked last, and only for a return that is recorded and has
            // no kept number.
            const bool daSequencia = registra && !mantido && m.sequencia && m.sequencia(linha);
            // Say the entry note is 500 and the return has 120 stored. A reprint shows 120 if the
            // member stores numbers and 500 if it does not; a return being recorded shows 120 if
            // its number is kept or comes from the sequence, and 500 otherwise.
            if (mantido || (!registra && m.gravaNumero && estado.numero > 0)) {
                // A reprint shows the number the return took when it was numbered.
                numero = estado.numero;
            } else if (daSequencia) {
                // A number stored earlier is used again even though the return was not marked as
                // printed; only a return without one draws the next number of its company.
                if (estado.numero > 0) {
                    numero = estado.numero;
                } else {
                    numero = numerador.proximo(empresa);
                }
            }
            if (registra) {
                impressas.push_back(id);
                // The company's last number moves up to the number stored, one the return keeps
                // too: a preview numbers the returns after it as the print will.
                if (m.gravaNumero && (daSequencia || mantido || m.gravaNumeroEntrada)) {
                    // A preview writes nothing to the database, yet it still reports the number to
                    // numerador below.
                    if (numera)
                        GravaNumero(id, numero, m.etiqueta);
                    numerador.guarda(empresa, numero);
                }
                // The member's own recording step; it runs in the numbered build only, after the
                // number has been stored.
                if (numera && m.numerada)
                    m.numerada(linha, numero);
            }
            // Holds the open query by reference, so the page has to read all it needs before the
            // Next below moves the row.
            Devolucao d{*tela, rd, linha, numero, numera, m.etiqueta};
            m.imprime(d);
            colocadas << id;
            linha.Next();
            // The new page is started only when another return follows, so no blank sheet comes
            // out at the end.
            if (!linha.Eof())
                rd.NovaPagina();
        }
    };
    // Kept outside the step so that its value survives an exception in the middle of the marking.
    std::size_t marcadas = 0;  // the returns of impressas whose mark was recorded
    etapas.marca = [&] {
        for (marcadas = 0; marcadas < impressas.size(); ++marcadas)
            MarcaImpressa(impressas[marcadas], m.etiqueta);
    };
    // If there are five returns and marking the third fails, marcadas is 2 and this gives the
    // third, fourth and fifth.
    etapas.aMarcar = [&] { return QList<double>(impressas.begin() + std::ptrdiff_t(marcadas), impressas.end()); };
    etapas.documentos = [&] { return colocadas; };
    // The ids as first selected, which do not depend on how far a build got.
    etapas.pendentes = [&] { return selecionadas; };
    // The steps refer to the locals above, which stay alive until this call returns.
    ImprimeRegistrando(rd, etapas);
}

}  // namespace tavro::printing::returns
