#include "host/screens/nota_avulsa.h"

#include "host/screens/host_query.h"
#include "platform/core/exceptions.h"

#include <QStringList>

namespace {

// The notes of the selection `selecao` (a condition on N.SEQUENCIAL_NOTA_SAIDA); only manual notes
// are the screen's own.
QStringList notasSaida(const char* selecao)
{
    return {
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.DESCRICAO_NATUREZA_OPERACAO, N.CODIGO_NATUREZA_OPERACAO,",
        "       N.DATA_EMISSAO, C.NOME NOME_CLIENTE,",
        // The address of the note's rural property when it has one, else the customer's.
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.ENDERECO ELSE PR.ENDERECO END ENDERECO_CLIENTE,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.CIDADE ELSE PR.CIDADE END CIDADE_CLIENTE,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.UF ELSE PR.UF END UF_CLIENTE,",
        "       C.CGC CNPJ_CLIENTE, C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, C.TIPO_PESSOA,",
        "       N.OBSERVACOES_CORPO, N.VALOR_TOTAL",
        "  FROM TAVRO_MAT.NOTA_SAIDA N",
        "  LEFT JOIN TAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
        "  LEFT JOIN TAVRO_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL",
        QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_SAIDA %1").arg(QLatin1String(selecao)),
        "   AND N.ORIGEM = 'M'",
        " ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA",
    };
}

// The service items in item order; the code as six digits, the weight as quantity for the unit KG.
const QStringList kItens = {
    "SELECT LPAD(CAST(I.CODIGO_PRODUTO AS text), 6, '0') CODIGO_PRODUTO, I.CODIGO_UNIDADE_MEDIDA,",
    "       CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN I.PESO ELSE I.QUANTIDADE END QUANTIDADE,",
    "       I.VALOR_UNITARIO, I.VALOR_TOTAL, I.DESCRICAO",
    "  FROM TAVRO_MAT.ITEM_NOTA_SERVICO I",
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
    " ORDER BY I.ITEM, I.ID_ITEM_NOTA_SERVICO",
};

// The service-tax lines (tax 11, taxation 1) of the note.
const QStringList kTributacao = {
    "SELECT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACAO",
    "  FROM TAVRO_FIS.TRIBUTACAO_SAIDA",
    " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND CODIGO_TIPO_IMPOSTO = 11 AND CODIGO_TIPO_TRIBUTACAO = 1",
};

}  // namespace

TF_Nota_Avulsa::TF_Nota_Avulsa(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("F_Nota_Avulsa"));
    // The screen's selection is kept under key 3.
    Q_NotaSaida =
        tavro::host::HostQuery(this, "Q_NotaSaida", notasSaida("IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 3)"));
    Q_Itens = tavro::host::HostQuery(this, "Q_Itens", kItens);
    Q_Tributacao = tavro::host::HostQuery(this, "Q_Tributacao", kTributacao);
    PrintDialog1 = new tavro::host::TPrintDialog(this);
    RDprint = new TRDprint(this);
    // As the screen is designed; the layouts that keep the host's page print on it.
    RDprint->TamanhoQteLinhas = 72;
    RDprint->TamanhoQteColunas = 170;
}

TF_Nota_Avulsa::~TF_Nota_Avulsa() = default;

QList<double> TF_Nota_Avulsa::NotasDaLista(const QList<double>& keys)
{
    return tavro::host::KeysListed(notasSaida("= :chave"), keys);
}

void TF_Nota_Avulsa::DefineValor(const QString& nome, const QString& valor)
{
    if (nome == QLatin1String("IdPropriedadeRural")) {
        IdPropriedadeRural = tavro::host::ScreenRuralProperty(nome, valor);
        return;
    }
    throw Exception(QStringLiteral("the standalone-note screen has no value %1").arg(nome));
}
