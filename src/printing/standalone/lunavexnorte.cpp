// Lunavexnorte's standalone note: a 66 x 166 form at 12 characters per inch in the default font,
// the print dialog first, a body carried over as many pages as it needs (11 lines on a note's
// first page, 10 on the others), numbered from the company's sequence when the forms are not
// numbered elsewhere.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/layouts.h"

#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

const Campo kCabecalho[] = {
    {.linha = 7, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 28},
    {7, 31, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {10, 2, "NOME_CLIENTE", nullptr},
    {10, 86, "DATA_EMISSAO", nullptr},
    {12, 2, "ENDERECO_CLIENTE", nullptr},
    {12, 53, "BAIRRO_CLIENTE", nullptr},
    {12, 73, "CEP_CLIENTE", nullptr},
    {12, 86, "DATA_SAIDA", nullptr},
    {14, 2, "CIDADE_CLIENTE", nullptr},
    {14, 37, "FONE_CLIENTE", nullptr},
    {14, 57, "UF_CLIENTE", nullptr},
};

const Campo kItem[] = {
    {0, 51, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 55, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 57, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 65, "PESO", "#####.00", 6, Ajuste::Preenche},
    {0, 72, "VALOR_UNITARIO", "###,##0.00", 8, Ajuste::Preenche},
    {0, 83, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 94, "ICMS", "#0"},
};
// Handed to the item routine by pointer, separately from the other cells.
const Campo kCodigo = {0, 1, "CODIGO_PRODUTO", "#####", 5, Ajuste::Preenche};

// Page change: the fields of a page the note goes on from.
const TextoFixo kAsteriscos[] = {
    {40, 14, "******"},           {40, 30, "******"},  {40, 55, "******"},    {40, 70, "******"},   {40, 82, "******"},
    {42, 14, "******"},           {42, 30, "******"},  {42, 55, "******"},    {42, 70, "******"},   {42, 82, "******"},
    {45, 4, "****************"},  {45, 57, "**"},      {45, 59, "********"},  {45, 75, "********"}, {47, 4, "****************"},
    {47, 48, "****************"}, {47, 70, "***"},     {47, 75, "*********"}, {49, 10, "***"},      {49, 20, "*****"},
    {49, 67, "*******"},          {49, 84, "*******"},
};

// Last page of a note.
const Campo kTotais[] = {
    {40, 14, "BASE_ICMS", kValor},
    {40, 30, "IMPOSTO_ICMS", kValor},
    {40, 82, "TOTAL_PRODUTOS", kValor},
    {42, 14, "FRETE", kValor},
    {42, 55, "DESPESAS_ACESSORIAS", kValor},
    {42, 70, "VALOR_TOTAL_IPI", kValor},
    {42, 82, "VALOR_TOTAL", kValor},
    {45, 4, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {45, 57, "TIPO_FRETE", nullptr},
    {45, 59, "PLACA_VEICULO", nullptr},
    {45, 75, "CGC_TRANSPORTADORA", nullptr},
    {47, 4, "ENDERECO_TRANSPORTADORA", nullptr},
    {47, 48, "CIDADE_TRANSPORTADORA", nullptr},
    {47, 70, "UF_TRANSPORTADORA", nullptr},
    {47, 75, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {49, 10, "QUANTIDADE_VOLUMES", nullptr},
    {49, 20, "ESPECIE_VOLUMES", nullptr},
    {49, 67, "PESO_BRUTO", "###.000"},
    {49, 84, "PESO_LIQUIDO", "###.000"},
};
// Fills the boxes that kTotais leaves without a field. The two tables together match the positions
// of kAsteriscos one for one, so a change of position belongs in both sets.
const TextoFixo kZeros[] = {{40, 55, "0,00"}, {40, 70, "0,00"}, {42, 30, "0,00"}};

constexpr Transporte kTransporte{11, 22, 21};
// Shared by the page-change callback and the end of Imprime, so the foot number sits in the same
// place on carried pages and on the last one.
constexpr Pos kNumeroPe{61, 86};

// Used for the first page and, through the body's callback, for the pages after it. The number
// starts at column 88 here but at column 86 in the foot, so the two positions are set separately.
void Cabecalho(TRDprint& rd, const NotaAvulsa& n, const QString& inscricao)
{
    rd.Imp(2, 61, QStringLiteral("XX"));
    rd.Imp(2, 88, NumeroZeros(n.numero));
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(10, 62, NumeroFiscalCliente(n.nota, false));
    rd.Imp(14, 62, inscricao);
    // The first five characters of the time, 09:30 out of 09:30:15, read from the server each time
    // a heading is printed.
    rd.Imp(14, 86, FormatDateTime(QStringLiteral("tt"), GetDataServidor()).left(5));
}

// Heads the first page itself, lets the body handle the page changes, and then completes the last
// page. Remarks and totals printed before the items would land on the first page of a carried
// note.
void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    const QString inscricao = InscricaoFormatada(n.nota);
    Cabecalho(rd, n, inscricao);

    auto itens = Itens(n, FormaItens::Transporte);
    // Closes a page the note goes on from: asterisks in the total boxes, then the number. It
    // captures by reference and runs later, from inside the item printing, so it has to stay alive
    // as long as corpo is in use.
    const auto preenche = [&] {
        ImprimeFixos(rd, kAsteriscos);
        ImprimeEm(rd, kNumeroPe, NumeroZeros(n.numero));
    };
    CorpoTransportado corpo(rd, kTransporte, itens->RecordCount(), preenche, [&] { Cabecalho(rd, n, inscricao); });
    // The 0 stands where Lunavex's form passes its pitch attribute, in keeping with cells that set
    // none.
    ImprimeItensTransportados(rd, *itens, corpo, {kItem, 7, 40, 5, 0, &kCodigo});

    const QStringList corpoTexto = PedacosJuntos(Texto(n.nota, "OBSERVACOES_CORPO"), 90, 4);
    for (int i = 0; i < corpoTexto.size(); ++i)
        rd.Imp(34 + i, 7, corpoTexto[i]);
    ImprimeCampos(rd, n.nota, kTotais);
    ImprimeFixos(rd, kZeros);
    const QStringList adicionais = PedacosJuntos(Texto(n.nota, "OBSERVACOES_ADICIONAIS"), 42, 4);
    for (int i = 0; i < adicionais.size(); ++i)
        rd.Imp(53 + i, 2, adicionais[i]);
    // Needed besides the callback, which covers the pages the note goes on from and not the one it
    // ends on.
    ImprimeEm(rd, kNumeroPe, NumeroZeros(n.numero));
}

}  // namespace

// The page is declared 166 columns wide, although the rightmost field starts at column 94. The
// number gets no adjustment option here; NumeroZeros shapes it when it is printed.
void impressao_nota_avulsa_lunavexnorte(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {66, 166, std::nullopt, S12cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::PrintDialog1;
    layout.opcoes.consulta = {QString(), false, false, false, QString(), false};
    layout.opcoes.numero = Numeracao::Sequencia;
    layout.opcoes.gravaNumeroNaNota = true;
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
