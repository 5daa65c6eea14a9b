// Pradelo's standalone note: a 66 x 166 form, the notes of company 3 on quirana's form and those of
// company 7 on agrimo's, a body carried over in pages of 13 lines, numbered from the company's
// sequence when the forms are not numbered elsewhere, and the product declaration in place of the
// additional observations when an observed item's material is batch-controlled.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/common/pradelo.h"
#include "printing/standalone/grupo_pradelo.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/textos.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;
namespace forma = tavro::printing::formularios::pradelo;

const QString kMarca = QStringLiteral("/*PRG #6418*/");

const Campo kCabecalho[] = {
    {7, 33, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {10, 2, "NOME_CLIENTE", nullptr},
    {10, 86, "DATA_EMISSAO", nullptr},
    {12, 2, "ENDERECO_CLIENTE", nullptr},
    {12, 48, "BAIRRO_CLIENTE", nullptr},
    {12, 73, "CEP_CLIENTE", nullptr},
    {12, 86, "DATA_SAIDA", nullptr},
    {14, 2, "CIDADE_CLIENTE", nullptr},
    {14, 45, "FONE_CLIENTE", nullptr},
    {14, 59, "UF_CLIENTE", nullptr},
};

// The unit first: the quantity from column 53 covers its last two characters.
const Campo kItem[] = {
    {0, 48, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 52, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 53, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 65, "VALOR_UNITARIO", "###,##0.0000", 8, Ajuste::Preenche},
    {0, 79, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 94, "ICMS", "#0"},
};
const Campo kCodigo = {0, 1, "CODIGO_PRODUTO", "#####", 5, Ajuste::Preenche};

// The ICMS boxes, the freight and the expenses.
const Campo kImpostos[] = {
    {42, 8, "BASE_ICMS", kValor}, {42, 24, "IMPOSTO_ICMS", kValor},        {42, 82, "TOTAL_PRODUTOS", kValor},
    {44, 8, "FRETE", kValor},     {44, 50, "DESPESAS_ACESSORIAS", kValor},
};
// The volumes and weights.
const Campo kVolumes[] = {
    {51, 10, "QUANTIDADE_VOLUMES", nullptr},
    {51, 20, "ESPECIE_VOLUMES", nullptr},
    {51, 72, "PESO_BRUTO", "###.000"},
    {51, 85, "PESO_LIQUIDO", "###.000"},
};
// Joined so that a single ImprimeCampos prints these parts of the foot together. The vector copies
// its parts when it is built at start-up, in order of definition, so kImpostos and kVolumes have
// to stay above it.
const std::vector<Campo> kTotais = Junta({kImpostos, forma::kValoresTransportadora, forma::kEndereco, kVolumes});
// Three boxes of rows 42 and 44 that kImpostos does not fill; they print a constant zero.
const TextoFixo kZeros[] = {{42, 50, "0,00"}, {42, 70, "0,00"}, {44, 24, "0,00"}};

constexpr auto kAsteriscos = forma::Asteriscos("***");

constexpr Transporte kTransporte{13, 22, 21, 28, 1, 0, "DE TRANSPORTE ..... "};

// Prints the head of a form. With `continua` it adds the number and puts the operation code before
// its description, the two sharing 25 characters: a code of 4 and the dash leave 20 for the
// description. The cut ends the text at column 25, before the code that kCabecalho prints at 33.
// `inscricao` is read on the first form only, so the page change passes an empty one.
void Cabecalho(NotaAvulsa& n, bool continua, const QString& inscricao)
{
    TRDprint& rd = n.rd;
    rd.Imp(2, 63, QStringLiteral("XX"));
    if (continua) {
        rd.Imp(2, 86, FormatFloat(QStringLiteral("000000"), n.numero));
        rd.Imp(7, 1,
               (Texto(n.nota, "CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + Texto(n.nota, "DESCRICAO_NATUREZA_OPERACAO"))
                   .left(25));
    } else {
        rd.Imp(7, 1, Texto(n.nota, "DESCRICAO_NATUREZA_OPERACAO").left(25));
        rd.Imp(14, 63, inscricao);
    }
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(10, 63, NumeroFiscalCliente(n.nota, false));
}

// Prints one note. The observations, totals and declaration come once, after the items, on the
// form where the body ended.
void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    auto itens = pradelo::Itens(n, false);
    bool lote = false;
    // Counted before printing because the body takes the expected number of lines when it is
    // built. The call also sets `lote`, which the foot reads further down, so it cannot be dropped
    // even if the count were known.
    const int previstas = pradelo::LinhasPrevistas(*itens, lote);
    Cabecalho(n, false, InscricaoFormatada(n.nota));
    pradelo::ImprimeTitulos(rd, n, 17);

    // The first function closes the form being left, with asterisks in the foot and the number
    // below them; the second prints the head of the next one.
    CorpoTransportado corpo(
        rd, kTransporte, previstas,
        [&] {
            ImprimeFixos(rd, kAsteriscos);
            rd.Imp(63, 5, SeisUltimos(n.numero));
        },
        [&] { Cabecalho(n, true, QString()); });
    pradelo::ImprimeItens(rd, *itens, corpo, {kItem, &kCodigo, 7, 36, 7, false});

    // From row 36 the text has to stay above the tax boxes of row 42. At column 7 a piece of 90
    // characters ends at column 96.
    int linha = 36;
    for (const QString& p : Pedacos(JuntaLinhas(Texto(n.nota, "OBSERVACOES_CORPO")), 90, 4))
        rd.Imp(linha++, 7, p);
    ImprimeCampos(rd, n.nota, kTotais);
    ImprimeFixos(rd, kZeros);
    if (lote) {
        rd.ImpF(54, 2, DeclaracaoProdutos(GetConfiguracao(QStringLiteral("linha_devolucao_embalagem")).toString()), 64);
    } else {
        const QString adicionais = JuntaLinhas(Texto(n.nota, "OBSERVACOES_ADICIONAIS"));
        // A text of up to 42 characters prints unchanged on row 54 and an empty one prints
        // nothing. From 43 characters on it is split at 42 and printed with attribute 32, from row
        // 54 down.
        if (adicionais.size() <= 42) {
            if (!adicionais.isEmpty())
                rd.Imp(54, 1, adicionais);
        } else {
            linha = 54;
            for (const QString& p : Pedacos(adicionais, 42, 4))
                rd.ImpF(linha++, 1, p, 32);
        }
    }
}

// A company number and the layout that prints its notes instead of this one. The functions take
// the same owner and printer as the entry point below, so they can stand in the table.
const Repasse kRepasses[] = {
    {3, impressao_nota_avulsa_quirana},
    {7, impressao_nota_avulsa_agrimo},
};

}  // namespace

void impressao_nota_avulsa_pradelo(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes = pradelo::OpcoesGrupo({kMarca, true, false}, Numeracao::Sequencia);
    // Set after `opcoes` is assigned, since that assignment replaces the whole structure and would
    // drop the table.
    layout.opcoes.repasses = kRepasses;
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
