// The screen as the user works it: typed edits, memo and seal time, the print button, and two
// prints from one screen.

#include "fixture.h"

#include "frame/export_table.h"
#include "platform/core/exceptions.h"
#include "printing/certificates/layouts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace certificates_test {
namespace {

// Works the screen through key events and its print button, and then tests what one screen keeps
// or drops between prints and after a failure. Values go from the typed edits through the selected
// layout to the cells of the finished report. The order is the same throughout: choose the export,
// open the note, change the edits, print. A last test needs no screen and checks that the
// certificates and guides of the export table have a page defined.
class TelaHost : public CertificateFixture {};

// Types the text into the control as key presses.
void digita(QWidget* w, const QString& texto)
{
    w->setFocus();
    for (QChar ch : texto) {
        // The event carries the character as text with key code 0, so the edit inserts it as typed
        // input, with its own conversions such as upper case. sendEvent returns after the control
        // has handled it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}
// For keys that work by their code and not by a text, such as Return in the memo. It does not set
// the focus, so digita comes first.
void tecla(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

TEST_F(TelaHost, TypedValuesReachThePage)
{
    empresa(1);
    // Must be stored before AbreNota, which copies these defaults into the edits. Both are left
    // untouched on the screen, so the page has to show "4" and "02".
    exec("UPDATE tavro_ven.parametros SET serie_certificado = '4', vias_certificado = 2 WHERE codigo_empresa = 1");
    produto(100, 1);
    nota(10, 500, itens(2));
    tela->SetExportacao("ex_impressao_certificado_sanitario_orvelo", impressao_certificado_sanitario_orvelo);
    tela->AbreNota(10);
    EXPECT_EQ(tela->Caption(), "Parâmetros de Impressão do Certificado / Guia");
    EXPECT_EQ(tela->edSerie->Text(), "4");  // the company's defaults
    EXPECT_EQ(tela->edGrau2->Text(), "GRAUS");
    EXPECT_EQ(tela->edVias->Value(), 2);
    tela->show();
    // Typing adds to what the edit already holds, so its default has to go before "-5" is typed.
    tela->edGrau1->clear();
    digita(tela->edGrau1, "-5");
    digita(tela->edMeioTransporte, "carreta");  // upper case
    digita(tela->edNumeroLacre, "LAC-9");
    tela->AdrockDateTimeEdit3->SetTime(QTime(6, 45));
    digita(tela->Memo1, "LINHA UM");
    tecla(tela->Memo1, Qt::Key_Return);
    digita(tela->Memo1, "LINHA DOIS");
    tela->B_Visualiza->click();
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = output.reports[0];
    EXPECT_EQ(cells(d, 0, 35, 60, 1), "4");
    EXPECT_EQ(cells(d, 0, 35, 122, 8), "-5 GRAUS");
    EXPECT_EQ(cells(d, 0, 43, 36, 7), "CARRETA");
    EXPECT_EQ(cells(d, 0, 45, 49, 8), "06:45:00");
    EXPECT_EQ(cells(d, 0, 45, 106, 5), "LAC-9");
    EXPECT_EQ(cells(d, 0, 47, 99, 2), "02");
    // 8 letters, 2 blanks for the line break and 10 letters make the 20 columns read.
    EXPECT_EQ(cells(d, 0, 33, 8, 20), "LINHA UM  LINHA DOIS");  // the line break as blanks
    EXPECT_FALSE(tela->RDprint1->Aberto());
}

// Both prints use one screen, and all items of each note go to a single consignee, so the flag
// must be false after each of them.
TEST_F(TelaHost, EachPrintDecidesDiversosFromItsOwnRows)
{
    empresa(1);
    produto(100, 1);
    nota(10, 500, itens(2));
    nota(11, 501, itens(2));
    const auto* d = imprime("ex_impressao_guia_transito_tamberi", impressao_guia_transito_tamberi, 10);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(tela->Diversos);
    EXPECT_EQ(cells(*d, 0, 28, 90, 15), "CLIENTE UM LTDA");
    // Forces the state a mixed note would leave. If the print did not decide again, the page would
    // show DIVERSOS at row 28.
    tela->Diversos = true;  // left over from an earlier print
    d = imprime("ex_impressao_guia_transito_tamberi", impressao_guia_transito_tamberi, 11);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(tela->Diversos);
    EXPECT_EQ(cells(*d, 0, 28, 90, 15), "CLIENTE UM LTDA");
    EXPECT_EQ(output.reports.size(), 2u);
}

TEST_F(TelaHost, AFailingLayoutLeavesNoOpenReport)
{
    empresa(1);
    produto(100, 1);
    nota(10, 500, itens(1));
    // Writes a cell before it throws, so the failure hits a report that has already begun.
    tela->SetExportacao("ex_impressao_certificado_sanitario_orvelo", [](Tela** t) {
        (*t)->RDprint1->Imp(1, 1, "X");
        throw Exception("falhou");
    });
    tela->AbreNota(10);
    // Called directly and not through click(), so the exception reaches the test without passing
    // through Qt's signal handling.
    EXPECT_THROW(tela->B_VisualizaClick(tela->B_Visualiza), Exception);
    EXPECT_FALSE(tela->RDprint1->Aberto());
    EXPECT_TRUE(output.reports.empty());
    // Three refusals by exception: an edit name the screen does not have, a time that does not
    // exist, and an export name that is not one of its forms, although the layout passed with it
    // is valid.
    EXPECT_THROW(tela->InformaValor("edNada", "1"), Exception);
    EXPECT_THROW(tela->InformaValor("AdrockDateTimeEdit3", "25:99"), Exception);
    EXPECT_THROW(tela->SetExportacao("ex_ImpressaoNotaSaidaBrusqal", impressao_certificado_sanitario_orvelo), Exception);
}

// Every certificate and transit guide of the export table has its form's page on the screen: one
// missing from the screen's table refuses to print.
TEST(PaginaDoFormulario, EveryCertificateAndGuideOfTheExportTableHasItsPage)
{
    int formularios = 0;
    for (const tavro::frame::ExportRow& row : tavro::frame::ExportTable()) {
        const QLatin1String kind(row.kind);
        if (kind != QLatin1String("certificate") && kind != QLatin1String("transit guide"))
            continue;
        ++formularios;
        // Not fatal, so one run names each form that lacks a page.
        EXPECT_NO_THROW(Tela::PaginaDe(QString::fromLatin1(row.name))) << row.name;
    }
    // Keeps the test from passing on nothing: if the kind texts changed, the loop would skip the
    // rows and check no form.
    EXPECT_GT(formularios, 20);
}

}  // namespace
}  // namespace certificates_test
