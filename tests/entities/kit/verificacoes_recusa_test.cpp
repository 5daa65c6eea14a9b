// The check runner on a small screen: the rows in their order, a notice that lets the checks go on,
// a message fixed or computed from the screen with its caption, and the one refusal order (the
// pages turned before the message, the control focused after it, then the abort).

#include "entities/kit/verificacoes.h"
#include "platform/core/exceptions.h"
#include "platform/ui/forms.h"
#include "platform/ui/scripted_dialogs.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

using namespace tavro;
using namespace tavro::ui;

namespace {

// A screen of two pages; the edit checked sits on the second.
struct TTelaTeste : QWidget {
    // Builds the screen so that it starts on the page without the edit. A refusal therefore has to
    // turn the page, and a test can tell a turned page from an untouched one.
    TTelaTeste()
    {
        auto* v = new QVBoxLayout(this);
        paginas = new TPageControl(this);
        primeira = paginas->AddPage(QStringLiteral("Primeira"));
        primeira->setObjectName(QStringLiteral("tsPrimeira"));
        segunda = paginas->AddPage(QStringLiteral("Segunda"));
        segunda->setObjectName(QStringLiteral("tsSegunda"));
        edit = new QLineEdit(segunda);
        // The rows name their control and page as text, "edtValor" and "tsSegunda", so these
        // object names must stay equal to the strings in the cases.
        edit->setObjectName(QStringLiteral("edtValor"));
        // A layout built with a widget as parent installs itself on it, so layout() on the next
        // line is not null.
        new QVBoxLayout(segunda);
        segunda->layout()->addWidget(edit);
        v->addWidget(paginas);
        paginas->SetActivePage(primeira);
    }
    TPageControl* paginas;
    TTabSheet* primeira;
    TTabSheet* segunda;
    QLineEdit* edit;
    // Read by the computed message of the first case, which is why its expected text says "O valor
    // 7".
    int valor = 7;
    int corridas = 0;  // the rows whose check ran
};

using Linha = entities::TVerificacao<TTelaTeste>;

// Records the page shown when each message appears.
class TDialogosPagina : public ScriptedDialogs {
public:
    // Keeps only a reference, so the screen must outlive this object; both tests declare the
    // screen first.
    explicit TDialogosPagina(TTelaTeste& tela) : m_tela(tela) {}
    int message(const MessageRequest& request) override
    {
        // Taken before the base class handles the message, so it is the page at that moment and
        // not the one left at the end. One entry is added per message, which lets the tests pair
        // this list with seen() by index.
        paginas.push_back(m_tela.paginas->ActivePage()->objectName());
        return ScriptedDialogs::message(request);
    }
    QStringList paginas;

private:
    TTelaTeste& m_tela;
};

// One expected message. A case lists them in the order they should appear, and the same list feeds
// both the script and the comparison afterwards.
struct TVisto {
    const char* titulo;
    const char* texto;
    MsgKind icone;
    const char* pagina;  // the page shown with the message
};

struct TCaso {
    const char* oQue;
    std::vector<Linha> linhas;
    std::vector<TVisto> vistos;
    bool recusa;         // the post aborted
    // The refusing row counts too: in the first case the notice and the refusal make 2, and the
    // third row is not reached.
    int corridas;        // the rows whose check ran
    bool focoNoEdit;     // the edit focused
    const char* pagina;  // the page shown at the end
};

// Wraps a row's check so that running it also raises the screen's counter; the answer and the rest
// of the row are unchanged.
Linha Conta(Linha l)
{
    // The original check is copied out first and captured by value, since the wrapper then takes
    // its place in the same field; reading the field from the wrapper would call the wrapper
    // itself.
    auto verifica = l.recusa;
    l.recusa = [verifica](TTelaTeste& t) {
        ++t.corridas;
        return verifica(t);
    };
    return l;
}

// True makes the row act: it refuses, or, when the row is a notice, it shows its message and the
// run continues.
bool Sempre(TTelaTeste&)
{
    return true;
}

bool Nunca(TTelaTeste&)
{
    return false;
}

}  // namespace

TEST(VerificacoesTest, RowsRunInOrderAndRefuseInOneOrder)
{
    // Shared by the rows that differ only in their check or message. It gives no caption, so the
    // expected one, "Aviso", comes from the Warning icon.
    const entities::TRecusa noEdit = {MsgKind::Warning, "Valor inválido!", "edtValor", false, {"tsSegunda"}};
    const TCaso casos[] = {
        {"a notice shows and the checks go on to the refusal, its message computed with its caption",
         {Conta({"aviso", Sempre, {.icone = MsgKind::Information, .mensagem = "Só um aviso.", .aviso = true}}),
          Conta({"recusa calculada",
                 Sempre,
                 {MsgKind::Warning, nullptr, "edtValor", false, {"tsSegunda"}, false, "Atenção"},
                 [](TTelaTeste& t) { return QStringLiteral("O valor %1 passa do limite!").arg(t.valor); }}),
          Conta({"depois da recusa", Sempre, {MsgKind::Error, "Nunca mostrada."}})},
         {{"Informação", "Só um aviso.", MsgKind::Information, "tsPrimeira"},
          {"Atenção", "O valor 7 passa do limite!", MsgKind::Warning, "tsSegunda"}},
         true,
         2,
         true,
         "tsSegunda"},
        {"a passing row, then a fixed message in the icon's caption",
         {Conta({"passa", Nunca, noEdit}), Conta({"recusa", Sempre, noEdit})},
         {{"Aviso", "Valor inválido!", MsgKind::Warning, "tsSegunda"}},
         true,
         2,
         true,
         "tsSegunda"},
        {"a refusal without a message only turns the page and focuses",
         {Conta({"pergunta já feita", Sempre, {MsgKind::None, nullptr, "edtValor", false, {"tsSegunda"}}})},
         {},
         true,
         1,
         true,
         "tsSegunda"},
        {"a computed message in place of the row's own",
         {Conta({"calculada", Sempre, noEdit, [](TTelaTeste&) { return QStringLiteral("Calculada."); }})},
         {{"Aviso", "Calculada.", MsgKind::Warning, "tsSegunda"}},
         true,
         1,
         true,
         "tsSegunda"},
        {"nothing refuses: no message, no page turned",
         {Conta({"passa", Nunca, noEdit}), Conta({"também passa", Nunca, noEdit})},
         {},
         false,
         2,
         false,
         "tsPrimeira"},
    };
    for (const TCaso& c : casos) {
        // A new screen for each case starts the counter at zero, the page at the first and the
        // focus away from the edit.
        TTelaTeste tela;
        tela.show();
        TDialogosPagina dialogos(tela);
        // Declared after the dialogs and the screen, so it is destroyed before them.
        ScopedDialogs escopo(dialogos);
        // The answers have to be queued before the run, because the messages ask for them while
        // Verifica is still executing.
        for (const TVisto& v : c.vistos)
            dialogos.expect(QString::fromUtf8(v.texto), Button::OK);
        bool abortou = false;
        try {
            // The abort is turned into a flag so that the same expectations serve the cases that
            // refuse and those that pass. Any other exception is not caught here and fails the
            // test.
            entities::Verifica<TTelaTeste>(tela, std::span<const Linha>(c.linhas));
        } catch (const EAbort&) {
            abortou = true;
        }
        EXPECT_EQ(abortou, c.recusa) << c.oQue;
        EXPECT_EQ(tela.corridas, c.corridas) << c.oQue;
        // Must hold before the loop indexes seen(). Being an ASSERT, it leaves the whole test, so
        // the cases after a wrong count do not run.
        ASSERT_EQ(dialogos.seen().size(), qsizetype(c.vistos.size())) << c.oQue;
        for (size_t i = 0; i < c.vistos.size(); ++i) {
            const SeenDialog& visto = dialogos.seen().at(qsizetype(i));
            // Captions and texts carry accents, as in "Informação", and are read as UTF-8; the
            // page names are plain ASCII.
            EXPECT_EQ(visto.caption, QString::fromUtf8(c.vistos[i].titulo)) << c.oQue;
            EXPECT_EQ(visto.text, QString::fromUtf8(c.vistos[i].texto)) << c.oQue;
            EXPECT_EQ(visto.kind, c.vistos[i].icone) << c.oQue;
            EXPECT_EQ(dialogos.paginas.at(qsizetype(i)), QString::fromLatin1(c.vistos[i].pagina)) << c.oQue;
        }
        // Asks the window for its own focus child, which does not need the window to be active,
        // unlike QApplication::focusWidget().
        EXPECT_EQ(tela.focusWidget() == tela.edit, c.focoNoEdit) << c.oQue;
        EXPECT_EQ(tela.paginas->ActivePage()->objectName(), QString::fromLatin1(c.pagina)) << c.oQue;
        EXPECT_TRUE(dialogos.verify()) << c.oQue;
    }
}

// A refusal by pointers: the page given turned before its message, the control focused after it.
TEST(VerificacoesTest, RefusalByPointersTurnsThePageBeforeTheMessage)
{
    TTelaTeste tela;
    tela.show();
    TDialogosPagina dialogos(tela);
    ScopedDialogs escopo(dialogos);
    dialogos.expect(QStringLiteral("Recusada."), Button::OK);
    // The pages to turn are given as pointers here, so no object name is looked up for them.
    TTabSheet* const abas[] = {tela.segunda};
    // The empty caption leaves the choice to the icon: Error is expected to give "Erro" below.
    EXPECT_THROW(entities::Recusa(abas, QStringLiteral("Recusada."), MsgKind::Error, QString(), tela.edit), EAbort);
    // Guards the front() calls, which are undefined on an empty list.
    ASSERT_EQ(dialogos.paginas.size(), 1);
    EXPECT_EQ(dialogos.paginas.front(), QStringLiteral("tsSegunda"));
    EXPECT_EQ(dialogos.seen().front().caption, QStringLiteral("Erro"));
    EXPECT_EQ(tela.focusWidget(), tela.edit);
    EXPECT_TRUE(dialogos.verify());
}
