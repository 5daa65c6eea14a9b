// Primora's outbound note: 66 x 160 pages of 17 item lines with carry-forward totals, the note's own
// number, and the tax summary (or, abroad, the contract and the order's text).

#include "printing/outbound/layouts.h"
#include "printing/common/primora.h"
#include "printing/outbound/blocos.h"
#include "printing/outbound/skeleton.h"
#include "printing/outbound/transporte.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;
namespace forma = tavro::printing::formularios::primora;

// Item lines that fit a page; it feeds the carry-forward form below, so changing it moves the page
// breaks.
constexpr int kLinhasPagina = 17;

const Campo kNatureza = {.linha = 8, .coluna = 1, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64};
const std::vector<Campo> kCabecalho = Junta({{&kNatureza, 1}, forma::kCliente});

const Campo kItemProduto[] = {
    {0, 2, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 70, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 77, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 85, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 106, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Preenche},
    {0, 126, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche},
    {0, 140, "ALIQUOTA_ICMS", "#0.0"},
};
const Campo kQuantidade = {0, 94, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche};
// Takes the place of the quantity on KG rows. It starts three columns earlier because it is wider:
// 91 plus 12 ends at column 102, still clear of the unit value at 106.
const Campo kPesoKg = {0, 91, "PESO_LIQUIDO", "#,###,###.000", 12, Ajuste::Preenche};
// Same column and mask as the product rows, so the totals of text rows line up with theirs.
const Campo kTotalTexto = {0, 126, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche};

// The volumes and weights.
const Campo kVolumes[] = {
    {51, 20, "ESPECIE_VOLUMES", nullptr},
    {51, 54, "MARCA", nullptr},
    {51, 116, "PESO_BRUTO", "###.00"},
    {51, 142, "PESO_LIQUIDO", "###.00"},
};
const std::vector<Campo> kTotais = Junta({forma::kImpostos, forma::kValoresTransportadora, kVolumes});

const FormaTransporte kTransporte{kLinhasPagina, 18, forma::kAsteriscos};

QString numeroNota(const TF_Nota_Faturada& tela)
{
    return FormatFloat(QStringLiteral("000000"), tela.NumeroNota);
}

// Prints one note. The carry-forward object calls back into this one when a page is full, so
// footers and headers of continued pages come from there, while the first header and the last
// page's closing are printed by imprime.
class NotaPrimora {
public:
    // The callbacks capture this, so the object must not be copied or moved while transporte is in
    // use. transporte is declared last, which binds the references its callbacks use before it is
    // built.
    explicit NotaPrimora(NotaContexto& c)
        : c(c),
          tela(c.tela),
          rd(c.rd),
          nota(c.nota),
          transporte(
              rd, kTransporte, [this](int pagina, int paginas) { rodape(pagina, paginas); }, [this] { cabecalho(false); })
    {
    }

    void imprime();

private:
    void cabecalho(bool primeira);
    void stub();
    void rodape(int pagina, int paginas);

    NotaContexto& c;
    TF_Nota_Faturada& tela;
    TRDprint& rd;
    const TQuery& nota;
    Transporte transporte;
};

// Printed on the first page by imprime and on later pages by the carry-forward callback, which
// passes false so that the fiscal seal line appears only once.
void NotaPrimora::cabecalho(bool primeira)
{
    rd.ImpF(3, 103, QStringLiteral("XX"), 32);
    rd.ImpF(3, 144, numeroNota(tela), 8);
    ImprimeCampos(rd, nota, kCabecalho);
    rd.Imp(8, 56, CodigoOperacao(nota));
    rd.Imp(11, 104, NumeroFiscalCliente(nota));
    rd.Imp(15, 106, InscricaoCliente(nota));
    // Q_Parametros has to be open by now; an empty result counts as no seal.
    if (primeira && !tela.Q_Parametros->IsEmpty() && Valor(*tela.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
        rd.Imp(16, 10, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Texto(nota, "SELO_FISCAL"));
}

void NotaPrimora::stub()
{
    ImprimeRodapeCliente(rd, nota, 63, 40, 105);
    rd.ImpF(63, 144, numeroNota(tela), 8);
}

// Closes a page that is continued. The last page does not come through here: imprime prints its
// label and stub.
void NotaPrimora::rodape(int pagina, int paginas)
{
    rd.Imp(39, 12, kAutorizacao);
    rd.Imp(59, 2, RotuloFolha(pagina, paginas, true));
    stub();
}

void NotaPrimora::imprime()
{
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    AbreItens(tela, tela.Q_Item_Nota_Frig, sequencial);
    AbreParametrosFrete(tela, sequencial);
    // Taken after AbreItens, which is handed Q_Item_Nota_Frig although the rows are read through
    // Q_Item_Nota; keep this order.
    TQuery& itens = *tela.Q_Item_Nota;

    cabecalho(true);
    // The lines are counted before a row is printed, so the footers can already show the number of
    // pages. The loop below must take as many steps as were counted here, or the labels and page
    // breaks would disagree.
    transporte.Prepara(LinhasDaBanda(itens));
    const int paginas = transporte.Paginas();

    for (itens.First(); !itens.Eof(); itens.Next()) {
        // A NULL product code marks a text row, which has no quantity or unit value.
        if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            // The step can end the page and start another, so Linha() is read only after it.
            transporte.Passo();
            ImprimeCampos(rd, itens, kItemProduto, transporte.Linha());
            QString descricao = LimpaTextoImpressao(Texto(itens, "DESCRICAO").left(40));
            // For KG the quantity moves into the description and the net weight is printed in the
            // quantity's place.
            if (Texto(itens, "CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG")) {
                descricao += QStringLiteral(" - ") + Mascara("00#.###", Valor(itens, "QUANTIDADE"));
                ImprimeCampos(rd, itens, {&kPesoKg, 1}, transporte.Linha());
            } else if (Valor(itens, "QUANTIDADE") != 0) {
                // A zero quantity leaves the column blank.
                ImprimeCampos(rd, itens, {&kQuantidade, 1}, transporte.Linha());
            }
            rd.Imp(transporte.Linha(), 14, descricao);
        } else {
            const QString corpo = Texto(itens, "OBSERVACAO_CORPO");
            if (corpo.isEmpty()) {
                transporte.Passo();
                rd.Imp(transporte.Linha(), 14, LimpaTextoImpressao(Texto(itens, "DESCRICAO").left(40)));
                if (Valor(itens, "TOTAL_ITEM") > 0)
                    ImprimeCampos(rd, itens, {&kTotalTexto, 1}, transporte.Linha());
            } else {
                // Long text takes one step per line, so it can run over a page break. It starts at
                // column 1, not at 14 like a description.
                for (const QString& parte : LinhasTextoCorpo(corpo)) {
                    transporte.Passo();
                    rd.Imp(transporte.Linha(), 1, parte);
                }
            }
        }
        // Added once per row and after its steps, so a total carried by those steps covers the
        // earlier rows only. It is also added when the row did not print it.
        transporte.Soma(Valor(itens, "TOTAL_ITEM"));
    }

    // Observations when the products' total differs from the ICMS base.
    int l = 37;
    if (Valor(nota, "TOTAL_PRODUTOS") != Valor(nota, "BASE_ICMS")) {
        AbreObservacoes(tela, sequencial, true);
        // l keeps counting across the rows, so a second observation continues below the first.
        for (tela.Q_Observacao->First(); !tela.Q_Observacao->Eof(); tela.Q_Observacao->Next())
            for (const QString& pedaco : Pedacos(JuntaLinhas(Texto(*tela.Q_Observacao, "OBSERVACAO")), 152, 3))
                rd.Imp(l++, 1, pedaco);
    }

    // Totals, carrier, volumes and order.
    if (paginas > 1)
        rd.Imp(39, 12, kAutorizacao);
    ImprimeCampos(rd, nota, kTotais);
    // Fixed zeros: these boxes are not read from the note.
    rd.Imp(42, 80, QStringLiteral("0,00"));
    rd.Imp(42, 110, QStringLiteral("0,00"));
    rd.Imp(44, 12, TextoFrete(tela, nota));
    rd.Imp(44, 44, QStringLiteral("0,00"));
    rd.Imp(47, 128, DocumentoTransportadoraPorTipo(nota));
    if (Valor(nota, "QUANTIDADE_VOLUMES") != 0)
        rd.Imp(51, 5, Texto(nota, "QUANTIDADE_VOLUMES"));
    rd.Imp(52, 30, QStringLiteral("Pedido No. - ") + Texto(nota, "NUMERO_PEDIDO"));

    // Tax summary, or abroad the contract and the order's text.
    l = 53;
    // An empty state marks a customer abroad. In both branches l must end on the last line used,
    // since the label and the classifications are placed from it.
    if (!Texto(nota, "UF_CLIENTE").isEmpty()) {
        if (!tela.Q_Parametros->IsEmpty() && Valor(*tela.Q_Parametros, "PERCENTUAL_BASE") == 0) {
            l = 54;
            rd.Imp(l, 1, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
            static const int kColunasResumo[] = {1, 10, 23, 48, 65};
            // The returned line replaces l, so what follows moves down with the length of the
            // summary.
            l = ResumoFiscal(c, l, kColunasResumo, 22);
        }
    } else {
        rd.Imp(52, 60, NumeroContrato(sequencial, QStringLiteral("PRG#7592")));
        const QString texto = JuntaLinhas(
            LimpaTextoImpressao(ObservacaoPedido(Valor(nota, "SEQUENCIAL_PEDIDO"), QStringLiteral("PRG#7592")).toString()));
        l = 54;
        for (const QString& pedaco : Pedacos(texto, 79, 5))
            rd.Imp(l++, 1, pedaco);
        l = 58;
    }

    // Page count, then the tax classifications (eight at most).
    if (paginas > 1) {
        ++l;
        rd.Imp(l, 2, RotuloFolha(paginas, paginas, false));
    }
    const QStringList ncm = ClassificacoesNcm(ItensNcm::Saida, sequencial, QStringLiteral("/*PRG#7592*/"));
    static const int kColunas[] = {1, 18, 34, 50};
    GradeNcm(rd, ncm, {l + 1, l + 2}, kColunas);

    stub();
}

}  // namespace

void impressao_nota_saida_primora(TF_Nota_Faturada** referencia)
{
    PerfilNota perfil;
    perfil.pagina = {66, 160, Seis, S20cpp, true};
    perfil.escolha = Escolha::PrintDialog1;
    perfil.botaoPreview = BotaoPreview::DoHost;
    perfil.numeracao = Numeracao::PropriaNota;
    perfil.limiteCorpo = 0;
    perfil.registro = Registro::Proprio;
    perfil.tag = QStringLiteral("PRG#7592");
    perfil.serie = VarianteSerie::ControleNumeracao;
    perfil.registraSempre = true;
    // A new object for each note, so no line position or carried total passes from one note to the
    // next.
    ImprimeNotas(referencia, perfil, [](NotaContexto& c) { NotaPrimora(c).imprime(); });
}
