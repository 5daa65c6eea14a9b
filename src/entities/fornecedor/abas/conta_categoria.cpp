// The supplier's ledger accounts per entry category (TAVRO_MAT.CONTA_CATEGORIA): the read-only
// list, its row dialog for "Adiciona" and "Modifica" through the registry, and the delete.

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// AbreContaCategoria opens the dialog by this name, both for a new row and for an existing one.
const char* const kDialogo = "TF_Entidade2_Fornecedor_Conta_Categoria";
const char* const kItens[] = {"Adiciona", "Modifica", "Exclui"};

}  // namespace

void TF_Entidade2_Fornecedor::criaContaCategoria(QWidget* aba)
{
    // The insert, update and delete texts are left empty, so this query just reads; rows are
    // written by the dialog and removed by qryDelContaCategoria. The LEFT JOINs keep a row that
    // has no ledger account or history, while the inner join requires its entry category. CG.*
    // also brings the three key fields that the change and delete handlers read.
    entities::CriaDadosLista(
        this, ContasCategoria,
        {"qryContaCategoria",
         QStringLiteral(
             "SELECT /*PRG # 4371*/ CG.*, CN.DESCRICAO \"DESCRICAO_CATEGORIA_ENTRADA\", C.CONTA \"NUMERO_CONTA\",\n"
             "       C.DESCRICAO \"DESCRICAO_CONTA\", substr(H.DESCRICAO, 1, 40) \"DESCRICAO_HISTORICO\"\n"
             "  FROM TAVRO_MAT.CONTA_CATEGORIA CG\n"
             "  JOIN TAVRO_MAT.CATEGORIA_NOTA_ENTRADA CN ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = CG.SEQUENCIAL_CATEGORIA_ENTRADA\n"
             "  LEFT JOIN TAVRO_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = CG.CODIGO_CONTA_CONTABIL\n"
             "  LEFT JOIN TAVRO_FIS.HISTORICO H ON H.ID_HISTORICO = CG.ID_HISTORICO\n"
             " WHERE CG.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
             " ORDER BY CG.SEQUENCIAL_CONTA_CATEGORIA"),
         "CODIGO_FORNECEDOR",
         nullptr,
         {},
         {},
         {},
         "dsContaCategoria"});
    // Installed before the buttons are created, which is why the handler tests Exclui for null.
    ContasCategoria.Fonte->OnDataChange = [this](TDataSource*, TField* f) { dsContaCategoriaDataChange(f); };
    // Identifies the row by its own number, its category and its supplier together, so a row whose
    // category has meanwhile changed is not deleted.
    qryDelContaCategoria =
        entities::NovaQuery(this, "qryDelContaCategoria",
                            QStringLiteral("DELETE /*PRG # 4371*/ FROM TAVRO_MAT.CONTA_CATEGORIA\n"
                                           " WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA\n"
                                           "   AND SEQUENCIAL_CATEGORIA_ENTRADA = :OLD_SEQUENCIAL_CATEGORIA_ENTRADA\n"
                                           "   AND CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR"));
    // The types are fixed in advance and match the SetAsFloat calls in sbDelCtaCategClick.
    for (const char* p : {"OLD_SEQUENCIAL_CONTA_CATEGORIA", "OLD_SEQUENCIAL_CATEGORIA_ENTRADA", "OLD_CODIGO_FORNECEDOR"})
        qryDelContaCategoria->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);

    auto* grupo = new QGroupBox(QStringLiteral("Por Categoria de Entrada"), aba);
    grupo->setObjectName(QStringLiteral("gbPorCategoria"));
    auto* h = new QHBoxLayout(grupo);
    ContasCategoria.Grade = entities::CriaGrade(grupo, "dbeContabilidade", ContasCategoria.Fonte,
                                                {{"CODIGO_EMPRESA", "Empresa"},
                                                 {"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria Entrada"},
                                                 {"DESCRICAO_CATEGORIA_ENTRADA", "Descrição"},
                                                 {"NUMERO_CONTA", "Conta Contábil"},
                                                 {"DESCRICAO_CONTA", "Descrição"},
                                                 {"DESCRICAO_HISTORICO", "Histórico"}},
                                                110);
    h->addWidget(ContasCategoria.Grade, 1);
    // Must precede the connections below, since it creates the buttons they connect to.
    entities::BotoesLista(ContasCategoria, grupo,
                          {"sbInsCtaCateg", "SpeedButton8", "sbDelCtaCateg", "PopupMenuCategoria", kItens});
    static_cast<QBoxLayout*>(aba->layout())->addWidget(grupo, 1);
    ui::on(ContasCategoria.Adiciona, &QToolButton::clicked, this, [this](bool) { sbInsCtaCategClick(ContasCategoria.Adiciona); });
    ui::on(ContasCategoria.Modifica, &QToolButton::clicked, this, [this](bool) { SpeedButton8Click(ContasCategoria.Modifica); });
    ui::on(ContasCategoria.Exclui, &QToolButton::clicked, this, [this](bool) { sbDelCtaCategClick(ContasCategoria.Exclui); });
}

// Reads the list again for the supplier on screen. The rows do not depend on the argument, so
// callers may pass a code or 0. Reopening loses the current row; whoever needs it back has to
// locate it.
void TF_Entidade2_Fornecedor::AtualizaGridContabilidade(int)
{
    AbreLista(ContasCategoria.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
}

void TF_Entidade2_Fornecedor::AbreContaCategoria(int fornecedor, int sequencial, bool insere)
{
    entities::AbreDialogo(QString::fromLatin1(kDialogo), this, [&](TForm* dialogo) {
        // The dialog is reached by method name, so this file needs no knowledge of its class.
        // PreparaDetalhe must be invokable with exactly (int, int, bool); if it is not,
        // invokeMethod returns false and so does this preparation. The lambda captures by
        // reference and therefore has to run before AbreContaCategoria returns.
        if (!QMetaObject::invokeMethod(dialogo, "PreparaDetalhe", Q_ARG(int, fornecedor), Q_ARG(int, sequencial),
                                       Q_ARG(bool, insere)))
            return false;
        // Only a change of an existing row raises modifica; an insert leaves the flag as it was.
        if (!insere)
            modifica = true;
        return true;
    });
}

void TF_Entidade2_Fornecedor::sbInsCtaCategClick(QObject*)
{
    if (!ContasCategoria.Adiciona->isEnabled() || !GravaAntesDaLista())
        return;
    // A new row has no number yet, hence the 0; the supplier is stored by then, so its code
    // exists.
    AbreContaCategoria(int(Codigo()), 0, true);
}

void TF_Entidade2_Fornecedor::SpeedButton8Click(QObject*)
{
    TQuery* lista = ContasCategoria.Query;
    // Both keys are read before the dialog opens, because the refresh below moves the list. An
    // empty list has no fields to read from and passes 0 and 0.
    const bool vazia = lista->IsEmpty();
    const int fornecedor = vazia ? 0 : lista->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsInteger();
    const int sequencial = vazia ? 0 : lista->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA"))->AsInteger();
    AbreContaCategoria(fornecedor, sequencial, false);
    // Back on the row it was on (the list is read again).
    AtualizaGridContabilidade(fornecedor);
    // If the row is no longer there, Locate finds nothing and the list stays where the refresh
    // left it.
    if (!vazia)
        lista->Locate(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA"), sequencial);
}

void TF_Entidade2_Fornecedor::sbDelCtaCategClick(QObject*)
{
    // Besides blocking a disabled button, this keeps the code below away from an empty list, since
    // dsContaCategoriaDataChange disables the button when there are no rows.
    if (!ContasCategoria.Exclui->isEnabled())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir esta linha?"), QStringLiteral("Mensagem"), MB_YESNO | MB_ICONQUESTION) != mrYes)
        return;
    TQuery* lista = ContasCategoria.Query;
    try {
        // Copies the keys of the current row under their prefixed names: CODIGO_FORNECEDOR goes to
        // OLD_CODIGO_FORNECEDOR. A new key in the DELETE has to be added here and in the type loop
        // of criaContaCategoria.
        for (const char* c : {"SEQUENCIAL_CONTA_CATEGORIA", "SEQUENCIAL_CATEGORIA_ENTRADA", "CODIGO_FORNECEDOR"})
            qryDelContaCategoria->ParamByName(QStringLiteral("OLD_") + QString::fromLatin1(c))
                .SetAsFloat(lista->FieldByName(QString::fromLatin1(c))->AsFloat());
        qryDelContaCategoria->ExecSQL();
    } catch (...) {
        // The list is read again also when the delete failed; the failure is still shown.
        AtualizaGridContabilidade(0);
        // Rethrows the original exception with its type intact.
        throw;
    }
    AtualizaGridContabilidade(0);
}

// Deleting needs an open list with at least one row and an active entity. Active is tested first,
// so IsEmpty is not asked of a closed query.
void TF_Entidade2_Fornecedor::dsContaCategoriaDataChange(TField*)
{
    if (ContasCategoria.Exclui)
        ContasCategoria.Exclui->setEnabled(ContasCategoria.Query->Active() && !ContasCategoria.Query->IsEmpty() &&
                                           entities::EntidadeAtiva());
}
