// The livestock-advisor screen opened from the detail screen's role panel: the row made at show,
// the close question, the two coded fields, the save inside the panel's transaction, the inactive
// entity.

#include "../partes.h"
#include "assessor_acesso.h"
#include "../papeis/linha_retida.h"
#include "../papeis/papeis_fixture.h"

#include "entities/assessor/u_entidade2_assessor.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QTest>
#include <QToolButton>

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TForm;
using Tela = TF_Entidade2_AssessorPecuario;

namespace {

// Runs the advisor screen modally over a real database, with the test's steps in a callback that
// receives the live screen. A test stores and commits its entity, opens the detail screen with
// abre, and enters the role through abreAssessor. Inside the callback it reads the query's current
// row and queues the answer to a dialog before the click that raises it. After the screen has
// closed, it reads the tables to see what the panel kept.
const QString kTitulo = QStringLiteral("Entidade Assessor Pecuário");

class AssessorTest : public PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        // The gaps in these codes matter to the tests: the commission types are 1 and 2 and the
        // closing types 1 and 3, so 77 and 9 name nothing. Adding either code here would break the
        // cases that expect an empty description or field.
        exec(QStringLiteral("INSERT INTO tavro_pec.tipo_comissao VALUES (1, 'POR CABECA'), (2, 'PERCENTUAL')"));
        exec(QStringLiteral("INSERT INTO tavro_fin.tipo_fechamento_comissao VALUES (1, 'MENSAL'), (3, 'POR ABATE')"));
        entidade(400, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("JOAO ASSESSOR"));
        database->Commit();
    }
    bool abreAssessor(const std::function<void(Tela&)>& acao) { return abrePapel<Tela>(Papel::Assessor, kTitulo, acao); }
    // Reads the row held by the screen's query, including edits not yet posted. What the table
    // holds has to be asked through assessores or committed.
    static QString campo(Tela& t, const char* nome)
    {
        return parte<TQuery>(t, "Q_AssessorPecuario")->FieldByName(QString::fromLatin1(nome))->AsString();
    }
    // Counts through committed, so a row still inside the panel's open transaction is not counted.
    // The save test relies on that to tell stored from committed.
    int assessores(int id)
    {
        return committed(QStringLiteral("SELECT count(*) FROM tavro_pec.assessor_pecuario WHERE id_entidade = %1").arg(id))
            .toInt();
    }
};

}  // namespace

TEST_F(AssessorTest, OpeningMakesTheRowAndNoLeavesNone)
{
    abre(400);
    // Proves that the callback ran as far as the close button; the checks inside it would
    // otherwise pass unnoticed if it were never called.
    int perguntas = 0;
    ASSERT_TRUE(abreAssessor([&](Tela& t) {
        EXPECT_EQ(F_Entidade2_AssessorPecuario, &t);
        EXPECT_EQ(parte<TQuery>(t, "Q_AssessorPecuario")->State(), dsInsert);
        // The key is already assigned while the row is in insert state, before any save.
        EXPECT_GT(parte<TQuery>(t, "Q_AssessorPecuario")->FieldByName(QStringLiteral("ID_ASSESSOR_PECUARIO"))->AsInteger(), 0);
        EXPECT_EQ(campo(t, "ID_ENTIDADE"), QStringLiteral("400"));
        EXPECT_FALSE(t.B_Novo->isVisible());
        EXPECT_FALSE(t.B_Grava->isEnabled()) << "nothing typed yet";
        EXPECT_EQ(parte<tavro::ui::TDBText>(t, "DBText1")->text(), QStringLiteral("400 - JOAO ASSESSOR"));
        // Closing at once asks; No closes without a row.
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        ++perguntas;
        t.B_Sair->click();
    }));
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(F_Entidade2_AssessorPecuario, nullptr);
    // Neither the row nor the link to the role may remain, as a link alone would mark the entity
    // as an advisor without advisor data.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_pec.assessor_pecuario WHERE id_entidade = 400")).toInt(), 0);
    EXPECT_EQ(links(400, Papel::Assessor), 0);
}

TEST_F(AssessorTest, PickedCodesAreSavedWithTheLinkAndThePanelCommits)
{
    abre(400);
    ASSERT_TRUE(abreAssessor([&](Tela& t) {
        // The button and F3 open the same dialog.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [](TForm& f) {
            EXPECT_EQ(dynamic_cast<TF_PesquisaGlobal2&>(f).Query->RecordCount(), 2);
            escolhe<TF_PesquisaGlobal2>(f, 2);
        });
        parte<QToolButton>(t, "sbPesquisaComissao")->click();
        EXPECT_EQ(campo(t, "DESCRICAO_TIPO_COMISSAO"), QStringLiteral("PERCENTUAL"));
        EXPECT_TRUE(t.B_Grava->isEnabled());
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [](TForm& f) { escolhe<TF_PesquisaGlobal2>(f, 3); });
        // F3 is sent to the closing type's edit, so this pick fills the other coded field: 3 gives
        // "POR ABATE", while the commission type chosen before stays at 2.
        QTest::keyClick(parte<tavro::ui::TDBEdit>(t, "DBEdit2"), Qt::Key_F3);
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(campo(t, "DESCRICAO_TIPO_FECHAMENTO"), QStringLiteral("POR ABATE"));
        // A cancelled pick changes nothing.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [](TForm& f) { escolhe<TF_PesquisaGlobal2>(f, QVariant()); });
        parte<QToolButton>(t, "SpeedButton1")->click();
        EXPECT_EQ(campo(t, "ID_TIPO_FECHAMENTO_COMISSAO"), QStringLiteral("3"));
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
        // The screen has already answered mrOk here, but the commit belongs to the panel and comes
        // after the screen closes. That is why the same table shows "2/3" below.
        EXPECT_EQ(assessores(400), 0) << "stored inside the panel's transaction";
    }));
    EXPECT_EQ(
        committed(QStringLiteral("SELECT id_tipo_comissao || '/' || id_tipo_fechamento_comissao FROM tavro_pec.assessor_pecuario "
                                 "WHERE id_entidade = 400"))
            .toString(),
        QStringLiteral("2/3"));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = 400 "
                                       "AND id_tipo_entidade = %1")
                            .arg(chave(Papel::Assessor)))
                  .toInt(),
              1);
}

TEST_F(AssessorTest, TypedCodesThePickOnABrowsedRowAndTheCloseQuestion)
{
    papel(400, Papel::Assessor);
    // Commission type 1 exists and closing type 9 does not, so one row covers both ways of reading
    // a stored code. The row to update has to come from the papel call above.
    exec(
        QStringLiteral("UPDATE tavro_pec.assessor_pecuario SET id_tipo_comissao = 1, id_tipo_fechamento_comissao = 9 "
                       "WHERE id_entidade = 400"));
    entidade(401, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("OUTRO"));
    // Occupies key 401, which the test later gives to entity 400's row to make its save fail on a
    // duplicate key.
    exec(QStringLiteral("INSERT INTO tavro_pec.assessor_pecuario (id_assessor_pecuario, id_entidade) VALUES (401, 401)"));
    database->Commit();
    abre(400);
    ASSERT_TRUE(abreAssessor([&](Tela& t) {
        EXPECT_EQ(parte<TQuery>(t, "Q_AssessorPecuario")->State(), dsEdit);
        EXPECT_EQ(campo(t, "DESCRICAO_TIPO_COMISSAO"), QStringLiteral("POR CABECA"));
        EXPECT_EQ(campo(t, "ID_TIPO_FECHAMENTO_COMISSAO"), QString()) << "a closing type that names none reads as empty";
        // A typed code that names no type empties the description and stays.
        parte<TQuery>(t, "Q_AssessorPecuario")->FieldByName(QStringLiteral("ID_TIPO_COMISSAO"))->SetAsInteger(77);
        // Setting the field through the query moves no focus, so the edit's exit handler is called
        // by hand to look the code up.
        Acesso<Tela>::DBEdit1Exit(t, parte<tavro::ui::TDBEdit>(t, "DBEdit1"));
        EXPECT_EQ(campo(t, "DESCRICAO_TIPO_COMISSAO"), QString());
        EXPECT_EQ(campo(t, "ID_TIPO_COMISSAO"), QStringLiteral("77"));
        // A pick on a browsed row puts it into edit.
        parte<TQuery>(t, "Q_AssessorPecuario")->Cancel();
        ASSERT_EQ(parte<TQuery>(t, "Q_AssessorPecuario")->State(), dsBrowse);
        EXPECT_FALSE(t.B_Grava->isEnabled());
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [](TForm& f) { escolhe<TF_PesquisaGlobal2>(f, 1); });
        parte<QToolButton>(t, "SpeedButton1")->click();
        EXPECT_EQ(parte<TQuery>(t, "Q_AssessorPecuario")->State(), dsEdit);
        EXPECT_EQ(campo(t, "DESCRICAO_TIPO_FECHAMENTO"), QStringLiteral("MENSAL"));
        // The close question: Cancel and a failing Yes keep the screen open, No lets it close.
        bool fecha = true;
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::Cancel);
        t.FormCloseQuery(nullptr, fecha);
        EXPECT_FALSE(fecha);
        parte<TQuery>(t, "Q_AssessorPecuario")->FieldByName(QStringLiteral("ID_ASSESSOR_PECUARIO"))->SetAsInteger(401);  // taken
        fecha = true;
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::Yes);
        // The flag must be false even though the handler leaves by an exception, and the row must
        // stay in edit so that the clerk can correct it.
        EXPECT_ANY_THROW(t.FormCloseQuery(nullptr, fecha));
        EXPECT_FALSE(fecha);
        EXPECT_EQ(parte<TQuery>(t, "Q_AssessorPecuario")->State(), dsEdit);
        EXPECT_EQ(links(400, Papel::Assessor), 1) << "the entity's own link only";
        fecha = true;
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        t.FormCloseQuery(nullptr, fecha);
        EXPECT_TRUE(fecha);
        // The row still carries the duplicate key and the pick. Both are discarded before B_Sair,
        // since no further answer to the close question is queued.
        parte<TQuery>(t, "Q_AssessorPecuario")->CancelUpdates();
        parte<TQuery>(t, "Q_AssessorPecuario")->Cancel();
        t.B_Sair->click();
    }));
    EXPECT_TRUE(dialogs.verify());
}

TEST_F(AssessorTest, AnInactiveEntityIsOnlyShown)
{
    entidade(402, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("INATIVO"), 0);
    database->Commit();
    abre(402);
    ASSERT_TRUE(abreAssessor([&](Tela& t) {
        // The casts give the list a single element type, which the braces need because the
        // buttons' classes differ.
        for (QWidget* w : {static_cast<QWidget*>(parte<QToolButton>(t, "sbPesquisaComissao")),
                           static_cast<QWidget*>(parte<QToolButton>(t, "SpeedButton1")), static_cast<QWidget*>(t.B_Grava)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "DBEdit1")->isReadOnly());
        EXPECT_TRUE(t.B_Sair->isEnabled());
        // Writes through the query, past the read-only edits, to show that a changed field does
        // not enable the save for an inactive entity either.
        parte<TQuery>(t, "Q_AssessorPecuario")->FieldByName(QStringLiteral("ID_TIPO_COMISSAO"))->SetAsInteger(1);
        EXPECT_FALSE(t.B_Grava->isEnabled());
        parte<TQuery>(t, "Q_AssessorPecuario")->Cancel();
        t.B_Sair->click();
    }));
}

// The advisor screen and its row, for the kept-row cases: its columns hold codes, so the other
// user stores codes too (the closing type one the screen's statement finds).
class LinhaRetidaAssessorTest : public papeistest::LinhaRetida<AssessorTest> {
protected:
    LinhaRetidaAssessorTest()
    {
        // 7 matches neither seeded commission type, while 3 is the seeded "POR ABATE". The closing
        // type needs a code that exists, because one without a row reads as empty on the screen,
        // as 9 does in the test above, and the comparison would then fail.
        doOutro = QStringLiteral("7");
        naOutra = QStringLiteral("3");
    }
    papeistest::TelaDaPerda tela()
    {
        // The inner lambda adapts the shared cases' generic callback to one that takes this
        // screen. It holds that callback by reference, so it must run before abreAssessor returns,
        // and the outer one holds the fixture's pointer.
        return {Papel::Assessor, "Q_AssessorPecuario", "tavro_pec.assessor_pecuario", "ID_TIPO_COMISSAO",
                [this](const auto& acao) { return abreAssessor([&](Tela& t) { acao(t); }); }};
    }
    std::function<void(int)> criaLinha()
    {
        // Only the id varies; document and name repeat those of entity 400. Nothing is committed
        // here, unlike in SetUp.
        return [this](int id) {
            entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("JOAO ASSESSOR"));
            papel(id, Papel::Assessor);
        };
    }
};

TEST_F(LinhaRetidaAssessorTest, TheRowKeptAfterARefusedCommitIsTheStoredRowWithTheClerksChangesOnIt)
{
    // 900 keeps the case's rows clear of entity 400, which SetUp has already stored.
    confere(tela(), 900, criaLinha(), "ID_TIPO_FECHAMENTO_COMISSAO", QStringLiteral("2"));
}

TEST_F(LinhaRetidaAssessorTest, TheSaveDoneAgainOnTheScreenWritesTheStoredRowWithTheClerksChangesOnIt)
{
    confereNaTela(tela(), 920, criaLinha(), "ID_TIPO_FECHAMENTO_COMISSAO", QStringLiteral("2"),
                  QStringLiteral("recusado na gravação"));
}
