// Tolvane's standalone note, on the form of its outbound notes: 66 x 166 at six lines and 20
// characters per inch, the print dialog first, the note's own number, 10 body lines on a first page
// and 9 on a following one (carried over), the ICMS texts, the ICMS summary and the NCM grid.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/varmok.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

constexpr int kCpp12 = 32;

// Varmok's form with the header five lines down (the district at column 79), the value boxes,
// carrier and volumes three lines down.
const Deslocamento kDeslocamento{{{9, 14}, {12, 17}, {14, 19}, {16, 21}, {39, 42}, {41, 44}, {44, 47}, {46, 49}, {48, 51}},
                                 {{{14, 90}, 79}}};
const MapaDeslocado<varmok::Mapa> kForma{kDeslocamento, varmok::Desloca};

const Campo kItem[] = {
    {0, 72, "PESO", "#####.00", 6, Ajuste::Preenche},
    {.linha = 0, .coluna = 83, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 88, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 94, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 99, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 119, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Preenche},
    {0, 145, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 156, "ICMS", "#0.0"},
};
const Campo kCodigo = {.linha = 0, .coluna = 2, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche};
const ItensTransportados kItens{kItem, 12, 40, 5, 0, &kCodigo};
constexpr Transporte kTransporte{10, 24, 24};

const Cauda kCauda{{38, 2}, {53, 2}, 59, 2, 60, {2, 18, 34, 50}, 64, 30, 95, {63, 144}};

void Cabecalho(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    rd.ImpF(4, 144, NumeroZeros(n.numero), kCpp12);
    rd.ImpF(8, 102, QStringLiteral("XX"), kCpp12);
    varmok::ImprimeCabecalho(n, kForma.mapa());
}

const varmok::Forma kNota{kForma.mapa(), Cabecalho, kTransporte, kItens, kCauda};

void Imprime(NotaAvulsa& n)
{
    varmok::ImprimeItens(n, kNota);
    ImprimeObservacoesIcms(n.rd, ObservacoesGrupo(n), 35, 6);
    varmok::ImprimeTotais(n, kForma.mapa());
    ImprimeCauda(n.rd, n, kCauda);
}

}  // namespace

void impressao_nota_avulsa_tolvane(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {66, 166, Seis, S20cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::PrintDialog1;
    layout.opcoes.consulta = {QString(), false, false, false};
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
