// orvelo's standalone note: an 86-line form of 160 columns at 8 lines per inch and 20 characters
// per inch, the amount in words beside five bills, a body of at most 20 lines. A selection whose
// highest company is one of the plants (4, 5) goes whole to that plant's form.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/common/orvelo.h"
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
namespace forma = tavro::printing::formularios::orvelo;

// The description ends at column 40 at the latest, before the operation code that Imprime prints
// at column 52. The time of leaving comes from the note itself, not from the server's clock.
const Campo kCabecalho[] = {
    {.linha = 12, .coluna = 1, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {16, 1, "NOME_CLIENTE", nullptr},
    {16, 140, "DATA_EMISSAO", nullptr},
    {19, 1, "ENDERECO_CLIENTE", nullptr},
    {19, 83, "BAIRRO_CLIENTE", nullptr},
    {19, 112, "CEP_CLIENTE", nullptr},
    {19, 140, "DATA_SAIDA", nullptr},
    {21, 1, "CIDADE_CLIENTE", nullptr},
    {21, 61, "FONE_CLIENTE", nullptr},
    {21, 89, "UF_CLIENTE", nullptr},
    {21, 140, "HORA_SAIDA", nullptr},
};
const Campo kItem[] = {
    {.linha = 0, .coluna = 1, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche},
    {0, 60, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 70, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 76, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 84, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 97, "PESO", "#####.00", 6, Ajuste::Preenche},
    {0, 113, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Preenche},
    {0, 135, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 149, "ICMS", "#0.0"},
    {0, 155, "IPI", "#0.0"},
};
// The ICMS boxes.
const Campo kValores[] = {
    {56, 19, "BASE_ICMS", kValor},
    {56, 50, "IMPOSTO_ICMS", kValor},
    {56, 85, "BASE_ICMS_SUBSTITUICAO", kValor},
    {56, 115, "VALOR_ICMS_SUBSTITUICAO", kValor},
    {56, 145, "TOTAL_PRODUTOS", kValor},
};
// The volumes and weights.
const Campo kPesos[] = {
    {68, 120, "PESO_BRUTO", "###.00"},
    {68, 146, "PESO_LIQUIDO", "###.00"},
};
// Joins the ICMS boxes, the shared carrier fields and the weights so that one ImprimeCampos call
// prints them all. It is built at program start in order of definition, so kValores and kPesos
// must stay above it.
const std::vector<Campo> kTotais = Junta({kValores, forma::kValoresTransportadora, kPesos});

constexpr Limite kLimite{20, 32, 11};

// Gathers the body lines without printing them. The layout's check and Imprime both build the body
// here, so the limit is tested on the same lines that go to paper; body text printed anywhere else
// would escape the check.
CorpoLimitado Corpo(const NotaAvulsa& n)
{
    CorpoLimitado corpo(kLimite, n.nota);
    for (auto itens = Itens(n, FormaItens::Limite); !itens->Eof(); itens->Next()) {
        // A description in three pieces takes three body lines: the first shares the line of the
        // cells, the other two follow below it. With no pieces, value(0) gives an empty text and
        // mid(1) an empty list, so the cells still get their line.
        const QStringList descricao = Pedacos(DescricaoItem(*itens), 50, 4);
        LinhaCorpo linha = Celulas(*itens, kItem);
        linha.push_back({11, descricao.value(0)});
        corpo.linha(linha);
        corpo.texto(11, descricao.mid(1));
    }
    // Separates the items from the remarks. It is added whether or not there are remarks, and
    // before the note's own and the group's texts.
    corpo.branca();
    corpo.texto(11, PedacosJuntos(Texto(n.nota, "OBSERVACOES_CORPO"), 150, 2));
    for (const QString& texto : ObservacoesGrupo(n))
        corpo.texto(11, PedacosJuntos(texto, 143, 3));
    return corpo;
}

// Draws a whole note on a single form, with no page change. The running line is used twice, first
// for the amount in words and the bills, then for the tax lines and the additional remarks.
void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    const TQuery& nota = n.nota;

    rd.ImpF(4, 98, NumeroZeros(n.numero), 32);
    rd.Imp(6, 98, QStringLiteral("XX"));
    ImprimeCampos(rd, nota, kCabecalho);
    rd.Imp(12, 52, CodigoOperacao(nota));
    rd.Imp(16, 96, NumeroFiscalCliente(nota));
    rd.Imp(21, 96, InscricaoCliente(nota));

    // The amount in words, the bills from the line of its last piece.
    int linha = 25;
    const QStringList extenso = ExtensoValorTotal(nota, 3);
    for (int i = 0; i < extenso.size(); ++i)
        rd.Imp(linha + i, 14, extenso[i]);
    if (extenso.size() > 1)
        linha += int(extenso.size()) - 1;
    const std::vector<Titulo> titulos = Titulos(n);
    for (std::size_t i = 0; i < titulos.size() && i < 5; ++i, ++linha) {
        rd.Imp(linha, 101, titulos[i].numero);
        rd.Imp(linha, 123, titulos[i].vencimento);
        rd.Imp(linha, 145, AlinhaDireita(Mascara(kValor, titulos[i].valor), 10));
    }

    Corpo(n).imprime(rd);
    ImprimeCampos(rd, nota, kTotais);
    rd.Imp(59, 19, FreteItemLimite(nota));
    rd.Imp(59, 50, QStringLiteral("0,00"));

    // A null SIF is passed on as an empty text. An empty result means there is no producer line to
    // print, and company 15 goes without the line whatever the result.
    const QString produtor = LinhaProdutor(Valor(nota, "CODIGO_EMPRESA"), Texto(nota, "RAZAO_SOCIAL_EMPRESA"),
                                           nota.FieldByName(QStringLiteral("SIF"))->IsNull() ? QString() : Texto(nota, "SIF"));
    if (!produtor.isEmpty() && Valor(nota, "CODIGO_EMPRESA") != 15)
        rd.Imp(71, 2, produtor);

    linha = 71;
    for (auto tributos = LinhasTributacao(n); !tributos->Eof(); tributos->Next()) {
        ++linha;
        rd.Imp(linha, 81, AlinhaDireita(Texto(*tributos, "CODIGO_NATUREZA_OPERACAO"), 7));
        rd.Imp(linha, 90, AlinhaDireita(Mascara("#,###,##0.00", Valor(*tributos, "BASE_CALCULO")), 12));
        rd.Imp(linha, 103, AlinhaEsquerda(Texto(*tributos, "OBSERVACAO"), 22));
        rd.Imp(linha, 128, AlinhaDireita(Mascara("#,###,##0.00", Valor(*tributos, "IMPOSTO_DEBITADO")), 12));
        rd.Imp(linha, 145, Mascara("##0.00", Valor(*tributos, "ALIQUOTA")));
    }
    // The counter still stands on the last line used. After three tax rows, on 72 to 74, the
    // remarks start on 75; with none they start on 72.
    ++linha;
    for (const QString& p : PedacosJuntos(Texto(nota, "OBSERVACOES_ADICIONAIS"), 70, 2))
        rd.Imp(linha++, 2, p);

    const QStringList ncm = ClassificacoesNcm(ItensNcm::Avulsa, Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"), n.marca);
    for (int i = 0; i < ncm.size() && i < 8; ++i)
        rd.Imp(77 + i / 4, 84 + 16 * (i % 4), ncm[i]);

    // Last line of the form. The cut includes the nine characters of the label, so 51 remain for
    // the name, and the text ends at column 95, before the total at 104.
    rd.Imp(86, 36, (QStringLiteral("Cliente: ") + Texto(nota, "NOME_CLIENTE")).left(60));
    rd.Imp(86, 104, QStringLiteral("Valor Total: ") + Mascara(kValor, Valor(nota, "VALOR_TOTAL")));
}

}  // namespace

void impressao_nota_avulsa_orvelo(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.repasses = PlantasOrvelo();
    layout.opcoes.pagina = {86, 160, Oito, S20cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::Setup;
    // Has to match the field name that kValores reads for the substitution amount.
    layout.opcoes.consulta.aliasSubstituicao = QStringLiteral("VALOR_ICMS_SUBSTITUICAO");
    // Builds the body to test it against the limit; Imprime later builds it afresh from its own
    // query instead of keeping this one.
    layout.confere = [](NotaAvulsa& n) { Corpo(n).confere(); };
    layout.imprime = [](NotaAvulsa& n) { Imprime(n); };
    ExecutaAvulsas(owner, rdprint, layout);
}
