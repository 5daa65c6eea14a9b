// The steps the three lists under the employee row share ("Empresas Permitidas", "Subordinados",
// "Dependentes"): opening them by the row's code, their buttons' rule, the store step before a
// dialog, and the delete of a line.

#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/papeis/grava_papel.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Null, closed and empty all count as no line. The tests run in that order, so IsEmpty is asked
// only of a query that exists and is open.
bool TemLinha(const TQuery* q)
{
    return q && q->Active() && !q->IsEmpty();
}

}  // namespace

// Actions are taken by position: 0 adds, 1 modifies, 2 deletes. The grid must already own a menu
// with this object name, holding at least three actions in that order.
void TF_Entidade2_Funcionario::TeclasLista(entities::TBlocoLista<TDBGrid>& lista, const char* menu, bool comModifica)
{
    const QList<QAction*> itens = lista.Grade->findChild<QMenu*>(QString::fromLatin1(menu))->actions();
    itens[0]->setShortcut(QKeySequence(Qt::Key_Insert));
    itens[1]->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    itens[2]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The modify action is disabled and not removed, so the delete action keeps index 2.
    if (!comModifica) {
        itens[1]->setEnabled(false);
        lista.Modifica->setEnabled(false);
        lista.Modifica->hide();
    }
}

void TF_Entidade2_Funcionario::AbreListas()
{
    const double codigo = CodigoFuncionario();
    for (TQuery* q : {Empresas.Query, Subordinados.Query, Dependentes.Query})
        entities::AbreLista(q, "CODIGO_FUNCIONARIO", codigo);
    // Comes last because the delete and modify buttons depend on whether the queries just opened
    // have a line.
    HabilitaListas();
}

void TF_Entidade2_Funcionario::HabilitaListas()
{
    // The add button of the first list stands for all three blocks: while it is null there is
    // nothing to enable.
    if (!Empresas.Adiciona)
        return;
    const bool livre = entities::EntidadeAtiva() && !Demitido() && !Retornando();
    for (QToolButton* b : {Empresas.Adiciona, Subordinados.Adiciona, Dependentes.Adiciona})
        b->setEnabled(livre);
    // Adding needs only a free row; deleting also needs a line to act on.
    Empresas.Exclui->setEnabled(livre && TemLinha(Empresas.Query));
    Subordinados.Exclui->setEnabled(livre && TemLinha(Subordinados.Query));
    Dependentes.Modifica->setEnabled(livre && TemLinha(Dependentes.Query));
    // Copies the state set one line above, so the order of the two matters.
    Dependentes.Exclui->setEnabled(Dependentes.Modifica->isEnabled());
}

bool TF_Entidade2_Funcionario::PreparaLista(QToolButton* botao, bool exigeEmpresa)
{
    if (!botao->isEnabled())
        return false;
    // With no employee at all a new row is started, so the company test and the store below have a
    // row to work on.
    if (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert)
        qryFuncionario->Insert();
    if (exigeEmpresa && qryFuncionario->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->IsNull()) {
        MessageBox(QStringLiteral("Preencha o campo código da empresa."), QStringLiteral("Campo não preenchido!"),
                   MB_OK | MB_ICONWARNING);
        PageControl1->SetActivePageIndex(0);
        if (PodeFocar(dbeEmpresa))
            dbeEmpresa->setFocus();
        Abort();
    }
    // True lets the dialog open: either nothing is being edited, or GravaDados reports success.
    return !EmEdicao() || GravaDados();
}

void TF_Entidade2_Funcionario::ExcluiLinha(entities::TBlocoLista<TDBGrid>& lista, TQuery* exclusao, const char* texto,
                                           std::initializer_list<const char*> chaves)
{
    // The button's rule is tested again, with the line itself, for calls that do not come from a
    // click.
    if (!lista.Exclui->isEnabled() || !TemLinha(lista.Query))
        return;
    // The callback reopens the list and then recomputes the buttons from the new content. It
    // captures by reference, so it may run only while this call lasts.
    entities::funcionario::ExcluiLinha(lista.Query, exclusao, texto, chaves, [&] {
        entities::AbreLista(lista.Query, "CODIGO_FUNCIONARIO", CodigoFuncionario());
        HabilitaListas();
    });
}
