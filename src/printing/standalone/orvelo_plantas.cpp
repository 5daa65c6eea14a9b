// The standalone notes of orvelo's taquemo and brenoca plants: a 96-line form at 8 lines per inch
// and 20 characters per inch with a receipt stub below the note, a body of at most 20 lines.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/layouts.h"

#include "printing/common/orvelo_plantas.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

// Kept as one mask because the item tables of both forms and the short list below the stub print
// the unit price alike, with four decimals.
constexpr const char* kUnitario = "###,###,##0.0000";

// A title's slot: the line and the columns of its number, due date and value.
struct Vaga {
    int linha;
    int numero;
    int vencimento;
    int valor;
};

// What differs between the two plants' forms.
struct Formulario {
    // Query options handed to the run by Executa. Taquemo leaves them at their defaults, brenoca
    // fills them in.
    ConsultaNota consulta;
    Pos xx;
    Pos numero;
    Pos operacao;
    Pos documento;
    Pos inscricao;
    std::span<const Campo> cabecalho;
    // The length of this span is the number of titles the form can show, five for taquemo and four
    // for brenoca. Imprime stops at it.
    std::span<const Vaga> titulos;
    int linhaAnterior;  // the line before the first item
    std::span<const Campo> item;
    std::span<const Campo> totais;
    Pos frete;
    // Takes the constant text 0,00, not a field of the note.
    Pos zero;
    // First line of the lower left block. The observations start here themselves when the note has
    // no SIF.
    int linhaProdutor;
    int linhaTributos;
    // The NCM grid takes this line and the next one.
    int linhaNcm;
    int linhaCanhoto;
    bool listaCurta;  // line 70 and the short item list
};

// ----- taquemo

const Campo kCabecalhoTaquemo[] = {
    {.linha = 8, .coluna = 5, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {11, 5, "NOME_CLIENTE", nullptr},
    {11, 123, "DATA_EMISSAO", nullptr},
    {13, 5, "ENDERECO_CLIENTE", nullptr},
    {13, 81, "BAIRRO_CLIENTE", nullptr},
    {13, 104, "CEP_CLIENTE", nullptr},
    {13, 123, "DATA_SAIDA", nullptr},
    {15, 5, "CIDADE_CLIENTE", nullptr},
    {15, 61, "FONE_CLIENTE", nullptr},
    {15, 83, "UF_CLIENTE", nullptr},
    {15, 123, "HORA_SAIDA", nullptr},
};
const Vaga kTitulosTaquemo[] = {
    {17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123},
};
const Campo kItemTaquemo[] = {
    {.linha = 0, .coluna = 6, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche},
    {0, 68, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 78, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 82, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 91, "PESO", "#####.00", 6, Ajuste::Preenche},
    {0, 104, "VALOR_UNITARIO", kUnitario, 12, Ajuste::Preenche},
    {0, 122, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 134, "ICMS", "#0.0"},
};
// The plant's form, with the weights of a standalone note.
const Campo kPesosTaquemo[] = {
    {52, 100, "PESO_BRUTO", "###.00"},
    {52, 120, "PESO_LIQUIDO", "###.00"},
};
// Formulario keeps a span over this vector, so it must be defined before kTaquemo and live as long
// as it does.
const std::vector<Campo> kTotaisTaquemo = Junta({orvelo_plantas::kTaquemo, kPesosTaquemo});
const Formulario kTaquemo{
    {},
    {3, 87},
    {3, 120},
    {8, 48},
    {11, 92},
    {15, 92},
    kCabecalhoTaquemo,
    kTitulosTaquemo,
    21,
    kItemTaquemo,
    kTotaisTaquemo,
    {45, 21},
    {45, 46},
    55,
    55,
    62,
    66,
    true,
};

// ----- brenoca

const Campo kCabecalhoBrenoca[] = {
    {.linha = 7, .coluna = 5, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {10, 5, "NOME_CLIENTE", nullptr},
    {11, 123, "DATA_EMISSAO", nullptr},
    {12, 5, "ENDERECO_CLIENTE", nullptr},
    {13, 81, "BAIRRO_CLIENTE", nullptr},
    {13, 103, "CEP_CLIENTE", nullptr},
    {13, 123, "DATA_SAIDA", nullptr},
    {14, 5, "CIDADE_CLIENTE", nullptr},
    {15, 61, "FONE_CLIENTE", nullptr},
    {15, 81, "UF_CLIENTE", nullptr},
    {15, 123, "HORA_SAIDA", nullptr},
};
const Vaga kTitulosBrenoca[] = {
    {17, 12, 38, 57},
    {17, 79, 104, 123},
    {18, 12, 38, 57},
    {18, 79, 104, 123},
};
const Campo kItemBrenoca[] = {
    {.linha = 0, .coluna = 6, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche},
    {0, 72, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 83, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 87, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 91, "PESO", "#####.00", 6, Ajuste::Preenche},
    {0, 100, "VALOR_UNITARIO", kUnitario, 12, Ajuste::Preenche},
    {0, 118, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 133, "ICMS", "#0.0"},
};
// The plant's form, with the ICMS substitution and the weights of a standalone note.
const Campo kProprioBrenoca[] = {
    {39, 75, "BASE_ICMS_SUBSTITUICAO", kValor},
    {39, 101, "VALOR_ICMS_SUBSTITUICAO", kValor},
    {49, 100, "PESO_BRUTO", "###.00"},
    {49, 120, "PESO_LIQUIDO", "###.00"},
};
const std::vector<Campo> kTotaisBrenoca = Junta({orvelo_plantas::kBrenoca, kProprioBrenoca});
const Formulario kBrenoca{
    {QStringLiteral("/*PRG#7919*/"), true, true, true, QStringLiteral("VALOR_ICMS_SUBSTITUICAO")},
    {2, 85},
    {2, 120},
    {7, 47},
    {11, 88},
    {15, 92},
    kCabecalhoBrenoca,
    kTitulosBrenoca,
    20,
    kItemBrenoca,
    kTotaisBrenoca,
    {41, 21},
    {41, 46},
    51,
    52,
    59,
    64,
    false,
};

// ----- the short item list below the stub
const Campo kItemCurto[] = {
    {.linha = 0, .coluna = 9, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche},
    {0, 101, "PESO", "#####.00", 6, Ajuste::Preenche},
    {0, 108, "VALOR_UNITARIO", kUnitario, 12, Ajuste::Preenche},
    {0, 122, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
};

constexpr Limite kLimite{20, 0, 16};

// Items with their descriptions' continuations, then the body observations.
CorpoLimitado Corpo(const Formulario& f, const NotaAvulsa& n)
{
    Limite limite = kLimite;
    limite.linhaAnterior = f.linhaAnterior;
    CorpoLimitado corpo(limite, n.nota);
    auto itens = Itens(n, FormaItens::Limite);
    for (; !itens->Eof(); itens->Next()) {
        // The first piece shares the line with the item's cells, and up to three more go below it
        // in the same column 16. A long description therefore uses up body lines that further
        // items would need.
        const QStringList descricao = Pedacos(DescricaoItem(*itens), 50, 4);
        LinhaCorpo linha = Celulas(*itens, f.item);
        // value(0) gives an empty string when there is no piece, so an item without a description
        // still gets its line of cells.
        linha.push_back({16, descricao.value(0)});
        corpo.linha(linha);
        corpo.texto(16, descricao.mid(1));
    }
    corpo.texto(16, PedacosJuntos(Texto(n.nota, "OBSERVACOES_CORPO"), 122, 2));
    for (const QString& texto : ObservacoesGrupo(n))
        corpo.texto(11, PedacosJuntos(texto, 122, 3), 16);
    return corpo;
}

// Companies 2 and 6 print a fixed name, the others the RAZAO_SOCIAL_EMPRESA of the note. Imprime
// asks for it just when SIF is filled.
QString Produtor(const TDataSet& nota)
{
    const double empresa = Valor(nota, "CODIGO_EMPRESA");
    if (empresa == 2)
        return QStringLiteral("FRIGORIFICO ORVELAN S/A");
    if (empresa == 6)
        return QStringLiteral("IND. COM. ALIM. VELSORA LTDA");
    return Texto(nota, "RAZAO_SOCIAL_EMPRESA");
}

// Apart from the body, every block goes to positions taken from f or fixed here. The counter linha
// is reused by the left block, the tax lines and the short list, so it has to be set again before
// each of them.
void Imprime(const Formulario& f, NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    const TQuery& nota = n.nota;

    // Header.
    rd.Imp(f.xx.linha, f.xx.coluna, QStringLiteral("XX"));
    ImprimeEm(rd, f.numero, NumeroZeros(n.numero), 32);
    ImprimeCampos(rd, nota, f.cabecalho);
    ImprimeEm(rd, f.operacao, CodigoOperacao(nota));
    ImprimeEm(rd, f.documento, NumeroFiscalCliente(nota));
    ImprimeEm(rd, f.inscricao, InscricaoCliente(nota));

    // Titles in their slots; those beyond the last slot are not printed.
    const std::vector<Titulo> titulos = Titulos(n);
    for (std::size_t i = 0; i < titulos.size() && i < f.titulos.size(); ++i) {
        const Vaga& v = f.titulos[i];
        rd.Imp(v.linha, v.numero, titulos[i].numero);
        rd.Imp(v.linha, v.vencimento, titulos[i].vencimento);
        // Padding to ten characters makes the values end in one column: a slot starting at 57 ends
        // at 66 whatever the amount.
        rd.Imp(v.linha, v.valor, AlinhaDireita(Mascara(kValor, titulos[i].valor), 10));
    }

    // Body, totals and carrier.
    Corpo(f, n).imprime(rd);
    ImprimeCampos(rd, nota, f.totais);
    ImprimeEm(rd, f.frete, FreteItemLimite(nota));
    ImprimeEm(rd, f.zero, QStringLiteral("0,00"));

    // Lower left: the producer, then the additional observations.
    int linha = f.linhaProdutor - 1;
    if (!nota.FieldByName(QStringLiteral("SIF"))->IsNull())
        for (const QString& p : PedacosJuntos(
                 QStringLiteral("MERCADORIA PRODUZIDA POR ") + Produtor(nota) + QStringLiteral(" SIF ") + Texto(nota, "SIF"), 48,
                 3))
            rd.Imp(++linha, 5, p);
    // With three producer pieces and six here the block has at most nine lines. Pieces of 48 from
    // column 5 end at column 52, which keeps them clear of the tax lines starting at 54.
    for (const QString& p : PedacosJuntos(Texto(nota, "OBSERVACOES_ADICIONAIS"), 48, 6))
        rd.Imp(++linha, 5, p);

    // Lower right: tax lines and the NCM grid.
    static constexpr int kColunasResumo[] = {54, 63, 76, 95, 111};
    linha = f.linhaTributos;
    for (auto tributos = LinhasTributacao(n); !tributos->Eof(); tributos->Next(), ++linha)
        ImprimeLinhaResumoIcms(rd, *tributos, linha, kColunasResumo, 22);
    const QStringList ncm = ClassificacoesNcm(ItensNcm::Avulsa, Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"), n.marca);
    GradeNcm(rd, ncm, {f.linhaNcm, f.linhaNcm + 1}, {54, 70, 86, 102});

    // Receipt stub.
    rd.Imp(f.linhaCanhoto, 20, Texto(nota, "DATA_EMISSAO"));
    // The cut counts the label too: nine characters of "Cliente: " leave 43 for the name, and the
    // text ends at column 87, before the total at 90.
    rd.Imp(f.linhaCanhoto, 36, (QStringLiteral("Cliente: ") + Texto(nota, "NOME_CLIENTE")).left(52));
    rd.Imp(f.linhaCanhoto, 90, QStringLiteral("Valor Total: ") + Mascara(kValor, Valor(nota, "VALOR_TOTAL")));
    rd.ImpF(f.linhaCanhoto, 118, NumeroZeros(n.numero), 32);
    if (!f.listaCurta)
        return;
    rd.Imp(70, 11, Texto(nota, "NOME_CLIENTE").left(52));
    rd.Imp(70, 75, NumeroZeros(n.numero));
    rd.Imp(70, 114, Texto(nota, "DATA_EMISSAO"));
    linha = 72;
    for (auto itens = Itens(n, FormaItens::Limite); !itens->Eof(); itens->Next(), ++linha) {
        ImprimeCampos(rd, *itens, kItemCurto, linha);
        rd.Imp(linha, 17, DescricaoItem(*itens).left(50));
    }
}

// The lambdas hold f by reference, so the form passed in must outlive the run, as the two
// constants do. Check and print both build the body through Corpo, so a change there reaches the
// two alike.
void Executa(const Formulario& f, QObject* owner, TRDprint* rd)
{
    Layout layout;
    layout.opcoes.pagina = {96, 150, Oito, S20cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::Setup;
    layout.opcoes.consulta = f.consulta;
    layout.confere = [&](NotaAvulsa& n) { Corpo(f, n).confere(); };
    layout.imprime = [&](NotaAvulsa& n) { Imprime(f, n); };
    ExecutaAvulsas(owner, rd, layout);
}

}  // namespace

void impressao_nota_avulsa_orvelo_taquemo(QObject* owner, TRDprint* rdprint)
{
    Executa(kTaquemo, owner, rdprint);
}

void impressao_nota_avulsa_orvelo_brenoca(QObject* owner, TRDprint* rdprint)
{
    Executa(kBrenoca, owner, rdprint);
}

// Also used by the pelumar and sotavi notes, which pass this table on so that selections of plants
// 4 and 5 run the forms above.
std::span<const tavro::printing::standalone::Repasse> tavro::printing::standalone::PlantasOrvelo()
{
    // Must stay static: the returned span points into this array and would dangle if it were an
    // ordinary local.
    static const Repasse plantas[] = {
        {4, impressao_nota_avulsa_orvelo_taquemo},
        {5, impressao_nota_avulsa_orvelo_brenoca},
    };
    return plantas;
}
