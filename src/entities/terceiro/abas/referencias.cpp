// The third party's personal and commercial references, edited in the references dialog made with
// the screen; each post writes its reference at once, and closing warns a vehicle owner of the
// kinds of reference he lacks.

#include "entities/terceiro/u_entidade2_terceiro.h"

#include "entities/componentes.h"
#include "entities/kit/lista.h"
#include "framework/detail_grid_base.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Keeps the list of references and edits it through a dialog that works on the same query.
// Inserting fills the key, owner and default kind, posting refreshes the kind's description, and
// the after-post and after-delete handlers send the cached change to the database at once.
// OperaReferencia posts a new staff row before opening the dialog and reloads the list afterwards.
// VerificaReferencias walks the loaded rows and warns an owner about each missing kind, without
// blocking anything itself.
void TF_Entidade2_Terceiro::criaReferencias(QWidget* aba)
{
    // The observation is read whole: the grid shows its first 200 characters.
    entities::CriaDadosLista(
        this,
        {"qryReferencias",
         QStringLiteral(
             "SELECT /*PRG #4375*/ f.codigo_funcionario, f.id_funcionario_referencia, f.referencia, f.nome, f.fone1, f.fone2,\n"
             "       f.observacao, SUBSTR(f.observacao, 1, 200) observacao_grade,\n"
             "       CASE f.referencia WHEN 'P' THEN 'Pessoal' ELSE 'Comercial' END descricao_referencia\n"
             "  FROM tavro_rh.funcionario_referencia f\n"
             " WHERE f.codigo_funcionario = :codigo_funcionario"),
         "codigo_funcionario", "updReferencias",
         QStringLiteral(
             "INSERT /*PRG #4375*/ INTO TAVRO_RH.FUNCIONARIO_REFERENCIA (CODIGO_FUNCIONARIO, ID_FUNCIONARIO_REFERENCIA, REFERENCIA, NOME,\n"
             "       FONE1, FONE2, OBSERVACAO)\n"
             "VALUES (:CODIGO_FUNCIONARIO, :ID_FUNCIONARIO_REFERENCIA, :REFERENCIA, :NOME, :FONE1, :FONE2, :OBSERVACAO)"),
         QStringLiteral(
             "UPDATE /*PRG #4375*/ TAVRO_RH.FUNCIONARIO_REFERENCIA SET CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO,\n"
             "       ID_FUNCIONARIO_REFERENCIA = :ID_FUNCIONARIO_REFERENCIA, REFERENCIA = :REFERENCIA, NOME = :NOME, FONE1 = :FONE1,\n"
             "       FONE2 = :FONE2, OBSERVACAO = :OBSERVACAO\n"
             " WHERE ID_FUNCIONARIO_REFERENCIA = :OLD_ID_FUNCIONARIO_REFERENCIA"),
         QStringLiteral(
             "DELETE /*PRG #4375*/ FROM TAVRO_RH.FUNCIONARIO_REFERENCIA WHERE ID_FUNCIONARIO_REFERENCIA = :OLD_ID_FUNCIONARIO_REFERENCIA"),
         "dsReferencias"},
        qryReferencias, updReferencias, dsReferencias);
    // These four handlers hang on the query, not on the buttons, so they run for the dialog's
    // changes as well as for deletions made from the list.
    qryReferencias->AfterInsert = [this](TDataSet* d) { qryReferenciasAfterInsert(d); };
    qryReferencias->BeforePost = [this](TDataSet* d) { qryReferenciasBeforePost(d); };
    qryReferencias->AfterPost = [this](TDataSet* d) { qryReferenciasAfterPost(d); };
    qryReferencias->AfterDelete = [this](TDataSet* d) { qryReferenciasAfterDelete(d); };

    auto* h = new QHBoxLayout(aba);
    // The grid is bound to OBSERVACAO_GRADE, the shortened text, while OBSERVACAO stays in the row
    // for editing and is the one the insert and update statements write.
    DBGrid3 = entities::CriaGrade(aba, "DBGrid3", dsReferencias,
                                  {{"NOME", "Nome"},
                                   {"DESCRICAO_REFERENCIA", "Referência"},
                                   {"FONE1", "Telefone 1"},
                                   {"FONE2", "Telefone 2"},
                                   {"OBSERVACAO_GRADE", "Observação"}},
                                  140);
    h->addWidget(DBGrid3, 1);
    const char* const itens[3] = {"MenuItem7", "MenuItem8", "MenuItem9"};
    entities::BotoesLista(DBGrid3, DBGrid3->OnDblClick, aba,
                          {"btnAdicionarReferencias", "btnAlterarReferencias", "btnExcluirReferencias", "PopupMenu5", itens},
                          btnAdicionarReferencias, btnAlterarReferencias, btnExcluirReferencias);
    btnAdicionarReferencias->setToolTip(QStringLiteral("Adiciona Arquivo"));
    btnAlterarReferencias->setToolTip(QStringLiteral("Altera Pedido"));
    btnExcluirReferencias->setToolTip(QStringLiteral("Exclui Arquivo"));
    ui::on(btnAdicionarReferencias, &QToolButton::clicked, this,
           [this](bool) { btnAdicionarReferenciasClick(btnAdicionarReferencias); });
    ui::on(btnAlterarReferencias, &QToolButton::clicked, this,
           [this](bool) { btnAlterarReferenciasClick(btnAlterarReferencias); });
    ui::on(btnExcluirReferencias, &QToolButton::clicked, this,
           [this](bool) { btnExcluirReferenciasClick(btnExcluirReferencias); });
}

void TF_Entidade2_Terceiro::ReabreReferencias()
{
    entities::AbreLista(qryReferencias, "codigo_funcionario", CodigoFuncionario());
}

void TF_Entidade2_Terceiro::qryReferenciasAfterInsert(TDataSet*)
{
    // The key is drawn from the sequence as soon as the row is inserted, so a cancelled insert
    // leaves a gap in the numbering.
    qryReferencias->FieldByName(QStringLiteral("ID_FUNCIONARIO_REFERENCIA"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_RH.SQ_FUNCIONARIO_REFERENCIA")));
    qryReferencias->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->SetAsFloat(CodigoFuncionario());
    // A new reference starts as personal; the description is not set here, since the before-post
    // handler derives it from the final kind.
    qryReferencias->FieldByName(QStringLiteral("REFERENCIA"))->SetAsString(QStringLiteral("P"));
}

// DESCRICAO_REFERENCIA is computed by the select and not written by the update statements, so it
// is worked out again here to keep the grid right until the list is reopened. The rule must match
// the select's CASE: 'P' gives "Pessoal" and any other value gives "Comercial", so changing a row
// from P to C shows "Comercial" at once.
void TF_Entidade2_Terceiro::qryReferenciasBeforePost(TDataSet*)
{
    qryReferencias->FieldByName(QStringLiteral("DESCRICAO_REFERENCIA"))
        ->SetAsString(qryReferencias->FieldByName(QStringLiteral("REFERENCIA"))->AsString() == QLatin1String("P")
                          ? QStringLiteral("Pessoal")
                          : QStringLiteral("Comercial"));
}

void TF_Entidade2_Terceiro::qryReferenciasAfterPost(TDataSet*)
{
    // Written here and taken out of the cache: the dialog's save then has nothing left to write.
    qryReferencias->ApplyUpdates();
    // Reached only when ApplyUpdates did not throw; after a failed write the change is still
    // pending in the cache.
    qryReferencias->CommitUpdates();
}

// Delete alone only records the removal in the cache; these two calls, in this order, write it and
// then clear it.
void TF_Entidade2_Terceiro::qryReferenciasAfterDelete(TDataSet*)
{
    qryReferencias->ApplyUpdates();
    qryReferencias->CommitUpdates();
}

void TF_Entidade2_Terceiro::OperaReferencia(bool novo)
{
    // A staff row still being inserted is posted before references are attached to it, then put
    // back in edit so the user can go on changing the screen. If the post throws, the dialog does
    // not open.
    if (qryFuncionario->State() == dsInsert) {
        qryFuncionario->Post();
        qryFuncionario->Edit();
    }
    entities::OperaDialogo(m_dialogoReferencias, QStringLiteral("TF_Entidade2_Funcionario_Referencias"), qryReferencias,
                           novo ? entities::TOperacaoLista::Novo : entities::TOperacaoLista::Altera);
    // Runs however the dialog was closed, so the grid shows what the database holds, not what was
    // left in the dialog.
    ReabreReferencias();
}

void TF_Entidade2_Terceiro::btnAdicionarReferenciasClick(QObject*)
{
    if (btnAdicionarReferencias->isEnabled())
        OperaReferencia(true);
}

void TF_Entidade2_Terceiro::btnAlterarReferenciasClick(QObject*)
{
    if (btnAlterarReferencias->isEnabled() && qryReferencias->Active() && !qryReferencias->IsEmpty())
        OperaReferencia(false);
}

void TF_Entidade2_Terceiro::btnExcluirReferenciasClick(QObject*)
{
    if (!btnExcluirReferencias->isEnabled() || !qryReferencias->Active())
        return;
    // An unfinished edit or insert is dropped before deleting. Cancelling an insert can leave the
    // list with no rows, which is why IsEmpty is tested after this step and not in the first
    // check.
    if (qryReferencias->Editing())
        qryReferencias->Cancel();
    // Fires qryReferenciasAfterDelete, so the row is gone from the database when this returns; no
    // question is asked here first.
    if (!qryReferencias->IsEmpty())
        qryReferencias->Delete();
}

// Only warns: it returns nothing, so the caller cannot learn from it whether a kind was missing.
// Third parties for whom Proprietario() is false are not checked.
void TF_Entidade2_Terceiro::VerificaReferencias()
{
    if (!Proprietario())
        return;
    bool pessoal = false;
    bool comercial = false;
    // A closed list leaves both flags false, so both warnings appear. The walk moves the query's
    // current row and leaves it at the end.
    if (qryReferencias->Active())
        for (qryReferencias->First(); !qryReferencias->Eof(); qryReferencias->Next()) {
            const QString tipo = qryReferencias->FieldByName(QStringLiteral("REFERENCIA"))->AsString();
            // Each flag stays true once a matching row is met. Two rows of kind P give pessoal
            // true and comercial false, so only the commercial warning shows; a kind other than P
            // or C counts for neither.
            pessoal = pessoal || tipo == QLatin1String("P");
            comercial = comercial || tipo == QLatin1String("C");
        }
    if (!pessoal)
        MessageDlg(QStringLiteral("É Necessário Informar uma Referência do Tipo Pessoal na Aba Referências!"), MsgKind::Error,
                   kOK);
    // Tested separately from the personal kind, so an owner with no references gets two messages,
    // one after the other.
    if (!comercial)
        MessageDlg(QStringLiteral("É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!"), MsgKind::Error,
                   kOK);
}
