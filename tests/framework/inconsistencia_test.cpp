// The accounting-inconsistency road: recorded, listed with its report, always emptied.

#include "fixture.h"
#include "pdf_text.h"

#include "framework/u_processar_contabilizacao_inconsistencia.h"
#include "platform/ui/dbgrid.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QToolButton>

using namespace fwtest;
using tavro::ui::TForm;

namespace {
// The company row must exist before set_empresa(1) selects it, and the pending rows carry the same
// code 1. The logo is drawn here so that the report has an image to load.
class InconsistenciaTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        QImage logo(60, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral(
            "INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES (1, 'Frigorífico Modelo', :logo)"));
        // The PNG bytes are bound as a blob, as they could not be written into the statement's
        // text.
        q.ParamByName(QStringLiteral("logo")).SetAsBlob(png);
        q.ExecSQL();
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
    }
    // Both texts are placed inside quoted literals as they are, so they must hold no apostrophe.
    void pendente(const QString& especie, const QString& descricao)
    {
        exec(
            QStringLiteral(
                "INSERT INTO tavro_fis.inconsistencia_contabilizacao_pendente VALUES (1, DATE '2026-12-15', 10, '%1', 'NF 123', '%2')")
                .arg(especie, descricao));
    }
    int count(const char* table)
    {
        return value(QStringLiteral("SELECT count(*) FROM tavro_fis.") + QLatin1String(table)).toInt();
    }
};
}  // namespace

TEST_F(InconsistenciaTest, ListsTheRecordedInconsistenciesAndEmptiesThemAfterwards)
{
    // Some 380 characters, too long for one line of the report. FIM stands at the very end, so
    // finding it in the PDF shows that the wrapped text was not cut.
    const QString longa = QStringLiteral("Conta contábil não encontrada para o histórico ").repeated(8) + QStringLiteral("FIM");
    pendente(QStringLiteral("NFS"), longa);
    pendente(QStringLiteral("DUP"), QStringLiteral("Centro de custo inativo"));
    QString text;
    dialogs.expectForm(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](TForm& form) {
        auto& tela = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        EXPECT_EQ(tela.Q_Inconsistencia->RecordCount(), 2);
        EXPECT_EQ(tela.cxGrid1->FooterText(0), QStringLiteral("Total:2"));
        EXPECT_EQ(tela.sEmpresaContabil, QStringLiteral("FRIGORÍFICO MODELO"));
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // The period is today at both ends, not the 2026-12-15 of the recorded rows.
        EXPECT_EQ(tela.sPeriodoContabil, hoje + QStringLiteral(" a ") + hoje);
        QTemporaryDir dir;
        tela.Relatorio->ExportaPdf(dir.filePath(QStringLiteral("r.pdf")));
        // Read while the temporary folder exists: it is deleted when the script ends, so the text
        // goes to a variable outside.
        text = PdfText(dir.filePath(QStringLiteral("r.pdf")));
        EXPECT_FALSE(tela.Relatorio->QRImage1.isNull());  // the company's logo
        tavro::ui::PrintAnswer printer;
        // The print dialog is answered with a refusal; the script only proves that the button
        // asks, under the report's title.
        printer.accepted = false;
        dialogs.expectPrint(QStringLiteral("Relação Inconsistências Contabilização"), printer);
        tela.B_Imprime->click();
        // Closes the form, which lets the call that opened it go on to empty the tables.
        tela.B_Sair->click();
    });
    ProcessarContabilizacaoInconsistencia();
    for (const char* expected : {"Relação Inconsistências Contabilização", "Empresa:", "FRIGORÍFICO MODELO", "Período:",
                                 "Espécie", "Centro de custo inativo", "DUP", "Tavro - Sistemas Corporativos - RB", "Pag.:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("FIM")));  // the whole description, wrapped
    EXPECT_EQ(count("inconsistencia_contabilizacao"), 0);
    EXPECT_EQ(count("inconsistencia_contabilizacao_pendente"), 0);
}

TEST_F(InconsistenciaTest, NothingRecordedShowsNothingAndStillEmpties)
{
    // The row is put in and deleted again, so there is nothing to list when the call runs.
    exec(QStringLiteral("INSERT INTO tavro_fis.inconsistencia_contabilizacao (codigo_empresa, especie) VALUES (1, 'VELHA')"));
    exec(QStringLiteral("DELETE FROM tavro_fis.inconsistencia_contabilizacao"));
    ProcessarContabilizacaoInconsistencia();  // no form expected
    EXPECT_EQ(count("inconsistencia_contabilizacao"), 0);
    // The error is recognised by CTB_ONLINE in capitals within the server's message; the bare
    // lower-case name does not count.
    EXPECT_TRUE(ErroContabilizacaoOnline(QStringLiteral("ORA-20001: CTB_ONLINE falhou")));
    EXPECT_FALSE(ErroContabilizacaoOnline(QStringLiteral("ctb_online")));
}
