// Pictures of the demo employee's signature, portrait and digital files (suite/demo/
// 92_arquivos_pessoal.sql), the screen opened through the per-company list.

#include "../partes.h"
#include "funcionario_fixture.h"
#include "support/galeria.h"
#include "../papeis/pessoal_demo_fixture.h"

#include "platform/ui/dbimage.h"

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::test::colours;
using tavro::test::shoot;

namespace {

// Adds the payroll setting to the demo staff data. The base SetUp runs first because config and
// the commit need the database it leaves ready.
class EntityGalleryFuncionarioArquivos : public papeistest::PessoalDemoTest {
protected:
    void SetUp() override
    {
        PessoalDemoTest::SetUp();
        config(QStringLiteral("utiliza_folha_pagamento"), 1);
        database->Commit();
    }
};

}  // namespace

TEST_F(EntityGalleryFuncionarioArquivos, TheDemoEmployeesPicturesAndFiles)
{
    // The expected forms are registered from the outside in, and nothing opens until the click at
    // the end: first the per-company list, then the employee screen that its B_Altera button
    // opens.
    abre(900002);
    detalhe->rbTipos[int(Papel::Funcionario)]->setChecked(true);
    dialogs.expectForm(QStringLiteral("F_Entidade2_Detalhe_Funcionario_Empresa"), [this](tavro::ui::TForm& f) {
        auto& l = dynamic_cast<TF_Entidade2_Detalhe_Funcionario_Empresa&>(f);
        // B_Altera opens the employee of the list's current row, so the row of company 1 has to be
        // found before the click.
        ASSERT_TRUE(l.MainTable->Locate(QStringLiteral("CODIGO_EMPRESA"), 1));
        dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario"), [](tavro::ui::TForm& tela) {
            auto& t = dynamic_cast<TF_Entidade2_Funcionario&>(tela);
            // A fixed size keeps the captured images the same from run to run.
            t.resize(1000, 700);
            EXPECT_FALSE(parte<tavro::ui::TDBImage>(t, "DBImage1")->Empty()) << "the demo signature";
            parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsDocumentos"));
            // The portrait is checked only after its page is shown, since changing to that page is
            // what loads it.
            EXPECT_FALSE(parte<tavro::ui::TImage>(t, "Foto")->Empty()) << "the demo portrait";
            // More than eight colours tells a drawn page with its picture from a blank capture.
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_documentos_foto"))), 8);
            parte<tavro::ui::TPageControl>(t, "PageControl1")
                ->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsFolhaPagamento"));
            parte<tavro::ui::TPageControl>(t, "PageControl3")
                ->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "TabSheetArquivosDigitais"));
            EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 3) << "the PDF and the two pictures";
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_arquivos"))), 8);
            // Drops a pending edit so that the form can close with no change to save.
            t.qryFuncionario->Cancel();
            t.Close();
        });
        l.B_Altera->click();
        f.Close();
    });
    ASSERT_TRUE(roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); }));
}
