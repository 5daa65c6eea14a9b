#include "framework/detail_grid_base.h"

#include "framework/db_grid.h"
#include "framework/direitos.h"
#include "framework/fw_controls.h"
#include "frame/u_tavro.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/convert.h"
#include "platform/ui/classname.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

namespace {
void nadaCommit(int) {}
void nadaCancel() {}

bool readOnlyOf(QObject* o)
{
    if (auto* g = qobject_cast<framework::TDBGrid*>(o))
        return g->ReadOnly();
    if (auto* g = qobject_cast<ui::TDBGrid*>(o))
        return g->ReadOnly();
    if (auto* e = qobject_cast<ui::TDBEdit*>(o))
        return e->ReadOnly();
    if (auto* e = qobject_cast<QLineEdit*>(o))
        return e->isReadOnly();
    if (auto* e = qobject_cast<ui::TDBMemo*>(o))
        return e->ReadOnly();
    if (auto* e = qobject_cast<QPlainTextEdit*>(o))
        return e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(o))
        return e->isReadOnly();
    if (auto* e = qobject_cast<QAbstractSpinBox*>(o))
        return e->isReadOnly();
    return false;
}

void setReadOnly(QObject* o, bool readOnly)
{
    if (auto* g = qobject_cast<framework::TDBGrid*>(o))
        g->SetReadOnly(readOnly);
    else if (auto* g = qobject_cast<ui::TDBGrid*>(o))
        g->SetReadOnly(readOnly);
    else if (auto* e = qobject_cast<ui::TDBEdit*>(o))
        e->SetReadOnly(readOnly);
    else if (auto* e = qobject_cast<QLineEdit*>(o))
        e->setReadOnly(readOnly);
    else if (auto* e = qobject_cast<ui::TDBMemo*>(o))
        e->SetReadOnly(readOnly);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(o))
        e->setReadOnly(readOnly);
    else if (auto* e = qobject_cast<QTextEdit*>(o))
        e->setReadOnly(readOnly);
    else if (auto* e = qobject_cast<QAbstractSpinBox*>(o))
        e->setReadOnly(readOnly);
}

// How view mode holds a component: disabled (buttons, menu items, choice controls), read-only
// (grids and text editors), or not at all.
enum class Trava { Nenhuma, Desabilita, SomenteLeitura };

Trava travaDe(QObject* o)
{
    const QString cls = ui::ClassName(o);
    if (cls == QLatin1String("TSpeedButton") || cls == QLatin1String("TMenuItem"))
        return Trava::Desabilita;
    if (cls == QLatin1String("TDBGrid"))
        return Trava::SomenteLeitura;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return Trava::Nenhuma;
    // The editors of the heirs' fields beyond what the toolbar and grids hold: nothing they show
    // may be changed in view mode.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<framework::TDBGrid*>(p) ||
            qobject_cast<ui::TDBGrid*>(p))
            return Trava::Nenhuma;  // parts of a control handled on its own
    }
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
        qobject_cast<QAbstractSpinBox*>(w))
        return Trava::SomenteLeitura;
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
        qobject_cast<ui::TDBRadioGroup*>(w) || qobject_cast<QAbstractButton*>(w))
        return Trava::Desabilita;
    return Trava::Nenhuma;
}

bool enabledOf(QObject* o)
{
    if (auto* a = qobject_cast<QAction*>(o))
        return a->isEnabled();
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->isEnabled();
    return true;
}

void habilita(QObject* o, bool enabled)
{
    if (auto* a = qobject_cast<QAction*>(o))
        a->setEnabled(enabled);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setEnabled(enabled);
}
}  // namespace

TDetailGridBase::TDetailGridBase(QWidget* owner, int geracao) : TForm(owner), m_geracao(geracao)
{
    const bool g5 = geracao == 5;
    FormLayout =
        PreparaForm(this, g5 ? "F_DetailGrid5" : "F_DetailGrid2",
                    g5 ? QStringLiteral("F_DetailGrid5") : QStringLiteral("F_DetailGrid2"), g5 ? 525 : 535, g5 ? 347 : 245);
    SetKeyPreview(true);
    ToolBar1 = NovoPainelToolBar(this, FormLayout);
    if (g5)
        NovoSeparador(ToolBar1, "Template_Separator1");
    B_Novo =
        NovoSpeedButton(ToolBar1, "B_Novo", QStringLiteral("&Novo"),
                        g5 ? QStringLiteral("Gravar e inserir um registro") : QStringLiteral("Grava e insere um novo registro"));
    B_Grava = NovoSpeedButton(ToolBar1, "B_Grava", QStringLiteral("&Grava"),
                              g5 ? QStringLiteral("Gravar e fechar a tela") : QStringLiteral("Grava e fecha a tela"));
    if (g5)
        NovoSeparador(ToolBar1, "Template_Separator2");
    B_Sair = NovoSpeedButton(ToolBar1, "B_Sair", QStringLiteral("&Sair"),
                             g5 ? QStringLiteral("Fechar a janela") : QStringLiteral("Fechar a tela"));
    FechaToolBar(ToolBar1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = NovoMenuItem(PopupMenu1, "Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = NovoMenuItem(PopupMenu1, "Grava1", QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    NovoMenuSeparador(PopupMenu1, "N1");
    Sair1 = NovoMenuItem(PopupMenu1, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    AttachPopupMenu(this, PopupMenu1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = NovoMenuItem(PopupMenu2, "Adiciona1", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = NovoMenuItem(PopupMenu2, "Modifica1", QStringLiteral("&Modifica"),
                             g5 ? QKeySequence(Qt::Key_Return) : QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = NovoMenuItem(PopupMenu2, "Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    ui::on(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(B_Novo); });
    ui::on(B_Grava, &QToolButton::clicked, this, [this](bool) { B_GravaClick(B_Grava); });
    ui::on(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(B_Sair); });
    ui::on(Novo1, &QAction::triggered, this, [this](bool) { Novo1Click(Novo1); });
    ui::on(Grava1, &QAction::triggered, this, [this](bool) { Grava1Click(Grava1); });
    ui::on(Sair1, &QAction::triggered, this, [this](bool) { Sair1Click(Sair1); });
}

void TDetailGridBase::FormCreate(QObject*)
{
    OnCommit = &nadaCommit;
    OnCancel = &nadaCancel;
    if (m_geracao == 5 && !FirstTabField)
        FirstTabField = focusWidget();
}

void TDetailGridBase::leDireitos()
{
    const TDireitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TDetailGridBase::desfazModoVisualizacao()
{
    m_showParked = false;
    for (const TSavedObject& s : SavedObjects) {
        if (!s.SavedObject)
            continue;
        if (travaDe(s.SavedObject) == Trava::SomenteLeitura)
            setReadOnly(s.SavedObject, s.ReadOnly);
        else
            habilita(s.SavedObject, s.Enabled);
    }
    SavedObjects.clear();
    m_viewMode = false;
}

void TDetailGridBase::aplicaModoVisualizacao()
{
    if (!SaveObjectsNow)
        return;
    SaveObjectsNow = false;
    m_showParked = true;
    m_viewMode = true;
    // A second view-mode show keeps the states recorded by the first, so that NovoRegistro gives
    // back the states from before any view mode.
    const bool record = SavedObjects.empty();
    QList<QObject*> components = findChildren<QObject*>();
    for (QObject* o : components) {
        if (o == B_Sair || o == Sair1)
            continue;
        const Trava trava = travaDe(o);
        if (trava == Trava::Nenhuma)
            continue;
        if (record)
            SavedObjects.push_back(TSavedObject{o, ui::ClassName(o), enabledOf(o), readOnlyOf(o)});
        if (trava == Trava::SomenteLeitura)
            setReadOnly(o, true);
        else
            habilita(o, false);
    }
}

void TDetailGridBase::showEvent(QShowEvent* event)
{
    if (m_showParked)
        QDialog::showEvent(event);
    else
        TForm::showEvent(event);
    if (!event->spontaneous()) {
        m_saidaPerdida = nullptr;
        guardaNovo();
        ui::guard(this, [&] { aplicaModoVisualizacao(); });
    }
}

void TDetailGridBase::guardaNovo()
{
    m_novo.clear();
    m_guardouNovo = MainTable && MainTable->Active() && MainTable->State() == dsInsert;
    if (!m_guardouNovo)
        return;
    for (int i = 0; i < MainTable->FieldCount(); ++i)
        m_novo << MainTable->Fields(i)->Value();
}

bool TDetailGridBase::registroAlterado() const
{
    if (!m_guardouNovo || MainTable->State() != dsInsert || MainTable->FieldCount() != m_novo.size())
        return RegistroAlterado(MainTable);
    for (int i = 0; i < MainTable->FieldCount(); ++i) {
        const TField* f = MainTable->Fields(i);
        const bool mudou = dynamic_cast<const TBlobField*>(f) ? f->Value().toByteArray() != m_novo[i].toByteArray()
                                                              : VarToStr(f->Value()) != VarToStr(m_novo[i]);
        if (mudou)
            return true;
    }
    return false;
}

void TDetailGridBase::FormActivate(QObject*)
{
    aplicaModoVisualizacao();
}

void TDetailGridBase::NovoRegistro(TQuery* MTable)
{
    if (m_geracao == 5)
        MainTable = MTable;
    leDireitos();
    desfazModoVisualizacao();
    if (m_geracao == 2)
        MainTable = MTable;
    SaveObjectsNow = false;
    B_Novo->setEnabled(!NO_Insert);
    Novo1->setEnabled(!NO_Insert);
    Novo();
    ShowModal();
    if (MainTable && MainTable->Editing())
        MainTable->Cancel();
}

void TDetailGridBase::AlteraRegistro(TQuery* MTable)
{
    MainTable = MTable;
    leDireitos();
    m_showParked = false;
    SaveObjectsNow = NO_Update;
    if (!NO_Update && !m_viewMode) {
        B_Novo->setEnabled(!NO_Insert);
        Novo1->setEnabled(!NO_Insert);
    }
    Altera();
    ShowModal();
    if (MainTable && MainTable->Editing())
        MainTable->Cancel();
}

void TDetailGridBase::ConsultaRegistro(TQuery* MTable)
{
    MainTable = MTable;
    const QList<QObject*> four{B_Grava, B_Novo, Grava1, Novo1};
    QList<bool> before;
    for (QObject* o : four) {
        before << enabledOf(o);
        habilita(o, false);
    }
    ShowModal();
    for (int i = 0; i < four.size(); ++i)
        habilita(four[i], m_geracao == 2 ? true : before[i]);
}

QString TDetailGridBase::TextoExcluir() const
{
    return QStringLiteral("Deseja excluir registro?");
}

QString TDetailGridBase::TextoGravar() const
{
    return QStringLiteral("Dados alterados. Deseja gravar o registro?");
}

void TDetailGridBase::Novo()
{
    MainTable->Insert();
}

void TDetailGridBase::Altera()
{
    MainTable->Edit();
}

void TDetailGridBase::Cancela()
{
    MainTable->CancelUpdates();
}

void TDetailGridBase::transacao(const std::function<void()>& escrita, int hook)
{
    TDatabase* db = MainTable->Database();
    const bool propria = !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        if (propria) {
            escrita();
            if (OnCommit)
                OnCommit(hook);
        } else {
            // Inside the caller's transaction a failure undoes only this work.
            db->RunInSavepoint([&] {
                escrita();
                if (OnCommit)
                    OnCommit(hook);
            });
        }
        if (db->InTransaction())
            db->Commit();
    } catch (...) {
        // Its own transaction is over, also one lost with the connection (whose loss was said).
        if (propria && (db->InTransaction() || db->TransactionLost()))
            db->Rollback();
        throw;
    }
}

void TDetailGridBase::Grava()
{
    if (m_geracao == 2)
        ExecutaOnExit();
    if (m_viewMode)
        Abort();  // nothing is written in view mode
    try {
        transacao(
            [this] {
                MainTable->CheckBrowseMode();
                MainTable->ApplyUpdates();
            },
            0);
    } catch (...) {
        if (MainTable->State() == dsBrowse && !MainTable->IsEmpty())
            Altera();
        throw;
    }
    MainTable->CommitUpdates();
}

void TDetailGridBase::ExcluiConfirmado(TQuery* MTable)
{
    MainTable = MTable;
    leDireitos();
    if (NO_Delete)
        Abort();  // the browse screen offers no delete to this user
    try {
        transacao(
            [this] {
                MainTable->Delete();
                MainTable->ApplyUpdates();
            },
            1);
    } catch (...) {
        Cancela();
        throw;
    }
    MainTable->CommitUpdates();
}

void TDetailGridBase::ExecutaOnExit()
{
    executaOnExit(m_geracao == 5 ? TFocoSaida::QualquerControle : TFocoSaida::SoEdicao);
}

void TDetailGridBase::executaOnExit(TFocoSaida foco, TChecaSaida checa)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        return;
    auto* edit = qobject_cast<ui::TDBEdit*>(focus);
    if (!edit && foco == TFocoSaida::SoEdicao)
        return;
    ui::TNotifyEvent handler;
    if (edit)
        handler = std::exchange(edit->OnExit, {});
    QPointer<QWidget> back(focus);
    struct Restore {
        ui::TDBEdit* edit;
        ui::TNotifyEvent& handler;
        QPointer<QWidget>& back;
        ~Restore()
        {
            if (edit)
                edit->OnExit = handler;
            if (back && back->isEnabled() && back->isVisible() && back->focusPolicy() != Qt::NoFocus)
                back->setFocus();
        }
    } restore{edit, handler, back};
    // A text the field refuses stays in the edit, with the focus, and the refusal goes on.
    if (edit)
        edit->UpdateRecord();
    ui::TakeFocusAway(this);
    if (checa == TChecaSaida::Checa && edit && handler)
        handler(edit);
}

void TDetailGridBase::B_NovoClick(QObject* sender)
{
    if (m_geracao == 5)
        ExecutaOnExit();
    Grava();
    Novo();
    if (!m_showParked)
        FormShow(sender);
    guardaNovo();
}

void TDetailGridBase::B_GravaClick(QObject*)
{
    if (m_geracao == 5)
        ExecutaOnExit();
    Grava();
    Close();
}

void TDetailGridBase::B_SairClick(QObject*)
{
    Close();
}

void TDetailGridBase::Sair1Click(QObject*)
{
    B_Sair->click();
}

void TDetailGridBase::Grava1Click(QObject*)
{
    B_Grava->click();
}

void TDetailGridBase::Novo1Click(QObject*)
{
    B_Novo->click();
}

void TDetailGridBase::FormShow(QObject*)
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible() && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

void TDetailGridBase::FormKeyPress(QObject*, QChar& key)
{
    ui::EnterKeyRuleA(this, key);
}

void TDetailGridBase::conferSaida()
{
    QPointer<QWidget> focus(QApplication::focusWidget());
    try {
        executaOnExit(TFocoSaida::QualquerControle);
    } catch (const std::exception& e) {
        m_saidaPerdida = ConexaoPerdida(e) ? focus : nullptr;
        throw;
    }
    m_saidaPerdida = nullptr;
}

void TDetailGridBase::FormClose(QObject*, ui::TCloseAction& action)
{
    if (!MainTable || NO_Update || m_viewMode)
        return;
    // What the focused control still holds is handed to its field before the question, in both
    // generations. Generation 5 runs its exit check there too: a refusal, a lost connection too,
    // keeps the screen with the value where it was typed and asks nothing, no save could store it;
    // closed again with nothing typed since that check met the loss, the screen asks first, so that
    // "Não" leaves while the connection stays lost, and "Sim" runs the check before the save.
    // Generation 2 asks first: its save runs the check at "Sim", and "Não" leaves whatever the
    // control holds, a text its field refuses counting as a change.
    bool conferirAoGravar = false;
    bool recusado = false;
    if (MainTable->Editing()) {
        const ui::TCloseAction pedida = std::exchange(action, ui::TCloseAction::caNone);
        if (m_geracao == 2) {
            try {
                executaOnExit(TFocoSaida::QualquerControle, TChecaSaida::SoEntrega);
            } catch (...) {
                recusado = true;  // said by the save at "Sim"
            }
        } else {
            auto* edit = qobject_cast<ui::TDBEdit*>(QApplication::focusWidget());
            conferirAoGravar = edit && edit == m_saidaPerdida && !edit->Modified();
            if (!conferirAoGravar)
                conferSaida();
        }
        action = pedida;
    }
    // A value written back unchanged (a lookup filling in the name it shows) and the defaults of a
    // new row are no change: only the cache and what the row shows count.
    if (!MainTable->CachedUpdates() || !(recusado || MainTable->CachedChangesPending() || registroAlterado()))
        return;
    const int answer = ui::MessageDlg(TextoGravar(), ui::MsgKind::Confirmation, ui::kYesNoCancel);
    if (answer == ui::mrYes) {
        action = ui::TCloseAction::caNone;  // stays open with the typed row when the save fails, a lost connection too
        if (conferirAoGravar)
            conferSaida();
        Grava();
        action = ui::TCloseAction::caHide;
    } else if (answer == ui::mrNo) {
        Cancela();
    } else {
        action = ui::TCloseAction::caNone;
    }
}
