// Altobor's standalone note, on the form of its outbound notes: 96 x 175 at eight lines and 20
// characters per inch, the print dialog and then the set-up (the preview box on, its print button
// disabled), products from line 31 and services from line 45 of every page, both carried over
// (10 product lines a page, 5 service lines a pass), the bills two a line without limit.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/common/altobor.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;
namespace forma = tavro::printing::formularios::altobor;

const QString kTag = QStringLiteral("/*PRG#7962*/");

// The shared form takes the names of the client and departure-date columns as arguments, so its
// positions serve queries that name them differently.
constexpr auto kCabecalho = forma::Cabecalho("NOME_CLIENTE", "DATA_SAIDA");

// Row 0 is replaced by the line that the body hands to ImprimeProduto.
const Campo kProduto[] = {
    {0, 69, "PESO", "##,###.000", 12, Ajuste::Preenche},
    {.linha = 0, .coluna = 87, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 93, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 100, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 103, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 122, "VALOR_UNITARIO", kValor, 9, Ajuste::Preenche},
    {0, 145, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 160, "ICMS", "#0"},
};
// The product code stands apart from kProduto because ImprimeProduto takes it as a separate
// argument.
const Campo kCodigo = {0, 1, "CODIGO_PRODUTO", "#####", 5, Ajuste::Preenche};

DuasAreas Areas()
{
    // Products start on row 31 and services on row 45 of a page.
    DuasAreas d{31, 31, 45};
    // Starting at column 11, a first piece of 27 ends at column 37 and a following one of 32 at
    // column 42, both well before the weight at column 69.
    d.larguraProduto = 27;
    d.larguraProdutoSeguinte = 32;
    d.pedacosProduto = 7;
    d.colunaProduto = 11;
    d.larguraServico = 27;
    d.colunaServico = 8;
    d.atributoServico = 32;
    d.retidoComAliquota = false;
    return d;
}

// The ICMS and value boxes.
const Campo kValores[] = {
    {60, 3, "BASE_ICMS", kValor, 10, Ajuste::Preenche},
    {60, 40, "IMPOSTO_ICMS", kValor, 10, Ajuste::Preenche},
    {63, 3, "FRETE", kValor, 10, Ajuste::Preenche},
    {63, 60, "DESPESAS_ACESSORIAS", kValor, 10, Ajuste::Preenche},
};
// The carrier's registration, the volumes and weights.
const Campo kVolumes[] = {
    {69, 135, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {72, 6, "QUANTIDADE_VOLUMES", nullptr},
    {72, 30, "ESPECIE_VOLUMES", nullptr},
    {72, 50, "MARCA", nullptr},
    {72, 90, "PESO_BRUTO", "###.00", 10, Ajuste::Preenche},
    {72, 150, "PESO_LIQUIDO", "###.00", 10, Ajuste::Preenche},
};
// Joined into one table so that a single ImprimeCampos call fills the boxes, the carrier's data
// and the volumes.
const std::vector<Campo> kTotais = Junta({kValores, forma::kValoresTransportadora, kVolumes});
const Campo kRodape[] = {
    {90, 80, "NOME_FANTAZIA", nullptr},
    {90, 132, "PLACA_VEICULO", nullptr},
};

void Cabecalho(NotaAvulsa& n, bool seguinte)
{
    TRDprint& rd = n.rd;
    rd.Imp(4, 110, QStringLiteral("XX"));
    rd.Imp(4, 155, NumeroZeros(n.numero));
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(11, 62, CodigoOperacao(n.nota));
    rd.Imp(15, 110, NumeroFiscalCliente(n.nota));
    rd.Imp(20, 115, InscricaoCliente(n.nota));
    // Only a continuation page shows the server's time.
    if (seguinte)
        rd.Imp(20, 152, FormatDateTime(QStringLiteral("hh:nn:ss"), GetDataServidor()));
}

void Rodape(NotaAvulsa& n)
{
    // Runs for a page that is carried over as well as for the last one, so every page shows the
    // note's number at its foot.
    ImprimeCampos(n.rd, n.nota, kRodape);
    n.rd.Imp(90, 151, NumeroZeros(n.numero));
}

// Two bills a line from line 25: the value, then the due date.
void ImprimeTitulos(NotaAvulsa& n)
{
    const std::vector<Titulo> titulos = Titulos(n);
    for (std::size_t i = 0; i < titulos.size(); ++i) {
        // Index 3 gives row 25 + 3 / 2 = 26 and the right-hand pair, with the value at column 120
        // and the due date at 149.
        const int linha = 25 + int(i / 2);
        const bool direita = i % 2 == 1;
        n.rd.Imp(linha, direita ? 120 : 52, AlinhaDireita(Mascara(kValor, titulos[i].valor), 10));
        n.rd.Imp(linha, direita ? 149 : 90, titulos[i].vencimento);
    }
}

void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    const TQuery& nota = n.nota;
    auto produtos = Itens(n, FormaItens::Produtos);
    auto servicos = Itens(n, FormaItens::Servicos);
    Cabecalho(n, false);
    ImprimeTitulos(n);

    CorpoDuasAreas corpo(
        rd, Areas(), *produtos, *servicos, [&](int linha) { ImprimeProduto(rd, *produtos, kProduto, kCodigo, linha); },
        [](int) {},
        [&](bool) {
            // The order matters: asterisks and foot belong to the page being left, so they come
            // before NovaPagina, and the header comes after it.
            ImprimeFixos(rd, forma::kAsteriscos);
            Rodape(n);
            rd.NovaPagina();
            Cabecalho(n, true);
        });
    // The row returned is where the texts below the products go on.
    int linha = corpo.imprime();

    // The body observation and the ICMS-group texts go on below the products.
    const QString observacao = JuntaLinhas(Texto(nota, "OBSERVACOES_CORPO"));
    // The loop ends once nothing but blanks remains, so trailing spaces add no empty rows. A text
    // of 320 characters takes three rows, cut at 0, 150 and 300.
    for (int i = 0; !observacao.mid(i).trimmed().isEmpty(); i += 150)
        rd.Imp(linha++, 1, observacao.mid(i, 150));
    // The copy carries another mark for the group observations alone; n keeps its own for the
    // calls that follow.
    NotaAvulsa marcada = n;
    marcada.marca = kTag;
    for (const QString& texto : ObservacoesGrupo(marcada))
        for (const QString& p : PedacosJuntos(texto, 145, 0))
            rd.Imp(linha++, 1, p);

    // This comes after the body, so the totals print on the page where it ended.
    ImprimeCampos(rd, nota, kTotais);
    // The product total is worked out by TotalProdutos and not read from a column, which is why it
    // is not in kTotais.
    rd.Imp(60, 145, PreencheEsquerda(nullptr, Mascara(kValor, TotalProdutos(n)), 10));
    // A note without a carrier's registration leaves this box blank.
    if (!Texto(nota, "CGC_TRANSPORTADORA").isEmpty())
        rd.Imp(67, 135, DocumentoTransportadora(nota));
    const QString adicional = JuntaLinhas(Texto(nota, "OBSERVACOES_ADICIONAIS"));
    // Two rows of 60 characters, so at most 120 characters of the text are printed.
    rd.Imp(82, 26, adicional.left(60));
    rd.Imp(83, 26, adicional.mid(60, 60));
    Rodape(n);
}

}  // namespace

void impressao_nota_avulsa_altobor(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {96, 175, Oito, S20cpp, true, true};
    layout.opcoes.escolha = Escolha::PrintDialog1Setup;
    layout.opcoes.consulta = {QString(), false, false, false, QString(), true, true};
    layout.opcoes.botaoPreview = BotaoPreview::SemImpressao;
    // The printing function handles its own page turns, so no check of the body's length is set.
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
