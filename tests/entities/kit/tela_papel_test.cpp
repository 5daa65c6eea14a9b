// The role-screen base on a screen of its own over the advisor's table: the save's steps as the
// save button and the close question run them (before the apply, the apply, the link after it),
// and what a refusal before the apply or by the database leaves.

#include "../papeis/papeis_fixture.h"

#include "entities/kit/tela_papel.h"
#include "framework/c_detail_grid2.h"
#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"

using namespace tavro::entities;
using papeistest::PapeisTest;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// The smallest role screen: the advisor's row (its id and entity) with the save's two hooks
// logging what the database holds when they run.
class TelaMinima : public TTelaPapel<TF_DetailGrid2> {
public:
    // Both hooks keep their own copy of estado, so the callback may be a temporary; it is called
    // anew each time a hook runs, which makes the log show the database at that moment.
    TelaMinima(QWidget* owner, std::function<QString()> estado) : TTelaPapel(owner, Papel::Assessor)
    {
        CriaPapel({"qryMinima",
                   QStringLiteral("SELECT id_assessor_pecuario, id_entidade FROM tavro_pec.assessor_pecuario "
                                  "WHERE id_entidade = :ID_ENTIDADE"),
                   "updMinima", "dsMinima", QString()});
        // The id comes from the row itself, so a test can insert one that is already taken and
        // have the database refuse the statement.
        UpdatePapel()->InsertSQL().SetText(
            QStringLiteral("INSERT INTO tavro_pec.assessor_pecuario (id_assessor_pecuario, id_entidade) "
                           "VALUES (:ID_ASSESSOR_PECUARIO, :ID_ENTIDADE)"));
        // The row is found by the id it had when read (OLD_), not by the value now in the field.
        UpdatePapel()->ModifySQL().SetText(
            QStringLiteral("UPDATE tavro_pec.assessor_pecuario SET id_entidade = :ID_ENTIDADE "
                           "WHERE id_assessor_pecuario = :OLD_ID_ASSESSOR_PECUARIO"));
        // The step is logged before the refusal, so a save refused here still leaves "antes 0/0"
        // in passos.
        m_grava.antesDeAplicar = [this, estado] {
            passos << QStringLiteral("antes ") + estado();
            if (recusaAntes)
                Abort();
        };
        // For a new row this logs "depois 1/0": the row is already in the table, its link not yet.
        m_grava.depoisDeAplicar = [this, estado] { passos << QStringLiteral("depois ") + estado(); };
    }
    void Abre() { AbrePapel(); }

    QStringList passos;
    // Read when the hook runs, not when it is set up, so the test can switch it on after the
    // screen is built.
    bool recusaAntes = false;
};

enum class Acao { Grava, FechaSim, FechaNao, FechaCancela, FechaSemEdicao };
// Banco is brought about by inserting an id that another row holds, AntesDeAplicar by the hook's
// Abort.
enum class Falha { Nenhuma, AntesDeAplicar, Banco };

class TelaPapelTest : public PapeisTest {
protected:
    // "<rows of the entity>/<links of the entity>" as the save's connection sees them.
    QString estado(int id)
    {
        return QStringLiteral("%1/%2")
            .arg(value(QStringLiteral("SELECT count(*) FROM tavro_pec.assessor_pecuario WHERE id_entidade = %1").arg(id)).toInt())
            .arg(links(id, Papel::Assessor));
    }
};

}  // namespace

// Each case works on an entity of its own, numbered from 501. What the case needs beforehand is
// committed; what the save writes stays in the open transaction, is checked there and is rolled
// back at the end of the pass.
TEST_F(TelaPapelTest, TheSaveRunsItsStepsInOrderAndARefusalLeavesTheRowInEdit)
{
    // Another entity's advisor row holds the id 499.
    entidade(499, QStringLiteral("F"), QStringLiteral("11144477735"));
    papel(499, Papel::Assessor);
    const struct {
        const char* nome;
        bool temPapel;  // the entity's row and link exist
        Acao acao;
        Falha falha;
        // In "antes 0/0|depois 1/0" the link is still absent at the second hook, while vinculos
        // expects 1 once the save returns: the link is made after that hook.
        const char* passos;  // the hooks' log: "<step> <rows>/<links>"
        bool conclui;        // the save button: mrOk; the close question: the screen may close
        bool levanta;
        int linhas;  // the entity's rows afterwards
        int vinculos;
        // Answering No also leaves this true, since closing without saving does not cancel the
        // row.
        bool emEdicao;  // the row still in edit or insert
    } casos[] = {
        {"a new row saved", false, Acao::Grava, Falha::Nenhuma, "antes 0/0|depois 1/0", true, false, 1, 1, false},
        {"a row whose link exists saved", true, Acao::Grava, Falha::Nenhuma, "antes 1/1|depois 1/1", true, false, 1, 1, false},
        {"refused before the apply", false, Acao::Grava, Falha::AntesDeAplicar, "antes 0/0", false, true, 0, 0, true},
        {"refused by the database", false, Acao::Grava, Falha::Banco, "antes 0/0", false, true, 0, 0, true},
        {"closed while edited: Yes saves", false, Acao::FechaSim, Falha::Nenhuma, "antes 0/0|depois 1/0", true, false, 1, 1,
         false},
        {"closed while edited: Yes, refused by the database", false, Acao::FechaSim, Falha::Banco, "antes 0/0", false, true, 0, 0,
         true},
        {"closed while edited: No saves nothing", false, Acao::FechaNao, Falha::Nenhuma, "", true, false, 0, 0, true},
        {"closed while edited: Cancel keeps the screen", false, Acao::FechaCancela, Falha::Nenhuma, "", false, false, 0, 0, true},
        {"closed while browsed: no question", true, Acao::FechaSemEdicao, Falha::Nenhuma, "", true, false, 1, 1, false},
    };
    int id = 500;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"));
        if (c.temPapel)
            papel(id, Papel::Assessor);
        // Separates the prepared rows from the save's: the rollback at the end spares them, and
        // the committed count further down can tell the two apart.
        database->Commit();
        abre(id);
        auto* t = TForm::Create<TelaMinima>(nullptr, [this, id] { return estado(id); });
        t->Abre();
        TQuery* q = t->QueryPapel();
        if (c.acao != Acao::FechaSemEdicao) {
            if (q->IsEmpty()) {
                q->Append();
                // With Banco the id repeats entity 499's row, so the insert fails; otherwise the
                // entity's own number serves as a free id.
                q->FieldByName(QStringLiteral("ID_ASSESSOR_PECUARIO"))->SetAsInteger(c.falha == Falha::Banco ? 499 : id);
                q->FieldByName(QStringLiteral("ID_ENTIDADE"))->SetAsInteger(id);
            } else {
                // No field is changed here, yet the save is still expected to run both hooks.
                t->PoeEmEdicao();
            }
        }
        t->recusaAntes = c.falha == Falha::AntesDeAplicar;
        // Grava and FechaSemEdicao also fall through to Cancel, but no question is expected for
        // them and the value goes unused.
        const Button resposta = c.acao == Acao::FechaSim ? Button::Yes : c.acao == Acao::FechaNao ? Button::No : Button::Cancel;
        if (c.acao != Acao::Grava && c.acao != Acao::FechaSemEdicao)
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), resposta);
        bool conclui = false;
        bool levantou = false;
        try {
            if (c.acao == Acao::Grava) {
                t->B_GravaClick(nullptr);
                conclui = t->ModalResult() == tavro::ui::mrOk;
            } else {
                // FormCloseQuery changes this flag by reference. It starts true, so the refused
                // Yes case, which expects false, also proves that the flag was cleared before the
                // exception came out.
                conclui = true;
                t->FormCloseQuery(nullptr, conclui);
            }
        } catch (const std::exception&) {
            // Catches the hook's Abort as well as the database's error; a save button that raises
            // leaves conclui false.
            levantou = true;
        }
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(t->passos.join(QLatin1Char('|')).toStdString(), c.passos);
        EXPECT_EQ(conclui, c.conclui);
        EXPECT_EQ(levantou, c.levanta);
        // Asked inside the save's transaction, so it counts the uncommitted row; after a refused
        // insert it also needs that transaction to still answer queries.
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tavro_pec.assessor_pecuario WHERE id_entidade = %1").arg(id)).toInt(),
            c.linhas);
        EXPECT_EQ(links(id, Papel::Assessor), c.vinculos);
        EXPECT_EQ(t->EmEdicao(), c.emEdicao);
        if (!c.emEdicao) {
            EXPECT_FALSE(q->UpdatesPending()) << "a saved row leaves no cached update";
        }
        // Only a row prepared before the commit may show here: 1 with temPapel, otherwise 0, even
        // where linhas is 1.
        EXPECT_EQ(
            committed(QStringLiteral("SELECT count(*) FROM tavro_pec.assessor_pecuario WHERE id_entidade = %1").arg(id)).toInt(),
            c.temPapel ? 1 : 0)
            << "the save commits nothing";
        EXPECT_TRUE(database->InTransaction()) << "the detail screen's transaction stays open";
        // Refused, declined and cancelled cases still hold a pending row, which is dropped before
        // the screen is freed.
        if (t->EmEdicao()) {
            q->CancelUpdates();
            q->Cancel();
        }
        t->Free();
        fecha();
        // Undoes the row and link the save wrote, so the next case starts without them.
        if (database->InTransaction())
            database->Rollback();
    }
}
