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

TDialogoLinha::TDialogoLinha(QWidget* owner, bool gravaPropria) : TF_DetailGrid2(owner), m_gravaPropria(gravaPropria)
{
    Fonte = new TDataSource(this);
    Fonte->setObjectName(QStringLiteral("Fonte"));
    m_form = entities::FormularioDialogo();
    // The form's own gap between caption and control (the screen's layout has none).
    m_form->setHorizontalSpacing(6);
    FormLayout->addLayout(m_form);
}

TQuery* TDialogoLinha::Item() const
{
    return MainTable;
}

bool TDialogoLinha::EmEdicaoLinha() const
{
    TQuery* q = Item();
    return q && q->Editing();
}

void TDialogoLinha::PoeEmEdicao()
{
    if (!EmEdicaoLinha())
        Item()->Edit();
}

TDBEdit* TDialogoLinha::Edita(const char* nome, const char* campo, const QString& rotulo, QToolButton** botao,
                              const char* nomeBotao)
{
    auto* e = new TDBEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataSource(Fonte);
    e->SetDataField(QString::fromLatin1(campo));
    if (!botao) {
        m_form->addRow(rotulo, e);
        return e;
    }
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(e, 1);
    *botao = entities::NovoBotao(linha, nomeBotao, QStringLiteral("..."));
    h->addWidget(*botao);
    m_form->addRow(rotulo, linha);
    return e;
}

void TDialogoLinha::LigaPesquisa(TDBEdit* edit, QToolButton* botao, const QString& campo, std::function<QVariant()> pesquisa)
{
    ui::on(botao, &QToolButton::clicked, this, [this, edit, botao, campo, pesquisa](bool) {
        if (!botao->isEnabled())
            return;
        edit->setFocus();
        const QVariant codigo = pesquisa();
        if (codigo.isNull())
            return;
        PoeEmEdicao();
        Item()->FieldByName(campo)->SetValue(codigo);
        if (edit->OnExit)
            edit->OnExit(edit);
    });
    edit->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && botao->isEnabled())
            botao->click();
    };
}

QVariant TDialogoLinha::Pesquisa(const QString& sql, int resultado, bool palavra)
{
    return entities::PesquisaPropria(this, sql, resultado, palavra);
}

bool TDialogoLinha::GravaItem()
{
    TQuery* q = Item();
    AntesDeGravar();
    try {
        TDatabase* db = q->Database();
        if (db->InTransaction())
            db->RunInSavepoint([q] { q->ApplyUpdates(); });
        else
            q->ApplyUpdates();
    } catch (...) {
        if (q->State() == dsBrowse && !q->IsEmpty())
            q->Edit();
        throw;
    }
    q->CommitUpdates();
    ItemGravado();
    return true;
}

void TDialogoLinha::FormShow(QObject* sender)
{
    if (Fonte->DataSet() != Item())
        Fonte->SetDataSet(Item());
    TF_DetailGrid2::FormShow(sender);
}

void TDialogoLinha::FormCloseQuery(QObject* sender, bool& canClose)
{
    if (!m_gravaPropria) {
        TF_DetailGrid2::FormCloseQuery(sender, canClose);
        return;
    }
    if (!EmEdicaoLinha())
        return;
    const int resposta =
        MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (resposta == mrCancel) {
        canClose = false;
    } else if (resposta == mrYes) {
        canClose = false;
        canClose = GravaItem();
    }
}

void TDialogoLinha::FormClose(QObject* sender, TCloseAction& action)
{
    // The dialogs that save their row asked on the close query already.
    if (!m_gravaPropria)
        TF_DetailGrid2::FormClose(sender, action);
}

void TDialogoLinha::B_NovoClick(QObject* sender)
{
    if (!m_gravaPropria) {
        TF_DetailGrid2::B_NovoClick(sender);
        return;
    }
    if (EmEdicaoLinha())
        GravaItem();
    Item()->Insert();
    FormShow(sender);
}

void TDialogoLinha::B_GravaClick(QObject* sender)
{
    if (!m_gravaPropria) {
        TF_DetailGrid2::B_GravaClick(sender);
        return;
    }
    ExecutaOnExit();
    GravaItem();
    SetModalResult(mrOk);
}

void TDialogoLinha::B_SairClick(QObject* sender)
{
    if (!m_gravaPropria) {
        TF_DetailGrid2::B_SairClick(sender);
        return;
    }
    SetModalResult(mrCancel);
}
