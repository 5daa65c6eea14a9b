/*
 * Gives row dialogs their bound controls, lookups and, if asked, their own saving. Derived
 * constructors add rows through Edita and LigaPesquisa, and FormShow then points Fonte at the
 * query from Item. Each button and closing handler first tests m_gravaPropria: when it is false
 * the base form does the work, otherwise saving goes through GravaItem, which reports failure by
 * exception. Whatever a handler does after that call, such as inserting a row or setting mrOk,
 * therefore happens only once the row is stored.
 */
#include "entities/kit/dialogo_linha.h"

#include "entities/componentes.h"
#include "framework/c_pesquisa_global.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

template <class Forma> TDialogoLinha<Forma>::TDialogoLinha(QWidget* owner, TGravacaoLinha gravacao)
    : Forma(owner), m_gravaPropria(gravacao == TGravacaoLinha::PeloDialogo)
{
    Fonte = new TDataSource(this);
    Fonte->setObjectName(QStringLiteral("Fonte"));
    // Keeps the position after the base form's own items. If there are 3, the rows go in at index
    // 3, ahead of anything a derived constructor appended before its first Edita.
    m_lugarForm = this->FormLayout->count();
}

template <class Forma> QFormLayout* TDialogoLinha<Forma>::Formulario()
{
    if (!m_form) {
        m_form = entities::FormularioDialogo();
        // The form's own gap between caption and control (the screen's layout has none).
        m_form->setHorizontalSpacing(6);
        this->FormLayout->insertLayout(m_lugarForm, m_form);
    }
    return m_form;
}

template <class Forma> TQuery* TDialogoLinha<Forma>::Item() const
{
    return this->MainTable;
}

template <class Forma> bool TDialogoLinha<Forma>::EmEdicaoLinha() const
{
    TQuery* q = Item();
    return q && q->Editing();
}

template <class Forma> TField* TDialogoLinha<Forma>::Campo(const char* nome) const
{
    return Item()->FieldByName(QString::fromLatin1(nome));
}

template <class Forma> void TDialogoLinha<Forma>::PoeEmEdicao()
{
    if (!EmEdicaoLinha())
        Item()->Edit();
}

template <class Forma> TDBEdit* TDialogoLinha<Forma>::Edita(const char* nome, const char* campo, const QString& rotulo,
                                                            QToolButton** botao, const char* nomeBotao)
{
    auto* e = new TDBEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataSource(Fonte);
    e->SetDataField(QString::fromLatin1(campo));
    if (!botao) {
        Formulario()->addRow(rotulo, e);
        return e;
    }
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    // Without margins the edit lines up with those that fill a row by themselves.
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(e, 1);
    *botao = entities::NovoBotao(linha, nomeBotao, QStringLiteral("..."));
    h->addWidget(*botao);
    Formulario()->addRow(rotulo, linha);
    return e;
}

template <class Forma> void TDialogoLinha<Forma>::LigaPesquisa(TDBEdit* edit, QToolButton* botao, const QString& campo,
                                                               std::function<QVariant()> pesquisa)
{
    ui::on(botao, &QToolButton::clicked, this, [this, edit, botao, campo, pesquisa](bool) {
        if (!botao->isEnabled())
            return;
        edit->setFocus();
        // The row is put into edit only after a code is chosen, so a cancelled lookup leaves its
        // state alone.
        const QVariant codigo = pesquisa();
        if (codigo.isNull())
            return;
        PoeEmEdicao();
        Item()->FieldByName(campo)->SetValue(codigo);
        // OnExit is read at the click, so a handler assigned after LigaPesquisa still runs.
        if (edit->OnExit)
            edit->OnExit(edit);
    });
    // Takes the place of a key handler set on this edit earlier.
    edit->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && botao->isEnabled())
            botao->click();
    };
}

template <class Forma> QVariant TDialogoLinha<Forma>::Pesquisa(const QString& sql, int resultado, bool palavra)
{
    return entities::PesquisaPropria(this, sql, resultado, palavra);
}

template <class Forma> bool TDialogoLinha<Forma>::GravaItem()
{
    TQuery* q = Item();
    // Runs outside the try: an exception from it goes straight to the caller, without the return
    // to edit below.
    AntesDeGravar();
    try {
        TDatabase* db = q->Database();
        // With a transaction already open, the savepoint lets a failed apply be undone without
        // giving up that transaction's earlier work.
        if (db->InTransaction())
            db->RunInSavepoint([q] { q->ApplyUpdates(); });
        else
            q->ApplyUpdates();
    } catch (...) {
        // Only a row the failed apply left browsing needs this, so that the user can correct it
        // and save again. An empty dataset is skipped because Edit on it would insert a row.
        if (q->State() == dsBrowse && !q->IsEmpty())
            q->Edit();
        throw;
    }
    // Reached only after a successful apply; after a failure the cached change stays pending for
    // the next attempt.
    q->CommitUpdates();
    ItemGravado();
    return true;
}

template <class Forma> void TDialogoLinha<Forma>::FormShow(QObject* sender)
{
    if (Fonte->DataSet() != Item())
        Fonte->SetDataSet(Item());
    Forma::FormShow(sender);
}

template <class Forma> void TDialogoLinha<Forma>::FormCloseQuery(QObject* sender, bool& canClose)
{
    if (!m_gravaPropria) {
        Forma::FormCloseQuery(sender, canClose);
        return;
    }
    // With nothing being edited there is no question, and canClose keeps the value it came with.
    if (!EmEdicaoLinha())
        return;
    const int resposta =
        MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (resposta == mrCancel) {
        canClose = false;
    } else if (resposta == mrYes) {
        // Refuses the close first: if GravaItem throws, canClose is already false and the dialog
        // stays open. Answering No reaches neither branch, so canClose is unchanged and nothing is
        // saved.
        canClose = false;
        canClose = GravaItem();
    }
}

template <class Forma> void TDialogoLinha<Forma>::FormClose(QObject* sender, TCloseAction& action)
{
    // The dialogs that save their row asked on the close query already.
    if (!m_gravaPropria)
        Forma::FormClose(sender, action);
}

template <class Forma> void TDialogoLinha<Forma>::B_NovoClick(QObject* sender)
{
    if (!m_gravaPropria) {
        Forma::B_NovoClick(sender);
        return;
    }
    // A pending row is stored before the new one; if that fails, the exception prevents the
    // Insert.
    if (EmEdicaoLinha())
        GravaItem();
    Item()->Insert();
    // FormShow is virtual, so a derived dialog's opening steps run again for the new row.
    FormShow(sender);
}

template <class Forma> void TDialogoLinha<Forma>::B_GravaClick(QObject* sender)
{
    if (!m_gravaPropria) {
        Forma::B_GravaClick(sender);
        return;
    }
    this->ExecutaOnExit();
    GravaItem();
    this->SetModalResult(mrOk);
}

template <class Forma> void TDialogoLinha<Forma>::B_SairClick(QObject* sender)
{
    if (!m_gravaPropria) {
        Forma::B_SairClick(sender);
        return;
    }
    this->SetModalResult(mrCancel);
}

// The member bodies are in this .cpp, so other units can link only against these two forms. A
// third base needs a line here and its extern twin in the header.
template class TDialogoLinha<TF_DetailGrid2>;
template class TDialogoLinha<TF_DetailGrid5>;
