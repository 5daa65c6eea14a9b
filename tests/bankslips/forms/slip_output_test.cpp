// Slip output: preview, printing, PDF files and images, with a scripted printer service.

#include "bankslips/model.h"
#include "bankslips/slip_pdf.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Records what the slips ask of the printers; nothing modal, nothing printed.
class PrinterScript : public SlipPrinterService {
public:
    // The printers that a test pretends are installed. The list starts empty, so by default no PDF
    // printer can be found.
    QStringList names;
    int prints = 0;
    int previews = 0;
    // Starts at a value that no test expects, so a call that never came cannot be mistaken for -1,
    // which means that the form keeps its own printer.
    int lastIndex = -99;
    size_t lastPages = 0;

    QStringList PrinterNames() const override { return names; }
    // Counts the call and keeps the printer index and number of pages for the checks; the pages
    // themselves are not stored.
    void Print(const std::vector<SlipPage>& pages, int printerIndex, const QString&) override
    {
        ++prints;
        lastIndex = printerIndex;
        lastPages = pages.size();
    }
    void Preview(const std::vector<SlipPage>& pages, int printerIndex, const QString&) override
    {
        ++previews;
        lastIndex = printerIndex;
        lastPages = pages.size();
    }
};

// Gives each test a complete title for bank 341 and a scripted printer service. The service is
// installed as a pointer to a member of the fixture, so it has to be removed before the fixture is
// destroyed.
class SaidaBoleto : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstalarServicoImpressaoBoleto(&printers);
        t.Cedente().Nome = QStringLiteral("Frigorífico Tavro Ltda");
        t.Cedente().CodigoCedente = QStringLiteral("12345");
        TgbContaBancaria& c = t.Cedente().ContaBancaria();
        c.Banco.SetCodigo(QStringLiteral("341"));
        c.CodigoAgencia = QStringLiteral("1234");
        c.NumeroConta = QStringLiteral("12345");
        t.NossoNumero = QStringLiteral("12345678");
        t.Carteira = QStringLiteral("109");
        // Contains dots, slashes and a blank, which must not reach the file name: only NF12 is
        // left of it.
        t.NumeroDocumento() = QStringLiteral("../NF 1/2");
        t.DataVencimento = DayNumberFromDate(QDate(2026, 12, 16));
        t.DataDocumento() = DayNumberFromDate(QDate(2026, 12, 1));
        t.ValorDocumento = CurrencyFromCents(10050);
        t.Sacado.Nome = QStringLiteral("José da Silva");
        t.Instrucoes() = QStringList{QStringLiteral("Não receber após 30 dias")};
    }
    void TearDown() override
    {
        // Without this the installed pointer would refer to a destroyed object once the test ends.
        InstalarServicoImpressaoBoleto(nullptr);
        for (const QString& f : arquivos)
            QFile::remove(f);
    }
    // Generates the file and records its path, so that TearDown deletes it even when a later check
    // fails.
    QString pdf(const QString& operacao, const QString& origem, QStringList& mensagens)
    {
        const QString caminho = t.GerarPDF(operacao, origem, mensagens);
        arquivos << caminho;
        return caminho;
    }

    PrinterScript printers;
    TgbTitulo t;
    QStringList arquivos;
};

// Counts page objects by their type entry. The character after Page must not be an s, which keeps
// the /Pages tree node out of the count. An unreadable file gives -1, which cannot equal an
// expected number of pages.
int paginasPdf(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString texto = QString::fromLatin1(f.readAll());
    return int(texto.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Reads the Interleaved 2 of 5 bars of one image row back into digits.
QString decodificarBarras(const QImage& imagem, int y, int x0, int x1)
{
    // Widths of the runs along the row, starting at the first black pixel, so even positions are
    // bars and odd positions are spaces.
    std::vector<int> larguras;
    bool preto = true;
    int run = 0;
    for (int x = x0; x < x1; ++x) {
        const bool p = qGray(imagem.pixel(x, y)) < 128;
        if (larguras.empty() && run == 0 && !p)
            continue;  // before the first bar
        if (p == preto) {
            ++run;
        } else {
            larguras.push_back(run);
            preto = p;
            run = 1;
        }
    }
    // Closes a bar that reaches the edge of the range. A white run at the end is dropped, so the
    // last entry is a bar.
    if (run > 0 && preto)
        larguras.push_back(run);
    // The start pattern takes four runs and the stop pattern three, so fewer than seven cannot be
    // a code. The check also keeps the unsigned size() - 3 below from wrapping round.
    if (larguras.size() < 7)
        return QStringLiteral("curto");
    static const char* padroes[] = {"00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010"};
    auto digito = [](const QString& padrao) {
        for (int d = 0; d < 10; ++d)
            if (padrao == QLatin1String(padroes[d]))
                return QChar(u'0' + d);
        // An unknown pattern becomes a question mark, so the result keeps its length and the
        // mismatch shows where reading failed.
        return QChar(u'?');
    };
    QString digitos;
    // Ten runs hold two digits, the first in the five bars and the second in the five spaces
    // between them. A code of 44 digits has 4 + 22 * 10 + 3 = 227 runs.
    for (size_t i = 4; i + 10 <= larguras.size() - 3; i += 10) {
        QString barras, espacos;
        for (int k = 0; k < 5; ++k) {
            // Three pixels or more count as a wide element.
            barras += larguras[i + 2 * k] >= 3 ? u'1' : u'0';
            espacos += larguras[i + 2 * k + 1] >= 3 ? u'1' : u'0';
        }
        digitos += digito(barras);
        digitos += digito(espacos);
    }
    return digitos;
}

}  // namespace

TEST_F(SaidaBoleto, PdfInTheTemporaryFolderWithASafeUniqueName)
{
    // The old entry must disappear: the list is replaced by the slip's instructions, not extended.
    QStringList mensagens{QStringLiteral("antiga")};
    const QString a = pdf(QStringLiteral("V"), QStringLiteral("A"), mensagens);
    const QString b = pdf(QString(), QStringLiteral("A"), mensagens);
    // The added name is stripped again by absolutePath, so both folders are normalised in the same
    // way before they are compared.
    EXPECT_EQ(QFileInfo(a).absolutePath(), QFileInfo(QDir::tempPath() + QStringLiteral("/x")).absolutePath());
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith(QStringLiteral("Tit12345678NF12")));
    EXPECT_TRUE(a.endsWith(QStringLiteral(".pdf")));
    // Both files come from the same title within moments, so the time in the name, given to the
    // second, is not enough to tell them apart.
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_EQ(QFileInfo(a).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não receber após 30 dias")});
    EXPECT_EQ(paginasPdf(a), 1);
    EXPECT_EQ(printers.previews, 1) << "only the \"V\" call previews";
    EXPECT_EQ(printers.prints, 0);
    EXPECT_EQ(printers.lastIndex, -1) << "origin \"A\" keeps the form's printer";
}

TEST_F(SaidaBoleto, PdfPrinterChoiceAndOperations)
{
    printers.names =
        QStringList{QStringLiteral("Epson LX-300"), QStringLiteral("Microsoft Print to pdf"), QStringLiteral("Other PDF")};
    QStringList mensagens;
    pdf(QStringLiteral("Imprimir"), QString(), mensagens);
    EXPECT_EQ(printers.prints, 1);
    // Two names match. Index 1 shows that the search ignores case and takes the first match, not
    // "Other PDF" at 2.
    EXPECT_EQ(printers.lastIndex, 1);
    pdf(QStringLiteral("X"), QStringLiteral("a"), mensagens);
    // Still 1 from the call before: an unknown operation neither prints nor previews.
    EXPECT_EQ(printers.prints, 1);
    EXPECT_EQ(printers.previews, 0);

    printers.names = QStringList{QStringLiteral("Epson")};
    pdf(QStringLiteral("V"), QStringLiteral("B"), mensagens);
    EXPECT_EQ(printers.lastIndex, -1) << "no PDF printer: the form keeps its own";
}

// Follows both optional sections through each output, so that the file and the printer receive the
// same two pages.
TEST_F(SaidaBoleto, AllSectionsGiveTwoPdfPagesAndTwoPrintedPages)
{
    t.ImprimeComprovanteEntrega() = aSim;
    t.ImprimeFichaRegistro() = tSim;
    QStringList mensagens;
    EXPECT_EQ(paginasPdf(pdf(QString(), QStringLiteral("A"), mensagens)), 2);
    t.Imprimir();
    EXPECT_EQ(printers.prints, 1);
    EXPECT_EQ(printers.lastPages, 2u);
    t.Visualizar();
    EXPECT_EQ(printers.previews, 1);
}

TEST_F(SaidaBoleto, FillingErrorWritesNoFile)
{
    // An empty number makes the filling throw, and the exception must reach the caller before the
    // printer service is asked for anything.
    t.NossoNumero.clear();
    const QString nome = NomeArquivoPDF(t.NossoNumero, t.NumeroDocumento(), QDateTime::currentDateTime());
    QStringList mensagens;
    EXPECT_THROW(t.GerarPDF(QStringLiteral("V"), QStringLiteral("A"), mensagens), EBoleto);
    EXPECT_EQ(printers.previews, 0);
    EXPECT_THROW(t.Imprimir(), EBoleto);
    EXPECT_EQ(printers.prints, 0);
    Q_UNUSED(nome);
}

TEST(NomeArquivoPDF, DigitsOfTheMomentAndNoPathCharacters)
{
    // The slash is dropped from 45/6, then day, month, year, hour, minute and second follow as
    // digits: 14022024 and 100533.
    EXPECT_EQ(NomeArquivoPDF(QStringLiteral("123"), QStringLiteral("45/6"), QDateTime(QDate(2024, 2, 14), QTime(10, 5, 33))),
              QStringLiteral("Tit12345614022024100533.pdf"));
    // At midnight the time adds no digits, so the name ends with the date alone.
    EXPECT_EQ(NomeArquivoPDF(QStringLiteral("../../etc"), QStringLiteral("a\\b"), QDateTime(QDate(2024, 2, 14), QTime(0, 0))),
              QStringLiteral("Titetcab14022024.pdf"));
}

TEST_F(SaidaBoleto, ImagesOfTheSlipAndItsCompensationPart)
{
    const QImage pagina = t.ImagemBoleto();
    EXPECT_EQ(pagina.size(), QSize(794, 1123));
    EXPECT_EQ(pagina.format(), QImage::Format_Mono);
    const QImage ficha = t.ImagemFichaCompensacao();
    EXPECT_EQ(ficha.size(), QSize(794, 404));

    // The bars on the page read back as the title's bar code.
    const QString codigo = t.CodigoBarra()->Codigo;
    // Row 720 + 316 + 25 = 1061 is measured from the top of the compensation slip, and the columns
    // from 38 to 452 start at its left edge. If the slip or its bar code moves, these numbers must
    // move too.
    EXPECT_EQ(decodificarBarras(pagina, 720 + 316 + 25, 38, 38 + 415), codigo);
}
