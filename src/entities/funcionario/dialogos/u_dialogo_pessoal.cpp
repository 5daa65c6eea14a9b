/*
 * Runs a dialog over one staff member's rows, using a query that the derived class supplies. Liga
 * has to come first, because Prepara and the save hooks all work on m_query. Prepara then opens
 * the query, and a new row receives the staff code as it is inserted. Saving numbers the key
 * beforehand, and a database error ends in a message and an aborted update.
 */
#include "entities/funcionario/dialogos/u_dialogo_pessoal.h"

#include "frame/u_tavro.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

TDialogoPessoal::TDialogoPessoal(QWidget* owner, TRegraPessoal regra)
    : TDialogoLinha(owner, TGravacaoLinha::PeloDialogo), m_regra(regra)
{
}

void TDialogoPessoal::Liga(TQuery* query, TUpdateSQL* atualizacao)
{
    m_query = query;
    query->SetCachedUpdates(true);
    query->SetUpdateObject(atualizacao);
    query->AfterInsert = [this](TDataSet*) {
        m_query->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->SetAsInteger(m_funcionario);
    };
    // The constraint's name is looked for in the error's own field and then in its message text,
    // ignoring case, so a duplicate is recognised from either. Other errors show their message
    // unchanged.
    query->OnUpdateError = [this](TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& action) {
        const QString restricao = QString::fromLatin1(m_regra.restricao);
        const bool repetido =
            e.Constraint().compare(restricao, Qt::CaseInsensitive) == 0 || e.Message().contains(restricao, Qt::CaseInsensitive);
        MessageBox(repetido ? QString::fromUtf8(m_regra.repetido) : e.Message(), QStringLiteral("Mensagem"),
                   MB_OK | MB_ICONWARNING);
        action = uaAbort;
    };
    Fonte->SetDataSet(query);
    Fonte->OnStateChange = [this](TDataSource*) { B_Grava->setEnabled(EmEdicaoLinha()); };
    Fonte->OnDataChange = [this](TDataSource*, TField*) {
        B_Grava->setEnabled(EmEdicaoLinha());
        MostraNome();
    };
}

void TDialogoPessoal::Prepara(int funcionario, bool insere)
{
    // Must be set before Insert(), because AfterInsert copies it into the new row.
    m_funcionario = funcionario;
    m_query->Open();
    if (insere)
        m_query->Insert();
    B_Grava->setEnabled(EmEdicaoLinha());
    MostraNome();
}

QLabel* TDialogoPessoal::Rotulo(const char* nome)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nome));
    Formulario()->addRow(QString(), l);
    return l;
}

int TDialogoPessoal::Sequencia() const
{
    return m_query->FieldByName(QString::fromLatin1(m_regra.chave))->AsInteger();
}

void TDialogoPessoal::AntesDeGravar()
{
    if (EmEdicaoLinha())
        m_query->FieldByName(QString::fromLatin1(m_regra.chave))
            ->SetAsFloat(GetSequencia(QString::fromLatin1(m_regra.sequencia)));
}

void TDialogoPessoal::B_NovoClick(QObject*)
{
    if (EmEdicaoLinha()) {
        ExecutaOnExit();
        GravaItem();
    }
    NovaLinha();
    FormShow(this);
}

void TDialogoPessoal::FormClose(QObject* sender, TCloseAction& action)
{
    // The inherited close runs while the query is still open; only then is it closed.
    TDialogoLinha::FormClose(sender, action);
    m_query->Close();
}
