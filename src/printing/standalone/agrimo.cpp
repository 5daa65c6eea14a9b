// Agrimo's standalone note (pradelo's company 7): a 66 x 166 form, every note not printed before
// numbered from the company's sequence (the number printed nowhere), a body carried over in pages
// of 19 lines with the product observations, and the note's ISS base and value in the totals box.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/grupo_pradelo.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_datetime.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"
#include "printing/common/textos.h"

#include <QDateTime>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

const Campo kCabecalho[] = {
    {.linha = 8, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 25},
    {8, 30, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {11, 2, "NOME_CLIENTE", nullptr},
    {11, 85, "DATA_EMISSAO", nullptr},
    {13, 2, "ENDERECO_CLIENTE", nullptr},
    {13, 53, "BAIRRO_CLIENTE", nullptr},
    {13, 71, "CEP_CLIENTE", nullptr},
    {13, 85, "DATA_SAIDA", nullptr},
    {15, 2, "CIDADE_CLIENTE", nullptr},
    {15, 39, "FONE_CLIENTE", nullptr},
    {15, 58, "UF_CLIENTE", nullptr},
};

// Row 0 stands for the item's own line, which is known only while the body prints.
const Campo kItem[] = {
    {0, 57, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 69, "VALOR_UNITARIO", "###,##0.0000", 8, Ajuste::Preenche},
    {0, 81, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
};

// Printed once, after the body, so these values land on the last page. The ISS boxes share row 43
// but come from a query of their own.
const Campo kTotais[] = {
    {43, 75, "VALOR_TOTAL", kValor},
    {46, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {46, 56, "TIPO_FRETE", nullptr},
    {46, 59, "PLACA_VEICULO", nullptr},
    {46, 77, "CGC_TRANSPORTADORA", nullptr},
    {48, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {48, 50, "CIDADE_TRANSPORTADORA", nullptr},
    {48, 73, "UF_TRANSPORTADORA", nullptr},
    {48, 77, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {50, 6, "QUANTIDADE_VOLUMES", nullptr},
    {50, 15, "ESPECIE_VOLUMES", nullptr},
    {50, 71, "PESO_BRUTO", "###.000"},
    {50, 86, "PESO_LIQUIDO", "###.000"},
};

// These cover the totals rows, 43 to 50, on a page whose body goes on to the next one. A box moved
// in kTotais needs its asterisks moved as well.
const TextoFixo kAsteriscos[] = {
    {43, 2, "**********"},
    {43, 19, "**********"},
    {43, 72, "*******************"},
    {46, 2, "****************************************"},
    {46, 56, "*"},
    {46, 59, "**********"},
    {46, 76, "************"},
    {48, 2, "****************************************"},
    {48, 50, "*********************"},
    {48, 73, "**"},
    {48, 76, "*************"},
    {50, 2, "*******"},
    {50, 12, "*******"},
    {50, 70, "**********"},
    {50, 85, "**********"},
};

// The first figure is the 19 body lines of a page.
constexpr Transporte kTransporte{19, 18, 17, 28, 28, 0, "DE TRANSPORTE ..... "};

// The first-page header, and again on a page carried over (registration and time taken anew).
void Cabecalho(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(11, 62, NumeroFiscalCliente(n.nota, false));
    rd.Imp(15, 63, InscricaoFormatada(n.nota));
    // The time is read at each call, so two pages of one note can show different times.
    rd.Imp(15, 86, FormatDateTime(QStringLiteral("tt"), QDateTime::currentDateTime()));
}

// The note's ISS base and value (tax type 11), 0 without a row.
void ImprimeIss(NotaAvulsa& n)
{
    auto q = AbreDaNota(n,
                        {QStringLiteral("SELECT ts.base_calculo,"), QStringLiteral("      ts.imposto_debitado"),
                         QStringLiteral(" FROM tavro_fis.tributacao_saida ts"),
                         QStringLiteral("WHERE ts.sequencial_nota_saida = :sequencial_nota_saida"),
                         QStringLiteral("  AND ts.codigo_tipo_imposto = 11")},
                        "sequencial_nota_saida");
    // Without a type 11 row there is nothing to read, so both boxes get a formatted 0 in place of
    // a field value.
    const bool vazio = q->IsEmpty();
    n.rd.Imp(43, 6, Mascara(kValor, vazio ? 0 : Valor(*q, "BASE_CALCULO")));
    n.rd.Imp(43, 21, Mascara(kValor, vazio ? 0 : Valor(*q, "IMPOSTO_DEBITADO")));
}

void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    auto itens = pradelo::Itens(n, false);
    bool lote = false;
    // The lines are counted before the body is built because CorpoTransportado takes the expected
    // count. The same call receives lote, which decides at the end whether the additional
    // observations print.
    const int previstas = pradelo::LinhasPrevistas(*itens, lote);
    Cabecalho(n);

    // The callbacks hold references to n and rd, so corpo must not outlive this call. The second
    // one repeats the header that has just been printed for the first page.
    CorpoTransportado corpo(
        rd, kTransporte, previstas, [&] { ImprimeFixos(rd, kAsteriscos); }, [&] { Cabecalho(n); });
    pradelo::ImprimeItens(rd, *itens, corpo, {kItem, nullptr, 14, 40, 5, true});

    // Four pieces take rows 38 to 41, which keeps the text clear of the totals boxes from row 43.
    int linha = 38;
    for (const QString& p : Pedacos(JuntaLinhas(Texto(n.nota, "OBSERVACOES_CORPO")), 90, 4))
        rd.Imp(linha++, 5, LimpaTextoImpressao(p));
    ImprimeIss(n);
    ImprimeCampos(rd, n.nota, kTotais);
    // The ISS and the totals are already printed here; with lote set, only the additional
    // observations are left out.
    if (lote)
        return;
    const QString adicionais = JuntaLinhas(Texto(n.nota, "OBSERVACOES_ADICIONAIS"));
    // A text of 41 characters prints whole on row 52 with Imp. One of 42 goes through Pedacos and
    // prints from row 52 down with ImpF and attribute 32.
    if (adicionais.size() > 41) {
        linha = 52;
        for (const QString& p : Pedacos(adicionais, 42, 4))
            rd.ImpF(linha++, 2, LimpaTextoImpressao(p), 32);
    } else if (!adicionais.isEmpty()) {
        rd.Imp(52, 2, LimpaTextoImpressao(adicionais));
    }
}

}  // namespace

void impressao_nota_avulsa_agrimo(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    // Only the options and the printing function are filled in. No check function is set, as a
    // long body is carried over to further pages.
    layout.opcoes = pradelo::OpcoesGrupo({QString(), false, false}, Numeracao::Sempre);
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
