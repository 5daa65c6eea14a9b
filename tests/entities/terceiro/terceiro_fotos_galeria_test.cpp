// Pictures of the demo third party's portrait, signature and "Fotos" tab (suite/demo/
// 92_arquivos_pessoal.sql), opened from the role panel.

#include "terceiro_fixture.h"
#include "support/galeria.h"

#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dbimage.h"

#include <QDir>
#include <QFile>

using tavro::test::colours;
using tavro::test::shoot;
using namespace terceirotest;

namespace {

class EntityGalleryTerceiroFotos : public PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        for (const char* arquivo : {"10_empresas.sql", "90_funcionarios.sql", "91_terceiros.sql", "92_arquivos_pessoal.sql"}) {
            QFile demo(QDir(QStringLiteral(TAVRO_DEMO_DIR)).filePath(QLatin1String(arquivo)));
            ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << arquivo;
            TQuery carga;
            carga.SetDatabaseName(QStringLiteral("Data_Base"));
            carga.SQL().SetText(QString::fromUtf8(demo.readAll()));
            ASSERT_TRUE(roda([&] { carga.ExecSQL(); })) << "the demo rows load on the suite: " << arquivo;
        }
        // The demo's postal code (70_entidades.sql holds it in the demo).
        exec(QStringLiteral("INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
                            "VALUES (1, 1, 'BRUSQUE', 'SC', 4202909) ON CONFLICT DO NOTHING"));
        exec(QStringLiteral("INSERT INTO tavro_fin.cep (cep, logradouro, codigo_cidade, bairro) "
                            "VALUES ('88350-000', 'RUA DOS CAMINHONEIROS', 1, 'SAO LUIZ') ON CONFLICT DO NOTHING"));
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
        database->Commit();
    }
};

}  // namespace

TEST_F(EntityGalleryTerceiroFotos, TheDemoThirdPartysPictures)
{
    abre(900060);
    ASSERT_TRUE(abrePapel<Tela>(Papel::Terceiro, QStringLiteral("F_Entidade2_Terceiro"), [](Tela& t) {
        t.resize(900, 640);
        EXPECT_FALSE(t.imgFoto->Empty()) << "the portrait, shown with \"Dados Pessoais\"";
        t.PageControl3->SetActivePage(t.TabSheet10);
        EXPECT_EQ(t.Q_Arquivo->RecordCount(), 2);
        EXPECT_FALSE(t.ctrlFotos->Panel(0)->Empty());
        EXPECT_FALSE(t.ctrlFotos->Panel(1)->Empty());
        EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_terceiro_fotos"))), 8);
        if (t.qryFuncionario->State() != dsBrowse)
            t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}
