// Lunavex's standalone note: a 66 x 96 form at 12 characters per inch, the print dialog first, a
// body carried over as many pages as it needs (14 lines on a note's first page, 13 on the others),
// numbered from the company's sequence when the forms are not numbered elsewhere.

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

// Print attributes, passed as the last argument of ImpF or in a Campo's atributo. Imp takes no
// attribute and leaves the text in the default font, so swapping one call for the other changes
// the pitch.
constexpr int k10 = 16;  // pitch 10
constexpr int k12 = 32;  // pitch 12

const Campo kCabecalho[] = {
    {.linha = 8, .coluna = 30, .campo = "CODIGO_NATUREZA_OPERACAO", .atributo = k10},
    {.linha = 11, .coluna = 2, .campo = "NOME_CLIENTE", .atributo = k10},
    {.linha = 11, .coluna = 85, .campo = "DATA_EMISSAO", .atributo = k10},
    {.linha = 13, .coluna = 2, .campo = "ENDERECO_CLIENTE", .atributo = k10},
    {.linha = 13, .coluna = 53, .campo = "BAIRRO_CLIENTE", .atributo = k10},
    {.linha = 13, .coluna = 73, .campo = "CEP_CLIENTE", .atributo = k10},
    {.linha = 13, .coluna = 85, .campo = "DATA_SAIDA", .atributo = k10},
    {.linha = 15, .coluna = 2, .campo = "CIDADE_CLIENTE", .atributo = k10},
    {.linha = 15, .coluna = 38, .campo = "FONE_CLIENTE", .atributo = k10},
    {.linha = 15, .coluna = 57, .campo = "UF_CLIENTE", .atributo = k10},
};

const Campo kItem[] = {
    {.linha = 0, .coluna = 51, .campo = "CODIGO_SITUACAO_TRIBUTARIA", .atributo = k12},
    {.linha = 0, .coluna = 55, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3, .atributo = k12},
    {.linha = 0,
     .coluna = 57,
     .campo = "QUANTIDADE",
     .mascara = "00#.###",
     .largura = 7,
     .ajuste = Ajuste::Preenche,
     .atributo = k12},
    {.linha = 0, .coluna = 65, .campo = "PESO", .mascara = "#####.00", .largura = 6, .ajuste = Ajuste::Preenche, .atributo = k12},
    {.linha = 0,
     .coluna = 72,
     .campo = "VALOR_UNITARIO",
     .mascara = "###,##0.00",
     .largura = 8,
     .ajuste = Ajuste::Preenche,
     .atributo = k12},
    {.linha = 0,
     .coluna = 83,
     .campo = "VALOR_TOTAL",
     .mascara = kValor,
     .largura = 10,
     .ajuste = Ajuste::Preenche,
     .atributo = k12},
    {.linha = 0, .coluna = 94, .campo = "ICMS", .mascara = "#0", .atributo = k12},
};
// Kept apart from kItem because the item routine takes the product code through a pointer of its
// own, the last value in the settings Imprime hands over.
const Campo kCodigo = {.linha = 0,
                       .coluna = 1,
                       .campo = "CODIGO_PRODUTO",
                       .mascara = "#####",
                       .largura = 5,
                       .ajuste = Ajuste::Preenche,
                       .atributo = k12};

// The fields of a page the note goes on from.
const TextoFixo kAsteriscos[] = {
    {41, 8, "******"},
    {41, 24, "******"},
    {41, 50, "******"},
    {41, 70, "******"},
    {41, 82, "******"},
    {43, 8, "******"},
    {43, 24, "******"},
    {43, 50, "******"},
    {43, 70, "******"},
    {43, 82, "******"},
    {46, 2, "****************"},
    {46, 56, "**"},
    {46, 59, "********"},
    {46, 75, "********"},
    {48, 2, "****************"},
    {48, 48, "****************"},
    {48, 71, "***"},
    {48, 75, "*********"},
    {50, 10, "***"},
    {50, 20, "*****"},
    {50, 67, "*******"},
    {50, 84, "*******"},
};

// Together with kZeros this table covers the same 22 boxes as kAsteriscos, at the same lines and
// columns. A page ends with one set or the other, so a box that moves must move in both, or
// carried pages and the last page stop matching.
const Campo kTotais[] = {
    {.linha = 41, .coluna = 8, .campo = "BASE_ICMS", .mascara = kValor, .atributo = k10},
    {.linha = 41, .coluna = 24, .campo = "IMPOSTO_ICMS", .mascara = kValor, .atributo = k10},
    {.linha = 41, .coluna = 82, .campo = "TOTAL_PRODUTOS", .mascara = kValor, .atributo = k10},
    {.linha = 43, .coluna = 8, .campo = "FRETE", .mascara = kValor, .atributo = k10},
    {.linha = 43, .coluna = 50, .campo = "DESPESAS_ACESSORIAS", .mascara = kValor, .atributo = k10},
    {.linha = 43, .coluna = 70, .campo = "VALOR_TOTAL_IPI", .mascara = kValor, .atributo = k10},
    {.linha = 43, .coluna = 82, .campo = "VALOR_TOTAL", .mascara = kValor, .atributo = k10},
    {.linha = 46, .coluna = 2, .campo = "RAZAO_SOCIAL_TRANSPORTADORA", .atributo = k10},
    {.linha = 46, .coluna = 56, .campo = "TIPO_FRETE", .atributo = k10},
    {.linha = 46, .coluna = 59, .campo = "PLACA_VEICULO", .atributo = k10},
    {.linha = 46, .coluna = 75, .campo = "CGC_TRANSPORTADORA", .atributo = k10},
    {.linha = 48, .coluna = 2, .campo = "ENDERECO_TRANSPORTADORA", .atributo = k10},
    {.linha = 48, .coluna = 48, .campo = "CIDADE_TRANSPORTADORA", .corte = 18, .atributo = k10},
    {.linha = 48, .coluna = 71, .campo = "UF_TRANSPORTADORA", .atributo = k10},
    {.linha = 48, .coluna = 75, .campo = "INSCRICAO_ESTADUAL_TRANSP", .atributo = k10},
    {.linha = 50, .coluna = 10, .campo = "QUANTIDADE_VOLUMES", .atributo = k10},
    {.linha = 50, .coluna = 20, .campo = "ESPECIE_VOLUMES", .atributo = k10},
    {.linha = 50, .coluna = 67, .campo = "PESO_BRUTO", .mascara = "###.000", .atributo = k10},
    {.linha = 50, .coluna = 84, .campo = "PESO_LIQUIDO", .mascara = "###.000", .atributo = k10},
};
// The three boxes of kAsteriscos that have no field in kTotais. Imprime prints these after
// kTotais, so a real field added at one of these positions must take the place of its zero here.
const TextoFixo kZeros[] = {{41, 50, "0,00", k10}, {41, 70, "0,00", k10}, {43, 24, "0,00", k10}};

constexpr Transporte kTransporte{14, 19, 18};

// The number as the form's box takes it: the last six digits of a longer number (default font),
// else six digits at pitch 10.
void ImprimeNumero(TRDprint& rd, Pos p, double numero)
{
    // The length is counted on the whole part, since qint64 drops any fraction. 1234567 has seven
    // digits and prints as 234567; 999999 has six and goes whole through the other branch; 42
    // becomes 000042.
    const QString digitos = QString::number(qint64(numero));
    if (digitos.size() > 6)
        rd.Imp(p.linha, p.coluna, digitos.right(6));
    else
        rd.ImpF(p.linha, p.coluna, FormatFloat(QStringLiteral("000000"), numero), k10);
}

// Imprime calls this for the first page and the body calls it again for a page the note is carried
// to, so what it prints must hold for any page of the note. The registration text comes in
// ready-made, so it is formatted once per note.
void Cabecalho(NotaAvulsa& n, const QString& inscricao)
{
    TRDprint& rd = n.rd;
    rd.ImpF(3, 60, QStringLiteral("XX"), k10);
    ImprimeNumero(rd, {3, 86}, n.numero);
    // Code, hyphen and description are joined before the cut: 25 characters from column 2 end at
    // column 26, clear of the code that kCabecalho prints alone at column 30. A four-character
    // code leaves room for 20 characters of description.
    rd.ImpF(
        8, 2,
        (Texto(n.nota, "CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + Texto(n.nota, "DESCRICAO_NATUREZA_OPERACAO")).left(25),
        k10);
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.ImpF(11, 62, NumeroFiscalCliente(n.nota, false), k10);
    rd.ImpF(15, 62, inscricao, k10);
    // Keeps the first five characters, 14:05 out of 14:05:33. The server time is read again on
    // each call, so the pages of a long note may show different minutes.
    rd.Imp(14, 86, FormatDateTime(QStringLiteral("tt"), GetDataServidor()).left(5));
}

// The order follows the paper: heading, items with their page changes, then remarks, totals and
// number on the page where the items ended.
void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    const QString inscricao = InscricaoFormatada(n.nota);
    Cabecalho(n, inscricao);

    auto itens = Itens(n, FormaItens::Transporte);
    // The body gets the item count up front and two callbacks for a page change: the first closes
    // the page being left with asterisks and the number, the second heads the next one. Both
    // capture by reference, so n and inscricao must outlive corpo.
    CorpoTransportado corpo(
        rd, kTransporte, itens->RecordCount(),
        [&] {
            ImprimeFixos(rd, kAsteriscos);
            ImprimeNumero(rd, {61, 86}, n.numero);
        },
        [&] { Cabecalho(n, inscricao); });
    // Page changes happen inside this call. When it returns, printing stands on the note's last
    // page, which is why the remarks and totals must come after it.
    ImprimeItensTransportados(rd, *itens, corpo, {kItem, 7, 40, 5, k12, &kCodigo});

    int linha = 34;
    for (const QString& p : PedacosJuntos(Texto(n.nota, "OBSERVACOES_CORPO"), 90, 4))
        rd.Imp(linha++, 7, p);
    ImprimeCampos(rd, n.nota, kTotais);
    ImprimeFixos(rd, kZeros);
    linha = 53;
    for (const QString& p : PedacosJuntos(Texto(n.nota, "OBSERVACOES_ADICIONAIS"), 42, 4))
        rd.ImpF(linha++, 1, p, k12);
    // The callback numbers the foot of pages the note goes on from; the last page does not pass
    // through it and gets its number here, at the same position.
    ImprimeNumero(rd, {61, 86}, n.numero);
}

}  // namespace

// Fills in the options, sets Imprime as the routine that draws a note, and leaves the run over the
// selection to ExecutaAvulsas.
void impressao_nota_avulsa_lunavex(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {66, 96, std::nullopt, S12cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::PrintDialog1;
    layout.opcoes.consulta = {QString(), false, false, false, QString(), false};
    layout.opcoes.numero = Numeracao::Sequencia;
    // Set for this form but not for Lunavexnorte's or Novacor's; it goes with a number box that
    // ImprimeNumero holds to six digits.
    layout.opcoes.ajustaNumero = SeisDigitos;
    layout.opcoes.gravaNumeroNaNota = true;
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
