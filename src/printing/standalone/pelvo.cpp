// Pelvo's standalone note: a 100 x 165 form at 8 lines and 20 characters per inch, always shown in
// the preview first, the print dialog first, products and services in two areas of the page, both
// carried over (10 product lines a page, 5 service lines a pass), the body observations at most 20
// lines.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

constexpr int kExpandido = 8;

const Campo kCabecalho[] = {
    {.linha = 12, .coluna = 12, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {15, 12, "NOME_CLIENTE", nullptr},
    {15, 144, "DATA_EMISSAO", nullptr},
    {17, 12, "ENDERECO_CLIENTE", nullptr},
    {17, 86, "BAIRRO_CLIENTE", nullptr},
    {17, 120, "CEP_CLIENTE", nullptr},
    {17, 144, "DATA_SAIDA", nullptr},
    {19, 12, "CIDADE_CLIENTE", nullptr},
    {19, 80, "FONE_CLIENTE", nullptr},
    {19, 97, "UF_CLIENTE", nullptr},
};
// One column for each title that prints; the loop in Imprime stops at 4 to match, so the two
// change together. An entry is right-aligned in 20 characters, so the blocks run from 59 to 78, 85
// to 104, 113 to 132 and 139 to 158 without touching.
constexpr int kColunasTitulos[] = {59, 85, 113, 139};

const Campo kProduto[] = {
    {0, 64, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 73, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 78, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 84, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 91, "PESO", "#####.00", 6, Ajuste::Preenche},
    {0, 104, "VALOR_UNITARIO", kValor, 9, Ajuste::Preenche},
    {0, 125, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 139, "ICMS", "#0"},
    {0, 144, "IPI", "#0.0"},
};
// Kept out of kProduto because a product row without a CODIGO_PRODUTO must skip this cell; Imprime
// tests the field for null first.
const Campo kCodigo = {0, 7, "CODIGO_PRODUTO", "#####", 7, Ajuste::Preenche};
const Campo kServico[] = {
    {0, 8, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 108, "VALOR_UNITARIO", kValor, 9, Ajuste::Preenche},
    {0, 125, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
};

// The fields of a page the note goes on from; those from line 52 on stand in the services area and
// are left out where service lines stand.
const TextoFixo kAsteriscos[] = {
    {47, 2, "**********"}, {47, 20, "**********"}, {47, 36, "**********"}, {47, 50, "**********"}, {47, 67, "**********"},
    {49, 2, "**********"}, {49, 20, "**********"}, {49, 36, "**********"}, {49, 50, "**********"}, {49, 67, "**********"},
};
const TextoFixo kAsteriscosAreaServicos[] = {
    {52, 2, "********************"},
    {52, 53, "**********"},
    {52, 67, "**********"},
    {52, 63, "**"},
    {54, 2, "********************"},
    {54, 44, "********************"},
    {54, 63, "**"},
    {54, 67, "**********"},
    {56, 2, "**"},
    {56, 15, "**********"},
    {56, 33, "**********"},
    {56, 44, "**********"},
    {56, 57, "**********"},
    {56, 71, "**********"},
};
// Drawn whenever the note has services, whatever the page itself holds, which is why it is apart
// from the two tables above.
const TextoFixo kAsteriscosServicos[] = {{42, 70, "******"}, {44, 70, "******"}};

const Campo kTotais[] = {
    {66, 23, "BASE_ICMS", kValor},
    {66, 52, "IMPOSTO_ICMS", kValor},
    {66, 141, "TOTAL_PRODUTOS", kValor},
    {68, 83, "DESPESAS_ACESSORIAS", kValor},
    {68, 111, "VALOR_TOTAL_IPI", kValor},
    {68, 141, "VALOR_TOTAL", kValor},
    {71, 12, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {71, 93, "TIPO_FRETE", nullptr},
    {71, 98, "PLACA_VEICULO", nullptr},
    {71, 130, "CGC_TRANSPORTADORA", nullptr},
    {73, 12, "ENDERECO_TRANSPORTADORA", nullptr},
    {73, 87, "CIDADE_TRANSPORTADORA", nullptr},
    {73, 114, "UF_TRANSPORTADORA", nullptr},
    {73, 133, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {75, 15, "QUANTIDADE_VOLUMES", nullptr},
    {75, 30, "ESPECIE_VOLUMES", nullptr},
    {75, 116, "PESO_BRUTO", "###.000"},
    {75, 141, "PESO_LIQUIDO", "###.000"},
};
// Boxes that kTotais leaves open and that print a constant zero. Row 68, column 23 is in neither
// table: it is the freight, which Imprime fills through FreteItemLimite.
const TextoFixo kZeros[] = {{66, 83, "0,00"}, {66, 111, "0,00"}, {68, 52, "0,00"}};
// Rows 56, 59 and 62 lie inside the services area. The fields are the aliases that TotaisServicos
// selects, not fields of the note.
const Campo kTotaisServicos[] = {
    {56, 144, "ALIQUOTA_ISS", "#0.0", 10, Ajuste::Preenche},
    {59, 144, "VALOR_ISS", kValor, 10, Ajuste::Preenche},
    {62, 144, "VALOR_TOTAL_SERVICO", kValor, 10, Ajuste::Preenche},
};

constexpr DuasAreas kAreas{30, 26, 52};
// The most rows Observacoes may yield. A full body text gives 2 and a full group text 3, so six
// full group texts fit exactly (2 + 6 x 3 = 20) and one more piece refuses the note.
constexpr int kLimiteObservacoes = 20;

// Prints the head of a form; `seguinte` marks one the note was carried to. It writes on the
// current page, so the page change has to call it after NovaPagina.
void Cabecalho(NotaAvulsa& n, bool seguinte)
{
    TRDprint& rd = n.rd;
    rd.Imp(7, 102, QStringLiteral("XX"));
    rd.ImpF(5, 100, NumeroZeros(n.numero), kExpandido);
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(12, seguinte ? 28 : 58, CodigoOperacao(n.nota));
    rd.Imp(15, 110, NumeroFiscalCliente(n.nota));
    rd.Imp(19, 104, InscricaoCliente(n.nota));
    if (seguinte)
        rd.Imp(19, 114, FormatDateTime(QStringLiteral("hh:nn:ss"), GetDataServidor()));
}

// The body observations: the note's, then the ICMS groups', pieces of 133.
QStringList Observacoes(const NotaAvulsa& n)
{
    // At most 2 x 133 = 266 characters of the note's own text are kept, while a group text gets up
    // to 399. A group text of 300 characters gives pieces of 133, 133 and 34.
    QStringList pedacos = PedacosJuntos(Texto(n.nota, "OBSERVACOES_CORPO"), 133, 2);
    for (const QString& texto : ObservacoesGrupo(n))
        pedacos << PedacosJuntos(texto, 133, 3);
    return pedacos;
}

// Refuses a note whose observations would not fit. It counts with the same Observacoes that
// Imprime prints from, so a change to the piece length or count there reaches the check and the
// output together.
void Confere(NotaAvulsa& n)
{
    if (Observacoes(n).size() > kLimiteObservacoes)
        Recusa(MensagemLimite(), Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
}

// Fills the service boxes from one aggregate row over the items of TIPO 'S'. The ISS comes from a
// subquery on the tax lines, because joining them to the items would repeat an item's total for
// every tax line. MAX takes the highest item rate: with items at 2 and 5 the rate box shows 5,
// while VALOR_ISS still holds the sum of the debits.
void TotaisServicos(NotaAvulsa& n)
{
    auto q =
        NovaQuery({QStringLiteral("SELECT SUM(I.VALOR_TOTAL) VALOR_TOTAL_SERVICO, MAX(I.ISS) ALIQUOTA_ISS,"),
                   QStringLiteral("       (SELECT SUM(COALESCE(IMPOSTO_DEBITADO, 0)) FROM TAVRO_FIS.TRIBUTACAO_SAIDA"),
                   QStringLiteral("         WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND CODIGO_TIPO_IMPOSTO = 11) VALOR_ISS"),
                   QStringLiteral("  FROM TAVRO_MAT.ITEM_NOTA_SERVICO I"),
                   QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_SAIDA = :Sequencial AND I.TIPO = 'S'")});
    q->ParamByName(QStringLiteral("Sequencial")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    ImprimeCampos(n.rd, *q, kTotaisServicos);
}

// Prints one note: head, titles and both areas with their page changes, then what belongs to the
// last form alone. The totals come after the body because the forms left behind carry asterisks
// instead.
void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    auto produtos = Itens(n, FormaItens::Produtos);
    auto servicos = Itens(n, FormaItens::Servicos);
    // Read once for the whole note. It also guards TotaisServicos: an aggregate without GROUP BY
    // yields a row even when no item matches, so the service boxes would otherwise be printed from
    // nulls.
    const bool temServicos = !servicos->IsEmpty();
    Cabecalho(n, false);

    // The first four titles.
    const std::vector<Titulo> titulos = Titulos(n);
    for (std::size_t i = 0; i < titulos.size() && i < 4; ++i) {
        rd.Imp(26, kColunasTitulos[i], AlinhaDireita(titulos[i].numero, 20));
        rd.Imp(28, kColunasTitulos[i], AlinhaDireita(titulos[i].vencimento, 20));
        rd.Imp(29, kColunasTitulos[i], AlinhaDireita(Mascara(kValor, titulos[i].valor), 20));
    }

    // The body moves through the two datasets and calls back: the first two functions print the
    // current row of their dataset at the line given, the third ends a form. They capture by
    // reference, so the datasets must live as long as `corpo`.
    CorpoDuasAreas corpo(
        rd, kAreas, *produtos, *servicos,
        [&](int linha) {
            for (const Celula& c : Celulas(*produtos, kProduto))
                rd.Imp(linha, c.coluna, c.texto);
            if (!produtos->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
                rd.Imp(linha, kCodigo.coluna, TextoCampo(*produtos, kCodigo));
        },
        [&](int linha) {
            for (const Celula& c : Celulas(*servicos, kServico))
                rd.Imp(linha, c.coluna, c.texto);
        },
        [&](bool servicosNaPagina) {
            // Whatever belongs to the form being left has to be printed before NovaPagina; the
            // head after it goes on the new form.
            ImprimeFixos(rd, kAsteriscos);
            if (!servicosNaPagina)
                ImprimeFixos(rd, kAsteriscosAreaServicos);
            if (temServicos)
                ImprimeFixos(rd, kAsteriscosServicos);
            rd.ImpF(69, 71, NumeroZeros(n.numero), kExpandido);
            rd.NovaPagina();
            Cabecalho(n, true);
        });
    // The observations have no fixed place: they start one line below the line the body returns.
    int linha = corpo.imprime() + 1;
    for (const QString& p : Observacoes(n))
        rd.Imp(linha++, 16, p);

    if (temServicos)
        TotaisServicos(n);
    ImprimeCampos(rd, n.nota, kTotais);
    ImprimeFixos(rd, kZeros);
    rd.Imp(68, 23, FreteItemLimite(n.nota));
    // Six pieces at most, rows 78 to 83. From column 12 a piece of 70 ends at column 81, which
    // leaves the right side of these rows to the tax lines.
    linha = 78;
    for (const QString& p : PedacosJuntos(Texto(n.nota, "OBSERVACOES_ADICIONAIS"), 70, 6))
        rd.Imp(linha++, 12, p);

    linha = 78;
    for (auto tributos = LinhasTributacao(n); !tributos->Eof(); tributos->Next()) {
        ++linha;
        rd.Imp(80, 92, QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"));
        rd.Imp(linha, 93, AlinhaDireita(Texto(*tributos, "CODIGO_NATUREZA_OPERACAO"), 7));
        rd.Imp(linha, 97, AlinhaDireita(Mascara("#,###,##0.00", Valor(*tributos, "BASE_CALCULO")), 12));
        rd.Imp(linha, 111, AlinhaEsquerda(Texto(*tributos, "OBSERVACAO"), 22));
        rd.Imp(linha, 129, AlinhaDireita(Mascara("#,###,##0.00", Valor(*tributos, "IMPOSTO_DEBITADO")), 12));
        rd.Imp(linha, 146, Mascara("##0.00", Valor(*tributos, "ALIQUOTA")));
    }
    // Eight codes at most, four to a row and 16 columns apart: the sixth (i = 5) goes to row 85 +
    // 1 = 86, column 91 + 16 = 107. Codes past the eighth are not printed.
    const QStringList ncm = ClassificacoesNcm(ItensNcm::Avulsa, Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"), n.marca);
    for (int i = 0; i < ncm.size() && i < 8; ++i)
        rd.Imp(85 + i / 4, 91 + 16 * (i % 4), ncm[i]);
}

}  // namespace

void impressao_nota_avulsa_pelvo(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {100, 165, Oito, S20cpp, std::nullopt, true};
    layout.opcoes.escolha = Escolha::PrintDialog1;
    layout.opcoes.consulta = {QString(), false, false, false, QString(), true, true};
    layout.confere = Confere;
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
