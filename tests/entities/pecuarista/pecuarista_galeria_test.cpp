// Pictures of the rancher screen opened from the role panel on a rancher with FUNRURAL on the
// payroll, two signature cards, a document of each kind and a process, and of its document dialog;
// and the registry of the two classes.

#include "../partes.h"
#include "pecuarista_fixture.h"
#include "support/galeria.h"

#include "entities/registro_telas.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QToolButton>

using pecuaristatest::PecuaristaTest;
using pecuaristatest::Tela;
using tavro::test::captionsTouchingTheirFields;
using tavro::test::colours;
using tavro::test::shoot;
using tavro::ui::TForm;

namespace {

// Gives the rancher 700 at least one row behind each tab that is pictured, since an empty list
// would still draw a picture and show nothing of its columns. The rows go in after the base SetUp,
// which makes the entity 700 they hang from.
class EntityGalleryPecuarista : public PecuaristaTest {
protected:
    void SetUp() override
    {
        PecuaristaTest::SetUp();
        // The extras run as a second UPDATE, so they win over the helper's defaults:
        // destaca_funrural goes from 0 to 1 and the incidence from R to F. Both are needed for the
        // rate field to be enabled in the picture.
        pecuarista(700, QStringLiteral("11222333000181"),
                   QStringLiteral("destaca_funrural = 1, incidencia_funrural = 'F', aliquota_funrural = 1.5, possui_cnpj = 1, "
                                  "cnpj = '11222333000181', tipo_pessoa = 'A'"));
        // The first card ends at the moment the second begins, 14:05 on 2024-05-10, and the second
        // has no end, which is what marks a card as in force.
        exec(
            QStringLiteral("INSERT INTO tavro_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, usuario, "
                           "data_inclusao, data_vigencia, cartao_assinatura_nome) VALUES "
                           "(1, 700, 'DEMO', TIMESTAMP '2024-02-01 08:30', TIMESTAMP '2024-05-10 14:05', 'cartao_2024_02.txt'), "
                           "(2, 700, 'DEMO', TIMESTAMP '2024-05-10 14:05', NULL, 'cartao_2024_05.txt')"));
        // One document carries a result and an issue date, the other a validity, an integration id
        // and a return link, so between them the optional columns are filled.
        exec(QStringLiteral(
            "INSERT INTO tavro_pec.pecuarista_documentos (id_pecuarista_documentos, id_pecuarista, descricao, tipo, "
            "data_validade, resultado, data_emissao_certidao, excluido, nome_arquivo, id_integracao, "
            "url_retorno_niceplanet) VALUES "
            "(1, 700, 'CERTIDÃO IBAMA FAZENDA SERRANA', 1, NULL, 1, DATE '2024-06-03', 0, 'certidao_ibama.pdf', 0, NULL), "
            "(2, 700, 'CAR FAZENDA SERRANA', 2, DATE '2026-06-30', NULL, NULL, 0, 'car_fazenda.pdf', 4411, "
            "'https://retorno.niceplanet.example/documentos/4411/car_fazenda.pdf')"));
        // No column list here: the values depend on the order of the table's columns. The process
        // must exist before the row that links it to rancher 700.
        exec(QStringLiteral(
            "INSERT INTO tavro_fis.reinf_processo VALUES (1, 1, 2, '50012345620234047205', DATE '2024-01-01', DATE '2024-12-31')"));
        exec(QStringLiteral("INSERT INTO tavro_pec.pecuarista_processo_judicial VALUES (1, 700, 1)"));
        database->Commit();
    }
};

}  // namespace

TEST_F(EntityGalleryPecuarista, TheRancherShowsItsDataCardsDocumentsAndProcesses)
{
    abre(700);
    ASSERT_TRUE(abrePecuarista([this](Tela& t) {
        // Checked ahead of the pictures, because the colour count alone would not tell a full list
        // from an empty one.
        EXPECT_TRUE(parte<tavro::ui::TDBNumEdit>(t, "edtAliquotaFunrural")->isEnabled());
        EXPECT_EQ(parte<TQuery>(t, "Q_CartaoAssinatura")->RecordCount(), 2);
        EXPECT_EQ(parte<TQuery>(t, "Q_Documentos")->RecordCount(), 2);
        EXPECT_EQ(parte<TQuery>(t, "Q_Processos")->RecordCount(), 1);
        EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_pecuarista"))), 8);
        const std::pair<tavro::ui::TTabSheet*, const char*> abas[] = {
            {parte<tavro::ui::TTabSheet>(t, "tsCartaoAssinatura"), "entidade_pecuarista_cartoes"},
            {parte<tavro::ui::TTabSheet>(t, "tsDocumentos"), "entidade_pecuarista_lista_documentos"},
            {parte<tavro::ui::TTabSheet>(t, "tsProcessos"), "entidade_pecuarista_processos"}};
        for (const auto& [aba, nome] : abas) {
            // A page is painted only while it is the active one, so each tab is brought forward
            // before its picture.
            parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(aba);
            EXPECT_GT(colours(shoot(t, QString::fromLatin1(nome))), 8);
        }
        // The loop ends on the processes tab; the edit button needs the documents list on a known
        // row.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsDocumentos"));
        parte<TQuery>(t, "Q_Documentos")->First();
        // Queued before the click, as the handler runs while the dialog is open and has to close
        // it.
        dialogs.expectForm(QStringLiteral("Documentos Pecuarista"), [](TForm& f) {
            EXPECT_GT(colours(shoot(f, QStringLiteral("entidade_pecuarista_documentos"))), 8);
            EXPECT_EQ(captionsTouchingTheirFields(f), "");
            f.Close();
        });
        parte<QToolButton>(t, "btnAlterarDocumentos")->click();
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), tavro::ui::Button::No);
        t.B_Sair->click();
    }));
}

// A plain TEST: the registry is asked by class name and needs neither database nor screen.
TEST(RegistroPecuarista, TheRancherScreenAndItsDialogAreRegistered)
{
    for (const char* c : {"TF_Entidade2_Pecuarista", "TF_EntidadePecuaristaDocumentos"})
        EXPECT_TRUE(tavro::entities::TelaRegistrada(QString::fromLatin1(c))) << c;
}
