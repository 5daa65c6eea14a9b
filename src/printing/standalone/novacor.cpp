// Novacor's standalone note: a 66 x 166 form at 12 characters per inch, the print dialog first, the
// note's rural property by its name in the address box, numbered from the company's sequence when
// the forms are not numbered elsewhere, a body carried over as many forms as it needs (14 lines on
// a note's first form, 13 on the others).

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/layouts.h"

#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

const Campo kCabecalho[] = {
    {.linha = 9, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 28},
    {9, 30, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {12, 2, "NOME_CLIENTE", nullptr},
    {12, 86, "DATA_EMISSAO", nullptr},
    {14, 2, "ENDERECO_CLIENTE", nullptr},
    {14, 52, "BAIRRO_CLIENTE", nullptr},
    {14, 73, "CEP_CLIENTE", nullptr},
    {14, 86, "DATA_SAIDA", nullptr},
    {16, 2, "CIDADE_CLIENTE", nullptr},
    {16, 37, "FONE_CLIENTE", nullptr},
    {16, 56, "UF_CLIENTE", nullptr},
};

const Campo kItem[] = {
    {0, 50, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 54, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 56, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 64, "PESO", "#####.0", 6, Ajuste::Preenche},
    {0, 72, "VALOR_UNITARIO", "###,##0.00", 8, Ajuste::Preenche},
    {0, 83, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 94, "ICMS", "#0"},
};
// Goes to the item routine through its own pointer instead of as one of the kItem cells.
const Campo kCodigo = {0, 1, "CODIGO_PRODUTO", "#####", 5, Ajuste::Preenche};

// The foot of a form the note goes on from.
const TextoFixo kAsteriscos[] = {
    {42, 8, "******"},
    {42, 24, "******"},
    {42, 50, "******"},
    {42, 70, "******"},
    {42, 82, "******"},
    {44, 8, "******"},
    {44, 24, "******"},
    {44, 50, "******"},
    {44, 70, "******"},
    {44, 82, "******"},
    {47, 4, "****************"},
    {49, 4, "****************"},
    {49, 48, "****************"},
    {47, 55, "**"},
    {47, 59, "********"},
    {47, 75, "********"},
    {49, 70, "***"},
    {51, 10, "***"},
    {49, 75, "*********"},
    {51, 20, "*****"},
    {51, 67, "*******"},
    {51, 84, "*******"},
};

// The amounts print from their column on.
const Campo kRodape[] = {
    {42, 8, "BASE_ICMS", kValor},
    {42, 24, "IMPOSTO_ICMS", kValor},
    {42, 82, "TOTAL_PRODUTOS", kValor},
    {44, 8, "FRETE", kValor},
    {44, 50, "DESPESAS_ACESSORIAS", kValor},
    {44, 70, "VALOR_TOTAL_IPI", kValor},
    {44, 82, "VALOR_TOTAL", kValor},
    {47, 4, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {47, 55, "TIPO_FRETE", nullptr},
    {47, 59, "PLACA_VEICULO", nullptr},
    {47, 75, "CGC_TRANSPORTADORA", nullptr},
    {49, 4, "ENDERECO_TRANSPORTADORA", nullptr},
    {49, 48, "CIDADE_TRANSPORTADORA", nullptr},
    {49, 70, "UF_TRANSPORTADORA", nullptr},
    {49, 75, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {51, 10, "QUANTIDADE_VOLUMES", nullptr},
    {51, 20, "ESPECIE_VOLUMES", nullptr},
    {51, 67, "PESO_BRUTO", "###.000"},
    {51, 84, "PESO_LIQUIDO", "###.000"},
};
// Zeros for the boxes without a field in kRodape. kRodape and kZeros together cover the positions
// of kAsteriscos, though kAsteriscos lists some of them in another order; compare line and column,
// not row by row, when moving a box.
const TextoFixo kZeros[] = {{42, 50, "0,00"}, {42, 70, "0,00"}, {44, 24, "0,00"}};

constexpr Transporte kTransporte{14, 20, 19};

// At least six digits; a longer number prints whole.
QString TextoNumero(double numero)
{
    // The zeros in the mask set a minimum and not a maximum: 42 gives 000042, while 1234567 keeps
    // its seven digits and, from column 86, reaches column 92.
    return FormatFloat(QStringLiteral("000000"), numero);
}

// Printed at the start of the note and again by the body's callback on a form the note is carried
// to. Unlike the headings of the Lunavex forms, it prints no time of day.
void Cabecalho(NotaAvulsa& n, const QString& inscricao)
{
    TRDprint& rd = n.rd;
    rd.Imp(4, 60, QStringLiteral("XX"));
    rd.Imp(4, 86, TextoNumero(n.numero));
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(12, 62, NumeroFiscalCliente(n.nota, false));
    rd.Imp(16, 62, inscricao);
}

// Heading, items, then the foot of the last form. The registration text is formatted once and
// reused by the heading of the later forms.
void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    const QString inscricao = InscricaoFormatada(n.nota);
    Cabecalho(n, inscricao);

    auto itens = Itens(n, FormaItens::Transporte);
    // The first callback closes the form being left with asterisks and the number, the second
    // prints the heading of the next. They refer to n and inscricao by reference, and both live
    // until Imprime returns, longer than corpo.
    CorpoTransportado corpo(
        rd, kTransporte, itens->RecordCount(),
        [&] {
            ImprimeFixos(rd, kAsteriscos);
            rd.Imp(63, 86, TextoNumero(n.numero));
        },
        [&] { Cabecalho(n, inscricao); });
    // May go through several forms, calling those callbacks on the way; the code below relies on
    // being on the last form once it returns.
    ImprimeItensTransportados(rd, *itens, corpo, {kItem, 7, 40, 5, 0, &kCodigo});

    int linha = 33;
    for (const QString& p : PedacosJuntos(Texto(n.nota, "OBSERVACOES_CORPO"), 90, 4))
        rd.Imp(linha++, 7, p);
    ImprimeCampos(rd, n.nota, kRodape);
    ImprimeFixos(rd, kZeros);
    linha = 54;
    for (const QString& p : PedacosJuntos(Texto(n.nota, "OBSERVACOES_ADICIONAIS"), 42, 4))
        rd.Imp(linha++, 1, p);
    // The number of the last form; the callback prints the same text at the same position on the
    // earlier ones, so a move has to be made in both places.
    rd.Imp(63, 86, TextoNumero(n.numero));
}

}  // namespace

// Sets up the run and passes Imprime as the drawing routine; choosing the printer and going
// through the notes is left to ExecutaAvulsas.
void impressao_nota_avulsa_novacor(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {66, 166, std::nullopt, S12cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::PrintDialog1;
    layout.opcoes.consulta = {QString(), false, false, false, QString(), false};
    // Must stay below the assignment of consulta, which replaces the whole structure and would
    // undo it. This choice puts the rural property's name in the address box.
    layout.opcoes.consulta.endereco = Endereco::Descricao;
    layout.opcoes.numero = Numeracao::Sequencia;
    layout.opcoes.gravaNumeroNaNota = true;
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
