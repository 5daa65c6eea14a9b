// The check runner on a screen of nested pages: the checks run in their order, a group only while
// its condition holds; the first refusing check shows its refusal (pages turned, message, focus),
// aborts, and no later check runs.

#include "entities/kit/verificacoes.h"
#include "platform/core/exceptions.h"
#include "platform/ui/forms.h"
#include "platform/ui/scripted_dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

using namespace tavro::entities;
using tavro::ui::Button;
using tavro::ui::MsgKind;
using tavro::ui::TPageControl;
using tavro::ui::TTabSheet;

namespace {

// Outer pages "tsDados" (an edit) and "tsOutros", the latter holding inner pages "tsGeral" and
// "tsEndereco" (the edit "edtCidade"). Each check logs its letter and refuses when it is in
// recusam.
struct TelaVerificada : QWidget {
    // Nests one page control inside a page of another, so that reaching "edtCidade" takes two
    // turns: the outer page first, then the inner one. The inner page and that edit are kept in no
    // member; the table refers to them by object name.
    TelaVerificada()
    {
        auto* l = new QVBoxLayout(this);
        paginas = new TPageControl(this);
        l->addWidget(paginas);
        tsDados = pagina(paginas, "Dados", "tsDados");
        edtNome = new QLineEdit(tsDados);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        new QVBoxLayout(tsDados);
        tsDados->layout()->addWidget(edtNome);
        TTabSheet* outros = pagina(paginas, "Outros", "tsOutros");
        internas = new TPageControl(outros);
        (new QVBoxLayout(outros))->addWidget(internas);
        tsGeral = pagina(internas, "Geral", "tsGeral");
        TTabSheet* endereco = pagina(internas, "Endereço", "tsEndereco");
        auto* cidade = new QLineEdit(endereco);
        cidade->setObjectName(QStringLiteral("edtCidade"));
        (new QVBoxLayout(endereco))->addWidget(cidade);
    }
    // Adds a page with its visible title and the object name the table uses. The title is read as
    // UTF-8 because of "Endereço"; the name is plain ASCII.
    static TTabSheet* pagina(TPageControl* pc, const char* titulo, const char* nome)
    {
        TTabSheet* p = pc->AddPage(QString::fromUtf8(titulo));
        p->setObjectName(QString::fromLatin1(nome));
        return p;
    }
    // Body shared by the checks of the table. It logs the letter before answering, so a refusing
    // check is in the log as well: with "BD" in recusam the run stops at B and the log reads "AB".
    bool roda(char letra)
    {
        rodadas += QLatin1Char(letra);
        return recusam.contains(QLatin1Char(letra));
    }

    TPageControl* paginas = nullptr;
    TPageControl* internas = nullptr;
    TTabSheet* tsDados = nullptr;
    TTabSheet* tsGeral = nullptr;
    QLineEdit* edtNome = nullptr;
    // The letters that refuse in the current case; empty means that every check passes.
    QString recusam;
    // Read by the condition of the second group, the one holding C.
    bool condicao = false;
    QString rodadas;
};

using Tela = TelaVerificada;

// The table under test. A group with an empty condition runs regardless of the screen, as the
// expected "ABD" shows with condicao false. B has no refusal of its own, so it aborts without a
// message from the table. C sets no icon and is expected to show Error, and it lists its pages
// from the outer to the inner.
const std::vector<TGrupoVerificacoes<Tela>> kGrupos = {
    {"always",
     {},
     {
         {"A", [](Tela& t) { return t.roda('A'); }, {MsgKind::Warning, "Recusa A"}},
         {"B, showing its own message", [](Tela& t) { return t.roda('B'); }},
     }},
    {"while the condition holds",
     [](Tela& t) { return t.condicao; },
     {
         {"C, shown on the inner page",
          [](Tela& t) { return t.roda('C'); },
          {.mensagem = "Recusa C", .controle = "edtCidade", .abas = {"tsOutros", "tsEndereco"}}},
     }},
    {"always, after the group",
     {},
     {
         {"D", [](Tela& t) { return t.roda('D'); }, {MsgKind::Information, "Recusa D"}},
     }},
};

}  // namespace

TEST(CheckRunner, RunsInOrderAndTheFirstRefusalShowsAndStops)
{
    // One script and one screen serve all the cases, so messages pile up in seen() and the screen
    // has to be put back at the start of each case.
    tavro::ui::ScriptedDialogs dialogs;
    tavro::ui::ScopedDialogs scoped(dialogs);
    Tela tela;
    tela.show();
    tela.activateWindow();
    // QApplication::focusWidget() is null while no window of the application has the keyboard
    // focus, so the focus expectations below need the window active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    // Each log follows from the letters and the condition. With "CD" and the condition true, A and
    // B pass, C refuses and D is not reached, giving "ABC"; with "C" and the condition false, its
    // group is skipped and the run ends as "ABD" without an abort.
    const struct {
        const char* nome;
        const char* recusam;
        bool condicao;
        const char* rodadas;  // the checks run, in order
        bool aborta;
        const char* mensagem;  // the refusal shown
        MsgKind icone;
        const char* pagina;  // the outer page afterwards
        const char* foco;    // the focused control afterwards
    } casos[] = {
        {"none refuses, the group's condition false", "", false, "ABD", false, nullptr, MsgKind::None, "tsDados", "edtNome"},
        {"none refuses, the condition true", "", true, "ABCD", false, nullptr, MsgKind::None, "tsDados", "edtNome"},
        {"the first of two refusals", "AB", true, "A", true, "Recusa A", MsgKind::Warning, "tsDados", "edtNome"},
        {"a refusal without a message of the table", "BD", false, "AB", true, nullptr, MsgKind::None, "tsDados", "edtNome"},
        {"a refusing check of a group whose condition is false", "C", false, "ABD", false, nullptr, MsgKind::None, "tsDados",
         "edtNome"},
        {"a refusal with its pages and control", "CD", true, "ABC", true, "Recusa C", MsgKind::Error, "tsOutros", "edtCidade"},
        {"the last check", "D", true, "ABCD", true, "Recusa D", MsgKind::Information, "tsDados", "edtNome"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes what the previous case left, such as the "tsOutros" and "tsEndereco" pages turned
        // by C. The pages come before the focus, since an edit on a hidden page cannot take it.
        tela.paginas->SetActivePage(tela.tsDados);
        tela.internas->SetActivePage(tela.tsGeral);
        tela.edtNome->setFocus();
        tela.recusam = QString::fromLatin1(c.recusam);
        tela.condicao = c.condicao;
        tela.rodadas.clear();
        // A null message means that none is expected, so nothing is queued.
        if (c.mensagem)
            dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
        // The count before this run; the expectation below compares against it because earlier
        // cases have already added theirs.
        const int vistas = int(dialogs.seen().size());
        bool abortou = false;
        try {
            Verifica<Tela>(tela, kGrupos);
        } catch (const EAbort&) {
            abortou = true;
        }
        EXPECT_TRUE(dialogs.verify());
        // Comparing the whole log checks the order, the skipped group and the stop after a refusal
        // at once.
        EXPECT_EQ(tela.rodadas.toStdString(), c.rodadas);
        EXPECT_EQ(abortou, c.aborta);
        ASSERT_EQ(int(dialogs.seen().size()), vistas + (c.mensagem ? 1 : 0));
        // Without a message in this case, last() would give one from an earlier case, or there
        // might be none at all.
        if (c.mensagem) {
            EXPECT_EQ(dialogs.last().kind, c.icone);
        }
        EXPECT_EQ(tela.paginas->ActivePage()->objectName().toStdString(), c.pagina);
        // Only C turns the inner control, so its page is checked just for the case that ends on
        // "tsOutros".
        if (QLatin1String(c.pagina) == QLatin1String("tsOutros")) {
            EXPECT_EQ(tela.internas->ActivePage()->objectName(), QStringLiteral("tsEndereco")) << "the inner page turned too";
        }
        // Stops before the null pointer would be used on the next line.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // Where no control is named by the refusal, the focus is expected to stay on "edtNome",
        // where the case put it.
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.foco);
    }
}
