// Altobor's outbound note: 96 x 175 pages at eight lines per inch and 20 characters per inch, the
// note's own number, every bill two a line, 20 body rows a page with carried totals and stars, the
// page counter and the foot line, and the classification column.

#include "printing/outbound/layouts.h"
#include "printing/common/altobor.h"
#include "printing/outbound/blocos.h"
#include "printing/outbound/skeleton.h"
#include "printing/outbound/transporte.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;
namespace forma = tavro::printing::formularios::altobor;

constexpr auto kCabecalho = forma::Cabecalho("NOME_CLIENTE", "DATA_SAIDA");

// Bills: value and due date of the left and the right place of a line.
const int kColunasFatura[2][2] = {{52, 90}, {120, 149}};

const Campo kProduto[] = {
    {0, 1, "CODIGO_PRODUTO", "#####", 5, Ajuste::Preenche},
    {.linha = 0, .coluna = 11, .campo = "DESCRICAO", .corte = 27},
    {0, 69, "PESO_LIQUIDO", "##,###.000", 12, Ajuste::Preenche},
    {.linha = 0, .coluna = 87, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 93, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 100, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 103, "QUANTIDADE", "##,###.000", 12, Ajuste::Preenche},
    {0, 122, "VALOR_UNITARIO", kValor, 9, Ajuste::Preenche},
    {0, 145, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche},
};
// Kept out of kProduto so that linha can leave the rate off when SUFRAMA applies.
const Campo kAliquota = {0, 160, "ALIQUOTA_ICMS", "#0", 2, Ajuste::Preenche};
const Campo kDesconto = {0, 65, "DESCONTO_SUFRAMA", kValor, 10, Ajuste::Preenche};
const Campo kLacre = {.linha = 0, .coluna = 11, .campo = "DESCRICAO", .corte = 40};
const Campo kTexto = {.linha = 0, .coluna = 2, .campo = "DESCRICAO", .corte = 40};
const Campo kTotalTexto = {0, 65, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche};
// The four cells share one type and are told apart by position alone, so two of them swapped would
// still compile and print at each other's place.
const MapaTextoCorpo kTextoCorpo{128, kDesconto, kLacre, kTexto, kTotalTexto};

// The ICMS and value boxes.
const Campo kValores[] = {
    {60, 3, "BASE_ICMS", kValor, 10, Ajuste::Preenche},
    {60, 40, "IMPOSTO_ICMS", kValor, 10, Ajuste::Preenche},
    {60, 145, "TOTAL_PRODUTOS", kValor, 10, Ajuste::Preenche},
    {63, 40, "DESPESAS_ACESSORIAS", kValor, 10, Ajuste::Preenche},
};
// The volumes and weights.
const Campo kVolumes[] = {
    {72, 6, "QUANTIDADE_VOLUMES", nullptr},
    {72, 30, "ESPECIE_VOLUMES", nullptr},
    {72, 50, "MARCA", nullptr},
    {72, 150, "PESO_LIQUIDO", "###.00", 10, Ajuste::Preenche},
};
const std::vector<Campo> kTotais = Junta({kValores, forma::kValoresTransportadora, kVolumes});
// The first member is a span over kTotais and owns nothing, so kTotais must be defined above it
// and never resized. The state registration and gross weight stand apart from the joined cells
// because each is printed under its own condition.
const CaixasTransportadora kCaixas{kTotais,
                                   {63, 3},
                                   {67, 135},
                                   {69, 135, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
                                   {72, 90, "PESO_BRUTO", "###.00", 10, Ajuste::Preenche}};

// The carry lines at the page's pitch: at 12 characters per inch the text would run past column
// 66 and its total print over the points.
const LinhaTransporte kTransportar{8, "A TRANSPORTAR", 43, 66, "##,###,##0.00", 9, 0};
// Column and width add up to 75 in both carry lines (65 + 10 here, 66 + 9 above), which keeps the
// two totals ending at the same column; change them together.
const LinhaTransporte kDeTransporte{8, "DE TRANSPORTE", 43, 65, kValor, 10, 0};
const FormaTransporte kTransporte{20, 31, forma::kAsteriscos, 0, 0, PaginaTrazida::Cheia, &kTransportar, &kDeTransporte};

// Prints one note and is built anew for each. The callbacks given to transporte capture this, so
// the object must stay where it was built: a copy's transporte would still call back into the
// original.
class NotaAltobor {
public:
    explicit NotaAltobor(NotaContexto& c)
        : c(c),
          tela(c.tela),
          rd(c.rd),
          nota(c.nota),
          transporte(
              rd, kTransporte, [this](int pagina, int paginas) { continua(pagina, paginas); }, [this] { cabecalho(); })
    {
    }
    void imprime();

private:
    // Pads to six digits, so note 1234 prints as "001234"; a longer number is printed whole.
    QString numero() const { return FormatFloat(QStringLiteral("000000"), tela.NumeroNota); }
    void cabecalho();
    void faturas();
    void linha(const TQuery& itens, bool suframa);
    void continua(int pagina, int paginas);
    void rodape();
    void caixas();

    NotaContexto& c;
    TF_Nota_Faturada& tela;
    TRDprint& rd;
    const TQuery& nota;
    Transporte transporte;
};

// Runs once from imprime for the first page and again as the page callback of transporte, so it
// must depend only on the note and the screen, not on the item row being printed. The time is
// fetched on each call and can differ between pages.
void NotaAltobor::cabecalho()
{
    rd.Imp(4, 110, QStringLiteral("XX"));
    rd.Imp(4, 155, numero());
    ImprimeCampos(rd, nota, kCabecalho);
    rd.Imp(11, 62, CodigoOperacao(nota));
    rd.Imp(15, 110, NumeroFiscalCliente(nota));
    rd.Imp(20, 115, InscricaoCliente(nota));
    rd.Imp(20, 152, GetDataServidor().toString(QStringLiteral("HH:mm:ss")));
}

void NotaAltobor::faturas()
{
    TQuery* fatura = tela.Q_Fatura;
    fatura->Close();
    fatura->ParamByName(QStringLiteral("Sequencial_Nota_Saida")).SetAsFloat(Valor(nota, "SEQUENCIAL_NOTA_SAIDA"));
    fatura->Open();
    int i = 0;
    for (fatura->First(); !fatura->Eof(); fatura->Next(), ++i) {
        const int l = 25 + i / 2;
        const int* col = kColunasFatura[i % 2];
        rd.Imp(l, col[0], AlinhaDireita(Mascara(kValor, Valor(*fatura, "VALOR")), 10));
        rd.Imp(l, col[1], Texto(*fatura, "DATA_VENCIMENTO"));
    }
    fatura->Close();
}

void NotaAltobor::linha(const TQuery& itens, bool suframa)
{
    const int l = transporte.Linha();
    // A true result means the row was printed as body text, so the product cells must not be
    // printed over it.
    if (ImprimeLinhaTexto(rd, nota, itens, l, kTextoCorpo))
        return;
    ImprimeCampos(rd, itens, kProduto, l);
    if (!suframa)
        ImprimeCampos(rd, itens, {&kAliquota, 1}, l);
}

void NotaAltobor::rodape()
{
    rd.Imp(90, 80, Texto(nota, "NOME_FANTAZIA"));
    rd.Imp(90, 132, Texto(nota, "PLACA_VEICULO"));
    rd.Imp(90, 151, numero());
}

// Closes a page that the body overflows, as the first callback of transporte. The last page never
// comes through here; imprime writes its counter and foot line itself.
void NotaAltobor::continua(int pagina, int paginas)
{
    rd.Imp(89, 153, ContadorFolhas(pagina, paginas));
    rodape();
}

void NotaAltobor::caixas()
{
    ImprimeCaixasTransportadora(c, kCaixas);
}

void NotaAltobor::imprime()
{
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    cabecalho();
    // Worked out once for the note, since it does not vary by item; the row callback below only
    // borrows it while ImprimeLinhasCorpo runs.
    const bool suframa = SuframaValido(nota);
    faturas();

    AbreItens(tela, tela.Q_Item_Nota_Geral, sequencial);
    // The boxes have to wait for this call: it prints the body through to the last page, and its
    // page count decides the counter and the start of the classification column.
    const int paginas = ImprimeLinhasCorpo(transporte, *tela.Q_Item_Nota, [&](const TQuery& itens) { linha(itens, suframa); });

    caixas();
    if (paginas > 1)
        rd.Imp(89, 153, ContadorFolhas(paginas, paginas));
    const QStringList ncm = ClassificacoesNcm(ItensNcm::Saida, sequencial, QStringLiteral("/*PRG#6197*/"));
    const int inicio = paginas > 1 ? 78 : 77;
    for (int i = 0; i < ncm.size() && i < 8; ++i)
        rd.Imp(inicio + i, 2, ncm[i]);
    rodape();
}

}  // namespace

void impressao_nota_saida_altobor(TF_Nota_Faturada** referencia)
{
    PerfilNota perfil;
    perfil.pagina = {96, 175, Oito, S20cpp, true};
    perfil.escolha = Escolha::Setup;
    perfil.botaoPreview = BotaoPreview::DoHost;
    // Has to follow the assignment of perfil.pagina, which replaces the whole page description.
    perfil.pagina.preview = true;
    perfil.numeracao = Numeracao::PropriaNota;
    perfil.limiteCorpo = 0;
    perfil.registro = Registro::Proprio;
    perfil.serie = VarianteSerie::ControleNumeracao;
    // A fresh object for each note keeps the carried totals and line position of one note out of
    // the next.
    ImprimeNotas(referencia, perfil, [](NotaContexto& c) { NotaAltobor(c).imprime(); });
}
