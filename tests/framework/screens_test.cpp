// Browse and detail screens: rights, buttons, the row handed to the detail screen, the save in a
// transaction (its own, or the caller's), delete, and view mode.

#include "fixture.h"

#include "framework/c_detail_grid2.h"
#include "framework/c_detail_grid5.h"
#include "framework/c_entry_grid2.h"
#include "framework/c_entry_grid5.h"
#include "framework/db_grid.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "support/fecho_detalhe.h"

#include <QAction>
#include <QApplication>
#include <QSqlQuery>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace fwtest;
using tavro::ui::TForm;

namespace {

// A detail screen of the later generation with one field editor.
class TF_Cidade_Detalhe : public TF_DetailGrid5 {
public:
    explicit TF_Cidade_Detalhe(QWidget* owner) : TF_DetailGrid5(owner)
    {
        setObjectName(QStringLiteral("F_Cidade_Detalhe"));
        Nome = new QLineEdit(this);
        FormLayout->addWidget(Nome);
        Grade = new tavro::framework::TDBGrid(this);
        FormLayout->addWidget(Grade);
    }
    QLineEdit* Nome;
    tavro::framework::TDBGrid* Grade;
};

// A browse screen of the later generation over the city table.
class TF_Cidade : public TF_EntryGrid5 {
public:
    explicit TF_Cidade(QWidget* owner = nullptr) : TF_EntryGrid5(owner)
    {
        setObjectName(QStringLiteral("F_Cidade"));
        SetCaption(QStringLiteral("Cidades"));
        MainTable->SQL().SetText(
            QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade\n/* Clausula WHERE */\n"
                           "/* Clausula ORDER BY */\nORDER BY codigo"));
        UPD_MainTable->ModifySQL().SetText(
            QStringLiteral("UPDATE tavro.cidade SET nome = :NOME, uf = :UF WHERE codigo = :OLD_CODIGO"));
        UPD_MainTable->InsertSQL().SetText(
            QStringLiteral("INSERT INTO tavro.cidade (codigo, nome, uf) VALUES (:CODIGO, :NOME, :UF)"));
        UPD_MainTable->DeleteSQL().SetText(QStringLiteral("DELETE FROM tavro.cidade WHERE codigo = :OLD_CODIGO"));
        Grid = new tavro::framework::TDBGrid(this);
        Grid->SetDataSource(DS_MainTable);
        FormLayout->addWidget(Grid, 1);
        Detalhe = new TF_Cidade_Detalhe(this);
        Detalhe->FormCreate(Detalhe);
        Grid->OnTitleClick = [this](QObject*, tavro::framework::TColumn* c) { CliqueTitulo(Grid, c); };
    }
    void B_AlteraClick(QObject* sender) override
    {
        TF_EntryGrid5::B_AlteraClick(sender);
        Detalhe->AlteraRegistro(MainTable);
    }
    TF_Cidade_Detalhe* Detalhe;
};

class ScreensTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(QStringLiteral("ALTER TABLE tavro.cidade ADD CONSTRAINT ck_cidade_uf CHECK (uf <> 'XX')"));
        exec(QStringLiteral("CREATE TABLE tavro.registro_chamador (id numeric PRIMARY KEY)"));
        tavro::ui::Application().OnException = [this](QObject*, const std::exception& e) {
            errors << tavro::ui::exceptionText(e);
        };
    }
    void TearDown() override
    {
        tavro::ui::Application().OnException = nullptr;
        FrameworkTest::TearDown();
    }
    void rights(int noInsert, int noUpdate, int noDelete)
    {
        exec(QStringLiteral("SELECT set_config('tavro.no_insert', '%1', false), set_config('tavro.no_update', '%2', false), "
                            "set_config('tavro.no_delete', '%3', false)")
                 .arg(noInsert)
                 .arg(noUpdate)
                 .arg(noDelete));
    }
    QStringList errors;
};

}  // namespace

TEST_F(ScreensTest, BrowseHandsTheRowToItsDetailWhichSavesInItsOwnTransaction)
{
    TF_Cidade screen;
    screen.FormShow(&screen);
    ASSERT_TRUE(screen.MainTable->Active());
    screen.MainTable->SetRecNo(2);
    dialogs.expectForm(QStringLiteral("F_Cidade_Detalhe"), [&](TForm&) {
        EXPECT_EQ(screen.MainTable->State(), dsEdit);
        EXPECT_EQ(screen.MainTable->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 2);
        screen.MainTable->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Brusque SC"));
        screen.Detalhe->B_Grava->click();
    });
    screen.B_Altera->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM tavro.cidade WHERE codigo = 2")).toString(), QStringLiteral("Brusque SC"));
    EXPECT_FALSE(database->InTransaction());
    EXPECT_FALSE(screen.MainTable->UpdatesPending());
}

TEST_F(ScreensTest, AFailingSaveInsideTheCallersTransactionUndoesOnlyItsOwnWork)
{
    TF_Cidade screen;
    screen.FormShow(&screen);
    database->StartTransaction();
    exec(QStringLiteral("INSERT INTO tavro.registro_chamador VALUES (1)"));  // the caller's work
    screen.MainTable->SetRecNo(1);
    dialogs.expectForm(QStringLiteral("F_Cidade_Detalhe"), [&](TForm&) {
        screen.MainTable->FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("XX"));
        screen.Detalhe->B_Grava->click();  // refused by the check: the screen stays open
        EXPECT_TRUE(screen.Detalhe->isVisible());
        EXPECT_EQ(screen.MainTable->State(), dsEdit);
        screen.MainTable->FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("SC"));
        screen.Detalhe->B_Sair->click();
    });
    dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), tavro::ui::Button::No);
    screen.B_Altera->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("ck_cidade_uf"), Qt::CaseInsensitive)) << errors[0].toStdString();
    EXPECT_TRUE(database->InTransaction());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro.registro_chamador")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT uf FROM tavro.cidade WHERE codigo = 1")).toString(), QStringLiteral("SC"));
    EXPECT_FALSE(screen.MainTable->UpdatesPending());
    database->Rollback();
}

TEST_F(ScreensTest, ASaveInsideTheCallersTransactionCommitsIt)
{
    TF_Cidade screen;
    screen.FormShow(&screen);
    database->StartTransaction();
    exec(QStringLiteral("INSERT INTO tavro.registro_chamador VALUES (7)"));
    dialogs.expectForm(QStringLiteral("F_Cidade_Detalhe"), [&](TForm&) {
        screen.MainTable->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Blumenau SC"));
        screen.Detalhe->B_Grava->click();
    });
    screen.B_Altera->click();
    EXPECT_FALSE(database->InTransaction());
    // Another session sees the caller's row: the save committed the caller's transaction.
    QSqlQuery other(db->open(QStringLiteral("fw_other")));
    ASSERT_TRUE(other.exec(QStringLiteral("SELECT count(*) FROM tavro.registro_chamador")));
    ASSERT_TRUE(other.next());
    EXPECT_EQ(other.value(0).toInt(), 1);
}

TEST_F(ScreensTest, ViewModeLocksEverythingButTheExitAndNovoRegistroGivesItBack)
{
    TF_Cidade screen;
    screen.FormShow(&screen);
    screen.Detalhe->Nome->setReadOnly(false);
    rights(0, 1, 0);
    dialogs.expectForm(QStringLiteral("F_Cidade_Detalhe"), [&](TForm&) {
        TF_Cidade_Detalhe* d = screen.Detalhe;
        EXPECT_TRUE(d->ViewMode());
        EXPECT_FALSE(d->B_Grava->isEnabled());
        EXPECT_FALSE(d->B_Novo->isEnabled());
        EXPECT_FALSE(d->Grava1->isEnabled());
        EXPECT_FALSE(d->Adiciona1->isEnabled());
        EXPECT_TRUE(d->B_Sair->isEnabled());
        EXPECT_TRUE(d->Sair1->isEnabled());
        EXPECT_TRUE(d->Grade->ReadOnly());
        EXPECT_TRUE(d->Nome->isReadOnly());
        d->B_Grava->click();  // disabled: nothing happens
        screen.MainTable->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("mudado"));
        d->B_Sair->click();  // asks nothing
    });
    screen.B_Altera->click();
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM tavro.cidade WHERE codigo = 1")).toString(), QStringLiteral("Blumenau"));
    EXPECT_FALSE(screen.MainTable->UpdatesPending());

    rights(0, 0, 0);
    dialogs.expectForm(QStringLiteral("F_Cidade_Detalhe"), [&](TForm&) {
        TF_Cidade_Detalhe* d = screen.Detalhe;
        EXPECT_FALSE(d->ViewMode());
        EXPECT_TRUE(d->B_Grava->isEnabled());
        EXPECT_TRUE(d->Adiciona1->isEnabled());
        EXPECT_FALSE(d->Grade->ReadOnly());
        EXPECT_FALSE(d->Nome->isReadOnly());
        screen.MainTable->Cancel();
        d->B_Sair->click();
    });
    screen.Detalhe->NovoRegistro(screen.MainTable);
}

TEST_F(ScreensTest, Generation5ButtonsFollowRowsAndRights)
{
    TF_Cidade screen;
    rights(1, 0, 1);
    screen.MainTable->SQL().SetText(QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade WHERE 1 = 0"));
    screen.FormShow(&screen);
    EXPECT_FALSE(screen.B_Novo->isEnabled());
    EXPECT_FALSE(screen.B_Altera->isEnabled());
    EXPECT_FALSE(screen.B_Exclui->isEnabled());
    EXPECT_FALSE(screen.B_Print->isEnabled());
    EXPECT_FALSE(screen.Imprime1->isEnabled());
    screen.MainTable->Append();
    screen.MainTable->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(9);
    screen.MainTable->Post();
    EXPECT_TRUE(screen.B_Altera->isEnabled());
    EXPECT_TRUE(screen.B_Print->isEnabled());
    EXPECT_FALSE(screen.B_Exclui->isEnabled());  // no delete right
    EXPECT_FALSE(screen.Exclui1->isEnabled());
}

TEST_F(ScreensTest, Generation2WithoutUpdateRightShowsVisualiza)
{
    TF_EntryGrid2 screen;
    TQuery query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().SetText(QStringLiteral("SELECT codigo, nome FROM tavro.cidade"));
    screen.MainTable = &query;
    rights(0, 1, 0);
    screen.FormShow(&screen);
    EXPECT_EQ(screen.B_Altera->text(), QStringLiteral("&Visualiza"));
    EXPECT_TRUE(screen.B_Novo->isEnabled());
    EXPECT_TRUE(query.Active());
    EXPECT_EQ(screen.GetSQLPrincipal(), QStringLiteral("SELECT codigo, nome FROM tavro.cidade\n"));
}

TEST_F(ScreensTest, DeleteWithoutQuestionFollowsRetorno)
{
    TF_Cidade screen;
    screen.FormShow(&screen);
    screen.MainTable->SetRecNo(6);
    screen.Detalhe->ExcluiRegistro(screen.MainTable, false, 7);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro.cidade")).toInt(), 6);
    screen.Detalhe->ExcluiRegistro(screen.MainTable, false, 6);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro.cidade")).toInt(), 5);
    EXPECT_FALSE(database->InTransaction());
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), tavro::ui::Button::No);
    screen.Detalhe->ExcluiRegistro(screen.MainTable, true, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro.cidade")).toInt(), 5);
}

TEST_F(ScreensTest, Generation2DetailAsksBeforeLeavingWithTypedChanges)
{
    TQuery query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().SetText(QStringLiteral("SELECT codigo, nome FROM tavro.cidade ORDER BY codigo"));
    TUpdateSQL update;
    update.ModifySQL().SetText(QStringLiteral("UPDATE tavro.cidade SET nome = :NOME WHERE codigo = :OLD_CODIGO"));
    query.SetCachedUpdates(true);
    query.SetUpdateObject(&update);
    query.Open();
    std::unique_ptr<TF_DetailGrid2> detail(TForm::Create<TF_DetailGrid2>(nullptr));
    dialogs.expectForm(QStringLiteral("F_DetailGrid2"), [&](TForm&) {
        query.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Outra"));
        detail->B_Sair->click();
    });
    dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), tavro::ui::Button::Yes);
    detail->AlteraRegistro(&query);
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM tavro.cidade WHERE codigo = 1")).toString(), QStringLiteral("Outra"));
}

namespace {

// A detail screen of either generation whose city name has an edit and a memo.
template <class Base> class TF_Cidade_Nome : public Base {
public:
    TF_Cidade_Nome(QWidget* owner, TDataSource* fonte) : Base(owner)
    {
        this->setObjectName(QStringLiteral("F_Cidade_Nome"));
        Edit = new tavro::ui::TDBEdit(this);
        Edit->SetDataSource(fonte);
        Edit->SetDataField(QStringLiteral("NOME"));
        this->FormLayout->addWidget(Edit);
        // The exit's check refuses one name.
        Edit->OnExit = [this](QObject*) {
            if (Edit->Field()->AsString() == QLatin1String("Recusado"))
                throw Exception(QStringLiteral("Nome recusado."));
        };
        Memo = new tavro::ui::TDBMemo(this);
        Memo->SetDataSource(fonte);
        Memo->SetDataField(QStringLiteral("NOME"));
        this->FormLayout->addWidget(Memo);
        Codigo = new tavro::ui::TDBEdit(this);
        Codigo->SetDataSource(fonte);
        Codigo->SetDataField(QStringLiteral("CODIGO"));
        this->FormLayout->addWidget(Codigo);
    }
    tavro::ui::TDBEdit* Edit;
    tavro::ui::TDBMemo* Memo;
    tavro::ui::TDBEdit* Codigo;  // its field refuses a text that is no number
};

// The cities with cached updates through update; a row inserted takes code 99 in SC.
void abreCidades(TQuery& query, TUpdateSQL& update)
{
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().SetText(QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade ORDER BY codigo"));
    query.SetCachedUpdates(true);
    query.SetUpdateObject(&update);
    query.AfterInsert = [](TDataSet* d) {
        d->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(99);
        d->FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("SC"));
    };
    query.Open();
}

// The city detail of one generation over the cities with cached updates, on row 2, the cities
// as a case starts: no rows 98 and 99, row 2 named Brusque.
struct CidadeNome {
    explicit CidadeNome(bool g2)
    {
        TQuery inicio;
        inicio.SetDatabaseName(QStringLiteral("Data_Base"));
        inicio.SQL().SetText(
            QStringLiteral("DELETE FROM tavro.cidade WHERE codigo IN (98, 99);\n"
                           "UPDATE tavro.cidade SET nome = 'Brusque' WHERE codigo = 2"));
        inicio.ExecSQL();
        update.ModifySQL().SetText(QStringLiteral("UPDATE tavro.cidade SET nome = :NOME WHERE codigo = :OLD_CODIGO"));
        update.InsertSQL().SetText(QStringLiteral("INSERT INTO tavro.cidade (codigo, nome, uf) VALUES (:CODIGO, :NOME, :UF)"));
        abreCidades(query, update);
        query.SetRecNo(2);
        fonte.SetDataSet(&query);
        if (g2)
            guarda(TForm::Create<TF_Cidade_Nome<TF_DetailGrid2>>(nullptr, &fonte));
        else
            guarda(TForm::Create<TF_Cidade_Nome<TF_DetailGrid5>>(nullptr, &fonte));
    }
    template <class D> void guarda(D* d)
    {
        edit = d->Edit;
        memo = d->Memo;
        codigo = d->Codigo;
        detail.reset(d);
    }
    TUpdateSQL update;
    TQuery query;
    TDataSource fonte;
    std::unique_ptr<TDetailGridBase> detail;
    tavro::ui::TDBEdit* edit = nullptr;
    tavro::ui::TDBMemo* memo = nullptr;
    tavro::ui::TDBEdit* codigo = nullptr;
};

}  // namespace

// Leaving with text still in the focused control (not yet in its field) hands it over first, in
// both generations: the question is asked, "Sim" stores what was typed, "Não" drops it. A refused
// exit check is said and keeps the screen, in generation 5 before the question, in generation 2 at
// its "Sim" ("Não" leaves with nothing said); once the name is mended, the question comes.
TEST_F(ScreensTest, LeavingHandsTheFocusedControlsTextToItsFieldBeforeTheQuestion)
{
    using tavro::ui::Button;
    struct Caso {
        const char* nome;
        bool memo;          // typed in the memo, else in the edit
        bool sair;          // "Sair", else the window's close
        bool novo;          // a new row, else row 2 changed
        const char* texto;  // nullptr: the control focused, nothing typed (no question)
        Button resposta;
    };
    const Caso casos[] = {
        {"a new row's name in the edit, Sair, Sim", false, true, true, "Gaspar", Button::Yes},
        {"a new row's name in the edit, the window's close, Nao", false, false, true, "Gaspar", Button::No},
        {"a row's name in the edit, the window's close, Sim", false, false, false, "Brusque SC", Button::Yes},
        {"a row's name in the edit, Sair, Nao", false, true, false, "Brusque SC", Button::No},
        {"a new row's name in the memo, the window's close, Sim", true, false, true, "Gaspar", Button::Yes},
        {"a row's name in the memo, Sair, Nao", true, true, false, "Brusque SC", Button::No},
        {"a row's edit focused, nothing typed", false, false, false, nullptr, Button::No},
        {"a row's name in the edit refused by its exit, Sair, Nao", false, true, false, "Recusado", Button::No},
        {"a row's name in the edit refused by its exit, the window's close, Sim", false, false, false, "Recusado", Button::Yes},
    };
    for (const bool g2 : {true, false}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            SCOPED_TRACE(g2 ? "generation 2" : "generation 5");
            CidadeNome tela(g2);
            TQuery& query = tela.query;
            const std::unique_ptr<TDetailGridBase>& detail = tela.detail;
            QWidget* alvo = c.memo ? static_cast<QWidget*>(tela.memo) : tela.edit;
            const bool recusado = qstrcmp(c.texto, "Recusado") == 0;
            dialogs.expectForm(QStringLiteral("F_Cidade_Nome"), [&](TForm&) {
                alvo->setFocus();
                if (c.texto) {
                    if (auto* memo = qobject_cast<QPlainTextEdit*>(alvo))
                        memo->selectAll();
                    else
                        static_cast<QLineEdit*>(alvo)->selectAll();
                    QTest::keyClicks(alvo, QString::fromLatin1(c.texto));
                    ASSERT_NE(query.FieldByName(QStringLiteral("NOME"))->AsString(), QString::fromLatin1(c.texto))
                        << "the text is still in the control";
                }
                if (recusado) {
                    // Generation 2 asks first: "Não" leaves. Otherwise the screen stays with the name as
                    // typed.
                    if (g2)
                        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), c.resposta);
                    if (c.sair)
                        detail->B_Sair->click();
                    else
                        detail->close();
                    if (g2 && c.resposta == Button::No) {
                        EXPECT_FALSE(detail->isVisible());
                        return;
                    }
                    EXPECT_TRUE(detail->isVisible());
                    EXPECT_EQ(static_cast<QLineEdit*>(alvo)->text(), QStringLiteral("Recusado"));
                    EXPECT_EQ(errors.join(QLatin1Char('|')).toStdString(), "Nome recusado.");
                    errors.clear();
                    static_cast<QLineEdit*>(alvo)->selectAll();
                    QTest::keyClicks(alvo, QStringLiteral("Brusque SC"));
                }
                if (c.texto)
                    dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), c.resposta);
                if (c.sair)
                    detail->B_Sair->click();
                else
                    detail->close();
            });
            if (c.novo)
                detail->NovoRegistro(&query);
            else
                detail->AlteraRegistro(&query);
            EXPECT_TRUE(dialogs.verify());
            EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
            errors.clear();
            EXPECT_EQ(query.State(), dsBrowse);
            EXPECT_FALSE(query.UpdatesPending());
            const bool grava = c.texto && c.resposta == Button::Yes;
            EXPECT_EQ(
                value(QStringLiteral("SELECT coalesce(max(nome), '-') FROM tavro.cidade WHERE codigo = %1").arg(c.novo ? 99 : 2))
                    .toString()
                    .toStdString(),
                grava    ? (recusado ? "Brusque SC" : c.texto)
                : c.novo ? "-"
                         : "Brusque");
        }
    }
}

// A value refused at the close, by the exit check of the focused edit or by its field, is stored
// only once mended. Generation 5 checks before the question: one box, no question, the screen kept
// with the value in its edit. Generation 2 asks first: "Não" leaves storing nothing, "Sim" says the
// refusal in one box and keeps the screen so. Once it is mended the close asks: "Sim" stores the
// mended row, "Não" leaves storing nothing.
TEST_F(ScreensTest, AValueRefusedAtTheCloseIsStoredOnlyOnceMended)
{
    using tavro::ui::Button;
    const QString guardado = QStringLiteral(
        "SELECT string_agg(concat_ws(':', codigo, nome), ',' ORDER BY codigo) FROM tavro.cidade WHERE codigo IN (2, 98, 99)");
    for (const bool g2 : {true, false}) {
        for (const bool campo : {false, true})
            for (const auto& c : tavro::test::kFechosDetalhe) {
                SCOPED_TRACE(c.nome);
                SCOPED_TRACE(campo ? "the code refused by its field on a new row" : "row 2's name refused by the exit check");
                SCOPED_TRACE(g2 ? "generation 2" : "generation 5");
                CidadeNome tela(g2);
                tavro::ui::TDBEdit* alvo = campo ? tela.codigo : tela.edit;
                const QString recusado = campo ? QStringLiteral("x9") : QStringLiteral("Recusado");
                const QString mendado = campo ? QStringLiteral("98") : QStringLiteral("Brusque SC");
                auto fecha = [&] { tavro::test::FechaDetalhe(*tela.detail, c.sair); };
                auto digita = [&](const QString& texto) {
                    alvo->selectAll();
                    QTest::keyClicks(alvo, texto);
                };
                const QString antes = value(guardado).toString();
                dialogs.expectForm(QStringLiteral("F_Cidade_Nome"), [&](TForm&) {
                    alvo->setFocus();
                    digita(recusado);
                    if (g2)
                        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), c.resposta);
                    fecha();
                    if (g2 && c.resposta == Button::No) {
                        EXPECT_FALSE(tela.detail->isVisible());
                        return;
                    }
                    EXPECT_TRUE(tela.detail->isVisible());
                    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('|')).toStdString();
                    EXPECT_TRUE(errors[0].contains(campo ? QStringLiteral("x9") : QStringLiteral("Nome recusado.")))
                        << errors[0].toStdString();
                    errors.clear();
                    EXPECT_EQ(alvo->text(), recusado);
                    EXPECT_TRUE(tela.query.Editing());
                    EXPECT_EQ(value(guardado).toString(), antes);
                    digita(mendado);
                    dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), c.resposta);
                    fecha();
                });
                if (campo)
                    tela.detail->NovoRegistro(&tela.query);
                else
                    tela.detail->AlteraRegistro(&tela.query);
                EXPECT_TRUE(dialogs.verify());
                EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
                errors.clear();
                EXPECT_FALSE(tela.detail->isVisible());
                EXPECT_FALSE(tela.query.UpdatesPending());
                const char* depois = c.resposta == Button::No ? "2:Brusque" : campo ? "2:Brusque,98" : "2:Brusque SC";
                EXPECT_EQ(value(guardado).toString().toStdString(), depois);
            }
    }
}

// Leaving asks only after a change of what the dialog offered: the defaults of a new row and a value
// written back unchanged are none; a value changed and changed back is none either.
TEST_F(ScreensTest, DetailAsksBeforeLeavingOnlyAfterAChange)
{
    struct Caso {
        const char* nome;
        bool novo;
        std::function<void(TQuery&)> muda;
        bool pergunta;
    };
    auto nome = [](TQuery& q, const char* v) { q.FieldByName(QStringLiteral("NOME"))->SetAsString(QString::fromLatin1(v)); };
    const Caso casos[] = {
        {"new row untouched", true, [](TQuery&) {}, false},
        {"new row typed", true, [&](TQuery& q) { nome(q, "Nova"); }, true},
        {"new row's default changed", true,
         [](TQuery& q) { q.FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("PR")); }, true},
        {"row written back unchanged", false,
         [&](TQuery& q) { nome(q, q.FieldByName(QStringLiteral("NOME"))->AsString().toLatin1()); }, false},
        {"row changed and changed back", false,
         [&](TQuery& q) {
             const QByteArray era = q.FieldByName(QStringLiteral("NOME"))->AsString().toLatin1();
             nome(q, "Outra");
             nome(q, era);
         },
         false},
        {"row changed", false, [&](TQuery& q) { nome(q, "Outra"); }, true},
    };
    TQuery query;
    TUpdateSQL update;
    abreCidades(query, update);
    std::unique_ptr<TF_DetailGrid5> detail(TForm::Create<TF_DetailGrid5>(nullptr));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.expectForm(QStringLiteral("F_DetailGrid5"), [&](TForm&) {
            c.muda(query);
            if (c.pergunta)
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), tavro::ui::Button::No);
            detail->B_Sair->click();
        });
        if (c.novo)
            detail->NovoRegistro(&query);
        else
            detail->AlteraRegistro(&query);
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(query.State(), dsBrowse);
        EXPECT_FALSE(query.UpdatesPending());
    }
}

TEST_F(ScreensTest, AtualizaValueFieldsRereadsTheRowWithoutWriting)
{
    TF_EntryGrid2 screen;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade WHERE uf = :uf ORDER BY codigo"));
    q.ParamByName(QStringLiteral("uf")).SetAsString(QStringLiteral("SC"));
    TUpdateSQL update;
    update.ModifySQL().SetText(QStringLiteral("UPDATE tavro.cidade SET nome = 'nunca' WHERE codigo = :OLD_CODIGO"));
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&update);
    screen.MainTable = &q;
    screen.FormShow(&screen);
    q.SetRecNo(2);
    exec(QStringLiteral("UPDATE tavro.cidade SET nome = 'Brusque (outra sessão)' WHERE codigo = 2"));
    screen.AtualizaValueFields(QStringLiteral("CODIGO"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Brusque (outra sessão)"));
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(update.ModifySQL().Text().trimmed(),
              QStringLiteral("UPDATE tavro.cidade SET nome = 'nunca' WHERE codigo = :OLD_CODIGO"));
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM tavro.cidade WHERE codigo = 2")).toString(),
              QStringLiteral("Brusque (outra sessão)"));
    // A row the key no longer finds is left as it is.
    exec(QStringLiteral("DELETE FROM tavro.cidade WHERE codigo = 2"));
    screen.AtualizaValueFields(QStringLiteral("CODIGO"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Brusque (outra sessão)"));
}

TEST_F(ScreensTest, HeaderClickOfATableViewOrdersInTheDirectionItShows)
{
    TF_Cidade screen;
    auto* view = new tavro::ui::TDBGrid(&screen);
    view->setObjectName(QStringLiteral("cxGridCidades"));
    view->SetDataSource(screen.DS_MainTable);
    tavro::ui::TColumn* nome = view->AddColumn(QStringLiteral("NOME"));
    screen.FormShow(&screen);
    nome->SortOrder = tavro::ui::TSortOrder::soDescending;
    screen.CliqueTituloCxGrid(view, nome);
    EXPECT_EQ(screen.MainTable->SQL().List().constLast(), QStringLiteral("ORDER BY \"nome\" DESC"));
    screen.MainTable->SetRecNo(2);  // nulls come first in a descending order
    EXPECT_EQ(screen.MainTable->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Santa Bárbara d'Oeste"));
}

TEST_F(ScreensTest, ABrowseOverManyRowsReadsThemAsTheGridShowsThem)
{
    exec(QStringLiteral("INSERT INTO tavro.cidade SELECT g, 'Cidade ' || g, 'RS', 1, NULL FROM generate_series(7, 5000) g"));
    TF_Cidade screen;
    screen.resize(640, 480);
    screen.show();
    screen.FormShow(&screen);
    QApplication::processEvents();
    TQuery* table = screen.MainTable;
    ASSERT_TRUE(table->Active());
    EXPECT_EQ(table->RecordCount(), 5000);
    EXPECT_EQ(screen.Grid->Model()->rowCount(), 5000);
    EXPECT_LT(table->BufferedRows(), 1000);
    EXPECT_TRUE(screen.B_Altera->isEnabled());

    // A row far down is edited through the detail screen and saved.
    ASSERT_TRUE(table->Locate(QStringLiteral("CODIGO"), 4321));
    dialogs.expectForm(QStringLiteral("F_Cidade_Detalhe"), [&](TForm&) {
        EXPECT_EQ(table->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Cidade 4321"));
        table->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Nova Petrópolis"));
        screen.Detalhe->B_Grava->click();
    });
    screen.B_Altera->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM tavro.cidade WHERE codigo = 4321")).toString(),
              QStringLiteral("Nova Petrópolis"));
    EXPECT_EQ(table->RowText(4321, table->FieldByName(QStringLiteral("NOME"))->Index()), QStringLiteral("Nova Petrópolis"));
    EXPECT_LT(table->BufferedRows(), 1000);

    // A title click orders on the server and reads on demand again.
    tavro::framework::TColumn* nome = nullptr;
    for (int i = 0; i < screen.Grid->ColumnCount(); ++i) {
        if (screen.Grid->Columns(i)->FieldName.compare(QStringLiteral("NOME"), Qt::CaseInsensitive) == 0)
            nome = screen.Grid->Columns(i);
    }
    ASSERT_NE(nome, nullptr);
    screen.CliqueTitulo(screen.Grid, nome);
    EXPECT_EQ(table->RecordCount(), 5000);
    EXPECT_LT(table->BufferedRows(), 1000);
    table->Last();
    EXPECT_TRUE(table->FieldByName(QStringLiteral("NOME"))->IsNull());  // nulls come last in an ascending order
    // Blumenau, Brusque, 4,993 "Cidade n", Curitiba, then the renamed row.
    ASSERT_TRUE(table->Locate(QStringLiteral("NOME"), QStringLiteral("Nova Petrópolis")));
    EXPECT_EQ(table->RecNo(), 4997);
}
