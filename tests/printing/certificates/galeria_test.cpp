// A picture of the certificate screen with typed values; with TAVRO_SCREENSHOT_DIR set it is
// written there (tools/screenshots.sh).

#include "host/screens/certificado_inspecao.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(Gallery, CertificateScreenRenders)
{
    // The screen is built without the fixture, so no database is attached and no note is opened;
    // only typed values appear.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao tela;
    tela.InformaValor("edMeioTransporte", "CARRETA BAU");
    tela.InformaValor("edPlaca", "MKT4521");
    tela.InformaValor("edNumeroLacre", "004512");
    tela.InformaValor("AdrockDateTimeEdit3", "07:30");
    tela.InformaValor("EdtSif", "2345");
    tela.InformaValor("Memo1", "PRODUTO MANTIDO SOB REFRIGERACAO\r\nTRANSPORTE COM LACRE INTACTO");
    tela.show();
    // Pending events are handled first so that layout and painting are up to date when the picture
    // is grabbed.
    QApplication::processEvents();
    const QImage image = tela.grab().toImage();
    const QString dir = qEnvironmentVariable("TAVRO_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(image.save(QDir(dir).filePath(QStringLiteral("certificado_inspecao.png"))));
    }
    // Every second pixel in both directions is sampled. More than eight distinct colours shows
    // that something was drawn, since a blank picture would hold a single one.
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            seen.insert(image.pixel(x, y));
    EXPECT_GT(seen.size(), 8);
    EXPECT_GT(image.height(), 300);
}

}  // namespace
