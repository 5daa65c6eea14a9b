// Gavesto's outbound form: every note of the run in one report on RDprint2 (66 x 140 at 17
// characters per inch) after the setup, from the layout's own print query (the order's carrier,
// the load items 'GE' and 'EX'). A note prints its own number, or the user's counter of the forms;
// neither is stored. The installments two a line from line 17, the items of Q_Item_Pedido carried
// over at 18 body lines on the first page (17 on the next ones), and the note marked printed with
// the layout's own statements once its pages went out.

#include "printing/outbound/layouts.h"
#include "printing/common/gavesto.h"
#include "printing/outbound/skeleton.h"
#include "printing/outbound/transporte.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

#include <QTime>
#include <vector>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;
namespace forma = tavro::printing::formularios::gavesto;

// The print query up to its note filter: the select list and the sources and joins of the form,
// with the order's key and company the run's recording reads (a NULL joined with || gives the rest,
// as the original database did).
const QStringList kNotas = {
    QStringLiteral("SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,"),
    QStringLiteral("NOTA_SAIDA.NOTA_SAIDA,"),
    QStringLiteral("NOTA_SAIDA.DATA_SAIDA,"),
    QStringLiteral("NOTA_SAIDA.DATA_EMISSAO,"),
    QStringLiteral("NOTA_SAIDA.TOTAL_PRODUTOS,"),
    QStringLiteral("NOTA_SAIDA.VALOR_TOTAL,"),
    QStringLiteral("NOTA_SAIDA.OBSERVACOES,"),
    QStringLiteral("NOTA_SAIDA.DESCONTO,"),
    QStringLiteral("NOTA_SAIDA.FRETE,"),
    QStringLiteral("NOTA_SAIDA.DESPESAS_ACESSORIAS,"),
    QStringLiteral("NOTA_SAIDA.OBSERVACOES_CORPO,"),
    QStringLiteral("NOTA_SAIDA.OBSERVACOES_ADICIONAIS,"),
    QStringLiteral("NOTA_SAIDA.QUANTIDADE_VOLUMES,"),
    QStringLiteral("NOTA_SAIDA.ESPECIE_VOLUMES,"),
    QStringLiteral("NOTA_SAIDA.MARCA,"),
    QStringLiteral("DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,"),
    QStringLiteral("NOTA_SAIDA.PESO_BRUTO,"),
    QStringLiteral("NOTA_SAIDA.PESO_LIQUIDO,"),
    QStringLiteral("CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,"),
    QStringLiteral("CONCAT(CLIENTE.ENDERECO, ' ', CLIENTE.NUMERO) ENDERECO_CLIENTE,"),
    QStringLiteral("CLIENTE.BAIRRO BAIRRO_CLIENTE,"),
    QStringLiteral("CLIENTE.CGC    CGC_CLIENTE,"),
    QStringLiteral("CLIENTE.INSCRICAO_ESTADUAL  INSCRICAO_ESTADUAL_CLIENTE,"),
    QStringLiteral("CLIENTE.FONE FONE_CLIENTE,"),
    QStringLiteral("CLIENTE.CIDADE CIDADE_CLIENTE,"),
    QStringLiteral("CLIENTE.CEP  CEP_CLIENTE,"),
    QStringLiteral("CLIENTE.TIPO_PESSOA,"),
    QStringLiteral("CLIENTE.UF  UF_CLIENTE,"),
    QStringLiteral("CLIENTE.SUFRAMA,"),
    QStringLiteral("TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,"),
    QStringLiteral(
        "(CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,"),
    QStringLiteral("CONCAT(TRANSPORTADORA.ENDERECO, ' ', TRANSPORTADORA.NUMERO) ENDERECO_TRANSPORTADORA,"),
    QStringLiteral("TRANSPORTADORA.BAIRRO  BAIRRO_TRANSPORTADORA,"),
    QStringLiteral("TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,"),
    QStringLiteral("TRANSPORTADORA.UF UF_TRANSPORTADORA,"),
    QStringLiteral("TRANSPORTADORA.CGC CGC_TRANSPORTADORA,"),
    QStringLiteral("TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"),
    QStringLiteral("PEDIDO.PEDIDO_CLIENTE,"),
    QStringLiteral("PEDIDO.OBSERVACAO_NOTA,"),
    QStringLiteral("PEDIDO.DESCONTO_ESPECIAL,"),
    QStringLiteral("ROMANEIO.PLACA_VEICULO,"),
    QStringLiteral("TAVRO_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"),
    QStringLiteral("TAVRO_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"),
    QStringLiteral("TAVRO_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,"),
    QStringLiteral("TAVRO_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"),
    QStringLiteral("TAVRO_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"),
    QStringLiteral("TAVRO_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI,"),
    QStringLiteral("PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.CODIGO_EMPRESA"),
    QStringLiteral("FROM TAVRO_MAT.NOTA_SAIDA"),
    QStringLiteral("JOIN TAVRO_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE"),
    QStringLiteral("JOIN TAVRO_VEN.ITEM_ROMANEIO ON ITEM_ROMANEIO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
    QStringLiteral(" AND ITEM_ROMANEIO.TIPO_ITEM IN ('GE','EX') "),
    QStringLiteral("JOIN TAVRO_VEN.PEDIDO ON ITEM_ROMANEIO.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO"),
    QStringLiteral(
        "LEFT JOIN TAVRO_VEN.TRANSPORTADORA ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = PEDIDO.SEQUENCIAL_TRANSPORTADORA"),
    QStringLiteral("JOIN TAVRO_VEN.ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO"),
    QStringLiteral("WHERE 1 = 1"),
};

// The note's counter text: its decimal digits, the last six of a longer one.
QString textoNumero(double numero)
{
    const QString texto = FormatFloat(QStringLiteral("0"), numero);
    return texto.size() > 6 ? texto.right(6) : texto;
}

const FormaTransporte kForma{18, 20, forma::kAsteriscos, 28, 10};

const Campo kNatureza = {7, 2, "DESCRICAO_NATUREZA_OPERACAO", nullptr};
const std::vector<Campo> kCabecalho = Junta({{&kNatureza, 1}, forma::kCabecalho});

const Campo kItem[] = {
    {.linha = 0, .coluna = 1, .campo = "CODIGO_PRODUTO", .largura = 8, .ajuste = Ajuste::Direita},
    {.linha = 0, .coluna = 10, .campo = "NOME_PRODUTO", .corte = 50},
    {0, 62, "CLASSIFICACAO_FISCAL", nullptr},
    {0, 67, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {0, 74, "CODIGO_UNIDADE_MEDIDA", nullptr},
    {0, 84, "QUANTIDADE", ",0.00", 6, Ajuste::Direita},
    {0, 95, "VALOR_UNITARIO", "#,##0.00####", 12, Ajuste::Direita},
    {0, 119, "VALOR_TOTAL_PRODUTO", "##,###,##0.00#", 14, Ajuste::Direita},
};

const Campo kValoresTransportadora[] = {
    {42, 10, "BASE_ICMS", kValor, 15, Ajuste::Direita},
    {42, 35, "IMPOSTO_ICMS", kValor, 15, Ajuste::Direita},
    {42, 114, "TOTAL_PRODUTOS", kValor, 21, Ajuste::Direita},
    {44, 10, "FRETE", kValor, 15, Ajuste::Direita},
    {44, 91, "VALOR_TOTAL_IPI", kValor, 12, Ajuste::Direita},
    {44, 114, "VALOR_TOTAL", kValor, 21, Ajuste::Direita},
    {47, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {47, 81, "TIPO_FRETE", nullptr},
    {47, 85, "PLACA_VEICULO", nullptr},
};
const std::vector<Campo> kFecho = Junta({kValoresTransportadora, forma::kEnderecoVolumes});

void corpo(NotaContexto& ctx)
{
    TF_Nota_Faturada& tela = ctx.tela;
    TRDprint& rd = ctx.rd;
    const TQuery& nota = ctx.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    const QString numero = textoNumero(tela.NumeroNota);
    const QString cgc = Texto(nota, "CGC_CLIENTE");
    const QString documento = Texto(nota, "TIPO_PESSOA") == QLatin1String("J") ? MascaraCnpj(cgc) : MascaraCpf(cgc);

    TQuery& itens = *tela.Q_Item_Pedido;
    itens.Close();
    itens.ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(sequencial);
    itens.Open();

    auto cabecalho = [&] {
        rd.Imp(2, 90, QStringLiteral("XX"));
        rd.Imp(3, 124, numero);
        ImprimeCampos(rd, nota, kCabecalho);
        rd.Imp(10, 90, documento);
        rd.Imp(14, 126, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    };
    cabecalho();

    // Installments: odd ones on the left, even ones on the right, two a line from 17.
    TQuery& titulos = *tela.Q_TituloNota;
    titulos.Close();
    titulos.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetAsFloat(sequencial);
    titulos.Open();
    int k = 0;
    for (titulos.First(); !titulos.Eof(); titulos.Next(), ++k) {
        const int linha = 17 + k / 2;
        const bool direita = k % 2 == 1;
        rd.Imp(linha, direita ? 66 : 2, Texto(titulos, "NUMERO_TITULO"));
        rd.Imp(linha, direita ? 88 : 24, Texto(titulos, "VENCIMENTO"));
        rd.Imp(linha, direita ? 108 : 44, AlinhaDireita(Mascara(kValor, Valor(titulos, "VALOR_PARCELA")), 21));
    }
    titulos.Close();

    // Items: a text row takes an empty line and its text line; a row without text one empty line.
    auto textoLinha = [&] { return JuntaLinhas(Texto(itens, "OBSERVACAO")); };
    auto produto = [&] { return Valor(itens, "ID_ITEM_SAIDA_PRODUTO") != 0; };
    std::vector<double> valores;
    std::vector<int> linhas;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        valores.push_back(produto() ? Valor(itens, "VALOR_TOTAL_PRODUTO") : 0.0);
        linhas.push_back(!produto() && !itens.FieldByName(QStringLiteral("OBSERVACAO"))->IsNull() ? 2 : 1);
    }
    Transporte transporte(
        rd, kForma, [&](int, int) { rd.Imp(63, 124, numero); }, cabecalho);
    transporte.Prepara(valores, linhas);
    std::size_t i = 0;
    for (itens.First(); !itens.Eof(); itens.Next(), ++i) {
        transporte.Passo(linhas[i]);
        if (produto()) {
            ImprimeCampos(rd, itens, kItem, transporte.Linha());
            const TField* aliquota = itens.FieldByName(QStringLiteral("ALIQUOTA_ICMS"));
            rd.Imp(transporte.Linha(), 132,
                   AlinhaDireita(aliquota->IsNull() ? Mascara("##%", 0) : Mascara("0%", aliquota->AsFloat()), 5));
            transporte.Soma(Valor(itens, "VALOR_TOTAL_PRODUTO"));
        } else if (!itens.FieldByName(QStringLiteral("OBSERVACAO"))->IsNull()) {
            transporte.Continua();
            rd.Imp(transporte.Linha(), 15, LimpaTextoImpressao(textoLinha()));
        }
    }

    // Closing blocks on the page where the items ended.
    ImprimeCampos(rd, nota, kFecho);
    rd.Imp(42, 72, QStringLiteral("0,00"));
    rd.Imp(42, 99, QStringLiteral("0,00"));
    rd.Imp(44, 72, QStringLiteral("0,00"));
    rd.Imp(47, 107, DocumentoTransportadora(nota, {}));
    rd.Imp(54, 10, LimpaTextoImpressao(JuntaLinhas(Texto(nota, "OBSERVACAO_NOTA"))));
    rd.Imp(63, 124, numero);
}

// Statement A (the note's own number) or B (the user's counter: series 'U').
void marcaImpressa(const NotaRegistrada& n)
{
    QStringList linhas{QStringLiteral("UPDATE TAVRO_MAT.NOTA_SAIDA ")};
    if (n.informado)
        linhas << QStringLiteral("   SET SITUACAO = 'I' ,") << QStringLiteral("       SERIE = 'U' ");
    else
        linhas << QStringLiteral("   SET SITUACAO = 'I' ");
    linhas << QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :1 ");
    auto q = NovaQuery(linhas);
    q->ParamByName(QStringLiteral("1")).SetAsFloat(n.sequencial);
    q->ExecSQL();
}

}  // namespace

void impressao_nota_saida_gavesto(TF_Nota_Faturada** tela)
{
    const auto seleciona = [](TF_Nota_Faturada& t) { SelecionaNotasProprias(t, kNotas, QStringLiteral("NOTA_SAIDA")); };
    OpcoesRelatorioUnico opcoes{.rd = (*tela)->RDprint2,
                                .pagina = {.linhas = 66, .colunas = 140, .fonte = S17cpp},
                                .escolha = Escolha::Setup,
                                .registro = Registro::Nota,
                                .ajustaNumero = nullptr,
                                .seleciona = seleciona,
                                .numeracao = Numeracao::PropriaNota,
                                .contador = true,
                                .registroProprio = marcaImpressa};
    CicloRelatorioUnico(tela, opcoes, corpo);
}
