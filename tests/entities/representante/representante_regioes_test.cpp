// The agent's sales regions: the sectors of its regions and the regions of the current one, the
// sector picker's offer, a region added through its dialog and written through the view, a typed
// duplicate refused, add all, and the removal of the last region before closing.

#include "../partes.h"
#include "representante_acesso.h"
#include "../campos_vazios.h"
#include "representante_fixture.h"

#include "framework/c_detail_grid2.h"
#include "framework/c_pesquisa_global.h"
#include "platform/db/database.h"
#include "platform/ui/dbcontrols.h"

#include <QToolButton>

using representantetest::RepresentanteTest;
using representantetest::Tela;
using tavro::ui::Button;
using tavro::ui::TDBEdit;
using tavro::ui::TForm;

namespace {

// The fixture stores agent 541 with a known spread of sectors and regions, commits it and calls
// abre, so a test can go straight to abreAgente. The tests act through the screen's buttons,
// pickers and queries inside the abreAgente lambda, then compare the stored rows with regioes().
// Expected dialogs are queued before the click that raises them, and a dialog's handler queues the
// ones nested in it.
class RegioesAgenteTest : public RepresentanteTest {
protected:
    void SetUp() override
    {
        RepresentanteTest::SetUp();
        agente(541, 541, QStringLiteral("V"), QStringLiteral("VENDEDOR"));
        // Sector 1: one region of the agent, one free; 2: all the agent's; 3 and 0: no region;
        // -1: a free region (a code of 0 or below is offered only without regions).
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.setor_venda VALUES (1, 'LITORAL'), (2, 'SERRA'), (3, 'OESTE'), (0, 'SEM SETOR'), "
            "(-1, 'INATIVO')"));
        exec(
            QStringLiteral("INSERT INTO tavro_fin.regiao_venda (sequencial_regiao_venda, nome, sequencial_setor_venda) VALUES "
                           "(11, 'ITAJAI', 1), (12, 'BALNEARIO', 1), (21, 'LAGES', 2), (91, 'VELHA', -1)"));
        exec(QStringLiteral("INSERT INTO tavro_fin.regiao_representante VALUES (1, 11, 541), (2, 21, 541)"));
        // The two rows above take ids 1 and 2 by hand, so the sequence is moved past them; a
        // region added by the screen gets an id from 101 on.
        exec(QStringLiteral("SELECT setval('tavro_fin.sq_regiao_representante', 100)"));
        // The company's row must exist because a later test switches regiao_venda_agente on with
        // an UPDATE, which would match nothing without it.
        exec(QStringLiteral("INSERT INTO tavro_ven.parametros (codigo_empresa) VALUES (%1) ON CONFLICT DO NOTHING").arg(empresa));
        database->Commit();
        abre(541);
    }
    // The agent's stored region codes in numeric order, such as "11,21". With no rows string_agg
    // gives NULL, which arrives here as an empty string; the removal test counts on that.
    QString regioes()
    {
        return value(QStringLiteral("SELECT string_agg(sequencial_regiao_venda::text, ',' ORDER BY sequencial_regiao_venda) "
                                    "FROM tavro_fin.regiao_representante WHERE codigo_representante = 541"))
            .toString();
    }
};

}  // namespace

TEST_F(RegioesAgenteTest, TheSectorsOfTheAgentsRegionsAndTheRegionsOfTheCurrentOne)
{
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        ASSERT_EQ(parte<TQuery>(t, "Q_Setor")->RecordCount(), 2);
        EXPECT_EQ(parte<TQuery>(t, "Q_Setor")->FieldByName(QStringLiteral("NOME_SETOR"))->AsString(), QStringLiteral("LITORAL"));
        ASSERT_EQ(Acesso<Tela>::Regioes(t).Query->RecordCount(), 1);
        EXPECT_EQ(Acesso<Tela>::Regioes(t).Query->FieldByName(QStringLiteral("NOME_REGIAO"))->AsString(),
                  QStringLiteral("ITAJAI"));
        // Moving the sector cursor is enough: the test reopens nothing, yet the region query must
        // go from ITAJAI (sector 1) to LAGES (sector 2).
        parte<TQuery>(t, "Q_Setor")->Next();
        EXPECT_EQ(Acesso<Tela>::Regioes(t).Query->FieldByName(QStringLiteral("NOME_REGIAO"))->AsString(), QStringLiteral("LAGES"))
            << "follows the sector";
        sai(t);
    }));
}

TEST_F(RegioesAgenteTest, ARegionThroughItsDialogAndATypedDuplicateRefused)
{
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        dialogs.expectForm(QStringLiteral("Detalhes Entidade Região Venda"), [&](TForm& f) {
            // The dialog edits the screen's own region query, so what the pickers fill in can be
            // read, and typed over, through q.
            TQuery* q = Acesso<Tela>::Regioes(t).Query;
            // The sector picker: sectors with a free region (above 0) and sectors without regions.
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& p) {
                auto& d = dynamic_cast<TF_PesquisaGlobal&>(p);
                QStringList codigos;
                for (d.Query->First(); !d.Query->Eof(); d.Query->Next())
                    codigos << d.Query->FieldByName(QStringLiteral("Código"))->AsString();
                // Sorted as text so that the picker's own order doesn't matter. Sector 1 stays for
                // its free region 12, 0 and 3 for having no regions; 2 drops out because 21 is
                // taken, and -1 because of its code although 91 is free.
                codigos.sort();
                EXPECT_EQ(codigos.join(QLatin1Char(',')), QStringLiteral("0,1,3"));
                // OK takes the current row, so the cursor must be on sector 1 first. A failed
                // ASSERT leaves just this lambda, before the click.
                ASSERT_TRUE(d.Query->Locate(QStringLiteral("Código"), 1));
                d.B_OK->click();
            });
            f.findChild<QToolButton*>(QStringLiteral("b_setor"))->click();
            EXPECT_EQ(q->FieldByName(QStringLiteral("NOME_SETOR"))->AsString(), QStringLiteral("LITORAL"));
            // Typed by hand: a region the agent has is refused at post.
            q->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->SetAsFloat(11);
            dialogs.expect(QStringLiteral("Região de venda já cadastrada!"), Button::OK);
            // The refused post leaves the new row open, so the region picker below can replace 11
            // with 12 in the same row.
            EXPECT_ANY_THROW(q->Post());
            // The region picker offers the sector's free region.
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& p) {
                auto& d = dynamic_cast<TF_PesquisaGlobal&>(p);
                // Sector 1 holds 11 and 12; the agent has 11, which leaves one row.
                EXPECT_EQ(d.Query->RecordCount(), 1);
                ASSERT_TRUE(d.Query->Locate(QStringLiteral("Código"), 12));
                d.B_OK->click();
            });
            f.findChild<QToolButton*>(QStringLiteral("b_regiao"))->click();
            EXPECT_EQ(q->FieldByName(QStringLiteral("NOME_REGIAO"))->AsString(), QStringLiteral("BALNEARIO"));
            static_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<Tela>::Regioes(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(regioes(), QStringLiteral("11,12,21")) << "written through the view";
        // Two rows mean LITORAL is current, with 11 and 12; SERRA would show one.
        EXPECT_EQ(Acesso<Tela>::Regioes(t).Query->RecordCount(), 2) << "the first sector's regions again";
        sai(t);
    }));
}

TEST_F(RegioesAgenteTest, AddAllThenTheLastRegionRemovedAndTheScreenCloses)
{
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        dialogs.expect(QStringLiteral("Confirma a inclusão de todas as regiões de venda?"), Button::No);
        parte<QToolButton>(t, "b_AdicinarTodasRegioes")->click();
        // Answering No must leave the two starting regions alone.
        EXPECT_EQ(regioes(), QStringLiteral("11,21"));
        dialogs.expect(QStringLiteral("Confirma a inclusão de todas as regiões de venda?"), Button::Yes);
        parte<QToolButton>(t, "b_AdicinarTodasRegioes")->click();
        // Add all takes in 91 as well, whose sector -1 the sector picker does not offer.
        EXPECT_EQ(regioes(), QStringLiteral("11,12,21,91"));
        EXPECT_EQ(parte<TQuery>(t, "Q_Setor")->RecordCount(), 3) << "every sector with regions";
        // Sectors 1, 2 and -1 now have regions of the agent, while 3 and 0 have none to add. The
        // current one matters below, since its region 91 is the row the delete button removes.
        EXPECT_EQ(parte<TQuery>(t, "Q_Setor")->FieldByName(QStringLiteral("SEQUENCIAL_SETOR_VENDA"))->AsInteger(), -1)
            << "the first one current";
        EXPECT_EQ(Acesso<Tela>::Regioes(t).Query->RecordCount(), 1);
        // Every region removed; with the company's switch on the screen still closes.
        exec(QStringLiteral("DELETE FROM tavro_fin.regiao_representante WHERE sequencial_regiao_venda <> 91"));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        Acesso<Tela>::Regioes(t).Exclui->click();
        EXPECT_EQ(regioes(), QString());
        EXPECT_TRUE(Acesso<Tela>::Excluiu_Regiao_Representante(t));
        // With this switch on, an agent without regions is normally held at close; the removal
        // flag checked above is what lets the screen go.
        exec(QStringLiteral("UPDATE tavro_ven.parametros SET regiao_venda_agente = 1 WHERE codigo_empresa = %1").arg(empresa));
        // The tab change enables the save button, and with it the company's checks at close, so
        // the closing below really passes through them.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsPreferencias"));
        sai(t);
        EXPECT_TRUE(dialogs.verify());
        EXPECT_FALSE(t.isVisible());
    }));
}

TEST_F(RegioesAgenteTest, TheRegionDialogsCodedFieldsEmptied)
{
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        dialogs.expectForm(QStringLiteral("Detalhes Entidade Região Venda"), [&](TForm& f) {
            // The sector's and the region's names are looked up by their codes, none for an empty one.
            campostest::EsvaziaTodos(f, {{"DBEdit1", "SEQUENCIAL_SETOR_VENDA", "NOME_SETOR", campostest::Limpa},
                                         {"DBEdit2", "SEQUENCIAL_REGIAO_VENDA", "NOME_REGIAO", campostest::Limpa}});
            // Cancelling drops the row that the add button opened before the dialog closes, so the
            // emptied fields cannot reach the table.
            Acesso<Tela>::Regioes(t).Query->Cancel();
            f.Close();
        });
        Acesso<Tela>::Regioes(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(regioes(), QStringLiteral("11,21")) << "nothing stored";
        sai(t);
    }));
}
