// Pictures of the demo third party's portrait, signature and "Fotos" tab (suite/demo/
// 92_arquivos_pessoal.sql), opened from the role panel.

#include "../partes.h"
#include "terceiro_fixture.h"
#include "support/galeria.h"
#include "../papeis/pessoal_demo_fixture.h"

#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dbimage.h"

using tavro::test::colours;
using tavro::test::shoot;
using namespace terceirotest;

namespace {

// Opens the demo third party's screen from the role panel, checks that the portrait and both
// stored pictures are displayed, then takes a picture of the whole form. The rows come from the
// demo data, so the case inserts none.
class EntityGalleryTerceiroFotos : public papeistest::PessoalDemoTest {};

}  // namespace

TEST_F(EntityGalleryTerceiroFotos, TheDemoThirdPartysPictures)
{
    abre(900060);
    ASSERT_TRUE(abrePapel<Tela>(Papel::Terceiro, QStringLiteral("F_Entidade2_Terceiro"), [](Tela& t) {
        t.resize(900, 640);
        EXPECT_FALSE(parte<tavro::ui::TImage>(t, "imgFoto")->Empty()) << "the portrait, shown with \"Dados Pessoais\"";
        // Showing the tab loads Q_Arquivo, so this comes before the count.
        parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheet10"));
        EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 2);
        EXPECT_FALSE(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->Panel(0)->Empty());
        EXPECT_FALSE(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->Panel(1)->Empty());
        // A form that failed to paint would have very few colours.
        EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_terceiro_fotos"))), 8);
        // A pending edit would make the close below ask about saving.
        if (t.qryFuncionario->State() != dsBrowse)
            t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}
