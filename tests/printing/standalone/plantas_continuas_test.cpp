// The continuous standalone forms side by side (orvelo's, pelumar, sotavi, Crestais Jorvina): the
// page limits and carry lines, the header's number, the first page's words and bills, the CIF
// sentence, the producer line, tax lines and classifications, the hand-over of the plants'
// selections, and each export run by name through the host program.

#include "fixture.h"
#include "host_run.h"

#include "platform/core/exceptions.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace standalone_test {
namespace {

using Layout = void (*)(QObject*, TRDprint*);

struct Pos {
    int linha, coluna;
};

struct Membro {
    const char* nome;
    Layout layout;
    const char* exporta;
    bool repassa;          // the plants' selections go to their forms
    int atributoNatureza;  // the nature of operation's attributes (at its line, column)
    Pos natureza;
    Pos numero;  // the upper number
    int atributoNumero;
    Pos canhoto;        // the number on the stub
    Pos numeroFinal;    // once more on the last page (line 0: none)
    int primeiraCorpo;  // the first body line
    int limite;         // body lines of a first page
    int colunaDescricao;
    int linhaTransporta, linhaSegue;
    int linhaExtenso;  // 0: no words
    int primeiroTitulo, titulos, colunaTitulo;
    bool cif;
    int linhaTotais, colunaBase;
    int linhaProdutor;
    const char* produtor2;  // company 2 (SIF 22)
    const char* produtor9;  // company 9 (SIF 99)
    const char* produtor15;
    const char* produtorSemSif;       // company 3 without SIF
    int linhaTributo, colunaTributo;  // 0: none
    Pos classificacao;
    int porLinha;
};

void PrintTo(const Membro& m, std::ostream* os)
{
    *os << m.nome;
}

constexpr const char* kOrvelan = "MERCADORIA PRODUZIDA POR FRIGORIFICO ORVELAN S/A SIF 22";
constexpr const char* kEmpresa9 = "MERCADORIA PRODUZIDA POR EMPRESA 9 SIF 99";

const Membro kMembros[] = {
    {"continuo",
     impressao_nota_avulsa_orvelo_continuo,
     "ex_impressao_nota_avulsa_orvelo_continuo",
     true,
     0,
     {10, 3},
     {4, 149},
     32,
     {85, 149},
     {0, 0},
     28,
     25,
     14,
     53,
     28,
     20,
     21,
     4,
     107,
     true,
     57,
     19,
     71,
     kOrvelan,
     kEmpresa9,
     "",
     "",
     72,
     87,
     {76, 88},
     4},
    {"pelumar",
     impressao_nota_avulsa_orvelo_pelumar,
     "ex_impressao_nota_avulsa_orvelo_pelumar",
     true,
     128,
     {9, 2},
     {1, 147},
     32,
     {81, 147},
     {0, 0},
     28,
     24,
     10,
     52,
     28,
     0,
     22,
     4,
     22,
     false,
     53,
     18,
     68,
     kOrvelan,
     kEmpresa9,
     "",
     "",
     71,
     3,
     {73, 3},
     1},
    {"sotavi",
     impressao_nota_avulsa_orvelo_sotavi,
     "ex_impressao_nota_avulsa_orvelo_sotavi",
     true,
     0,
     {9, 3},
     {3, 147},
     32,
     {83, 147},
     {69, 108},
     27,
     25,
     14,
     52,
     27,
     19,
     19,
     6,
     107,
     true,
     52,
     19,
     64,
     kOrvelan,
     "MERCADORIA PRODUZIDA POR QUILMARA. IND. COM. ALIM. LTDA. SIF 99",
     "",
     "",
     69,
     3,
     {71, 3},
     1},
    {"jorvina",
     ImpressaoNotaAvulsaCrestaisJorvina,
     "ex_ImpressaoNotaAvulsaCrestaisJorvina",
     false,
     0,
     {9, 1},
     {3, 147},
     33,
     {83, 147},
     {0, 0},
     24,
     32,
     10,
     56,
     24,
     19,
     18,
     7,
     107,
     true,
     59,
     17,
     71,
     "MERCADORIA PRODUZIDA POR EMPRESA 2 SIF 22",
     kEmpresa9,
     "MERCADORIA PRODUZIDA POR EMPRESA 15 SIF 1515",
     "MERCADORIA PRODUZIDA POR EMPRESA 3 SIF",
     0,
     0,
     {0, 0},
     0},
};

class Continuas : public StandaloneFixture, public ::testing::WithParamInterface<Membro> {
protected:
    // Runs the form through the set-up dialog; true when it ended with the silent abort.
    bool imprime()
    {
        expectSetup();
        try {
            GetParam().layout(tela.get(), tela->RDprint);
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }
    const tavro::report::ReportDocument& documento() { return output.reports.at(0).document; }
    static QString total(int n) { return FormatFloat(QStringLiteral("##,###,##0.00"), 5.0 * n * (n + 1)); }
    static QString numero(double n) { return FormatFloat(QStringLiteral("000000"), n); }
    // The attributes the text placed at the cell was given.
    static int atributo(const tavro::report::ReportDocument& d, int page, Pos p)
    {
        for (const auto& placement : d.pages.at(page).placements)
            if (placement.line == p.linha && placement.column == p.coluna)
                return placement.attributes;
        return -1;
    }
    void notaDe(double sequencial, int itens, double empresa_ = 2)
    {
        Nota n = NotaDe(sequencial, itens);
        n.empresa = empresa_;
        n.numero = 600 + sequencial;
        nota(n);
    }
};
INSTANTIATE_TEST_SUITE_P(Standalone, Continuas, ::testing::ValuesIn(kMembros),
                         [](const auto& info) { return std::string(info.param.nome); });

// A first page holds the member's limit of one-line items; one more carries over: the carry line
// where that item would go, the header and its number again on page 2, the follow-up line, the item.
TEST_P(Continuas, TheLimitAndTheCarryOver)
{
    const Membro& m = GetParam();
    empresa(2, 100);
    for (int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        const int itens = m.limite + extra;
        const double sequencial = 10 + extra;
        notaDe(sequencial, itens);
        seleciona({sequencial});
        output.reports.clear();
        EXPECT_FALSE(imprime());
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = documento();
        EXPECT_EQ(d.geometry.lines, 88);
        EXPECT_EQ(d.geometry.columns, 165);
        EXPECT_EQ(d.geometry.linesPerInch, 8);
        EXPECT_EQ(d.geometry.pitch, tavro::report::Pitch::Cpi20);
        ASSERT_EQ(d.pages.size(), 1 + extra);
        const int ultima = m.primeiraCorpo + m.limite - 1;
        EXPECT_EQ(cells(d, 0, m.primeiraCorpo, m.colunaDescricao, 6), "ITEM 1");
        EXPECT_EQ(cells(d, 0, ultima, m.colunaDescricao, 7), QString("ITEM %1").arg(m.limite));
        EXPECT_EQ(cells(d, 0, m.numero.linha, m.numero.coluna, 6), numero(600 + sequencial));
        EXPECT_EQ(atributo(d, 0, m.numero), m.atributoNumero);
        EXPECT_EQ(cells(d, 0, m.natureza.linha, m.natureza.coluna, 36), "VENDA DE PRODUCAO DO ESTABELECIMENTO");
        EXPECT_EQ(atributo(d, 0, m.natureza), m.atributoNatureza);
        EXPECT_EQ(cells(d, 0, m.canhoto.linha, m.canhoto.coluna, 6), numero(600 + sequencial));
        const int fim = extra;
        EXPECT_EQ(cells(d, fim, m.linhaTotais, m.colunaBase, 14).trimmed(),
                  FormatFloat(QStringLiteral("###,###,##0.00"), 5.0 * itens * (itens + 1)));
        if (m.numeroFinal.linha) {
            EXPECT_EQ(cells(d, fim, m.numeroFinal.linha, m.numeroFinal.coluna, 6), numero(600 + sequencial));
        }
        if (!extra) {
            EXPECT_FALSE(line(d, 0, m.linhaTransporta).contains("TRANSPORTAR"));
            continue;
        }
        // (On sotavi the stars of the first totals line fall over the carry text.)
        EXPECT_EQ(cells(d, 0, m.linhaTransporta, 10, 9), "A TRANSPO");
        EXPECT_TRUE(line(d, 0, m.linhaTransporta).contains(total(m.limite)));
        EXPECT_EQ(cells(d, 0, m.linhaTotais, m.colunaBase, 8), "********");
        EXPECT_EQ(cells(d, 1, m.numero.linha, m.numero.coluna, 6), numero(600 + sequencial));
        EXPECT_EQ(cells(d, 1, m.linhaSegue, 10, 41), "DE TRANSPORTE....           " + total(m.limite));
        EXPECT_EQ(cells(d, 1, m.linhaSegue + 1, m.colunaDescricao, 7), QString("ITEM %1").arg(m.limite + 1));
    }
}

// The words of the total (pelumar has none), as many of eight bills as the form holds, the CIF
// freight sentence (none on pelumar).
TEST_P(Continuas, WordsBillsAndTheCifSentence)
{
    const Membro& m = GetParam();
    empresa(2, 100);
    Nota n(10);
    n.empresa = 2;
    n.numero = 610;
    n.itens = {{QStringLiteral("ITEM"), 3}};
    n.titulos = {"X-A", "X-B", "X-C", "X-D", "X-E", "X-F", "X-G", "X-H"};
    n.tipoFrete = "C";
    n.frete = 0.5;
    nota(n);
    exec("UPDATE tavro_mat.nota_saida SET valor_total = 3 WHERE sequencial_nota_saida = 10");
    seleciona({10});
    EXPECT_FALSE(imprime());
    const auto& d = documento();
    QString pagina;
    for (int l = 1; l <= 88; ++l)
        pagina += line(d, 0, l) + '\n';
    if (m.linhaExtenso)
        EXPECT_EQ(cells(d, 0, m.linhaExtenso, 17, 10), "TReS REAIS");
    else
        EXPECT_FALSE(pagina.contains("REAIS"));
    // The bills as stored, renumbered after the note; on jorvina the last bill line is the first body
    // line, whose item prints over it.
    for (int i = 0; i < m.titulos; ++i)
        EXPECT_EQ(cells(d, 0, m.primeiroTitulo + i, m.colunaTitulo, m.primeiroTitulo + i < m.primeiraCorpo ? 5 : 1),
                  (QString("610-") + QChar('A' + i)).left(m.primeiroTitulo + i < m.primeiraCorpo ? 5 : 1));
    EXPECT_TRUE(cells(d, 0, m.primeiroTitulo + m.titulos, m.colunaTitulo, 1).trimmed().isEmpty());
    const QString cif = line(d, 0, m.primeiraCorpo + 1);
    if (m.cif)
        EXPECT_EQ(cif.mid(10).trimmed(), "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 0,50");
    else
        EXPECT_FALSE(pagina.contains("CLAUSULA CIF"));
}

// The producer line of notes of companies 2, 9, 15 and one without SIF.
TEST_P(Continuas, TheProducerLine)
{
    const Membro& m = GetParam();
    const double empresas[] = {2, 9, 15, 3};
    const char* linhas[] = {m.produtor2, m.produtor9, m.produtor15, m.produtorSemSif};
    QList<double> chaves;
    for (int i = 0; i < 4; ++i) {
        empresa(empresas[i], 100);
        notaDe(10 + i, 1, empresas[i]);
        chaves << 10 + i;
    }
    exec("UPDATE tavro_fis.empresa SET sif = NULL WHERE codigo_empresa = 3");
    seleciona(chaves);
    EXPECT_FALSE(imprime());
    const auto& d = documento();
    ASSERT_EQ(d.pages.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(line(d, i, m.linhaProdutor).trimmed(), linhas[i]) << empresas[i];
}

// Two tax lines and five classifications where the member prints them (Crestais Jorvina: none).
TEST_P(Continuas, TaxLinesAndClassifications)
{
    const Membro& m = GetParam();
    empresa(2, 100);
    Nota n(10);
    n.empresa = 2;
    n.numero = 610;
    nota(n);
    for (int i = 1; i <= 2; ++i)
        exec(
            QString("INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, "
                    "codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacoes) "
                    "VALUES (10, 1, 1, '510%1', 1000, 12, 120, 'ICMS %1')")
                .arg(i));
    exec(
        "INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao, "
        "codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms, codigo_situacao_tributaria, tipo) "
        "SELECT 20000 + i, 10, i, 200 + i, 'P', 'KG', 1, 1, 0, 0, 12, '000', 'P' FROM generate_series(1, 5) i");
    exec(
        "INSERT INTO tavro_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm) "
        "SELECT i, 'C' || i, '0201000' || i FROM generate_series(1, 5) i");
    exec(
        "INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal) "
        "SELECT 200 + i, 200 + i, 'P', i FROM generate_series(1, 5) i");
    seleciona({10});
    EXPECT_FALSE(imprime());
    const auto& d = documento();
    QString pagina;
    for (int l = 1; l <= 88; ++l)
        pagina += line(d, 0, l) + '\n';
    if (!m.linhaTributo) {
        EXPECT_FALSE(pagina.contains("1.000,00"));
        EXPECT_FALSE(pagina.contains("C1-"));
        return;
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(cells(d, 0, m.linhaTributo + i, m.colunaTributo, 7), QString("   510%1").arg(i + 1));
    for (int i = 0; i < 5; ++i) {
        const int l = m.classificacao.linha + i / m.porLinha;
        const int c = m.classificacao.coluna + 16 * (i % m.porLinha);
        EXPECT_EQ(cells(d, 0, l, c, 11), QString("C%1-0201000%1").arg(i + 1)) << i;
    }
}

// A selection whose highest company is a plant goes whole to the plant's form, except on Crestais
// Jorvina's, which prints every company's notes.
TEST_P(Continuas, ThePlantsSelections)
{
    const Membro& m = GetParam();
    empresa(1, 100);
    for (double planta : {4, 5}) {
        SCOPED_TRACE(planta);
        empresa(planta, 100);
        const double baixa = 10 * planta, alta = baixa + 1;
        notaDe(baixa, 1, 1);
        notaDe(alta, 1, planta);
        seleciona({baixa, alta});
        output.reports.clear();
        EXPECT_EQ(imprime(), m.repassa);
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(documento().geometry.lines, m.repassa ? 96 : 88);
        EXPECT_EQ(documento().pages.size(), 2);
        EXPECT_EQ(situacao(baixa), "I");
        EXPECT_EQ(situacao(alta), "I");
    }
}

// The export by its name through the host program: a two-page note, printed and recorded.
TEST_P(Continuas, TheExportThroughTheHost)
{
    const Membro& m = GetParam();
    empresa(2, 100);
    Nota n = NotaDe(10, m.limite + 1);
    n.empresa = 2;
    n.numero = 650;
    n.titulos = {"650-1"};
    nota(n);
    QTemporaryDir dir;
    const QString answers = EscreveRespostas(dir, "Imprimir => OK\n");
    ASSERT_FALSE(answers.isEmpty());
    QProcess p;
    p.start(TAVRO_HOST_PATH, QStringList{"--db", fresh.connInfo(), "--answers", answers, "--out", dir.filePath("out"), "print",
                                         m.exporta, "--select", "10"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile texto(dir.filePath(QString("out/%1-1.txt").arg(m.exporta)));
    ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
    const QStringList paginas = QString::fromUtf8(texto.readAll()).split('\f');
    ASSERT_EQ(paginas.size(), 2);
    const QStringList linhas = paginas[1].split('\n');
    const int inicio = linhas.value(0).isEmpty() ? 1 : 0;  // the line after the form feed
    EXPECT_TRUE(linhas.value(inicio + m.linhaSegue - 1).contains("DE TRANSPORTE....           " + total(m.limite)))
        << paginas[1].toStdString();
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "650-1");
}

}  // namespace
}  // namespace standalone_test
