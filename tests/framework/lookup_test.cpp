// Lookup dialogs of the three generations over a small city table.

#include "fixture.h"

#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global2.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/db_grid.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace fwtest;
using tavro::ui::TForm;

namespace {

const QString kCidades = QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade");

class LookupTest : public FrameworkTest {};

struct SearchCase {
    int op;  // 1-based operator as callers pass it
    QString word;
    int caseOption;  // 0 Maiúsculas, 1 Minúsculas, 2 Idêntico
    int column;      // 1-based column of the search
    int rows;        // rows the search finds
};

void chooseCase(QRadioButton* upper, QRadioButton* lower, QRadioButton* same, int option)
{
    (option == 0 ? upper : option == 1 ? lower : same)->setChecked(true);
}

}  // namespace

TEST_F(LookupTest, Generation1SearchesThroughTheWordsearchParameter)
{
    TF_PesquisaGlobal dialog;
    dialog.Query->SQL().SetText(
        QStringLiteral("SELECT codigo, nome FROM tavro.cidade WHERE upper(nome) LIKE :wordsearch ORDER BY codigo"));
    dialog.ResultField = 1;
    dialog.WordSearch = true;
    int rowsAtShow = -1;
    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [&](TForm&) {
        rowsAtShow = dialog.Query->RecordCount();  // empty word: every row whose name is not null
        dialog.RadioButton2->setChecked(true);
        dialog.Word_Search->setText(QStringLiteral("  bru "));
        dialog.B_Pesquisa->click();
        EXPECT_EQ(dialog.Query->ParamByName(QStringLiteral("WORDSEARCH")).AsString(), QStringLiteral("BRU%"));
        EXPECT_EQ(dialog.Query->RecordCount(), 1);
        dialog.B_OK->click();
    });
    EXPECT_EQ(dialog.Open().toInt(), 2);
    EXPECT_EQ(rowsAtShow, 5);
    EXPECT_EQ(dialog.GetResults(2).toString(), QStringLiteral("Brusque"));
    EXPECT_TRUE(dialog.GetResults(3).isNull());
    EXPECT_FALSE(dialog.Query->Active());
}

TEST_F(LookupTest, CancelAndEmptyAcceptReturnNull)
{
    TF_PesquisaGlobal2 dialog;
    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [&](TForm&) { dialog.B_Cancela->click(); });
    EXPECT_TRUE(dialog.Open(kCidades, 1, 2, 1, pgWordSearch).isNull());
    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [&](TForm&) { dialog.B_OK->click(); });
    EXPECT_TRUE(dialog.Open(kCidades + QStringLiteral(" WHERE 1 = 0"), 1, 2, 1, pgWordSearch).isNull());
}

TEST_F(LookupTest, Generation2OperatorsAndCaseOptions)
{
    // Generation 2 numbers the operators "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>".
    const SearchCase cases[] = {
        {1, QStringLiteral("bra"), 0, 2, 1},      // Contendo, any case
        {2, QStringLiteral("b"), 0, 2, 2},        // Iniciado: Blumenau, Brusque
        {3, QStringLiteral("NCO"), 0, 2, 1},      // Finalizado
        {4, QStringLiteral("SC"), 2, 3, 2},       // = Idêntico
        {4, QStringLiteral("sc"), 2, 3, 0},       // Idêntico keeps the case
        {4, QStringLiteral("sc"), 0, 3, 2},       // Maiúsculas ignores it
        {1, QStringLiteral("d'oeste"), 1, 2, 1},  // a quote is only a value
        {5, QStringLiteral("3"), 2, 1, 2},        // < on a number column
        {9, QStringLiteral("SC"), 2, 3, 4},       // <>
    };
    TF_PesquisaGlobal2 dialog;
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.word.toStdString() + " op " + std::to_string(c.op));
        int rows = -1;
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [&](TForm&) {
            EXPECT_EQ(dialog.Query->RecordCount(), 6);
            chooseCase(dialog.RadioMaiuscula, dialog.RadioMinuscula, dialog.RadioIdentico, c.caseOption);
            dialog.Word_Search->setText(c.word);
            dialog.B_Pesquisa->click();
            rows = dialog.Query->Active() ? dialog.Query->RecordCount() : -1;
            dialog.B_Cancela->click();
        });
        dialog.Open(kCidades, 1, c.column, c.op, pgWordSearch);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(LookupTest, Generation2SearchesReplaceEachOtherAndSortingKeepsTheSearch)
{
    TF_PesquisaGlobal2 dialog;
    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [&](TForm&) {
        EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("UF"));  // DefaultField 3
        EXPECT_EQ(dialog.ComboBox2->currentText(), QStringLiteral("Contendo"));
        dialog.Word_Search->setText(QStringLiteral("S"));
        dialog.B_Pesquisa->click();
        dialog.Word_Search->setText(QStringLiteral("P"));
        dialog.B_Pesquisa->click();
        int whereLines = 0;
        for (const QString& line : dialog.Query->SQL().List())
            whereLines += line.startsWith(QLatin1String("WHERE ")) ? 1 : 0;
        EXPECT_EQ(whereLines, 1);
        EXPECT_EQ(dialog.Query->RecordCount(), 4);  // PR and SP
        dialog.DBGrid1TitleClick(dialog.DBGrid1->Columns(1));
        EXPECT_EQ(dialog.Query->RecordCount(), 4);
        dialog.Query->First();
        EXPECT_EQ(dialog.Query->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Curitiba"));
        dialog.Query->Last();
        EXPECT_EQ(dialog.Query->SQL().List().constLast(), QStringLiteral("ORDER BY \"nome\""));
        dialog.B_OK->click();
    });
    EXPECT_TRUE(dialog.Open(kCidades, 2, 3, 1, pgWordSearch).isNull());  // the last row's name is Null
}

TEST_F(LookupTest, Generation5NumbersOperatorsFromIniciadoAndAcceptsASingleHit)
{
    TF_PesquisaGlobal5 dialog;
    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm&) {
        EXPECT_EQ(dialog.ComboBox2->currentText(), QStringLiteral("Iniciado"));  // operator 1
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        dialog.Word_Search->setText(QStringLiteral("bru"));
        EXPECT_TRUE(dialog.B_Localiza->isEnabled());
        dialog.B_Localiza->click();  // one row: accepted at once
    });
    EXPECT_EQ(dialog.Open(kCidades, 1, 2, 1, pgWordSearch, QString()).toInt(), 2);

    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm&) {
        EXPECT_EQ(dialog.ComboBox2->currentText(), QStringLiteral("Contendo"));  // operator 3
        dialog.Word_Search->setText(QStringLiteral("u"));
        dialog.B_Localiza->click();  // several rows: the dialog stays, on the first row
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Query->RecNo(), 1);
        dialog.Word_Search->setText(QStringLiteral("zzz"));
        dialog.B_Localiza->click();  // none: stays open, empty
        EXPECT_TRUE(dialog.Query->IsEmpty());
        dialog.B_Cancela->click();
    });
    EXPECT_TRUE(dialog.Open(kCidades, 1, 2, 3, pgWordSearch, QString()).isNull());
}

TEST_F(LookupTest, Generation5OrdersAtFirstAndHidesRowid)
{
    TF_PesquisaGlobal5 dialog;
    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm&) {
        EXPECT_EQ(dialog.Query->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Blumenau"));
        EXPECT_EQ(dialog.ComboBox1->findText(QStringLiteral("ROWID")), -1);
        EXPECT_EQ(dialog.ComboBox1->count(), 2);
        EXPECT_FALSE(dialog.DBGrid1->Columns(0)->Visible);
        dialog.Query->Last();
        dialog.B_OK->click();
    });
    const QVariant v = dialog.Open(QStringLiteral("SELECT ctid::text rowid, nome, uf FROM tavro.cidade WHERE nome IS NOT NULL"),
                                   2, 2, 1, pgWordSearch, QStringLiteral("NOME"));
    EXPECT_EQ(v.toString(), QStringLiteral("Santa Bárbara d'Oeste"));

    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm&) {
        EXPECT_FALSE(dialog.Panel1->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
        EXPECT_EQ(dialog.Query->SQL().List().constLast(), QStringLiteral("/* Clausula ORDER BY */"));
        dialog.B_OK->click();
    });
    EXPECT_EQ(dialog.Open(kCidades, 1, 1, 1, pgSingle, QString()).toInt(), 1);
}

#include "framework/c_pesquisa_global5_report.h"
#include "platform/ui/dbgrid.h"

#include <QCheckBox>

TEST_F(LookupTest, ReportDialogSelectsSeveralRowsAndFiltersBySituation)
{
    TF_PesquisaGlobal5Report dialog;
    dialog.FormCreate(&dialog);
    dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT 0 sel, codigo, nome, ativo FROM tavro.cidade ORDER BY codigo");
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5Report"), [&](TForm&) {
        EXPECT_TRUE(dialog.pnlAtivo->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.ComboBox1->findText(QStringLiteral("ATIVO")), -1);
        EXPECT_EQ(dialog.ComboBox1->findText(QStringLiteral("SEL")), -1);
        EXPECT_EQ(dialog.Query->RecordCount(), 4);  // "Ativos" only, names not null
        dialog.chkInativos->click();                // both ticked
        EXPECT_EQ(dialog.Query->RecordCount(), 5);  // both: every row with a name
        dialog.b_SelecionarTodos->click();
        dialog.b_InverterSelecao->click();
        dialog.Query->SetRecNo(2);
        dialog.Query->Edit();
        dialog.Query->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
        dialog.Query->Post();
        dialog.Query->SetRecNo(4);
        dialog.Query->Edit();
        dialog.Query->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
        dialog.Query->Post();
        dialog.chkAtivos->setChecked(false);
        dialog.chkInativos->setChecked(false);
        dialogs.expect(QStringLiteral("Informe uma das situações"), tavro::ui::Button::OK);
        dialog.B_Localiza->setEnabled(true);
        dialog.B_Localiza->click();  // asks, changes nothing
        EXPECT_EQ(dialog.Query->RecordCount(), 5);
        dialog.B_OK->click();
    });
    std::unique_ptr<TStrings> chosen = dialog.Open();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->List(), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao);  // reset after use

    dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT codigo, nome FROM tavro.cidade");
    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5Report"), [&](TForm&) { dialog.B_Cancela->click(); });
    EXPECT_FALSE(dialog.Open());
}

TEST_F(LookupTest, ReportDialogAcceptsASingleRowFoundWhenItShows)
{
    TF_PesquisaGlobal5Report dialog;
    dialog.FormCreate(&dialog);
    dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT codigo, nome FROM tavro.cidade WHERE codigo = 4");
    std::unique_ptr<TStrings> chosen = dialog.Open();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->List(), QStringList{QStringLiteral("4")});  // accepted without showing
    EXPECT_TRUE(dialogs.seen().isEmpty());
}
