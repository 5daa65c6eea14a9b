#include "platform/ui/forms.h"
#include "platform/ui/scripted_dialogs.h"
#include "scripted_gtest.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro::ui;

namespace {

// A small screen: three edits, a memo and an OK button; Enter rule A on key preview.
class TF_Sample : public TForm {
public:
    explicit TF_Sample(QWidget* owner) : TForm(owner)
    {
        setObjectName(QStringLiteral("F_Sample"));
        SetCaption(QStringLiteral("Amostra"));
        auto* layout = new QVBoxLayout(this);
        // Creation order is also Qt's default focus order: Edit1, Edit2, Edit3, then Memo1. The
        // Enter tests depend on it.
        for (QLineEdit** e : {&Edit1, &Edit2, &Edit3}) {
            *e = new QLineEdit(this);
            layout->addWidget(*e);
        }
        Memo1 = new QPlainTextEdit(this);
        layout->addWidget(Memo1);
        B_OK = new QToolButton(this);
        B_OK->setText(QStringLiteral("&OK"));
        // Keeps the button out of the focus order, and a click on it leaves the focus in the edit.
        B_OK->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(B_OK);
        // The lambda calls the virtual handler when the click happens, so an heir's override runs
        // although the connection is made in this constructor.
        on(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(B_OK); });
        SetKeyPreview(true);
    }
    // Setting a result only asks the modal loop to end; FormCloseQuery can still refuse.
    virtual void B_OKClick(QObject*) { SetModalResult(mrOk); }
    void FormCreate(QObject*) override { events << QStringLiteral("create"); }
    void FormShow(QObject*) override { events << QStringLiteral("show"); }
    void FormActivate(QObject*) override { events << QStringLiteral("activate"); }
    void FormCloseQuery(QObject*, bool& canClose) override
    {
        events << QStringLiteral("closequery");
        canClose = allowClose;
    }
    void FormClose(QObject*, TCloseAction&) override { events << QStringLiteral("close"); }
    void FormDestroy(QObject*) override { destroyed = true; }
    void FormKeyPress(QObject*, QChar& key) override { EnterKeyRuleA(this, key); }

    QLineEdit *Edit1, *Edit2, *Edit3;
    QPlainTextEdit* Memo1;
    QToolButton* B_OK;
    QStringList events;
    bool allowClose = true;
    // Static because the form no longer exists when a test reads it. It keeps its value between
    // tests, so each one sets it to false before the destruction it checks.
    inline static bool destroyed = false;
};

// An heir that replaces the base's handler and calls it.
class TF_SampleHeir : public TF_Sample {
public:
    using TF_Sample::TF_Sample;
    void B_OKClick(QObject* sender) override
    {
        // Set before the check, so that a test can tell the override ran even when Abort leaves it
        // early.
        heirRan = true;
        if (Edit1->text().isEmpty())
            Abort();  // refused silently: the base's handler does not run
        TF_Sample::B_OKClick(sender);
    }
    bool heirRan = false;
};

TEST(Forms, ModalShowRunsTheEventsAndReturnsTheResult)
{
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    // The factory runs FormCreate once the object is complete. Called from the base constructor,
    // the virtual would not reach this class's override, and the log must start with "create".
    auto* form = TForm::Create<TF_Sample>(nullptr);
    // Registered beforehand because ShowModal does not return until the form closes; the callback
    // runs while it is open.
    script.expectForm(QStringLiteral("Amostra"), [](TForm& f) { static_cast<TF_Sample&>(f).B_OK->click(); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // Only the first two entries are compared by position, so where "activate" lands does not
    // matter.
    EXPECT_EQ(form->events.mid(0, 2), (QStringList{QStringLiteral("create"), QStringLiteral("show")}));
    EXPECT_TRUE(form->events.contains(QStringLiteral("closequery")));
    EXPECT_EQ(form->events.last(), QStringLiteral("close"));
    // Closing a modal form hides it without destroying it, which is why its log can still be read
    // and Free is called separately.
    EXPECT_FALSE(form->isVisible());
    TF_Sample::destroyed = false;
    form->Free();
    // No events are processed in between: FormDestroy must have run by the time Free returns.
    EXPECT_TRUE(TF_Sample::destroyed);
}

TEST(Forms, CloseQueryRefusalKeepsTheModalFormOpen)
{
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    auto* form = TForm::Create<TF_Sample>(nullptr);
    form->allowClose = false;
    // Matched by object name here, where the other tests use the caption.
    script.expectForm(QStringLiteral("F_Sample"), [](TForm& f) {
        auto& s = static_cast<TF_Sample&>(f);
        s.B_OK->click();
        EXPECT_TRUE(s.isVisible());
        // The click set mrOk, but the refused query puts the result back to mrNone. The loop goes
        // on, and ShowModal later returns the mrYes set below instead of the refused mrOk.
        EXPECT_EQ(s.ModalResult(), mrNone);
        s.allowClose = true;
        s.SetModalResult(mrYes);
    });
    EXPECT_EQ(form->ShowModal(), mrYes);
    delete form;
}

TEST(Forms, HeirReplacesTheHandlerAndCallsTheBase)
{
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    auto* form = TForm::Create<TF_SampleHeir>(nullptr);
    script.expectForm(QStringLiteral("Amostra"), [](TForm& f) {
        auto& s = static_cast<TF_SampleHeir&>(f);
        // Abort is thrown inside the handler, yet click() returns normally and no modal result is
        // set, so the form stays open for the second attempt.
        s.B_OK->click();  // refused: Edit1 empty
        EXPECT_TRUE(s.heirRan);
        EXPECT_TRUE(s.isVisible());
        s.Edit1->setText(QStringLiteral("x"));
        s.B_OK->click();
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    delete form;
}

// The action leaves the form open and the form refuses to close (its close asks what the script does
// not answer): the failure is reported and the modal loop ends all the same, hidden and Cancel.
TEST(Forms, AModalFormLeftOpenThatRefusesItsCloseFailsInsteadOfHanging)
{
    QStringList failures;
    ScriptedDialogs::SetReporter([&](const QString& f) { failures << f; });
    {
        ScriptedDialogs script;
        ScopedDialogs installed(script);
        TF_Sample form(nullptr);
        form.allowClose = false;
        // The empty action neither sets a result nor closes the form, so the script has to close
        // it itself.
        script.expectForm(QStringLiteral("Amostra"), [](TForm&) {});
        EXPECT_EQ(form.ShowModal(), mrCancel);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.events.count(QStringLiteral("closequery")), 2) << "closed twice, as by its window's close";
        // FormClose runs only after a query that agrees, and both were refused. The form is hidden
        // all the same and ShowModal returns mrCancel.
        EXPECT_FALSE(form.events.contains(QStringLiteral("close")));
    }
    EXPECT_EQ(failures, QStringList{QStringLiteral("the action left the form \"Amostra\" open")});
    ScriptedDialogs::SetReporter([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
}

TEST(Forms, UnscriptedModalFormFailsInsteadOfHanging)
{
    QStringList failures;
    ScriptedDialogs::SetReporter([&](const QString& f) { failures << f; });
    {
        ScriptedDialogs script;
        ScopedDialogs installed(script);
        TF_Sample form(nullptr);
        // With no expectation for the form, ShowModal throws instead of entering a loop that
        // nothing would end.
        EXPECT_THROW(form.ShowModal(), EAbort);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("Amostra")));
    ScriptedDialogs::SetReporter([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
}

TEST(Forms, AnswersFileAnswersAFormByItsCaptionOrRaisesNamingIt)
{
    AnswersFileDialogs answers(QStringLiteral("Amostra => OK\n"), false);
    ScopedDialogs installed(answers);
    auto* form = TForm::Create<TF_Sample>(nullptr);
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_TRUE(form->events.contains(QStringLiteral("show")));
    // The object name is unchanged, but no line matches the new caption, so showing the same form
    // again must raise.
    form->SetCaption(QStringLiteral("Outra"));
    try {
        form->ShowModal();
        ADD_FAILURE() << "no error";
    } catch (const EUnexpectedDialog& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Outra")));
    }
    delete form;
}

// The form's next answer is refused, naming it.
void recusaNomeando(TForm& form, const char* resposta)
{
    try {
        form.ShowModal();
        // Reached only if ShowModal returned, which means the answer was accepted.
        ADD_FAILURE() << resposta << " answered";
    } catch (const EUnexpectedDialog& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(resposta))) << e.Message().toStdString();
    }
}

// An answer that is no button name presses the form's own button of that caption, which must be
// there and usable.
TEST(Forms, AnswersFilePressesAFormsOwnButton)
{
    TF_Sample form(nullptr);
    int gravados = 0;
    // The answer "Gravar" finds this button although its caption holds the accelerator mark "&".
    auto* gravar = new QPushButton(QStringLiteral("&Gravar"), &form);
    QObject::connect(gravar, &QPushButton::clicked, &form, [&] {
        ++gravados;
        form.SetModalResult(mrOk);
    });
    (new QPushButton(QStringLiteral("Apagar"), &form))->setEnabled(false);
    auto* altera = new QToolButton(&form);
    altera->setText(QStringLiteral("&Altera"));
    QObject::connect(altera, &QToolButton::clicked, &form, [&] { form.SetModalResult(mrYes); });
    // Four lines share one left side, so each ShowModal takes the next: Gravar, Altera, Apagar,
    // Salvar.
    AnswersFileDialogs answers(QStringLiteral("Amostra => Gravar\nAmostra => Altera\nAmostra => Apagar\nAmostra => Salvar\n"),
                               false);
    ScopedDialogs installed(answers);
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(gravados, 1);
    EXPECT_EQ(form.ShowModal(), mrYes);  // a tool button
    // Apagar exists but is disabled, and Salvar is no button of the form; both must be refused.
    for (const char* botao : {"Apagar", "Salvar"})
        recusaNomeando(form, botao);
}

// EDIT=TEXT types the text key by key into the form's edit of that name, in place of what it held;
// the form left open is closed as by its window's close, and once more when that close kept it.
TEST(Forms, AnswersFileTypesIntoAFormsEditThenClosesTheForm)
{
    struct Recusa : TF_Sample {
        using TF_Sample::TF_Sample;
        void FormCloseQuery(QObject* sender, bool& canClose) override
        {
            // The base call is kept for its log entry; its verdict is then overwritten. The first
            // close makes the counter 1, and 1 > 1 refuses; the second makes it 2 and agrees.
            TF_Sample::FormCloseQuery(sender, canClose);
            canClose = ++fechamentos > 1;
        }
        int fechamentos = 0;
    } form(nullptr);
    // Answers find an edit by object name, which the sample's constructor does not set. No edit is
    // named Edit9, so that answer must fail.
    form.Edit1->setObjectName(QStringLiteral("Edit1"));
    form.Edit1->setText(QStringLiteral("ANTIGO"));
    form.Edit2->setObjectName(QStringLiteral("Edit2"));
    form.Edit2->setReadOnly(true);
    int teclas = 0;
    // QLineEdit emits textEdited for edits made by the user, not for setText, so the count shows
    // that the text was really typed.
    QObject::connect(form.Edit1, &QLineEdit::textEdited, &form, [&] { ++teclas; });
    AnswersFileDialogs answers(QStringLiteral("Amostra => Edit1=NOVO Ç\nAmostra => Edit2=X\nAmostra => Edit9=X\n"), false);
    ScopedDialogs installed(answers);
    // Typing sets no modal result, so the close that follows makes ShowModal return mrCancel.
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.Edit1->text().toStdString(), "NOVO Ç");
    // "NOVO Ç" has six characters including the space, one signal each. Replacing the old "ANTIGO"
    // must add none.
    EXPECT_EQ(teclas, 6);
    EXPECT_EQ(form.fechamentos, 2);
    for (const char* resposta : {"Edit2", "Edit9=X"})
        recusaNomeando(form, resposta);
}

TEST(Forms, NonModalCloseHidesOrFrees)
{
    struct Freed : TF_Sample {
        using TF_Sample::TF_Sample;
        // The action is passed by reference. Left alone it hides the form; caFree has it deleted.
        void FormClose(QObject*, TCloseAction& action) override { action = TCloseAction::caFree; }
    };
    // A QPointer turns null when its object is destroyed, so the test can ask whether the form
    // still exists.
    QPointer<TForm> kept = TForm::Create<TF_Sample>(nullptr);
    kept->Show();
    kept->Close();
    EXPECT_FALSE(kept->isVisible());
    QPointer<TForm> freed = TForm::Create<Freed>(nullptr);
    freed->Show();
    TF_Sample::destroyed = false;
    freed->Close();
    // The form is deleted through a deferred event and no event loop runs here, so the event has
    // to be delivered by hand before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(freed.isNull());
    EXPECT_TRUE(TF_Sample::destroyed);
    ASSERT_FALSE(kept.isNull());
    kept->Free();
}

struct ShownForm : ::testing::Test {
    TF_Sample form{nullptr};
    void SetUp() override
    {
        form.Show();
        // Keys and focus need an active window. A fatal failure in SetUp keeps the test body from
        // running without one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

TEST_F(ShownForm, EnterMovesToTheNextControlAndWraps)
{
    form.Edit2->setFocus();
    QTest::keyClick(form.Edit2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit3);
    form.Edit3->setText(QStringLiteral("abc"));
    QTest::keyClick(form.Edit3, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.Memo1);
    // Enter moved the focus only; the text of the edit it left is untouched.
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("abc"));
}

TEST_F(ShownForm, EnterInAMemoIsALineBreak)
{
    form.Memo1->setFocus();
    QTest::keyClicks(form.Memo1, QStringLiteral("a"));
    // The same key preview sees this Enter, but the rule must leave it to the memo, or line breaks
    // could not be typed.
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    QTest::keyClicks(form.Memo1, QStringLiteral("b"));
    EXPECT_EQ(QApplication::focusWidget(), form.Memo1);
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("a\nb"));
}

TEST_F(ShownForm, F3ClicksTheSearchButton)
{
    int clicks = 0;
    // A local with the form as parent: it is destroyed first, at the end of the test, and detaches
    // itself, so the form does not delete it again.
    QToolButton search(&form);
    on(&search, &QToolButton::clicked, [&](bool) { ++clicks; });
    BindSearchKey(form.Edit1, &search);
    search.show();
    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_F3);
    // A neighbouring key must do nothing, which keeps the count at 1.
    QTest::keyClick(form.Edit1, Qt::Key_F4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ShownForm, TakeFocusAwayLeavesNoControlFocused)
{
    form.Edit1->setFocus();
    // Returns the control that had the focus, so a caller can give it back later.
    EXPECT_EQ(TakeFocusAway(&form), form.Edit1);
    EXPECT_FALSE(form.Edit1->hasFocus());
}

TEST(PageControl, TabVisibilityAndRefusedChange)
{
    TPageControl pages;
    TTabSheet* geral = pages.AddPage(QStringLiteral("Geral"));
    TTabSheet* permissoes = pages.AddPage(QStringLiteral("Permissões"));
    TTabSheet* folha = pages.AddPage(QStringLiteral("Folha Pagamento"));
    permissoes->SetTabVisible(false);
    // Hiding a tab does not renumber the others: "Folha Pagamento" is still index 2 below.
    EXPECT_FALSE(pages.isTabVisible(1));
    EXPECT_FALSE(permissoes->TabVisible());
    int changes = 0;
    bool allow = false;
    // Asked before the page changes. A false answer keeps the old page, and OnChange is then not
    // called.
    pages.OnChanging = [&](QObject*, bool& a) { a = allow; };
    pages.OnChange = [&](QObject*) { ++changes; };
    pages.setCurrentIndex(2);  // as a click on the tab
    EXPECT_EQ(pages.ActivePage(), geral);
    EXPECT_EQ(changes, 0);
    allow = true;
    pages.setCurrentIndex(2);
    EXPECT_EQ(pages.ActivePage(), folha);
    EXPECT_EQ(changes, 1);
    // Unlike setCurrentIndex, which stands for the user's click, this call changes the page
    // without asking OnChanging or telling OnChange.
    pages.SetActivePage(geral);  // from code: no events
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pages.ActivePageIndex(), 0);
}

// A page control with more tabs than a narrow window shows in one row; "Documentos" is hidden.
struct MultiLinePages : ::testing::Test {
    QWidget window;
    TPageControl* pages = new TPageControl(&window);
    // Positions in this list are page indexes, and "&" marks the accelerator letter, as in
    // "&Bloqueios" at index 10.
    const QStringList captions{
        QStringLiteral("&Dados pessoais"),         QStringLiteral("E&ndereços"),     QStringLiteral("&Crédito"),
        QStringLiteral("&Preferências"),           QStringLiteral("Documentos"),     QStringLiteral("&Suframa"),
        QStringLiteral("&Informações Comerciais"), QStringLiteral("Con&tabilidade"), QStringLiteral("&Rede"),
        QStringLiteral("&Agentes de Vendas"),      QStringLiteral("&Bloqueios"),     QStringLiteral("&Observações")};
    static constexpr int hidden = 4;
    QStringList changes;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(pages);
        for (const QString& caption : captions)
            (new QVBoxLayout(pages->AddPage(caption)))->addWidget(new QLabel(caption));
        pages->Page(hidden)->SetTabVisible(false);
        pages->SetMultiLine(true);
        // Records the caption of the page active after the change, so both the number and the
        // order of changes can be checked.
        pages->OnChange = [this](QObject*) { changes << pages->ActivePage()->Caption(); };
        window.resize(360, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The new size reaches the tab layout through events, so they are processed before anything is
    // measured.
    void resizeTo(int width)
    {
        window.resize(width, 300);
        QCoreApplication::processEvents();
    }
    // The visible tabs by row, each row left to right, rows ordered by their first tab.
    QList<QList<int>> rows() const
    {
        // Tabs of one row share the same top coordinate, which serves as the key. A hidden tab has
        // an empty rectangle and is left out.
        QMap<int, QList<int>> byTop;
        for (int i = 0; i < pages->PageCount(); ++i)
            if (!pages->TabRect(i).isEmpty())
                byTop[pages->TabRect(i).top()].append(i);
        QList<QList<int>> out = byTop.values();
        // Ordered by tab index, not by height: the active tab's row moves next to the page, and
        // the result must stay the same when only that has changed.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first() < b.first(); });
        return out;
    }
    bool nextToThePage(int index) const
    {
        int lowest = 0;
        for (int i = 0; i < pages->PageCount(); ++i)
            lowest = std::max(lowest, pages->TabRect(i).bottom());
        // The row touching the page is the lowest, so its tabs have the greatest bottom
        // coordinate.
        return pages->TabRect(index).bottom() == lowest;
    }
};

TEST_F(MultiLinePages, RowsFollowTheWidthAndThePageLiesBelowThem)
{
    // Wide: one row of natural widths, as without rows.
    resizeTo(2000);
    ASSERT_EQ(pages->RowCount(), 1);
    QList<int> widths;
    // Natural widths, taken while everything fits in one row; the loop below measures the
    // stretched tabs against them.
    for (int i = 0; i < pages->PageCount(); ++i)
        widths << pages->TabRect(i).width();
    EXPECT_EQ(widths[hidden], 0);
    EXPECT_TRUE(pages->TabRect(hidden).isEmpty());

    for (int width : {360, 520, 900}) {
        SCOPED_TRACE(width);
        resizeTo(width);
        const int barWidth = pages->width();
        const QList<QList<int>> r = rows();
        EXPECT_EQ(pages->RowCount(), r.size());
        EXPECT_GT(r.size(), 1);
        QList<int> order;
        for (int k = 0; k < r.size(); ++k) {
            // A row holds tabs in order, edge to edge, stretched to the full width; the next row's
            // first tab would not have fitted in it.
            int natural = 0;
            for (int j = 0; j < r[k].size(); ++j) {
                const QRect rect = pages->TabRect(r[k][j]);
                // QRect::right() is left + width - 1, so a tab that touches its neighbour starts
                // at right() + 1. For the same reason the last tab of a row must end at barWidth -
                // 1.
                EXPECT_EQ(rect.left(), j == 0 ? 0 : pages->TabRect(r[k][j - 1]).right() + 1);
                EXPECT_GE(rect.width(), widths[r[k][j]]);
                natural += widths[r[k][j]];
                order << r[k][j];
            }
            EXPECT_EQ(pages->TabRect(r[k].last()).right(), barWidth - 1);
            EXPECT_LE(natural, barWidth);
            if (k + 1 < r.size()) {
                // Rows are filled as far as they go. If a row of a 360 wide bar holds natural
                // widths adding up to 310 and the next tab needs 80, then 390 > 360 justifies the
                // break; a tab needing 50 should have stayed in the row.
                EXPECT_GT(natural + widths[r[k + 1].first()], barWidth);
            }
        }
        QList<int> visible;
        for (int i = 0; i < pages->PageCount(); ++i)
            if (i != hidden)
                visible << i;
        // Joined together, the rows must give 0 to 3 and then 5 to 11: no tab lost, repeated or
        // out of order.
        EXPECT_EQ(order, visible);
        // The bar holds every row, no scroll arrows, and the page begins below it.
        EXPECT_EQ(pages->tabBar()->height(), r.size() * pages->TabRect(0).height());
        // QTabBar's scroll arrows are tool buttons among its children.
        for (auto* arrow : pages->tabBar()->findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible());
        EXPECT_GE(pages->currentWidget()->mapTo(pages, QPoint(0, 0)).y(), pages->tabBar()->geometry().bottom());
        EXPECT_TRUE(nextToThePage(0));
        // However low the window is made, the rows leave the page its room.
        window.resize(width, 50);
        QCoreApplication::processEvents();
        EXPECT_GE(pages->currentWidget()->height(), pages->currentWidget()->minimumSizeHint().height());
    }
}

TEST_F(MultiLinePages, EveryTabReachableByMouseAndKeysAndARefusedChangeKeepsThePage)
{
    const QList<QList<int>> r = rows();
    ASSERT_GE(r.size(), 2);
    // Page 0 is active and its row lies next to the page, so a tab of the second row starts away
    // from it.
    const int second = r[1].last();
    const QRect before = pages->TabRect(second);
    EXPECT_FALSE(nextToThePage(second));

    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, before.center());
    EXPECT_EQ(pages->ActivePageIndex(), second);
    EXPECT_EQ(changes, QStringList{captions[second]});
    // Its row moved next to the page; the rows keep their tabs.
    EXPECT_TRUE(nextToThePage(second));
    EXPECT_FALSE(nextToThePage(0));
    // The row has moved, but rows() ignores vertical order, so equality means that no tab changed
    // rows.
    EXPECT_EQ(rows(), r);

    // Refused: the page and the rows stay.
    bool allow = false;
    pages->OnChanging = [&](QObject*, bool& a) { a = allow; };
    // The rectangle is read again, since the previous click moved the rows.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->TabRect(0).center());
    EXPECT_EQ(pages->ActivePageIndex(), second);
    EXPECT_TRUE(nextToThePage(second));
    EXPECT_EQ(changes.size(), 1);
    allow = true;

    // Keys: Ctrl+Tab / Ctrl+Shift+Tab and the arrows on the tabs step over the hidden tab; an
    // accelerator opens its page.
    pages->SetActivePageIndex(hidden - 1);
    changes.clear();
    pages->setFocus();
    // From 3 the next visible tab is 5, as 4 is hidden; the way back must skip it too.
    QTest::keyClick(pages, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->ActivePageIndex(), hidden + 1);
    QTest::keyClick(pages, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->ActivePageIndex(), hidden - 1);
    // The arrow keys are handled by the tab bar, so it needs the focus itself.
    pages->tabBar()->setFocus();
    QTest::keyClick(pages->tabBar(), Qt::Key_Right);
    EXPECT_EQ(pages->ActivePageIndex(), hidden + 1);
    QTest::keyClick(pages->tabBar(), Qt::Key_Left);
    EXPECT_EQ(pages->ActivePageIndex(), hidden - 1);
    QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(pages->ActivePage()->Caption(), QStringLiteral("&Bloqueios"));
    // Five key presses give exactly five changes, to the pages 5, 3, 5, 3 and 10.
    EXPECT_EQ(changes, (QStringList{captions[hidden + 1], captions[hidden - 1], captions[hidden + 1], captions[hidden - 1],
                                    captions[10]}));
}

TEST_F(MultiLinePages, AHiddenTabLeavesTheRowsAndComesBack)
{
    const QRect shown = pages->TabRect(hidden + 1);
    pages->Page(hidden)->SetTabVisible(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pages->TabRect(hidden).isEmpty());
    // The tab that came back takes up room, so the one after it cannot keep its old rectangle.
    EXPECT_NE(pages->TabRect(hidden + 1), shown);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->TabRect(hidden).center());
    EXPECT_EQ(pages->ActivePageIndex(), hidden);

    // Page 0 was active when the rectangle was first measured. Going back to it puts the same row
    // next to the page, without which the comparison below would not be fair, and also leaves the
    // page about to be hidden.
    pages->SetActivePageIndex(0);
    pages->Page(hidden)->SetTabVisible(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pages->TabRect(hidden).isEmpty());
    EXPECT_EQ(pages->TabRect(hidden + 1), shown);
    for (int i = 0; i < pages->PageCount(); ++i) {
        if (i == hidden)
            continue;
        // Each click can move a row, so every rectangle is read just before its own click.
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->TabRect(i).center());
        EXPECT_EQ(pages->ActivePageIndex(), i);
    }
}

TEST_F(MultiLinePages, WithoutMultiLineOneRowWithScrollArrows)
{
    pages->SetMultiLine(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(pages->RowCount(), 1);
    // Without rows the rectangle is the one QTabBar itself computes.
    EXPECT_EQ(pages->TabRect(1), pages->tabBar()->tabRect(1));
    EXPECT_LT(pages->tabBar()->height(), 2 * pages->TabRect(0).height());
    bool arrow = false;
    for (auto* button : pages->tabBar()->findChildren<QToolButton*>())
        arrow = arrow || button->isVisible();
    // At the fixture's width of 360 the tabs do not fit in one row, so at least one scroll arrow
    // has to show.
    EXPECT_TRUE(arrow);
}

TEST(HourGlass, RestoredAlsoOnError)
{
    try {
        HourGlass wait;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The exception leaves the block while the object is alive, so only its destructor can
        // take the cursor back.
        throw Exception(QStringLiteral("x"));
    } catch (const Exception&) {
    }
    // Qt returns null once no override cursor is left, so this also shows that the wait cursor was
    // set only once.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
