// Varmok's chemicals standalone note (company 6, reached through varmok's form), on the form of its
// outbound notes: 66 x 166 at six lines and 20 characters per inch, the print dialog first, the
// note's own number, 13 body lines on a first page and 12 on a following one (carried over), the
// ICMS observations, the due dates on one line and the NCM grid.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/varmok.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

constexpr int kCpp12 = 32;

// Varmok's form with some header, carrier and volume cells one to three columns to the right.
const Deslocamento kDeslocamento{{},
                                 {{{9, 2}, 5},
                                  {{9, 49}, 50},
                                  {{12, 2}, 5},
                                  {{12, 104}, 105},
                                  {{14, 4}, 5},
                                  {{16, 4}, 5},
                                  {{16, 95}, 96},
                                  {{44, 2}, 4},
                                  {{44, 98}, 100},
                                  {{44, 102}, 104},
                                  {{46, 2}, 4},
                                  {{46, 82}, 84},
                                  {{46, 120}, 122},
                                  {{48, 20}, 22},
                                  {{48, 116}, 118},
                                  {{48, 142}, 144}}};
const MapaDeslocado<varmok::Mapa> kForma{kDeslocamento, varmok::Desloca};

const Campo kItem[] = {
    {.linha = 0, .coluna = 63, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 67, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 75, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 82, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 97, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Preenche},
    {0, 112, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 135, "ICMS", "#0"},
    {0, 142, "IPI", "#0"},
    {0, 150, "IPI_VALOR", kValor},
};
const Campo kCodigo = {.linha = 0, .coluna = 6, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche};
const ItensTransportados kItens{kItem, 22, 40, 5, 0, &kCodigo};
constexpr Transporte kTransporte{13, 20, 19};

const Cauda kCauda{{35, 4}, {51, 3}, 54, 3, 57, {3, 18, 34, 50}, 62, 31, 96, {62, 142}};

void Cabecalho(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    rd.ImpF(4, 108, QStringLiteral("XX"), kCpp12);
    rd.ImpF(4, 144, NumeroZeros(n.numero), kCpp12);
    varmok::ImprimeCabecalho(n, kForma.mapa());
}

const varmok::Forma kNota{kForma.mapa(), Cabecalho, kTransporte, kItens, kCauda};

void Imprime(NotaAvulsa& n)
{
    const int linha = varmok::ImprimeItens(n, kNota);
    ImprimeObservacoesIcms(n.rd, ObservacoesGrupo(n, true), linha < 23 ? linha + 1 : 35, 6);
    varmok::ImprimeTotais(n, kForma.mapa());
    n.rd.Imp(56, 5, LinhaVencimentos(Valor(n.nota, "CODIGO_EMPRESA"), Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA")).left(60));
    ImprimeCauda(n.rd, n, kCauda);
}

}  // namespace

void impressao_nota_avulsa_varmok_quimica(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {66, 166, Seis, S20cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::PrintDialog1;
    layout.opcoes.consulta = {QString(), false, false, false};
    layout.opcoes.consulta.regimeRicms = true;
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
