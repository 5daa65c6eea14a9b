// Brusqal's standalone note: a 66 x 160 form at 20 characters per inch, one line per item with its
// whole description, the titles flowing one after the other, a body of at most 13 lines.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/common/brusqal.h"
#include "printing/standalone/layouts.h"

#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;
namespace forma = tavro::printing::formularios::brusqal;

const Campo kNatureza = {.linha = 9, .coluna = 1, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40};
const Campo kUf = {16, 89, "UF_CLIENTE", nullptr};
// Junta takes ranges of fields, so a single field is passed as its address with a length of 1.
const std::vector<Campo> kCabecalho = Junta({{&kNatureza, 1}, forma::kCliente, {&kUf, 1}});

// The description is an ordinary cell here, which is why an item takes exactly one body line.
const Campo kItem[] = {
    {.linha = 0, .coluna = 1, .campo = "CODIGO_PRODUTO", .largura = 5, .ajuste = Ajuste::Preenche},
    {.linha = 0, .coluna = 9, .campo = "DESCRICAO", .comoGravado = true},
    {.linha = 0, .coluna = 76, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 84, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 93, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 97, "PESO", "#####.00", 6, Ajuste::Preenche},
    {0, 108, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Preenche},
    {0, 127, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 145, "ICMS", "#0.0"},
};

// The volumes and weights.
const Campo kVolumes[] = {
    {50, 11, "QUANTIDADE_VOLUMES", nullptr},
    {50, 20, "ESPECIE_VOLUMES", nullptr},
    {50, 105, "PESO_BRUTO", "###.000"},
    {50, 138, "PESO_LIQUIDO", "###.000"},
};
// The freight box is not in this table: its value is worked out and printed separately.
const std::vector<Campo> kTotais = Junta({forma::kImpostos, forma::kValoresTransportadora, kVolumes});
const TextoFixo kZeros[] = {{41, 85, "0,00"}, {41, 115, "0,00"}, {43, 50, "0,00"}};

// The first figure is the limit of 13 body lines.
constexpr Limite kLimite{13, 21, 11};

CorpoLimitado Corpo(const NotaAvulsa& n)
{
    CorpoLimitado corpo(kLimite, n.nota);
    for (auto itens = Itens(n, FormaItens::LimiteNS); !itens->Eof(); itens->Next())
        corpo.linha(Celulas(*itens, kItem));
    // Observations start at the description's column and count towards the same limit: up to two
    // lines for the note's text and three for each group's.
    corpo.texto(9, PedacosJuntos(Texto(n.nota, "OBSERVACOES_CORPO"), 150, 2));
    for (const QString& texto : ObservacoesGrupo(n))
        corpo.texto(9, PedacosJuntos(texto, 143, 3));
    return corpo;
}

// Titles from line 18, one after the other, ten columns apart, a new line before column 146.
void ImprimeTitulos(NotaAvulsa& n)
{
    int linha = 18;
    int coluna = 1;
    for (const Titulo& t : Titulos(n)) {
        const QString texto = t.numero + QStringLiteral("  ") + t.vencimento + QStringLiteral("  ") + Mascara(kValor, t.valor);
        // With texts of 40 characters, titles start at columns 1, 51 and 101. The fourth would
        // start at 151, and 40 + 151 passes 146, so it opens the next row.
        if (texto.size() + coluna > 146) {
            // A text too long for any row still moves down just once and prints from column 1.
            ++linha;
            coluna = 1;
        }
        n.rd.Imp(linha, coluna, texto);
        // The step follows the length of the printed text, so columns do not line up between rows.
        coluna += texto.size() + 10;
    }
}

void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    rd.Imp(4, 96, QStringLiteral("XX"));
    rd.ImpF(4, 128, FormatFloat(QStringLiteral("000000"), n.numero), 32);
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(9, 52, CodigoOperacao(n.nota));
    rd.Imp(12, 96, NumeroFiscalCliente(n.nota));
    rd.Imp(16, 96, InscricaoCliente(n.nota));
    ImprimeTitulos(n);
    // Built afresh from the queries, as it was for the check.
    Corpo(n).imprime(rd);
    ImprimeCampos(rd, n.nota, kTotais);
    ImprimeFixos(rd, kZeros);
    rd.Imp(43, 19, FreteItemLimite(n.nota));
}

}  // namespace

void ImpressaoNotaAvulsaBrusqal(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {66, 160, Seis, S20cpp, true};
    layout.opcoes.escolha = Escolha::Setup;
    layout.opcoes.consulta = {QString(), false, true, false};
    // The check uses the same Corpo as the printing, so a line added there is counted and printed
    // alike.
    layout.confere = [](NotaAvulsa& n) { Corpo(n).confere(); };
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
