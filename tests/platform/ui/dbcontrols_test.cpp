/*
 * Drives the data-bound controls with simulated keys and clicks and checks what reaches the
 * dataset, and when. A fixture joins an in-memory dataset, a data source and a real window; each
 * test adds controls to it, types, and then moves the focus away or posts. Most edits reach their
 * field when the control is left or the row is posted, while check boxes, radio buttons and combos
 * write at once. Errors raised during a focus change arrive at the application's exception
 * handler, which the fixture records, whereas errors of a direct Post reach the caller.
 */
#include "memdataset.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/scripted_dialogs.h"
#include "scripted_gtest.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace tavro::ui;

namespace {

// Each test gets a fresh fixture and so the original two rows: the first complete, the second with
// Null in CEP, VALOR and NASCIMENTO. The order of the members matters: they are destroyed in
// reverse, so the window takes its controls down while the source and the dataset still exist.
struct Controls : ::testing::Test {
    MemDataSet data{{{QStringLiteral("CEP"), ftString, 9},
                     {QStringLiteral("ATIVO"), ftString, 1},
                     {QStringLiteral("VALOR"), ftFloat},
                     {QStringLiteral("SITUACAO"), ftString, 1},
                     {QStringLiteral("NASCIMENTO"), ftDateTime},
                     {QStringLiteral("NOME"), ftString, 10}},
                    {{QStringLiteral("89010025"), QStringLiteral("1"), 1234.5, QStringLiteral("A"),
                      QDateTime(QDate(1980, 2, 1), QTime(0, 0)), QStringLiteral("ANA")},
                     {QVariant(), QStringLiteral("0"), QVariant(), QStringLiteral("D"), QVariant(), QStringLiteral("BIA")}}};
    TDataSource source;
    QWidget window;
    // Gives the focus somewhere to go; leave() moves it here. The window owns it as its parent.
    QLineEdit* other = new QLineEdit(&window);
    QStringList hooked;
    TApplication::ExceptionEvent previous;

    void SetUp() override
    {
        new QVBoxLayout(&window);
        window.layout()->addWidget(other);
        data.Open();
        source.SetDataSet(&data);
        previous = Application().OnException;
        // Collects the text of errors that event handling would otherwise show, so tests can count
        // them. The handler captures this fixture, which is why TearDown has to put the previous
        // one back.
        Application().OnException = [this](QObject*, const std::exception& e) { hooked << exceptionText(e); };
    }
    void TearDown() override { Application().OnException = previous; }

    // Binds the source first and then the field, and puts the control in the window's layout. The
    // window owns the control, so a test need not delete it.
    template <class T> T* add(const QString& field)
    {
        auto* c = new T(&window);
        window.layout()->addWidget(c);
        c->SetDataSource(&source);
        c->SetDataField(field);
        return c;
    }
    // Focus events need an active window, so this waits for it. The ASSERT returns only from this
    // helper: the test goes on, already marked as failed.
    void show()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Moves the focus away, which triggers the exit of the control under test, and then delivers
    // the queued events. Tests that expect a refused exit run the event loop once more before they
    // check where the focus is.
    void leave()
    {
        other->setFocus();
        QApplication::processEvents();
    }
};

TEST_F(Controls, EditMaskWithoutLiteralsStoresDigitsOnly)
{
    // The middle part of the mask, 0, leaves literals out of the stored value: the field holds
    // 89010025 while the edit shows 89010-025.
    data.FieldByName(QStringLiteral("CEP"))->SetEditMask(QStringLiteral("00000-000;0;_"));
    auto* edit = add<TDBEdit>(QStringLiteral("CEP"));
    show();
    EXPECT_EQ(edit->displayText(), QStringLiteral("89010-025"));
    edit->setFocus();
    edit->setCursorPosition(0);
    // Eight digits are typed over nine positions, because the cursor skips the hyphen. The dataset
    // enters edit state while typing, and the field is checked only after the exit.
    QTest::keyClicks(edit, QStringLiteral("88015100"));
    EXPECT_EQ(data.State(), dsEdit);
    leave();
    EXPECT_EQ(data.FieldByName(QStringLiteral("CEP"))->AsString(), QStringLiteral("88015100"));
}

TEST_F(Controls, EditMaskWithLiteralsKeepsThem)
{
    auto* edit = add<TDBEdit>(QStringLiteral("CEP"));
    // With 1 in the middle part the hyphen is stored too, so the value takes nine characters,
    // exactly the size of CEP. Here the mask is set on the control, not on the field.
    edit->SetEditMask(QStringLiteral("00000-000;1;_"));
    show();
    edit->setFocus();
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("88015100"));
    leave();
    EXPECT_EQ(data.FieldByName(QStringLiteral("CEP"))->AsString(), QStringLiteral("88015-100"));
    // a row without a value shows the empty mask, and nothing typed stores Null
    data.Post();
    data.Next();
    EXPECT_EQ(edit->displayText(), QStringLiteral("_____-___"));
    edit->setFocus();
    // Delete on an already blank mask leaves nothing typed. The exit must then store Null, not the
    // hyphen or the blanks of the mask.
    QTest::keyClick(edit, Qt::Key_Delete);
    leave();
    EXPECT_TRUE(data.FieldByName(QStringLiteral("CEP"))->IsNull());
}

TEST_F(Controls, AnIncompleteMaskedValueIsRefusedOnExitAndOnPost)
{
    TField* nome = data.FieldByName(QStringLiteral("NOME"));
    auto* edit = add<TDBEdit>(QStringLiteral("NOME"));
    show();
    EXPECT_EQ(edit->text(), QStringLiteral("ANA"));
    // a mask the field gets while the edit shows it applies at once
    nome->SetEditMask(QStringLiteral("LLL 0A00"));
    EXPECT_EQ(edit->text(), QStringLiteral("ANA ____"));
    edit->setFocus();
    // Position 4 is the first place after the literal space. The mask wants a digit there, so x is
    // dropped; 1 fills the 0 place and 2 the A place, which gives "ANA 12__".
    edit->setCursorPosition(4);
    QTest::keyClicks(edit, QStringLiteral("x12"));
    EXPECT_EQ(edit->text(), QStringLiteral("ANA 12__"));
    leave();
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(hooked, QStringList{QStringLiteral("O campo \"NOME\" está incompleto: preencha todas as posições.")});
    // The refused exit left the field alone, so it still holds the old value while the edit keeps
    // what was typed.
    EXPECT_EQ(nome->AsString(), QStringLiteral("ANA"));
    // the post refuses it as the exit does
    EXPECT_THROW(data.Post(), Exception);
    // The count stays at one because the error of a direct Post is thrown to the caller and does
    // not pass through the application handler.
    EXPECT_EQ(hooked.size(), 1);
    EXPECT_EQ(nome->AsString(), QStringLiteral("ANA"));
    // Position 6 is the first blank left, so typing 34 completes the mask and the exit is
    // accepted.
    edit->setCursorPosition(6);
    QTest::keyClicks(edit, QStringLiteral("34"));
    leave();
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(nome->AsString(), QStringLiteral("ANA 1234"));
    data.Post();
    // an empty edit stores Null
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    leave();
    EXPECT_TRUE(nome->IsNull());
    // a value written by code is refused by the post; one read from the row is not checked again
    data.Cancel();
    data.Edit();
    // Written to the field directly, past the edit, so only the check at the post can catch it.
    // The message is the same one the exit gives.
    nome->SetAsString(QStringLiteral("ANA 12"));
    try {
        data.Post();
        ADD_FAILURE() << "the post took an incomplete value";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O campo \"NOME\" está incompleto: preencha todas as posições."));
    }
    data.Cancel();
    data.Next();
    // BIA does not fit the mask either, but it came with the row. Only SITUACAO changes here, and
    // the post must succeed.
    ASSERT_EQ(nome->AsString(), QStringLiteral("BIA"));
    data.Edit();
    data.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("B"));
    EXPECT_NO_THROW(data.Post());
}

TEST_F(Controls, TheFirstKeysThatCreateTheRowAreKept)
{
    // Has no rows, so the first key typed has to create one. The control is refreshed for the new
    // row at that moment, and the key must survive it.
    MemDataSet empty{{{QStringLiteral("PLACA"), ftString, 8}, {QStringLiteral("OBS"), ftString, 20}}, {}};
    empty.Open();
    empty.FieldByName(QStringLiteral("PLACA"))->SetEditMask(QStringLiteral("LLL 0A00"));
    source.SetDataSet(&empty);
    auto* placa = add<TDBEdit>(QStringLiteral("PLACA"));
    auto* obs = add<TDBMemo>(QStringLiteral("OBS"));
    show();
    placa->setFocus();
    // Seven keys fill eight positions, since the mask supplies the space. The mask has no middle
    // part, and the space is stored with the value.
    QTest::keyClicks(placa, QStringLiteral("ABC1D23"));
    EXPECT_EQ(empty.State(), dsInsert);
    EXPECT_EQ(placa->text(), QStringLiteral("ABC 1D23"));
    leave();
    EXPECT_EQ(empty.FieldByName(QStringLiteral("PLACA"))->AsString(), QStringLiteral("ABC 1D23"));
    // Drops the inserted row, so the memo starts from an empty dataset as well and goes through
    // the same path without a mask.
    empty.Cancel();
    obs->setFocus();
    QTest::keyClicks(obs, QStringLiteral("xyz"));
    leave();
    EXPECT_EQ(empty.FieldByName(QStringLiteral("OBS"))->AsString(), QStringLiteral("xyz"));
    // The local dataset is destroyed at the end of this test, before the fixture's source, so the
    // source is pointed back at the fixture's own data.
    source.SetDataSet(&data);
}

TEST_F(Controls, TabLeavesAMemoUnlessItTakesTabs)
{
    auto* memo = add<TDBMemo>(QStringLiteral("NOME"));
    auto* after = new QLineEdit(&window);
    window.layout()->addWidget(after);
    // a digits filter still lets Tab, Backspace and the editing shortcuts through
    memo->OnKeyPress = [](QObject*, QChar& key) {
        // Only printable characters are filtered. Tab, Backspace and Ctrl+A arrive as control
        // characters, which isPrint rejects, so they pass. A null QChar swallows the key: of "1a2"
        // the memo takes 1 and 2.
        if (key.isPrint() && (key < QLatin1Char('0') || key > QLatin1Char('9')))
            key = QChar();
    };
    show();
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("1a2"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ANA12"));
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("ANA1"));
    // Collapses the selection that Ctrl+A made, so that the Tab that follows meets a plain cursor.
    QTest::keyClick(memo, Qt::Key_Right);
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    // Leaving with Tab writes the memo to the field like any other exit.
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("ANA1"));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ANA1"));
    // told to take tabs, it keeps the focus and the tab
    memo->SetWantTabs(true);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ANA1\t"));
}

// The size of NOME, 10, becomes the edit's maximum length, so the 13 typed characters end after
// "JOAO DA SI". The upper case is in the stored value, not just in the display.
TEST_F(Controls, EditCharCaseAndMaxLengthFromTheField)
{
    auto* edit = add<TDBEdit>(QStringLiteral("NOME"));
    edit->SetCharCase(TEditCharCase::ecUpperCase);
    show();
    EXPECT_EQ(edit->maxLength(), 10);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("joao da silva"));
    leave();
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("JOAO DA SI"));
}

TEST_F(Controls, RefusedExitKeepsTheFocusAndTheError)
{
    auto* edit = add<TDBEdit>(QStringLiteral("NOME"));
    // Refuses in two ways: an ordinary exception for X, which is reported, and Abort for empty
    // text, which is silent. Both keep the focus in the edit.
    edit->OnExit = [edit](QObject*) {
        if (edit->text() == QStringLiteral("X"))
            throw Exception(QStringLiteral("Nome inválido!"));
        if (edit->text().isEmpty())
            Abort();
    };
    show();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("X"));
    leave();
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(hooked, QStringList{QStringLiteral("Nome inválido!")});
    // the value reached the field before the handler ran
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("X"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    leave();
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(hooked.size(), 1);  // the silent abort shows nothing
    // Typed straight into the edit, since the refused exit gave the focus back. This text passes
    // the handler, so the focus may now move on.
    QTest::keyClicks(edit, QStringLiteral("ANA"));
    leave();
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
}

// Uses a plain TEdit with no field behind it. The handler gets the character by reference, so
// assigning to it replaces the key and a null character drops it: "1x,5" ends as "1.5".
TEST_F(Controls, KeyPressHandlerReplacesOrSwallowsCharacters)
{
    auto* edit = new TEdit(&window);
    window.layout()->addWidget(edit);
    edit->OnKeyPress = [](QObject*, QChar& key) {
        if (key == QLatin1Char(','))
            key = QLatin1Char('.');
        else if (key == QLatin1Char('x'))
            key = QChar();
    };
    show();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("1x,5"));
    EXPECT_EQ(edit->text(), QStringLiteral("1.5"));
}

TEST_F(Controls, CheckBoxStoresOneAndZero)
{
    auto* check = add<TDBCheckBox>(QStringLiteral("ATIVO"));
    int clicks = 0;
    check->OnClick = [&](QObject*) { ++clicks; };
    show();
    EXPECT_TRUE(check->isChecked());
    // A click writes to the field at once, without waiting for the exit, and puts the dataset in
    // edit state.
    check->click();
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(data.State(), dsEdit);
    EXPECT_EQ(data.FieldByName(QStringLiteral("ATIVO"))->AsString(), QStringLiteral("0"));
    check->click();
    EXPECT_EQ(data.FieldByName(QStringLiteral("ATIVO"))->AsString(), QStringLiteral("1"));
    // Counts one OnClick for each of the two user clicks; showing the first row has not added to
    // it.
    EXPECT_EQ(clicks, 2);
    data.Post();
    // The second row holds 0, so moving to it must clear the box before the read-only part begins.
    data.Next();
    EXPECT_FALSE(check->isChecked());
    // read-only: the click changes nothing
    check->SetReadOnly(true);
    check->click();
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(data.FieldByName(QStringLiteral("ATIVO"))->AsString(), QStringLiteral("0"));
}

TEST_F(Controls, RadioGroupWritesItemValues)
{
    auto* radio = add<TDBRadioGroup>(QStringLiteral("SITUACAO"));
    radio->SetItems({QStringLiteral("Ativo"), QStringLiteral("Desligado")});
    // Items and values are paired by index: the buttons show the items and the field gets the
    // value at the same position, so Desligado stores D.
    radio->SetValues({QStringLiteral("A"), QStringLiteral("D")});
    show();
    EXPECT_EQ(radio->ItemIndex(), 0);
    radio->findChildren<QRadioButton*>()[1]->click();
    EXPECT_EQ(data.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("D"));
    // Cancelling restores A in the row, and the group has to follow the field back to its first
    // button.
    data.Cancel();
    EXPECT_EQ(radio->ItemIndex(), 0);
}

TEST_F(Controls, ComboWithFixedItems)
{
    auto* combo = add<TDBComboBox>(QStringLiteral("SITUACAO"));
    combo->SetItems({QStringLiteral("A"), QStringLiteral("D")});
    show();
    EXPECT_EQ(combo->currentText(), QStringLiteral("A"));
    combo->setFocus();
    // Down selects the next item, D, and the field is checked without leaving the combo: the
    // choice is written at once.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(data.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("D"));
}

TEST_F(Controls, LookupComboStoresTheKey)
{
    MemDataSet list{{{QStringLiteral("CODIGO"), ftString, 1}, {QStringLiteral("DESCRICAO"), ftString, 20}},
                    {{QStringLiteral("A"), QStringLiteral("Ativo")}, {QStringLiteral("D"), QStringLiteral("Desligado")}}};
    list.Open();
    int scrolls = 0;
    // Attached before the lookup is bound to the list, so that a scroll event during the first
    // reading would be counted as well.
    list.AfterScroll = [&](TDataSet*) { ++scrolls; };
    TDataSource listSource;
    listSource.SetDataSet(&list);
    auto* lookup = add<TDBLookupComboBox>(QStringLiteral("SITUACAO"));
    lookup->SetKeyField(QStringLiteral("CODIGO"));
    lookup->SetListField(QStringLiteral("DESCRICAO"));
    lookup->SetListSource(&listSource);
    show();
    EXPECT_EQ(scrolls, 0);  // reading the list runs none of its events
    EXPECT_EQ(list.RecNo(), 1);
    EXPECT_EQ(lookup->currentText(), QStringLiteral("Ativo"));
    // Stores the code in SITUACAO and shows the matching description; the list row's DESCRICAO
    // text does not reach the field.
    lookup->SetKeyValue(QStringLiteral("D"));
    EXPECT_EQ(data.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("D"));
    EXPECT_EQ(lookup->currentText(), QStringLiteral("Desligado"));
}

TEST_F(Controls, LookupComboReadsTheListWithoutMovingItOrRequeryingItsDetail)
{
    MemDataSet list{{{QStringLiteral("CODIGO"), ftString, 1}, {QStringLiteral("PRECO"), ftFloat}},
                    {{QStringLiteral("A"), 1234.5}, {QStringLiteral("D"), QVariant()}}};
    list.Open();
    list.Fields(1)->SetDisplayFormat(QStringLiteral(",0.00"));
    // Puts the list on its second row before the lookup reads it, so that a reading that moved the
    // cursor and left it elsewhere would show in RecNo.
    list.Next();
    int scrolls = 0;
    list.AfterScroll = [&](TDataSet*) { ++scrolls; };
    TDataSource listSource;
    listSource.SetDataSet(&list);
    // Depends on the list through its data source and counts its requeries. Filling the lookup
    // must not trigger one.
    DetailDataSet detail{{{QStringLiteral("ITEM"), ftString, 1}}, {}};
    listSource.addDetail(&detail);
    auto* lookup = add<TDBLookupComboBox>(QStringLiteral("SITUACAO"));
    lookup->SetKeyField(QStringLiteral("CODIGO"));
    lookup->SetListField(QStringLiteral("PRECO"));
    lookup->SetListSource(&listSource);
    ASSERT_EQ(lookup->count(), 2);
    // The list field is shown through its display format: 1234.5 becomes 1.234,50. The Null price
    // of the second row gives an empty item but still counts as a row.
    EXPECT_EQ(lookup->itemText(0), QStringLiteral("1.234,50"));
    EXPECT_EQ(lookup->itemText(1), QString());
    EXPECT_EQ(lookup->currentText(), QStringLiteral("1.234,50"));
    EXPECT_EQ(list.RecNo(), 2);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(detail.requeries, 0);
    // A list being edited is listed with its pending row.
    list.Edit();
    list.Fields(1)->SetAsFloat(2);
    // Setting the source again makes the lookup read the list anew, while the list is in edit
    // state and 2 has not been posted.
    lookup->SetListSource(&listSource);
    ASSERT_EQ(lookup->count(), 2);
    EXPECT_EQ(lookup->itemText(1), QStringLiteral("2,00"));
    lookup->SetKeyValue(QStringLiteral("D"));
    EXPECT_EQ(data.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("D"));
}

TEST_F(Controls, MemoWritesOnExit)
{
    auto* memo = add<TDBMemo>(QStringLiteral("NOME"));
    show();
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Z"));
    // Unlike the combos, a memo holds its text until the exit. The cursor starts at the front, so
    // the key goes before ANA.
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("ANA"));
    leave();
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("ZANA"));
}

TEST_F(Controls, DateEditParsesAndRefusesBadDates)
{
    auto* date = add<TDBDateEdit>(QStringLiteral("NASCIMENTO"));
    show();
    EXPECT_EQ(date->displayText(), QStringLiteral("01/02/1980"));
    date->setFocus();
    date->setCursorPosition(0);
    // 31 February fills every position of the date, so what refuses it is the date check and not
    // an incomplete mask. The focus stays and one error is recorded; 29022020 is then accepted
    // because 2020 is a leap year.
    QTest::keyClicks(date, QStringLiteral("31022020"));
    leave();
    QApplication::processEvents();
    EXPECT_TRUE(date->hasFocus());
    ASSERT_EQ(hooked.size(), 1);
    date->setCursorPosition(0);
    QTest::keyClicks(date, QStringLiteral("29022020"));
    leave();
    EXPECT_EQ(data.FieldByName(QStringLiteral("NASCIMENTO"))->AsDateTime().date(), QDate(2020, 2, 29));
}

TEST_F(Controls, NumEditAndTextWithDisplayFormat)
{
    // The format groups thousands and fixes two decimals, so both controls show 1234.5 as
    // 1.234,50.
    data.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",#0.00"));
    auto* num = add<TDBNumEdit>(QStringLiteral("VALOR"));
    auto* text = add<TDBText>(QStringLiteral("VALOR"));
    show();
    EXPECT_EQ(num->PaintedText(), QStringLiteral("1.234,50"));
    EXPECT_EQ(text->text(), QStringLiteral("1.234,50"));
    num->setFocus();
    // Typed without selecting first: the result of 99.9 shows that the typed number replaces the
    // old value when the edit has just got the focus. The TDBText follows the field and formats it
    // as 99,90.
    QTest::keyClicks(num, QStringLiteral("99,9"));
    leave();
    EXPECT_DOUBLE_EQ(data.FieldByName(QStringLiteral("VALOR"))->AsFloat(), 99.9);
    EXPECT_EQ(text->text(), QStringLiteral("99,90"));
}

// A post hands over what every control holds, the focused one included, without leaving it.
TEST_F(Controls, APostTakesWhatEachControlHoldsWithoutLeavingIt)
{
    // One row per kind of control: the field, a function that creates the control, the keys typed
    // and the value expected after the post. The rows build on each other, since each post changes
    // the first row: the memo expects EVARUI because it types EVA in front of the RUI stored by
    // the case before it.
    const struct {
        const char* campo;
        std::function<QWidget*(Controls&)> cria;
        QString digitado;
        QString gravado;  // the field's AsString after the post
    } cases[] = {
        {"NOME", [](Controls& t) { return t.add<TDBEdit>(QStringLiteral("NOME")); }, QStringLiteral("RUI"),
         QStringLiteral("RUI")},
        {"NOME", [](Controls& t) { return t.add<TDBMemo>(QStringLiteral("NOME")); }, QStringLiteral("EVA"),
         QStringLiteral("EVARUI")},
        {"VALOR", [](Controls& t) { return t.add<TDBNumEdit>(QStringLiteral("VALOR")); }, QStringLiteral("7,5"),
         QStringLiteral("7,5")},
        {"NASCIMENTO", [](Controls& t) { return t.add<TDBDateEdit>(QStringLiteral("NASCIMENTO")); }, QStringLiteral("03041990"),
         QDateTime(QDate(1990, 4, 3), QTime(0, 0)).toString(Qt::ISODate)},
        {"SITUACAO",
         [](Controls& t) {
             // Created by hand because add() passes only the parent, and this combo needs the
             // csDropDown style to accept free text.
             auto* c = new TDBComboBox(&t.window, TDBComboBox::csDropDown);
             t.window.layout()->addWidget(c);
             c->SetDataSource(&t.source);
             c->SetDataField(QStringLiteral("SITUACAO"));
             return c;
         },
         QStringLiteral("X"), QStringLiteral("X")},
    };
    show();
    for (const auto& c : cases) {
        // Drops any pending edit and goes back to the first row, so every case works on the same
        // record.
        data.Cancel();
        data.First();
        QWidget* control = c.cria(*this);
        control->setFocus();
        QApplication::processEvents();
        // A control may pass its focus to an inner line edit, so that one is used if there is a
        // proxy. Selecting its text makes the keys replace the old value; the memo is no QLineEdit
        // and keeps its text.
        if (auto* e = qobject_cast<QLineEdit*>(control->focusProxy() ? control->focusProxy() : control))
            e->selectAll();
        if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->lineEdit()->selectAll();
        // Undoes the selection made above and starts at the first position, so the eight digits
        // are typed through the date mask.
        if (auto* date = qobject_cast<TDBDateEdit*>(control))
            date->setCursorPosition(0);
        QTest::keyClicks(control, c.digitado);
        if (qobject_cast<QComboBox*>(control))
            data.Edit();  // the free-text combo puts the row in edit when its text is written
        // A post in browse state does nothing, so without an edit under way the checks below would
        // say nothing about the control.
        ASSERT_NE(data.State(), dsBrowse) << c.campo;
        data.Post();
        EXPECT_TRUE(control->hasFocus()) << c.campo;
        TField* f = data.FieldByName(QString::fromLatin1(c.campo));
        // Dates are compared in ISO form, so the expected text does not depend on how the field
        // formats them.
        const QString gravado = f->DataType() == ftDateTime ? f->AsDateTime().toString(Qt::ISODate) : f->AsString();
        EXPECT_EQ(gravado, c.gravado) << c.campo;
        // Removes the control before the next case, so that only one bound control takes part in
        // each post.
        delete control;
    }
    EXPECT_TRUE(hooked.isEmpty()) << hooked.join(QLatin1Char('\n')).toStdString();
}

// The focused control's exit runs at the post: a refusal refuses the post, the field holding what
// the edit shows; a correction then typed is what the next post stores. Text set by code on a
// control without the focus is handed over too.
TEST_F(Controls, AnExitThatRefusesRefusesThePostAndTheCorrectionIsStored)
{
    auto* edit = add<TDBEdit>(QStringLiteral("NOME"));
    auto* cep = add<TDBEdit>(QStringLiteral("CEP"));
    int saidas = 0;
    // Counts its runs, because the test depends on when the exit handler is called: once on the
    // refused leave and once for each post.
    edit->OnExit = [&](QObject*) {
        ++saidas;
        if (edit->text() == QStringLiteral("X"))
            Abort();
    };
    show();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("X"));
    leave();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(saidas, 1);
    // The focus is still in the edit, so the post runs its exit handler again. The Abort comes out
    // as EAbort, the row stays in edit state, and the field already holds the refused X.
    EXPECT_THROW(data.Post(), EAbort);
    EXPECT_EQ(saidas, 2);
    EXPECT_EQ(data.State(), dsEdit);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("X"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("ZECA"));
    // Set by code while the focus is in the other edit, so no exit of this control will write it.
    // The post has to collect it.
    cep->setText(QStringLiteral("88015100"));
    data.Post();
    EXPECT_EQ(saidas, 3);
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("ZECA"));
    EXPECT_EQ(data.FieldByName(QStringLiteral("CEP"))->AsString(), QStringLiteral("88015100"));
    EXPECT_EQ(edit->text(), QStringLiteral("ZECA"));
    // Nothing pending: a post in browse does nothing, showing a row is no change.
    data.Next();
    data.Edit();
    // Posts an edit in which nothing was typed. The CEP edit shows a Null as blank, and that blank
    // must not be written back as an empty string.
    data.Post();
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("BIA"));
    EXPECT_TRUE(data.FieldByName(QStringLiteral("CEP"))->IsNull());
}

}  // namespace
