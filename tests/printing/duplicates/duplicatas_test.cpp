// The text duplicates: the bytes the printer device receives (the spooler's lp stand-in), the
// titles marked only once the device took them, the words in three pieces, the marchant fallback.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/printer_device.h"
#include "platform/report/refusals.h"
#include "printing/duplicates/duplicatas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace outbound_test {
namespace {

using namespace tavro::printing::duplicatas;
using Layout = void (*)(TF_Nota_Faturada**);

// A file that is missing or cannot be opened reads as empty, which is how a run that sent nothing
// shows.
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DuplicataTest : public OutboundFixture {
protected:
    DuplicataTest()
    {
        tavro::report::SetDefaultReportOutput(nullptr);  // the printer device itself
        tavro::report::PrinterSettings settings;
        settings.lpProgram = dir.filePath("lp");  // the stand-in keeps its files beside it
        // The link gives each test its own lp path, so the data and status files beside it are not
        // shared between tests.
        EXPECT_TRUE(QFile::link(TAVRO_FAKE_LP, settings.lpProgram));
        tavro::report::PrinterSettings::setCurrent(settings);
        log = dir.filePath("lp.log");
        empresa(1, 100);
        exec("UPDATE tavro_fin.cliente SET razao_social = 'AÇOUGUE SÃO JOSÉ LTDA' WHERE codigo_cliente = 1");
        exec(
            "INSERT INTO tavro_fin.especie_cobranca (codigo_especie_cobranca, descricao, tipo) VALUES (1, 'CARTEIRA', 'CA'), "
            "(2, 'BOLETO', 'CO')");
        tela->SQLBaseDuplicata = tela->Q_Impressao_Duplicata->SQL().Text();
    }
    // The settings are process-wide and name a program in a folder about to be deleted, so they go
    // back to those of the environment.
    ~DuplicataTest() override { tavro::report::PrinterSettings::setCurrent(tavro::report::PrinterSettings::fromEnvironment()); }

    // The note's number is its key plus 40 and its titles are numbered from it: note 10 is number
    // 50, with titles "50/1", "50/2" and so on.
    void notaComTitulos(double sequencial, const std::vector<double>& valores, int especie = 1)
    {
        Nota n(sequencial);
        n.numero = sequencial + 40;
        int k = 0;
        for (double v : valores)
            n.titulos.push_back({QString("%1/%2").arg(n.numero).arg(++k), v});
        nota(n);
        exec(QString("UPDATE tavro_ven.pedido SET codigo_especie_cobranca = %1 WHERE sequencial_pedido = %2")
                 .arg(especie)
                 .arg(sequencial));
        // A fixed issue date lets the bytes be compared with stored files. The title keys of a
        // note lie in its own hundred, so note 10 covers 1000 to 1099.
        exec(QString("UPDATE tavro_fin.titulo_receber SET data_emissao = DATE '2026-12-15' "
                     "WHERE sequencial_titulo_receber BETWEEN %1 AND %2")
                 .arg(sequencial * 100)
                 .arg(sequencial * 100 + 99));
    }

    QString estados()
    {
        // One letter for each title in key order, so "IGG" means that the first is marked and the
        // other two are not; with no titles the text is empty.
        return scalar(
                   "SELECT string_agg(situacao_duplicata, '' ORDER BY sequencial_titulo_receber) FROM tavro_fin.titulo_receber")
            .toString();
    }

    // The bytes the device received, empty when nothing was sent.
    QByteArray enviado() { return lerArquivo(log + ".data"); }

    QTemporaryDir dir;
    QString log;
};

struct Caso {
    const char* arquivo;
    Layout layout;
    std::vector<double> valores;
    char depois = 'I';  // the titles' state after the run
};

// Each form runs with one title and with two, so the step from one duplicate to the next is
// covered as well. The valdrinense form leaves its titles at 'G' after printing.
const Caso kCasos[] = {
    {"novacor_1.prn", impressao_duplicata_novacor, {3.33}},
    {"novacor_2.prn", impressao_duplicata_novacor, {1234.5, 987654}},
    {"cambrio_1.prn", impressao_duplicata_cambrio, {3.33}},
    {"cambrio_2.prn", impressao_duplicata_cambrio, {1234.5, 987654}},
    {"valdrinense_1.prn", impressao_duplicata_valdrinense, {3.33}, 'G'},
    {"valdrinense_2.prn", impressao_duplicata_valdrinense, {1234.5, 987654}, 'G'},
};

TEST_F(DuplicataTest, TheDeviceReceivesTheFormsBytesAndTheTitlesAreMarked)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.arquivo);
        exec("DELETE FROM tavro.clausula_in");
        exec("UPDATE tavro_ven.pedido SET codigo_especie_cobranca = 2");
        // The position in the table gives each case its own note, 10 to 15, because the notes of
        // the earlier cases stay in the database.
        const double seq = 10 + (&c - kCasos);
        notaComTitulos(seq, c.valores);
        seleciona({seq});
        // Without this, a layout that sent nothing would be judged on the bytes of the case
        // before.
        QFile::remove(log + ".data");
        c.layout(&referencia);
        const QByteArray bytes = enviado();
        EXPECT_EQ(bytes, lerArquivo(QStringLiteral(TAVRO_EXPECTED_DIR "/") + c.arquivo));
        // Each duplicate takes 36 lines and one closing line follows: 37 for one title, 73 for
        // two. The line with the opening codes is among the 36.
        EXPECT_EQ(bytes.count("\r\n"), int(36 * c.valores.size() + 1));
        EXPECT_TRUE(bytes.startsWith("\x1B\x0F\r\n"));
        EXPECT_TRUE(bytes.endsWith("\x1B\x12\r\n"));
        // The titles of a case must all hold the same letter, so the aggregate needs no order.
        EXPECT_EQ(scalar(QString("SELECT string_agg(situacao_duplicata, '') FROM tavro_fin.titulo_receber "
                                 "WHERE sequencial_titulo_receber BETWEEN %1 AND %2")
                             .arg(seq * 100)
                             .arg(seq * 100 + 99))
                      .toString(),
                  QString(int(c.valores.size()), c.depois));
        EXPECT_EQ(referencia->ArquivoDuplicata, nullptr);
    }
}

// Note 77 has no title, so its payment condition supplies two duplicates, while note 51 prints its
// one title although it has the same condition.
TEST_F(DuplicataTest, ValdrinensePrintsTheInstalmentsOfANoteWithoutTitles)
{
    exec("INSERT INTO tavro_ven.condicao_pagamento VALUES (5, '30/60 DIAS')");
    exec("INSERT INTO tavro_ven.parcela_condicao VALUES (5, 1, 30), (5, 2, 60)");
    Nota n(10);
    n.numero = 77;
    n.itens = {Item{1, "PICANHA"}};
    nota(n);
    exec("UPDATE tavro_ven.pedido SET codigo_condicao_pagamento = 5 WHERE sequencial_pedido = 10");
    exec("DELETE FROM tavro_ven.conta_corrente_entidade");
    notaComTitulos(11, {50});  // a note with a title: no instalments
    exec("UPDATE tavro_ven.pedido SET codigo_condicao_pagamento = 5 WHERE sequencial_pedido = 11");
    seleciona({10, 11});
    impressao_duplicata_valdrinense(&referencia);
    const QList<QByteArray> linhas = enviado().split('\n');
    // Three duplicates and the closing line make 109 line ends, and the split adds an empty piece
    // after the last one: 110.
    ASSERT_EQ(linhas.size(), 36 * 3 + 2);
    // line 11 of each duplicate: note, value, number, due date
    const auto linha11 = [&](int d) { return QString::fromLatin1(linhas[36 * d + 10]).simplified(); };
    // in the order of the notes' numbers
    EXPECT_EQ(linha11(0), "000051 50,00 51/1 16/01/2027");
    // The due dates are 30 and 60 days after 15 December 2026. Both instalments carry the number
    // 77 with no suffix and the value 100,00.
    EXPECT_EQ(linha11(1), "000077 100,00 77 14/01/2027");
    EXPECT_EQ(linha11(2), "000077 100,00 77 13/02/2027");
    // The only title in the table is that of note 51: the instalments add none, and this form
    // marks none.
    EXPECT_EQ(estados(), "G");
}

TEST_F(DuplicataTest, ADeviceThatFailsLeavesEveryTitleGenerated)
{
    notaComTitulos(10, {100, 200});
    seleciona({10});
    {
        QFile status(dir.filePath("lp.exit"));
        ASSERT_TRUE(status.open(QIODevice::WriteOnly));
        status.write("1");
    }
    int ouvidas = 0;
    tavro::report::ScopedRefusals receptor([&](const tavro::report::Refusal&) { ++ouvidas; });
    EXPECT_THROW(impressao_duplicata_novacor(&referencia), Exception);
    EXPECT_EQ(ouvidas, 0) << "a note whose duplicates the device did not take is not told";
    EXPECT_EQ(estados(), "GG");
    // The failure must not leave a transaction open on the shared connection.
    EXPECT_FALSE(database->InTransaction());
}

// A selected note of which no duplicate comes (one without titles) writes no page and goes to the
// receiver of refusals as a note with nothing to print; a run of no duplicates sends no blank form,
// an empty selection as a selection of such notes alone. Once sent, each note of the duplicates goes
// to the receiver as sent (Saiu), once whatever the number of its titles.
TEST_F(DuplicataTest, ANoteWithoutDuplicatesIsNamedAndNoBlankFormIsSent)
{
    notaComTitulos(10, {100});
    notaComTitulos(11, {});
    notaComTitulos(12, {100, 200});
    // Note 10 has one title and note 12 two, so selecting 12, 11 and 10 sends 3 * 36 + 1 = 109
    // lines. The sent notes are expected as 10, 12: the order follows the notes' numbers, 50 and
    // 52, and not the selection.
    const struct {
        std::vector<double> notas;
        std::vector<double> semPagina;
        std::vector<double> saiu;
        int linhas;           // the lines sent: 36 a duplicate and the closing line; 0: nothing sent
        const char* estados;  // of the titles of 10, then of 12's two
    } casos[] = {
        {{}, {}, {}, 0, "GGG"},
        {{11}, {11}, {}, 0, "GGG"},
        {{11, 10}, {11}, {10}, 37, "IGG"},
        {{10}, {}, {10}, 37, "IGG"},
        {{12, 11, 10}, {11}, {10, 12}, 109, "III"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.notas.size() << " notes, " << c.semPagina.size() << " without a page");
        // The titles return to 'G' before each case, so the letters show the marks of that run
        // alone.
        exec("UPDATE tavro_fin.titulo_receber SET situacao_duplicata = 'G'");
        QFile::remove(log + ".data");
        seleciona(QList<double>(c.notas.begin(), c.notas.end()));
        std::vector<double> recebidas;
        std::vector<double> saidas;
        tavro::report::ScopedRefusals receptor([&](const tavro::report::Refusal& r) {
            EXPECT_TRUE(r.nothingToPrint || r.output);
            (r.output ? saidas : recebidas).push_back(r.document);
        });
        impressao_duplicata_cambrio(&referencia);
        EXPECT_EQ(recebidas, c.semPagina);
        EXPECT_EQ(saidas, c.saiu);
        EXPECT_EQ(enviado().count("\r\n"), c.linhas);
        EXPECT_EQ(estados(), c.estados);
    }
    // Without a receiver nothing is shown.
    seleciona({11});
    // The scripted dialogs expect nothing here, so a message about note 11 would fail the test.
    impressao_duplicata_novacor(&referencia);
    EXPECT_TRUE(dialogs.verify());
}

TEST_F(DuplicataTest, OnlyGeneratedTitlesAreMarkedAndASecondPrintingUpdatesNothing)
{
    notaComTitulos(10, {100, 200, 300});
    // Title 1002 is the second of the three. Marking changes 'G' to 'I' and leaves other states
    // alone, hence "ICI" both times.
    exec("UPDATE tavro_fin.titulo_receber SET situacao_duplicata = 'C' WHERE sequencial_titulo_receber = 1002");
    seleciona({10});
    impressao_duplicata_novacor(&referencia);
    EXPECT_EQ(estados(), "ICI");
    const QByteArray primeira = enviado();
    // The titles are now at 'I', yet the bytes are the same: the state decides what is marked, not
    // what is printed.
    impressao_duplicata_novacor(&referencia);
    EXPECT_EQ(enviado(), primeira);  // printed again
    EXPECT_EQ(estados(), "ICI");
}

TEST_F(DuplicataTest, TheWordsInPiecesOfNinety)
{
    for (double valor : {3.33, 1234567.89, 987654321987.65, 777777777777.77}) {
        SCOPED_TRACE(valor);
        Extenso(*tela, valor);
        // The reference follows the screen's field, and left and mid give an empty text past its
        // end, so short words expect empty second and third lines.
        const QString& w = tela->ValorExtenso;
        EXPECT_EQ(tela->ExtensoLinha1, w.left(90));
        EXPECT_EQ(tela->ExtensoLinha2, w.mid(90, 90));
        EXPECT_EQ(tela->ExtensoLinha3, w.mid(180, 90));
    }
    // texts of 90, 91, 180, 181, 270 and 300 characters
    for (int n : {90, 91, 180, 181, 270, 300}) {
        SCOPED_TRACE(n);
        QString w;
        for (int i = 0; i < n; ++i)
            w += QChar('a' + i % 26);
        tela->ValorExtenso = w;
        DivideExtenso(*tela);
        EXPECT_EQ(tela->ExtensoLinha1, w.left(90));
        EXPECT_EQ(tela->ExtensoLinha2, w.mid(90, 90));
        EXPECT_EQ(tela->ExtensoLinha3, w.mid(180, 90));
        EXPECT_EQ((tela->ExtensoLinha1 + tela->ExtensoLinha2 + tela->ExtensoLinha3).size(), std::min(n, 270));
    }
    // the report duplicates: words, a blank and asterisks, in pieces of 43 (words over 129 lose the rest)
    for (double valor : {3.33, 777777777777.77}) {
        SCOPED_TRACE(valor);
        ExtensoAsteriscos(*tela, valor);
        const QString palavras = tela->Extenso1->Text();
        // Three pieces of 43 hold 129 characters, and 135 asterisks fill them however short the
        // words are. Words longer than 129 leave no room for the blank or the asterisks.
        const QString inteiro = palavras + " " + QString(135, '*');
        EXPECT_EQ(tela->ExtensoLinha1 + tela->ExtensoLinha2 + tela->ExtensoLinha3, inteiro.left(129));
        EXPECT_EQ(tela->ExtensoLinha1.size(), 43);
        EXPECT_EQ(tela->ExtensoLinha3.size(), 43);
    }
    // Extenso1 still holds the words of the last value, which confirms that the loop did reach the
    // case where words are lost.
    EXPECT_GT(tela->Extenso1->Text().size(), 129);
    // Only the unaccented letters are raised; ê, õ and ç stay as they are.
    EXPECT_EQ(Maiusculas("três milhões e çz"), "TRêS MILHõES E çZ");
    // A short text is filled with blanks on the right and a long one is cut, so the width is
    // always the one asked for.
    EXPECT_EQ(AjustaLargura("RUA", 5), "RUA  ");
    EXPECT_EQ(AjustaLargura("RUA LONGA", 5), "RUA L");
}

// Orders 10 and 11 share load 900, but the only title hangs on 11, whose representative is the
// MARCHANT one. Selecting 10 alone must still reach "900/1", which takes the other statement.
TEST_F(DuplicataTest, ALoadWithMarchantOrdersFallsBackToTheReplacementStatement)
{
    exec("INSERT INTO tavro_ven.representante (codigo_representante, nome, tipo_comissao) VALUES (90, 'MARCHANT', 3)");
    Nota a(10);
    a.numero = 50;
    a.romaneio = 900;
    nota(a);
    Nota b(11);
    b.romaneio = 900;
    b.titulos = {{"900/1", 450}};
    nota(b);
    exec("UPDATE tavro_ven.pedido SET codigo_especie_cobranca = 1, codigo_representante = 90 WHERE sequencial_pedido = 11");
    seleciona({10});
    // Kept before the run because the layout replaces SQLBaseDuplicata on the screen itself.
    const QString base = tela->SQLBaseDuplicata;
    impressao_duplicata_novacor(&referencia);
    EXPECT_EQ(tela->SQLBaseDuplicata, tela->Q_Impressao_Duplicata_Marchant->SQL().Text());
    EXPECT_NE(tela->SQLBaseDuplicata, base);
    EXPECT_TRUE(enviado().contains("900/1"));
    EXPECT_EQ(estados(), "I");
}

TEST_F(DuplicataTest, ACurrentFolderWithBlanksAndAmpersandChangesNothing)
{
    notaComTitulos(10, {100});
    seleciona({10});
    impressao_duplicata_novacor(&referencia);
    const QByteArray antes = enviado();
    // Back to 'G', so the second run has a title to mark and the final "I" comes from it.
    exec("UPDATE tavro_fin.titulo_receber SET situacao_duplicata = 'G'");
    const QString pasta = dir.filePath("a b & c; $(x)");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString atual = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta));
    impressao_duplicata_novacor(&referencia);
    // The current folder belongs to the whole process, so it is restored before the checks, and
    // before the temporary folder is deleted.
    QDir::setCurrent(atual);
    EXPECT_EQ(enviado(), antes);
    EXPECT_EQ(estados(), "I");
    // Nothing may be written to the current folder, neither the form's bytes nor a file named by a
    // piece of the path.
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace outbound_test
