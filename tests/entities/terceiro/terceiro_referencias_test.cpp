// The third party's references: the dialog's add on a new third party (the row saved first), one
// row written per add, a long observation kept whole on a change, the delete without a question,
// and the closing warnings of a vehicle owner.

#include "../partes.h"
#include "terceiro_acesso.h"
#include "terceiro_fixture.h"

#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QTest>
#include <QToolButton>

using namespace terceirotest;

namespace {

const QString kDialogo = QStringLiteral("F_Entidade2_Funcionario_Referencias");

// The helpers below work on one staff row per case. A case calls preenche() before it clicks an
// add or change button, because the click opens the dialog and the prepared callback answers it.
class TerceiroReferenciasTest : public TerceiroTest {
protected:
    // There is no filter by staff row, so the number fits a case only while a single person has
    // references stored.
    int referencias() { return committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario_referencia")).toInt(); }
    // The dialog shown by the next add or change: fills the name and the kind, then "&Grava" and closes.
    void preenche(const QString& nome, const char* tipo, const QString& fone = {})
    {
        // The callback runs later, when the button opens the dialog, so its values are captured by
        // copy; references to the parameters would be dangling by then. tipo is copied as a
        // pointer, and the callers pass literals.
        dialogs.expectForm(kDialogo, [nome, tipo, fone](TForm& d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("Detalhes da Referência"));
            auto* edit = d.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit1"));
            // The fields belong to the reference query of the open third party screen, not to the
            // dialog, so F_Entidade2_Terceiro must be set when the callback runs.
            TDataSet* ds = parte<TQuery>(*F_Entidade2_Terceiro, "qryReferencias");
            // An empty name or phone leaves its field as it is, which lets a change touch the
            // phone alone. The kind is written on each call.
            if (!nome.isEmpty())
                ds->FieldByName(QStringLiteral("NOME"))->SetAsString(nome);
            ds->FieldByName(QStringLiteral("REFERENCIA"))->SetAsString(QString::fromLatin1(tipo));
            if (!fone.isEmpty())
                ds->FieldByName(QStringLiteral("FONE1"))->SetAsString(fone);
            EXPECT_TRUE(edit);
            d.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
            // The dialog is closed here if the save left it open, so the helper does not depend on
            // B_Grava closing it.
            if (d.isVisible())
                d.Close();
        });
    }
};

}  // namespace

TEST_F(TerceiroReferenciasTest, AnAddOnANewThirdPartySavesTheRowFirstAndWritesOneReference)
{
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        // Giving the company is enough to bring the empty screen into insert, so the add below
        // meets a staff row that is not stored yet.
        define(t, "CODIGO_EMPRESA", 1);
        ASSERT_EQ(t.qryFuncionario->State(), dsInsert);
        preenche(QStringLiteral("CARLOS"), "C");
        Acesso<Tela>::btnAdicionarReferenciasClick(t, parte<QToolButton>(t, "btnAdicionarReferencias"));
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario WHERE tipo = 'TR'")).toInt(), 1)
            << "the row is stored first";
        // The row went from insert to edit with the first add, so the second add finds a stored
        // row to hang its reference on.
        EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
        ASSERT_EQ(parte<TQuery>(t, "qryReferencias")->RecordCount(), 1);
        EXPECT_EQ(parte<TQuery>(t, "qryReferencias")->FieldByName(QStringLiteral("DESCRICAO_REFERENCIA"))->AsString(),
                  QStringLiteral("Comercial"));
        EXPECT_EQ(referencias(), 1);
        // A second kind and name tell the two rows apart: the count must go from 1 to 2, not stay
        // at 1 with the first one overwritten.
        preenche(QStringLiteral("MARIA"), "P");
        Acesso<Tela>::btnAdicionarReferenciasClick(t, parte<QToolButton>(t, "btnAdicionarReferencias"));
        EXPECT_EQ(referencias(), 2) << "one row per add";
        EXPECT_EQ(parte<TQuery>(t, "qryReferencias")->RecordCount(), 2);
        // Ends the edit so that leaving does not ask whether to save. The query after the screen
        // closes shows that both references outlive this cancel.
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
    // Sorted by name, CARLOS comes before MARIA. Both carry 700, the code the new staff row took
    // from its entity.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT string_agg(referencia || ':' || nome || ':' || codigo_funcionario, ',' ORDER BY nome) "
                                 "FROM tavro_rh.funcionario_referencia"))
            .toString(),
        QStringLiteral("C:CARLOS:700,P:MARIA:700"));
}

TEST_F(TerceiroReferenciasTest, ALongObservationSurvivesAPhoneChange)
{
    // 400 characters are twice what the grid column shows, so a change that wrote the grid's text
    // back would leave a length of 200.
    const QString longa = QString(400, QLatin1Char('x'));
    pessoal(730, 700, 1, 12);
    link(700, Papel::Terceiro);
    referencia(1, 730, "P", longa);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        ASSERT_EQ(parte<TQuery>(t, "qryReferencias")->RecordCount(), 1);
        EXPECT_EQ(parte<TQuery>(t, "qryReferencias")->FieldByName(QStringLiteral("OBSERVACAO_GRADE"))->AsString().size(), 200)
            << "the grid's 200";
        // No name is given, so the stored one stays; the phone is the new value, and the
        // observation is not touched by the clerk.
        preenche({}, "P", QStringLiteral("4799990000"));
        Acesso<Tela>::btnAlterarReferenciasClick(t, parte<QToolButton>(t, "btnAlterarReferencias"));
        t.B_Sair->click();
    }));
    EXPECT_EQ(
        committed(QStringLiteral("SELECT fone1 || ':' || length(observacao) FROM tavro_rh.funcionario_referencia")).toString(),
        QStringLiteral("4799990000:400"));
    EXPECT_EQ(referencias(), 1);
}

TEST_F(TerceiroReferenciasTest, ADeleteAsksNothing)
{
    pessoal(730, 700, 1, 12);
    link(700, Papel::Terceiro);
    referencia(1, 730, "P");
    referencia(2, 730, "C");
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        // The delete works on the current row, so the cursor is first put on reference 2.
        // Reference 1 must be the one left in the end.
        ASSERT_TRUE(parte<TQuery>(t, "qryReferencias")->Locate(QStringLiteral("ID_FUNCIONARIO_REFERENCIA"), 2));
        // Dialogs are counted before and after the click, as an unchanged count is what shows that
        // no question came up.
        const int perguntas = int(dialogs.seen().size());
        Acesso<Tela>::btnExcluirReferenciasClick(t, parte<QToolButton>(t, "btnExcluirReferencias"));
        EXPECT_EQ(int(dialogs.seen().size()), perguntas);
        EXPECT_EQ(parte<TQuery>(t, "qryReferencias")->RecordCount(), 1);
        t.B_Sair->click();
    }));
    EXPECT_EQ(
        committed(QStringLiteral("SELECT string_agg(id_funcionario_referencia::text, ',') FROM tavro_rh.funcionario_referencia"))
            .toString(),
        QStringLiteral("1"));
}

TEST_F(TerceiroReferenciasTest, ClosingWarnsAVehicleOwnerOfTheKindsHeLacks)
{
    const QString pessoal_ = QStringLiteral("É Necessário Informar uma Referência do Tipo Pessoal na Aba Referências!");
    const QString comercial = QStringLiteral("É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!");
    // Each line gives the stored kinds and the warnings due for them: an owner with P alone lacks
    // C and gets one warning, and someone who owns no vehicle gets none even without references.
    const struct {
        const char* caso;
        bool dono;
        QStringList tipos;
        QStringList avisos;
    } casos[] = {
        {"owner without references", true, {}, {pessoal_, comercial}},
        {"owner with a personal one", true, {QStringLiteral("P")}, {comercial}},
        {"owner with both", true, {QStringLiteral("P"), QStringLiteral("C")}, {}},
        {"no owner", false, {}, {}},
    };
    // The mother's name is filled in because a vehicle owner without one meets a refusal of its
    // own, which has nothing to do with references.
    pessoal(730, 700, 1, 12, "TR", "A", QStringLiteral("nome_mae = 'MARIA'"));
    link(700, Papel::Terceiro);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each pass starts from no references and no owner. The ids below start again at 1, and an
        // owner left from an earlier pass would bring warnings into the last case.
        exec(QStringLiteral("DELETE FROM tavro_rh.funcionario_referencia"));
        exec(QStringLiteral("DELETE FROM tavro_fro.proprietario"));
        if (c.dono)
            proprietario();
        for (int i = 0; i < c.tipos.size(); ++i)
            referencia(i + 1, 730, c.tipos[i].toLatin1().constData());
        database->Commit();
        abre(700);
        const int antes = int(dialogs.seen().size());
        ASSERT_TRUE(abreTerceiro([&](Tela& t) {
            for (const QString& aviso : c.avisos)
                dialogs.expect(aviso, Button::OK);
            t.Close();
            EXPECT_FALSE(t.isVisible()) << "the warnings never stop the close";
        }));
        // Starts at the count taken before the opening and keeps the messages alone, so earlier
        // passes and other kinds of dialog do not enter the comparison.
        QList<tavro::ui::SeenDialog> mensagens;
        for (int i = antes; i < int(dialogs.seen().size()); ++i)
            if (dialogs.seen().at(i).what == QLatin1String("message"))
                mensagens << dialogs.seen().at(i);
        // The sizes must agree before the loop indexes both lists. The order counts too: the
        // personal kind is warned of before the commercial one.
        ASSERT_EQ(mensagens.size(), c.avisos.size());
        for (int i = 0; i < c.avisos.size(); ++i) {
            EXPECT_EQ(mensagens[i].text, c.avisos[i]);
            EXPECT_EQ(mensagens[i].kind, MsgKind::Error);
        }
    }
}
