// The demo's printed standalone notes print on every certificate and guide form.

#include "fixture.h"

#include "platform/db/suite_installer.h"
#include "printing/certificates/layouts.h"

namespace certificates_test {
namespace {

// Adds no state of its own; it only gives the demo check a separate suite name in the test output.
class DemoCertificados : public CertificateFixture {};

TEST_F(DemoCertificados, EveryFormPrintsTheDemoNote)
{
    // The fixture's constructor has already inserted clients 1 and 2. They are removed so that the
    // demo data goes into an empty client table.
    exec("DELETE FROM tavro_fin.cliente");
    tavro::db::installDemo(conn);
    // Each row pairs the export name handed to the screen with the layout function that goes with
    // it. The name also labels failures through SCOPED_TRACE, so a new form needs only a new row
    // here.
    const struct {
        const char* exportacao;
        Layout layout;
    } formas[] = {
        {"ex_impressao_certificado_sanitario_orvelo", impressao_certificado_sanitario_orvelo},
        {"ex_impressao_certificado_sanitario_orvelo_pelumar", impressao_certificado_sanitario_orvelo_pelumar},
        {"ex_impressao_certificado_sanitario_orvelo_sotavi", impressao_certificado_sanitario_orvelo_sotavi},
        {"ex_ImpressaoCertificadoSanitarioOrveloDunasel", ImpressaoCertificadoSanitarioOrveloDunasel},
        {"ex_impressao_certificado_sanitario_osmedra", impressao_certificado_sanitario_osmedra},
        {"ex_impressao_guia_transito_crestal", impressao_guia_transito_crestal},
        {"ex_impressao_guia_transito_orvelo", impressao_guia_transito_orvelo},
        {"ex_impressao_guia_transito_orvelo_pelumar", impressao_guia_transito_orvelo_pelumar},
        {"ex_ImpressaoGuiaTransitoOrveloDunasel", ImpressaoGuiaTransitoOrveloDunasel},
        {"ex_impressao_guia_transito_dunasel", impressao_guia_transito_dunasel},
        {"ex_impressao_certificado_sanitario_cordane", impressao_certificado_sanitario_cordane},
        {"ex_impressao_certificado_sanitario_cambrio", impressao_certificado_sanitario_cambrio},
        {"ex_impressao_certificado_sanitario_dostrel", impressao_certificado_sanitario_dostrel},
        {"ex_impressao_certificado_sanitario_lunavex", impressao_certificado_sanitario_lunavex},
        {"ex_impressao_certificado_sanitario_lunavexnorte", impressao_certificado_sanitario_lunavexnorte},
        {"ex_impressao_certificado_sanitario_novacor", impressao_certificado_sanitario_novacor},
        {"ex_impressao_certificado_sanitario_varmok", impressao_certificado_sanitario_varmok},
        {"ex_impressao_certificado_sanitario_serquim", impressao_certificado_sanitario_serquim},
        {"ex_impressao_guia_transito_lunavex", impressao_guia_transito_lunavex},
        {"ex_impressao_guia_transito_tamberi", impressao_guia_transito_tamberi},
        {"ex_impressaoGuiaTransitoSelvino", impressaoGuiaTransitoSelvino},
        {"ex_impressao_guia_transito_cordane", impressao_guia_transito_cordane},
        {"ex_ImpressaoGuiaTransitoDostrel", ImpressaoGuiaTransitoDostrel},
        {"ex_impressao_guia_transito_selvino_marivel", impressao_guia_transito_selvino_marivel},
        {"ex_impressao_certificado_sanitario_touro_serra", impressao_certificado_sanitario_touro_serra},
        {"ex_impressao_guia_transito_touro_serra", impressao_guia_transito_touro_serra},
        {"ex_impressao_certificado_sanitario_avulso_kzdbeef", impressao_certificado_sanitario_avulso_kzdbeef},
        {"ex_impressao_guia_transito_avulso_kzdbeef", impressao_guia_transito_avulso_kzdbeef},
        {"ex_impressao_certificado_sanitario_wqv_alimentos", impressao_certificado_sanitario_wqv_alimentos},
        {"ex_impressao_guia_transito_wqv_alimentos", impressao_guia_transito_wqv_alimentos},
    };
    // Taken after the demo is installed, so the comparison at the end covers the printing alone
    // and not the installation.
    const QString antes = fotografia();
    for (const auto& f : formas) {
        SCOPED_TRACE(f.exportacao);
        // A new screen for each form keeps the export, the open note and the memo of the previous
        // form from carrying over.
        tela = std::make_unique<Tela>();
        const auto* d = imprime(f.exportacao, f.layout, 3001, {{"Memo1", QString(300, 'O')}});
        // The report is dereferenced below, so a form that prints nothing ends the whole test and
        // the forms after it are not tried.
        ASSERT_NE(d, nullptr);
        // 20 rows: two pages at least on every form, the note's number on each
        EXPECT_GE(d->pages.size(), 2);
        // The text is split at form feeds, one piece per page. value(p) gives an empty string when
        // there are too few pieces, so a short text shows up as a failed expectation and not as an
        // access out of range.
        for (int p = 0; p < d->pages.size(); ++p)
            EXPECT_TRUE(tavro::report::documentText(*d).split('\f').value(p).contains("26001")) << p;
    }
    // Checked once after the loop, so a difference says that some form changed the data but not
    // which one.
    EXPECT_EQ(fotografia(), antes);
}

}  // namespace
}  // namespace certificates_test
