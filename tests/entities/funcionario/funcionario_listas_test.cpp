// The lists under the employee row ("Empresas Permitidas", "Subordinados", "Dependentes") with
// their company, subordinate and dependant dialogs: the store step before a dialog, the company's
// question, the duplicates, the refresh on the saved row, the deletes and the buttons' rule; the
// dependant dialog's defaults, kinship rule and code-to-id step, and the opener it refreshes.

#include "../partes.h"
#include "funcionario_acesso.h"
#include "../campos_vazios.h"
#include "funcionario_fixture.h"

#include "entities/funcionario/funcionario_aberto.h"
#include "frame/u_tavro.h"
#include "framework/detail_grid_base.h"
#include "platform/ui/dbgrid.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

using namespace funcionariotest;
using tavro::ui::TDBCheckBox;
using tavro::ui::TDBDateEdit;
using tavro::ui::TDBRadioGroup;

namespace {

// The dialogs' form names. They announce the dialog a test expects, and the lookup test also
// compares against them to choose the function that opens it; its table holds references to them,
// so they must live as long as the tests run.
const QString kEmpresa = QStringLiteral("F_Entidade2_Funcionario_Empresa");
const QString kSubordinado = QStringLiteral("F_Entidade2_Funcionario_Subordinado");
const QString kDependente = QStringLiteral("F_Entidade2_Funcionario_Dependente");

// Fixture for the three lists under an employee. Entity 700 has the employee role but no
// employment yet; tests that need a stored one call empregado(), the others start from an empty
// screen. The helpers find controls inside a dialog by name, reach its save and new buttons, and
// read the stored rows back as one short text.
class FuncionarioListasTest : public FuncionarioTest {
protected:
    void SetUp() override
    {
        FuncionarioTest::SetUp();
        // Ids and codes differ on purpose of the checks: code 1 is id 711 and code 2 is id 712, so
        // a code stored where an id belongs cannot pass unnoticed.
        exec(QStringLiteral("INSERT INTO tavro_rh.estado_civil VALUES (711, 1, 'SOLTEIRO'), (712, 2, 'CASADO')"));
        // Employees that may be subordinates: two of the session's company, one of another.
        for (const auto& [codigo, nome, empresa] :
             {std::tuple{810, "MARIA LIMA", 1}, std::tuple{811, "PAULO REIS", 1}, std::tuple{812, "ODAIR DUTRA", 2}})
            exec(QStringLiteral("INSERT INTO tavro_rh.funcionario (codigo_funcionario, tipo, nome, codigo_empresa, username) "
                                "VALUES (%1, 'PR', '%2', %3, 'U%1')")
                     .arg(codigo)
                     .arg(QString::fromLatin1(nome))
                     .arg(empresa));
        link(700, Papel::Funcionario);
        database->Commit();
    }
    // The current employment of entity 700 in company 1, stored.
    void empregado()
    {
        // Given without an end date, unlike the finished employment 701 that one of the tests
        // adds.
        funcionario(700, 700, 1, 20);
        database->Commit();
    }
    // Finds a named child of a dialog. A missing one is reported by its name with EXPECT, since a
    // fatal ASSERT cannot be used in a function that returns a value; the null pointer is then
    // returned to the caller.
    template <class T> static T* filho(QObject& f, const char* nome)
    {
        auto* w = f.findChild<T*>(QString::fromLatin1(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    static TQuery* item(TForm& f, const char* nome) { return filho<TQuery>(f, nome); }
    // The dialogs arrive as plain forms; this cast gives access to the save and new buttons. A
    // form of another kind throws std::bad_cast and does not go on with a wrong pointer.
    static TDetailGridBase& base(TForm& f) { return dynamic_cast<TDetailGridBase&>(f); }
    QString lista(const QString& sql) { return value(sql).toString(); }
    // The dependant rows of employee 700: "name/nationality id/civil state id" in key order.
    QString dependentes()
    {
        // Joining text with NULL gives NULL, and string_agg leaves NULL out, so without coalesce a
        // dependant lacking an id would vanish from the result. With it such a row reads
        // "LUCAS/-/-".
        return lista(
            QStringLiteral("SELECT string_agg(nome || '/' || coalesce(id_nacionalidade::text, '-') || '/' || "
                           "coalesce(id_estado_civil::text, '-'), ',' ORDER BY id_dependente) FROM tavro_rh.dependente "
                           "WHERE codigo_funcionario = 700"));
    }
};

// A stand-in for the third party screen: the refreshes it was asked for.
struct TTelaTeste : tavro::entities::funcionario::TTelaPessoal {
    // The keys are kept in the order of the calls, so a test can check how often a refresh came
    // and for which row.
    QList<int> empresas, dependentes;
    void AtualizaGridEmpresa(int seq) override { empresas << seq; }
    void AtualizaGridDependente(int id) override { dependentes << id; }
};

}  // namespace

// Follows one new employee through the add button three times: refused for lack of a company, then
// stored together with a first link, then with a duplicate that is corrected in the same dialog.
TEST_F(FuncionarioListasTest, TheCompanyAddAsksForTheCompanyStoresTheRowAndRefusesADuplicate)
{
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        ASSERT_TRUE(t.qryFuncionario->IsEmpty());
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsEmpresas"));
        dialogs.expect(QStringLiteral("Preencha o campo código da empresa."), Button::OK);
        // The list hangs on a stored employee row, so the button first starts and tries to store
        // one. Without a company that fails with the message, no dialog opens, and the screen
        // turns to the page where the company is entered.
        Acesso<Tela>::Empresas(t).Adiciona->click();
        EXPECT_EQ(dialogs.last().caption, QStringLiteral("Campo não preenchido!"));
        EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Warning);
        EXPECT_EQ(t.qryFuncionario->State(), dsInsert) << "the new row started, with its defaults";
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage(), parte<tavro::ui::TTabSheet>(t, "tsGeral"));
        define(t, "CODIGO_EMPRESA", 1);
        // The refusal had moved the screen to "tsGeral", so the companies page is brought back
        // before the second attempt.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsEmpresas"));
        // The employee is stored first; then the dialog adds company 3, a second 3 is refused, then 2.
        dialogs.expectForm(kEmpresa, [&](TForm& f) {
            // Counted while the dialog is open: the employee row is already committed before the
            // link that refers to it can be saved.
            EXPECT_EQ(
                committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario WHERE codigo_funcionario = 700")).toInt(), 1);
            EXPECT_EQ(f.Caption(), QStringLiteral("Detalhes Empresa"));
            TQuery* q = item(f, "qryFuncEmpresa");
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsInteger(), 700);
            q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(3);
            // The label follows the field at once, before anything is saved.
            EXPECT_EQ(filho<QLabel>(f, "lblEmpresa")->text(), QStringLiteral("FILIAL TRES"));
            base(f).B_Grava->click();
        });
        Acesso<Tela>::Empresas(t).Adiciona->click();
        dialogs.expectForm(kEmpresa, [&](TForm& f) {
            TQuery* q = item(f, "qryFuncEmpresa");
            // Company 3 was linked a moment ago, so this save must be refused. The same dialog
            // then goes on with company 2, which shows that the refused row can be corrected and
            // saved.
            q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(3);
            dialogs.expect(QStringLiteral("Esta empresa já está cadastrada."), Button::OK);
            base(f).B_Grava->click();
            EXPECT_EQ(dialogs.last().caption, QStringLiteral("Mensagem"));
            EXPECT_TRUE(f.isVisible()) << "the dialog stays";
            EXPECT_EQ(q->State(), dsEdit) << "the row back in edit";
            q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(2);
            base(f).B_Grava->click();
        });
        Acesso<Tela>::Empresas(t).Adiciona->click();
        EXPECT_EQ(Acesso<Tela>::Empresas(t).Query->RecordCount(), 2);
        // Links were saved for 3 and then for 2, and the list must stand on the one just saved.
        EXPECT_EQ(Acesso<Tela>::Empresas(t).Query->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 2)
            << "on the saved link, not the last";
        EXPECT_EQ(Acesso<Tela>::Empresas(t).Query->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(),
                  QStringLiteral("FRIGORIFICO DOIS LTDA"));
        EXPECT_TRUE(Acesso<Tela>::Empresas(t).Exclui->isEnabled());
        t.B_Sair->click();
    }));
    // Ordered by the link's number, which follows the order of saving and not the companies'
    // codes, hence 3 before 2.
    EXPECT_EQ(lista(QStringLiteral("SELECT string_agg(codigo_empresa::text, ',' ORDER BY sequencial_funcionario_empresa) "
                                   "FROM tavro_rh.funcionario_empresa WHERE codigo_funcionario = 700")),
              QStringLiteral("3,2"))
        << "one row per save, the refused one numbered but not written";
}

// Runs the same refusal through the add button of each list. The three buttons share the rule that
// the employee must be stored before a dialog may open.
TEST_F(FuncionarioListasTest, ARefusedStoreOpensNoDialog)
{
    const char* const casos[] = {"companies", "subordinates", "dependants"};
    // The index ties the trace name to the button, so both arrays must keep the same order:
    // companies, subordinates, dependants.
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i]);
        abre(700);
        ASSERT_TRUE(abreFuncionario([&](Tela& t) {
            QToolButton* botoes[] = {Acesso<Tela>::Empresas(t).Adiciona, Acesso<Tela>::Subordinados(t).Adiciona,
                                     Acesso<Tela>::Dependentes(t).Adiciona};
            t.qryFuncionario->Insert();
            define(t, "CODIGO_EMPRESA", 1);
            // A disability marked without its type makes the employee row unfit to be stored; the
            // company is filled in so that this is the rule that refuses.
            define(t, "DEFICIENTE_FISICO", 1);
            dialogs.expect(QStringLiteral("Informar o Tipo da Deficiência !"), Button::OK);
            botoes[i]->click();
            // The one announced message has been used up. No form was announced, so a dialog that
            // opened in spite of the refusal would show as an unexpected one.
            EXPECT_EQ(dialogs.pending(), 0) << "no dialog after the refusal";
            t.qryFuncionario->Cancel();
            t.B_Sair->click();
        }));
        // The row was cancelled after the refusal, and the count shows that the failed attempt had
        // not stored it either.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario WHERE codigo_funcionario = 700")).toInt(),
                  0);
    }
}

// Adds two subordinates in one dialog and tries a duplicate between them, checking the label and
// the approval box on the way.
TEST_F(FuncionarioListasTest, ASubordinateStartsWithoutApprovalIsNamedInTheSessionsCompanyOnlyAndOnce)
{
    empregado();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        dialogs.expectForm(kSubordinado, [&](TForm& f) {
            EXPECT_EQ(f.Caption(), QStringLiteral("Subordinado"));
            TQuery* q = item(f, "qrySubordinado");
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(q->FieldByName(QStringLiteral("APROVACAO_TITULO"))->AsInteger(), 0);
            EXPECT_FALSE(filho<TDBCheckBox>(f, "cbAprovacaoTitulo")->isChecked());
            auto* rotulo = filho<QLabel>(f, "lblSubordinado");
            // Employee 812 belongs to company 2 while the session works in company 1, so the code
            // is accepted in the field but finds no name. Employee 811 of company 1 is named right
            // after it.
            q->FieldByName(QStringLiteral("CODIGO_SUBORDINADO"))->SetAsInteger(812);
            EXPECT_EQ(rotulo->text(), QString()) << "an employee of another company has no name here";
            q->FieldByName(QStringLiteral("CODIGO_SUBORDINADO"))->SetAsInteger(811);
            EXPECT_EQ(rotulo->text(), QStringLiteral("PAULO REIS"));
            // The box is ticked for the first subordinate so that the next one shows whether the
            // default comes back.
            filho<TDBCheckBox>(f, "cbAprovacaoTitulo")->SetChecked(true);
            // "&Novo" stores this one and starts another.
            base(f).B_Novo->click();
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(rotulo->text(), QString());
            // Employee 811 was stored by the new button just before, so choosing it again must be
            // refused; 810 then replaces it in the same row.
            q->FieldByName(QStringLiteral("CODIGO_SUBORDINADO"))->SetAsInteger(811);
            dialogs.expect(QStringLiteral("Este subordinado já está cadastrado."), Button::OK);
            base(f).B_Grava->click();
            EXPECT_TRUE(f.isVisible());
            q->FieldByName(QStringLiteral("CODIGO_SUBORDINADO"))->SetAsInteger(810);
            base(f).B_Grava->click();
        });
        Acesso<Tela>::Subordinados(t).Adiciona->click();
        // Two lines after one opening of the dialog: one saved by the new button, one by the save
        // button.
        EXPECT_EQ(Acesso<Tela>::Subordinados(t).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<Tela>::Subordinados(t).Query->FieldByName(QStringLiteral("NOME"))->AsString(),
                  QStringLiteral("MARIA LIMA"))
            << "on the saved one (ordered by name, it is also first)";
        t.B_Sair->click();
    }));
    // 811 kept its ticked approval as 1, while 810 has 0, so the row started by the new button did
    // not take over the earlier tick.
    EXPECT_EQ(lista(QStringLiteral(
                  "SELECT string_agg(codigo_subordinado || '/' || aprovacao_titulo, ',' ORDER BY sequencial_subordinado) "
                  "FROM tavro_rh.funcionario_subordinado WHERE codigo_funcionario = 700")),
              QStringLiteral("811/1,810/0"));
}

// Takes every list through the same three answers: No keeps the line, Yes deletes it, and Yes on a
// line the database protects shows the error. The list must be open and hold the right number of
// lines after each of them.
TEST_F(FuncionarioListasTest, EachListDeletesItsLineOnYesAndReopensInEveryCase)
{
    empregado();
    // The rows get fixed keys 1 and 2, so the links set up below can point at the second line of
    // each list.
    exec(QStringLiteral("INSERT INTO tavro_rh.funcionario_empresa VALUES (1, 700, 1), (2, 700, 2)"));
    exec(QStringLiteral("INSERT INTO tavro_rh.funcionario_subordinado VALUES (1, 700, 810, 0), (2, 700, 811, 0)"));
    // The first name is stored with blanks around it, and the question is expected to read
    // "(ANA)": the text is trimmed before it is shown.
    exec(QStringLiteral(
        "INSERT INTO tavro_rh.dependente (id_dependente, codigo_funcionario, nome) VALUES (1, 700, ' ANA '), (2, 700, 'BIA')"));
    // Rows of this fixture refer to the second line of each list: their delete is refused.
    exec(
        QStringLiteral("CREATE TABLE tavro_rh.teste_vinculo (e numeric REFERENCES tavro_rh.funcionario_empresa, "
                       "s numeric REFERENCES tavro_rh.funcionario_subordinado, d numeric REFERENCES tavro_rh.dependente)"));
    // One row points at key 2 in the three tables. The foreign keys have no delete rule, so
    // PostgreSQL refuses to delete the rows they refer to, while key 1 stays free.
    exec(QStringLiteral("INSERT INTO tavro_rh.teste_vinculo VALUES (2, 2, 2)"));
    database->Commit();
    const struct {
        const char* lista;
        const char* tabela;
        const char* primeiro;  // the first line's text in the question
    } casos[] = {{"companies", "funcionario_empresa", "FRIGORIFICO UM LTDA"},
                 {"subordinates", "funcionario_subordinado", "MARIA LIMA"},
                 {"dependants", "dependente", "ANA"}};
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // The blocks stand in the same order as the cases above, since one index is used for both.
        tavro::entities::TBlocoLista<tavro::ui::TDBGrid>* listas[] = {&Acesso<Tela>::Empresas(t), &Acesso<Tela>::Subordinados(t),
                                                                      &Acesso<Tela>::Dependentes(t)};
        for (size_t i = 0; i < std::size(casos); ++i) {
            SCOPED_TRACE(casos[i].lista);
            auto& l = *listas[i];
            const QString contagem = QStringLiteral("SELECT count(*) FROM tavro_rh.%1 WHERE codigo_funcionario = 700")
                                         .arg(QString::fromLatin1(casos[i].tabela));
            ASSERT_EQ(l.Query->RecordCount(), 2);
            // The first line has key 1, which nothing refers to, so the delete with Yes can
            // succeed.
            l.Query->First();
            dialogs.expect(QStringLiteral("Deseja excluir esta linha (%1)?").arg(QString::fromLatin1(casos[i].primeiro)),
                           Button::No);
            l.Exclui->click();
            EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Confirmation);
            EXPECT_EQ(value(contagem).toInt(), 2) << "No keeps it";
            // Part of the question is enough for the match here; the full wording was checked with
            // the No answer.
            dialogs.expect(QStringLiteral("Deseja excluir esta linha"), Button::Yes);
            l.Exclui->click();
            EXPECT_EQ(value(contagem).toInt(), 1);
            EXPECT_EQ(l.Query->RecordCount(), 1) << "reopened";
            // The other line is referred to: the database's error is shown, the list reopened.
            dialogs.expect(QStringLiteral("Deseja excluir esta linha"), Button::Yes);
            // Two boxes follow one click, first the question and then the error under the
            // application's name, so both answers are queued beforehand in that order.
            dialogs.expect(QCoreApplication::applicationName(), Button::OK);
            l.Exclui->click();
            // The table's name in the text shows that it is the database's own message and not a
            // general one.
            EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("teste_vinculo"))) << dialogs.last().text.toStdString();
            EXPECT_EQ(l.Query->RecordCount(), 1);
            EXPECT_TRUE(l.Query->Active());
        }
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

// Checks the buttons' state in four situations: a current employment, an emptied list, a finished
// employment and an inactive entity.
TEST_F(FuncionarioListasTest, TheButtonsFollowTheRowTheEmploymentAndTheEntity)
{
    empregado();
    // A second employment of the same entity, in company 2 and with an end date. It gets rows of
    // its own in the three lists, so that a list which stayed on employment 700 would be noticed.
    funcionario(701, 700, 2, 21, QStringLiteral("2020-01-31"));
    exec(QStringLiteral("INSERT INTO tavro_rh.funcionario_empresa VALUES (1, 700, 1), (2, 701, 2)"));
    exec(QStringLiteral("INSERT INTO tavro_rh.funcionario_subordinado VALUES (1, 700, 810, 0), (2, 701, 812, 0)"));
    exec(QStringLiteral(
        "INSERT INTO tavro_rh.dependente (id_dependente, codigo_funcionario, nome) VALUES (1, 700, 'ANA'), (2, 701, 'BIA')"));
    database->Commit();
    // Puts the buttons' state into seven digits: add and delete of the companies, add and delete
    // of the subordinates, then add, change and delete of the dependants. "1111100" means that a
    // dependant can be added, but there is none to change or delete.
    auto estados = [](Tela& t) {
        QString s;
        for (QToolButton* b :
             {Acesso<Tela>::Empresas(t).Adiciona, Acesso<Tela>::Empresas(t).Exclui, Acesso<Tela>::Subordinados(t).Adiciona,
              Acesso<Tela>::Subordinados(t).Exclui, Acesso<Tela>::Dependentes(t).Adiciona, Acesso<Tela>::Dependentes(t).Modifica,
              Acesso<Tela>::Dependentes(t).Exclui})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        EXPECT_EQ(estados(t), QStringLiteral("1111111")) << "the current employment";
        // The companies' and the subordinates' change buttons are hidden for good, which is why
        // the seven digits leave them out.
        EXPECT_TRUE(Acesso<Tela>::Empresas(t).Modifica->isHidden());
        EXPECT_TRUE(Acesso<Tela>::Subordinados(t).Modifica->isHidden());
        // The pop-up menus' keys.
        const QList<QAction*> itens =
            Acesso<Tela>::Dependentes(t).Grade->findChild<QMenu*>(QStringLiteral("PopupMenu5"))->actions();
        // The entries stand in the order add, change, delete, so the positions 0 to 2 are tied to
        // these keys.
        EXPECT_EQ(itens[0]->shortcut(), QKeySequence(Qt::Key_Insert));
        EXPECT_EQ(itens[1]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
        EXPECT_EQ(itens[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
        // Entry 1 is the change entry; the companies have no change button, and their menu must
        // not offer one by another way.
        EXPECT_FALSE(Acesso<Tela>::Empresas(t).Grade->findChild<QMenu*>(QStringLiteral("PopupMenu3"))->actions()[1]->isEnabled());
        // A list without lines: nothing to delete.
        exec(QStringLiteral("DELETE FROM tavro_rh.dependente WHERE codigo_funcionario = 700"));
        // The rows were deleted behind the screen's back, so the list is told to reload. The key 0
        // belongs to none of the dependants set up here.
        t.AtualizaGridDependente(0);
        EXPECT_EQ(estados(t), QStringLiteral("1111100"));
        // The finished employment, shown read-only: no list is edited.
        ASSERT_TRUE(parte<TQuery>(t, "Q_RegistroDemissoes")->Locate(QStringLiteral("CODIGO_RE"), 21));
        // Opens the finished employment found by its RE 21 in the list of dismissals. Company 2
        // below proves that the lists moved along with it.
        parte<QToolButton>(t, "SpeedButton1")->click();
        EXPECT_EQ(Acesso<Tela>::Empresas(t).Query->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 2)
            << "its own lists";
        EXPECT_EQ(estados(t), QStringLiteral("0000000"));
        // Going back restores the buttons of the current employment; the dependants' last two
        // digits stay 0 because that list is still empty.
        parte<QToolButton>(t, "B_Retornar")->click();
        EXPECT_EQ(estados(t), QStringLiteral("1111100"));
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
    // An inactive entity: read-only, the subordinate delete among the rest.
    exec(QStringLiteral("UPDATE tavro_ven.entidade SET ativa = 0 WHERE id_entidade = 700"));
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // One line must be there, or a disabled delete button could just as well come from an
        // empty list and would prove nothing about the inactive entity.
        ASSERT_EQ(Acesso<Tela>::Subordinados(t).Query->RecordCount(), 1);
        EXPECT_FALSE(Acesso<Tela>::Subordinados(t).Exclui->isEnabled());
        EXPECT_EQ(estados(t), QStringLiteral("0000000"));
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

// Goes through a new dependant's defaults, then switches the kinship away from child and back, and
// saves two dependants from one opening of the dialog.
TEST_F(FuncionarioListasTest, ANewDependantIsAFemaleChildAndOtherKinshipsHaveNoChildDates)
{
    empregado();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsFolhaPagamento"));
        dialogs.expectForm(kDependente, [&](TForm& f) {
            EXPECT_EQ(f.Caption(), QStringLiteral("Detalhes do Dependente"));
            TQuery* q = item(f, "qryDependente");
            ASSERT_EQ(q->State(), dsInsert);
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsInteger(), 700);
            EXPECT_GT(q->FieldByName(QStringLiteral("ID_DEPENDENTE"))->AsInteger(), 0) << "numbered from its sequence";
            EXPECT_EQ(q->FieldByName(QStringLiteral("SEXO"))->AsString(), QStringLiteral("F"));
            // Kinship 1 is the child; both date fields are enabled with it.
            EXPECT_EQ(q->FieldByName(QStringLiteral("GRAU_PARENTESCO"))->AsInteger(), 1);
            for (const char* c : {"DEPENDE_SALARIO_FAMILIA", "DEPENDE_IMPOSTO_RENDA", "DEPENDE_PLANO_SAUDE"})
                EXPECT_EQ(q->FieldByName(QString::fromLatin1(c))->AsString(), QStringLiteral("0")) << c;
            // The mask is compared with the configured value and not with a fixed text, so the
            // test holds for whatever mask the configuration has.
            EXPECT_EQ(q->FieldByName(QStringLiteral("CPF"))->EditMask(),
                      GetConfiguracao(QStringLiteral("mascara_cpf")).toString());
            auto* escola = filho<TDBDateEdit>(f, "dbdFrequenciaEscolar");
            auto* vacina = filho<TDBDateEdit>(f, "dbdUltimaVacinacao");
            EXPECT_TRUE(escola->isEnabled());
            EXPECT_TRUE(vacina->isEnabled());
            q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("LUCAS"));
            // Both dates are filled so that the kinship change has something to clear.
            q->FieldByName(QStringLiteral("DATA_FREQUENCIA_ESCOLAR"))->SetAsDateTime(QDateTime(QDate(2026, 2, 1), QTime()));
            q->FieldByName(QStringLiteral("DATA_ULTIMA_VACINACAO"))->SetAsDateTime(QDateTime(QDate(2025, 9, 1), QTime()));
            // Any other kinship clears both dates at once.
            auto* grupo = filho<TDBRadioGroup>(f, "rgGrauParentesco");
            // The fourth button stands for the value 4, as the positions start at 0 and the values
            // at 1. The click must clear and disable both dates without waiting for a save.
            grupo->findChildren<QRadioButton*>()[3]->click();
            EXPECT_EQ(q->FieldByName(QStringLiteral("GRAU_PARENTESCO"))->AsInteger(), 4);
            EXPECT_TRUE(q->FieldByName(QStringLiteral("DATA_FREQUENCIA_ESCOLAR"))->IsNull());
            EXPECT_TRUE(q->FieldByName(QStringLiteral("DATA_ULTIMA_VACINACAO"))->IsNull());
            EXPECT_FALSE(escola->isEnabled());
            EXPECT_FALSE(vacina->isEnabled());
            // Back to child, value 1: the fields can be filled again, but the cleared dates are
            // not brought back, which the stored row confirms at the end.
            grupo->findChildren<QRadioButton*>()[0]->click();
            EXPECT_TRUE(escola->isEnabled());
            // "&Novo" after the save: another new dependant of the same employee.
            base(f).B_Novo->click();
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsInteger(), 700);
            // Employee 700 is carried over to the new row, the name is not.
            EXPECT_TRUE(q->FieldByName(QStringLiteral("NOME"))->IsNull());
            q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("MARIANA"));
            base(f).B_Grava->click();
        });
        Acesso<Tela>::Dependentes(t).Adiciona->click();
        EXPECT_EQ(Acesso<Tela>::Dependentes(t).Query->RecordCount(), 2);
        // The list stands on the dependant saved last and not on the first line.
        EXPECT_EQ(Acesso<Tela>::Dependentes(t).Query->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("MARIANA"));
        t.B_Sair->click();
    }));
    EXPECT_EQ(dependentes(), QStringLiteral("LUCAS/-/-,MARIANA/-/-"));
    // LUCAS was saved after the kinship went from 1 to 4 and back, so the row holds 1 with no
    // school date.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT grau_parentesco || '/' || coalesce(data_frequencia_escolar::text, '-') FROM tavro_rh.dependente "
                        "WHERE nome = 'LUCAS'"))
                  .toString(),
              QStringLiteral("1/-"))
        << "the dates cleared by the other kinship stay cleared";
}

// The user enters codes, the table holds ids. The translation is checked by what is stored for
// known, unknown and empty codes.
TEST_F(FuncionarioListasTest, TheCodesBecomeIdsBeforeThePost)
{
    empregado();
    // Nationality code 10 must be stored as id 701 and civil state code 2 as id 712. Codes 99 and
    // 98 match nothing and, like empty ones, leave both ids NULL, with the dependant still saved.
    const struct {
        QVariant nacionalidade, estadoCivil;
        const char* esperado;
    } casos[] = {
        {10, 2, "701/712"},               // known
        {99, 98, "-/-"},                  // unknown
        {QVariant(), QVariant(), "-/-"},  // empty
    };
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.esperado);
            // Removes the dependant of the previous case, so the text read back holds one row and
            // can be compared as a whole.
            exec(QStringLiteral("DELETE FROM tavro_rh.dependente"));
            dialogs.expectForm(kDependente, [&](TForm& f) {
                TQuery* q = item(f, "qryDependente");
                q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("CASO"));
                // A QVariant without a value stands for the emptied field, so one loop body serves
                // the three cases.
                q->FieldByName(QStringLiteral("CODIGO_NACIONALIDADE"))->SetValue(caso.nacionalidade);
                q->FieldByName(QStringLiteral("CODIGO_ESTADO_CIVIL"))->SetValue(caso.estadoCivil);
                base(f).B_Grava->click();
            });
            Acesso<Tela>::Dependentes(t).Adiciona->click();
            EXPECT_EQ(dependentes(), QStringLiteral("CASO/") + QString::fromLatin1(caso.esperado));
        }
        t.B_Sair->click();
    }));
}

// Rows with missing ids must appear in the list and be changed where they are. One row is opened
// by a double click and saved, the other by the button and thrown away.
TEST_F(FuncionarioListasTest, ADependantWithoutNationalityIsListedAndChangedInPlace)
{
    empregado();
    // Row 5 is a child with a civil state, a state and a vaccination date but no nationality; row
    // 6 has kinship 2 and lacks these values. Together they show how the dialog sets its date
    // fields on opening.
    exec(QStringLiteral(
        "INSERT INTO tavro_rh.dependente (id_dependente, codigo_funcionario, nome, id_estado_civil, uf, grau_parentesco, "
        "data_ultima_vacinacao) VALUES (5, 700, 'SEM NACIONALIDADE', 711, 'SC', 1, DATE '2025-09-01'), "
        "(6, 700, 'OUTRO', NULL, NULL, 2, NULL)"));
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        ASSERT_EQ(Acesso<Tela>::Dependentes(t).Query->RecordCount(), 2) << "listed without nationality or civil state";
        ASSERT_TRUE(Acesso<Tela>::Dependentes(t).Query->Locate(QStringLiteral("ID_DEPENDENTE"), 5));
        dialogs.expectForm(kDependente, [&](TForm& f) {
            TQuery* q = item(f, "qryDependente");
            EXPECT_EQ(q->State(), dsEdit) << "the stored row, not a new one";
            EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("SEM NACIONALIDADE"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("NOME_ESTADO"))->AsString(), QStringLiteral("SANTA CATARINA"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_ESTADO_CIVIL"))->AsString(), QStringLiteral("SOLTEIRO"));
            EXPECT_TRUE(filho<TDBDateEdit>(f, "dbdUltimaVacinacao")->isEnabled()) << "a child, on show";
            // The digits go in without punctuation, and the last queries expect them stored that
            // way; the dots and the dash belong to the display.
            q->FieldByName(QStringLiteral("CPF"))->SetAsString(QStringLiteral("52998224725"));
            base(f).B_Grava->click();
        });
        // The handler is called with the grid as its sender, so the test needs no mouse event and
        // no cell position.
        Acesso<Tela>::Dependentes(t).Grade->OnDblClick(Acesso<Tela>::Dependentes(t).Grade);
        EXPECT_EQ(Acesso<Tela>::Dependentes(t).Query->FieldByName(QStringLiteral("ID_DEPENDENTE"))->AsInteger(), 5);
        // RecNo counts from 1 and the grid's rows from 0, hence the minus one. 52998224725 in the
        // table has to read 529.982.247-25 in the cell.
        EXPECT_EQ(Acesso<Tela>::Dependentes(t).Grade->CellText(Acesso<Tela>::Dependentes(t).Query->RecNo() - 1, 2),
                  QStringLiteral("529.982.247-25"))
            << "the stored CPF shown through its mask";
        ASSERT_TRUE(Acesso<Tela>::Dependentes(t).Query->Locate(QStringLiteral("ID_DEPENDENTE"), 6));
        dialogs.expectForm(kDependente, [&](TForm& f) {
            EXPECT_FALSE(filho<TDBDateEdit>(f, "dbdUltimaVacinacao")->isEnabled()) << "not a child, on show";
            // The changed name makes the close ask whether to save. The answer No has to leave the
            // row as OUTRO.
            item(f, "qryDependente")->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("DESCARTADO"));
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            f.Close();
        });
        Acesso<Tela>::Dependentes(t).Modifica->click();
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
    // A count of 1 shows that the save changed the row; a second row of that name would mean it
    // had been inserted anew.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) || '/' || max(cpf) FROM tavro_rh.dependente WHERE codigo_funcionario = 700 "
                                   "AND nome = 'SEM NACIONALIDADE'"))
                  .toString(),
              QStringLiteral("1/52998224725"));
    EXPECT_EQ(dependentes(), QStringLiteral("SEM NACIONALIDADE/-/711,OUTRO/-/-")) << "No on closing stores nothing";
}

TEST_F(FuncionarioListasTest, TheDialogRefreshesTheScreenItsEntidadeNames)
{
    empregado();
    namespace pf = tavro::entities::funcionario;
    TTelaTeste terceiro;
    // The registered function hands out the address of a local object. The registration is
    // declared after that object, so C++ destroys it first.
    const pf::TRegistroTelaPessoal registro(QStringLiteral("Terceiro"), [&]() -> pf::TTelaPessoal* { return &terceiro; });
    dialogs.expectForm(kDependente, [&](TForm& f) {
        item(f, "qryDependente")->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("DO TERCEIRO"));
        base(f).B_Grava->click();
    });
    ASSERT_TRUE(roda([] { pf::AbreDependente(nullptr, QStringLiteral("Terceiro"), 700); }));
    // The size is asserted before the key is read, as the list is empty when no refresh came.
    ASSERT_EQ(terceiro.dependentes.size(), 1);
    // The key passed to the refresh is looked up in the table and must lead to the name just
    // entered, so it is the saved row's own key.
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM tavro_rh.dependente WHERE id_dependente = %1").arg(terceiro.dependentes[0]))
                  .toString(),
              QStringLiteral("DO TERCEIRO"));
    dialogs.expectForm(kEmpresa, [&](TForm& f) {
        item(f, "qryFuncEmpresa")->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(2);
        base(f).B_Grava->click();
    });
    ASSERT_TRUE(roda([] { pf::AbreEmpresa(nullptr, QStringLiteral("Terceiro"), 700); }));
    ASSERT_EQ(terceiro.empresas.size(), 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT codigo_empresa FROM tavro_rh.funcionario_empresa WHERE sequencial_funcionario_empresa = %1")
                  .arg(terceiro.empresas[0]))
            .toInt(),
        2);
    // No employee screen open: a clear message, no call into nothing.
    dialogs.expectForm(kEmpresa, [&](TForm& f) {
        // "Funcionario" is a known name, but no employee screen is open at this point. The save
        // has to answer with the message, and the dialog is then closed by the test itself.
        item(f, "qryFuncEmpresa")->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(3);
        dialogs.expect(QStringLiteral("A tela de Funcionario que abriu este diálogo não está aberta."), Button::OK);
        base(f).B_Grava->click();
        f.Close();
    });
    ASSERT_TRUE(roda([] { pf::AbreEmpresa(nullptr, QStringLiteral("Funcionario"), 700); }));
    EXPECT_EQ(terceiro.empresas.size(), 1);
    // A name nobody registered is an error raised to the caller, unlike the known screen that is
    // merely closed.
    EXPECT_THROW(pf::TelaPessoal(QStringLiteral("Fornecedor")), Exception);
}

// Opens the lookup of each coded field with F3, picks a row and checks the code written to the
// field and the name shown beside it.
TEST_F(FuncionarioListasTest, TheLookupsWriteTheirResultColumnAndNameIt)
{
    empregado();
    // Company 1 is the permitted one. The subordinates' lookup is therefore expected to offer
    // three employees of that company, 700, 810 and 811, and to leave out 812 of company 2.
    exec(QStringLiteral("INSERT INTO tavro_rh.funcionario_empresa VALUES (1, 700, 1)"));
    database->Commit();
    namespace pf = tavro::entities::funcionario;
    const struct {
        // A reference to one of the names defined at the top, which outlive the table.
        const QString& dialogo;
        const char* edit;
        const char* campo;
        QVariant linha;  // the lookup's row, by its first column
        QVariant codigo;
        const char* nome;  // the description's field, or the label
        const char* texto;
    } casos[] = {
        {kDependente, "dbeEstadoCivil", "CODIGO_ESTADO_CIVIL", QStringLiteral("CASADO"), 2, "DESCRICAO_ESTADO_CIVIL", "CASADO"},
        {kDependente, "dbeNacionalidade", "CODIGO_NACIONALIDADE", QStringLiteral("BRASILEIRA"), 10, "DESCRICAO_NACIONALIDADE",
         "BRASILEIRA"},
        {kDependente, "dbeUF", "UF", QStringLiteral("SC"), QStringLiteral("SC"), "NOME_ESTADO", "SANTA CATARINA"},
        {kEmpresa, "dbeEmpresa", "CODIGO_EMPRESA", QStringLiteral("FRIGORIFICO DOIS LTDA"), 2, "lblEmpresa",
         "FRIGORIFICO DOIS LTDA"},
        {kSubordinado, "dbeSubordinado", "CODIGO_SUBORDINADO", QStringLiteral("PAULO REIS"), 811, "lblSubordinado", "PAULO REIS"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.edit);
        dialogs.expectForm(caso.dialogo, [&](TForm& f) {
            // The dialogs name their queries differently, so the three names are tried until one
            // is found; if none is there, the test stops before using it.
            auto* q = f.findChild<TQuery*>(QStringLiteral("qryDependente"));
            if (!q)
                q = f.findChild<TQuery*>(QStringLiteral("qryFuncEmpresa"));
            if (!q)
                q = f.findChild<TQuery*>(QStringLiteral("qrySubordinado"));
            ASSERT_TRUE(q);
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [&](TForm& p) {
                if (caso.dialogo == kSubordinado) {
                    EXPECT_EQ(dynamic_cast<TF_PesquisaGlobal&>(p).Query->RecordCount(), 3)
                        << "employees of the companies with a permitted company: not company 2's";
                }
                // The row is picked by its first column, the description, while the check below is
                // on the code. A lookup that returned the wrong column would be caught.
                escolhe<TF_PesquisaGlobal>(p, caso.linha);
            });
            auto* edit = filho<tavro::ui::TDBEdit>(f, caso.edit);
            int f3 = Qt::Key_F3;
            // The key handler is called directly, so the test depends neither on the focus nor on
            // a real key event.
            edit->OnKeyDown(edit, f3, Qt::NoModifier);
            // Compared as text, since the table holds numbers such as 811 as well as the letters
            // SC.
            EXPECT_EQ(q->FieldByName(QString::fromLatin1(caso.campo))->AsString(), caso.codigo.toString());
            // The name is shown in a label in two of the dialogs and in a field of the query in
            // the third. If no label has the given name, it is taken as a field name.
            if (auto* rotulo = f.findChild<QLabel*>(QString::fromLatin1(caso.nome)))
                EXPECT_EQ(rotulo->text(), QString::fromUtf8(caso.texto));
            else
                EXPECT_EQ(q->FieldByName(QString::fromLatin1(caso.nome))->AsString(), QString::fromUtf8(caso.texto));
            // The picked code has changed the row, and closing a changed dialog would ask whether
            // to save it; cancelling first avoids the question.
            q->Cancel();
            f.Close();
        });
        // The dialogs are opened without an employee screen. That is enough here, because nothing
        // is saved and so no screen has to be refreshed.
        ASSERT_TRUE(roda([&] {
            if (caso.dialogo == kDependente)
                pf::AbreDependente(nullptr, QStringLiteral("Funcionario"), 700);
            else if (caso.dialogo == kEmpresa)
                pf::AbreEmpresa(nullptr, QStringLiteral("Funcionario"), 700);
            else
                pf::AbreSubordinado(nullptr, 700);
        }));
    }
}

// Empties each coded field of the three dialogs and checks what becomes of the name beside it.
TEST_F(FuncionarioListasTest, TheDialogsCodedFieldsEmptied)
{
    using campostest::Limpa;
    using campostest::Mantem;
    empregado();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // Ties a dialog to the page and the button that open it and to its fields. A field's line
        // gives the edit, its column, the label or column with the name, and whether that name
        // goes away (Limpa) or stays (Mantem) when the code is emptied.
        struct Dialogo {
            QString nome;
            tavro::ui::TTabSheet* aba;
            QToolButton* botao;
            std::initializer_list<campostest::TLinhaVazio> linhas;
        };
        const Dialogo dialogos[] = {
            // The company's name looked up when the field is not empty; the label follows the row, so an
            // empty one (a new row after "&Novo" too) shows no name.
            {kEmpresa,
             parte<tavro::ui::TTabSheet>(t, "tsEmpresas"),
             Acesso<Tela>::Empresas(t).Adiciona,
             {{"dbeEmpresa", "CODIGO_EMPRESA", "lblEmpresa", Limpa}}},
            // The subordinate's name looked up when the edit is not empty; an empty one shows no name.
            {kSubordinado,
             parte<tavro::ui::TTabSheet>(t, "tsSubordinados"),
             Acesso<Tela>::Subordinados(t).Adiciona,
             {{"dbeSubordinado", "CODIGO_SUBORDINADO", "lblSubordinado", Limpa}}},
            // The civil state's and the nationality's descriptions only for a code; the state's name always.
            {kDependente,
             parte<tavro::ui::TTabSheet>(t, "tsFolhaPagamento"),
             Acesso<Tela>::Dependentes(t).Adiciona,
             {{"dbeEstadoCivil", "CODIGO_ESTADO_CIVIL", "DESCRICAO_ESTADO_CIVIL", Mantem},
              {"dbeNacionalidade", "CODIGO_NACIONALIDADE", "DESCRICAO_NACIONALIDADE", Mantem},
              {"dbeUF", "UF", "NOME_ESTADO", Limpa}}},
        };
        for (const Dialogo& d : dialogos) {
            // The list's page is brought to the front before its add button is used, as a user
            // would have it.
            parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(d.aba);
            campostest::EsvaziaNoDialogo(dialogs, d.nome, d.botao, d.linhas);
        }
        t.B_Sair->click();
    }));
    // The three counts are added up, so a row left behind in any of the lists gives a sum other
    // than 0.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT (SELECT count(*) FROM tavro_rh.funcionario_empresa WHERE codigo_funcionario = 700) + "
                                 "(SELECT count(*) FROM tavro_rh.funcionario_subordinado WHERE codigo_funcionario = 700) + "
                                 "(SELECT count(*) FROM tavro_rh.dependente WHERE codigo_funcionario = 700)"))
            .toInt(),
        0);
}
