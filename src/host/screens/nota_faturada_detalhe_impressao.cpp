#include "host/screens/nota_faturada_detalhe_impressao.h"

#include "host/screens/host_query.h"

#include <QDate>

namespace {

const QStringList kColunas = {
    "SELECT CAST(:numero_primeiro_boleto AS numeric) NUMERO_PRIMEIRO_BOLETO,",
    "       TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO,",
    "       CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN TR.DATA_VENCIMENTO_ORIGINAL",
    "            ELSE TR.DATA_VENCIMENTO END DATA_VENCIMENTO,",
    "       TR.VALOR * IDX.FATOR VALOR,",
    "       TR.DESCONTO VALOR_DESCONTO, TR.DATA_DESCONTO,",
    "       ROUND(TR.VALOR * IDX.FATOR * MORA.TAXA / 100, 2) MORA_DIARIA,",
    "       MORA.TAXA / 100 MORA,",
    "       TAVRO.FORMATA_CNPJ(EMP.CGC) CNPJ,",
    "       EC.VALOR_MINIMO_BOLETO, EC.TAXA_ADICIONAL, EC.OBSERVACAO OBSERVACAO_ESPECIE,",
    "       CONCAT(CLI.RAZAO_SOCIAL, ', ', TAVRO.FORMATA_CNPJ(CLI.CGC)) NOME_CGC_CLIENTE,",
    "       CLI.RAZAO_SOCIAL, TAVRO.FORMATA_CNPJ(CLI.CGC) CNPJ_CLIENTE,",
    "       END_COB.ENDERECO, END_COB.BAIRRO, END_COB.CEP,",
    "       COALESCE(CID.DESCRICAO, END_COB.CIDADE) CIDADE, COALESCE(CID.UF, END_COB.UF) UF,",
    "       CLI.CODIGO_CLIENTE, PED.CODIGO_REPRESENTANTE,",
    "       CLI.CODIGO_CLIENTE || '/' || COALESCE(CAST(PED.CODIGO_REPRESENTANTE AS varchar), '') CODIGO_CLIENTE_REPRESENTANTE",
};

// The titles of the notes: these joins and kAbertos decide which titles the screen slips.
const QStringList kTitulos = {
    "  FROM TAVRO_MAT.NOTA_SAIDA NS",
    "  JOIN TAVRO_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
    "  JOIN TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER REL ON REL.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "   AND (REL.SEQUENCIAL_NOTA_SAIDA IS NULL OR REL.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)",
    "  JOIN TAVRO_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = REL.SEQUENCIAL_TITULO_RECEBER",
    "  JOIN TAVRO_FIN.ESPECIE_COBRANCA EC ON EC.CODIGO_ESPECIE_COBRANCA = PED.CODIGO_ESPECIE_COBRANCA",
    "  JOIN TAVRO_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
    "  JOIN TAVRO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
};

// Open titles charged by a bank slip.
const QStringList kAbertos = {
    "   AND TR.DATA_BAIXA IS NULL",
    "   AND EC.TIPO = 'CO'",
};

// What each title reads besides: the index factor, the daily interest, the charging address when the
// customer has one (else the main address) and its city.
const QStringList kLeituras = {
    "  CROSS JOIN LATERAL (SELECT CASE WHEN COALESCE(TR.CODIGO_INDICE, 1) <> 1",
    "                                  THEN TAVRO_FIN.VALOR_INDICE(TR.CODIGO_INDICE, CAST(:data_base AS timestamp))",
    "                                  ELSE 1 END FATOR) IDX",
    "  CROSS JOIN LATERAL (SELECT COALESCE(CASE WHEN CLI.UTILIZA_MORA_DIARIA = 1 THEN CLI.MORA_DIARIA",
    "                                           ELSE EC.MORA_DIARIA END, 0) TAXA) MORA",
    "  CROSS JOIN LATERAL (SELECT * FROM (",
    "         SELECT CONCAT_WS(', ', CLI.ENDERECO_COBRANCA, NULLIF(TRIM(CLI.NUMERO_COBRANCA), '')) ENDERECO,",
    "                CLI.BAIRRO_COBRANCA BAIRRO, CLI.CEP_COBRANCA CEP, CLI.CIDADE_COBRANCA CIDADE, CLI.UF_COBRANCA UF, 1 ORDEM",
    "          WHERE COALESCE(TRIM(CLI.ENDERECO_COBRANCA), '') <> ''",
    "         UNION ALL",
    "         SELECT CONCAT_WS(', ', CLI.ENDERECO, NULLIF(TRIM(CLI.NUMERO), '')), CLI.BAIRRO, CLI.CEP, CLI.CIDADE, CLI.UF, 2",
    "         ) E ORDER BY E.ORDEM LIMIT 1) END_COB",
    "  LEFT JOIN TAVRO_FIN.CEP CEP ON CEP.CEP = END_COB.CEP",
    "  LEFT JOIN TAVRO_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE",
};

const QStringList kImpressaoBoleto =
    kColunas + kTitulos + kLeituras +
    QStringList{" WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)"} + kAbertos +
    QStringList{
        "   AND EC.CODIGO_BANCO = COALESCE(NULLIF(CAST(:codigo_banco AS numeric), 0), EC.CODIGO_BANCO)",
        " ORDER BY NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA, TR.DATA_VENCIMENTO, TR.NUMERO_TITULO, TR.SEQUENCIAL_TITULO_RECEBER",
    };

}  // namespace

TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("F_Nota_Faturada_Detalhe_Impressao"));
    Q_Impressao_Boleto = new TQuery(this);
    Q_Impressao_Boleto->SetName(QStringLiteral("Q_Impressao_Boleto"));
    Q_Impressao_Boleto->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Impressao_Boleto->SQL().SetText(kImpressaoBoleto.join(QLatin1Char('\n')));
    for (const char* p : {"numero_primeiro_boleto", "codigo_banco"})
        Q_Impressao_Boleto->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);
    Q_Impressao_Boleto->ParamByName(QStringLiteral("data_base")).SetDataType(ftDate);

    RDprint = new TRDprint(this);
    RDprint->setObjectName(QStringLiteral("RDprint"));
    RDprint->TamanhoQteLinhas = 24;
    RDprint->TamanhoQteColunas = 82;
    RDprint->FonteTamanhoPadrao = S12cpp;
    RDprint->TamanhoQteLPP = Seis;
    RDprint->OpcoesPreview.Preview = false;
}

TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao() = default;

void TF_Nota_Faturada_Detalhe_Impressao::PreparaBoletos(double numeroPrimeiroBoleto, double codigoBanco)
{
    Q_Impressao_Boleto->Close();
    Q_Impressao_Boleto->ParamByName(QStringLiteral("numero_primeiro_boleto")).SetAsFloat(numeroPrimeiroBoleto);
    Q_Impressao_Boleto->ParamByName(QStringLiteral("codigo_banco")).SetAsFloat(codigoBanco);
    Q_Impressao_Boleto->ParamByName(QStringLiteral("data_base")).SetAsDate(QDate::currentDate());
}

QList<double> TF_Nota_Faturada_Detalhe_Impressao::NotasComBoletos(const QList<double>& notas)
{
    return tavro::host::KeysListed(
        QStringList{"SELECT 1"} + kTitulos + QStringList{" WHERE NS.SEQUENCIAL_NOTA_SAIDA = :chave"} + kAbertos, notas);
}
