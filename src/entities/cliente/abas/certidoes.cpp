// The customer's debt-clearance certificates (CND), newest expiry first, edited in the CND dialog
// made with the screen; a change or deletion of a row someone else changed meanwhile fails.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "frame/u_tavro.h"
#include "framework/c_detail_grid5.h"
#include "framework/fw_controls.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QDate>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Builds the certificates tab and routes its inserts, changes and deletions through one dialog.
// criaCND makes the query, its write statements, a read-only grid, the buttons and a popup menu,
// then hooks the query's events to the methods further down. A click first saves pending edits of
// the customer, then hands CNDs.Query to OperaDialogo with the operation wanted. A new row gets
// its key, customer and default expiry in qryCNDAfterInsert, and a post must get through
// qryCNDBeforePost, where recusa stops it. The handlers share CNDs, so criaCND has to run before
// them.
const QString kDialogoCND = QStringLiteral("TF_Entidade2_Cliente_CND");

// Refuses the post: the warning, the focus on the dialog's edit when it can take it.
[[noreturn]] void recusa(QWidget* dialogo, const char* edit, const QString& texto)
{
    MessageDlg(texto, MsgKind::Warning, kOK);
    // A null dialog or an edit that is not found skips the focus but not the refusal. An edit that
    // is disabled or hidden is left alone too.
    if (QWidget* w = dialogo ? dialogo->findChild<QWidget*>(QString::fromLatin1(edit)) : nullptr)
        if (!w->hasFocus() && w->isEnabled() && w->isVisible())
            w->setFocus();
    // Abort does not come back, as [[noreturn]] promises, so the checks after a refusal are not
    // run and one message is shown per attempt.
    Abort();
}

}  // namespace

void TF_Entidade2_Cliente::criaCND(QWidget* aba)
{
    // Changed and deleted only while every column still holds what was read: a row changed by
    // someone else meanwhile matches nothing and the write fails.
    const QString antigos = QStringLiteral(
        "WHERE ID_CLIENTE_CND = :OLD_ID_CLIENTE_CND\n"
        "  AND CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE\n"
        "  AND NUMERO IS NOT DISTINCT FROM CAST(:OLD_NUMERO AS varchar)\n"
        "  AND PROTOCOLO IS NOT DISTINCT FROM CAST(:OLD_PROTOCOLO AS varchar)\n"
        "  AND DATA_VALIDADE IS NOT DISTINCT FROM CAST(:OLD_DATA_VALIDADE AS timestamp)");
    // The same condition closes the UPDATE and the DELETE. IS NOT DISTINCT FROM counts two nulls
    // as equal, so a row read with a null PROTOCOLO still matches itself; a plain = would yield
    // null there and the write would find no row.
    entities::CriaDadosLista(
        this, CNDs,
        {"qryCND",
         QStringLiteral("SELECT CND.*\n"
                        "FROM TAVRO_FIN.CLIENTE_CND CND\n"
                        "WHERE CND.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                        "ORDER BY CND.DATA_VALIDADE DESC"),
         "CODIGO_CLIENTE", "updCND",
         QStringLiteral("INSERT INTO TAVRO_FIN.CLIENTE_CND (ID_CLIENTE_CND, CODIGO_CLIENTE, NUMERO, PROTOCOLO, DATA_VALIDADE)\n"
                        "VALUES (:ID_CLIENTE_CND, :CODIGO_CLIENTE, :NUMERO, :PROTOCOLO, :DATA_VALIDADE)"),
         QStringLiteral("UPDATE TAVRO_FIN.CLIENTE_CND SET ID_CLIENTE_CND = :ID_CLIENTE_CND, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
                        "       NUMERO = :NUMERO, PROTOCOLO = :PROTOCOLO, DATA_VALIDADE = :DATA_VALIDADE\n") +
             antigos,
         QStringLiteral("DELETE FROM TAVRO_FIN.CLIENTE_CND\n") + antigos, "dsCND"});
    CNDs.Query->AfterInsert = [this](TDataSet* d) { qryCNDAfterInsert(d); };
    CNDs.Query->BeforePost = [this](TDataSet* d) { qryCNDBeforePost(d); };

    auto* h = new QHBoxLayout(aba);
    CNDs.Grade = new TDBGrid(aba);
    CNDs.Grade->setObjectName(QStringLiteral("grdCND"));
    CNDs.Grade->SetDataSource(CNDs.Fonte);
    // Cells are not typed into: a change has to go through the dialog, whose edits recusa can
    // focus.
    CNDs.Grade->SetReadOnly(true);
    CNDs.Grade->AddColumn(QStringLiteral("NUMERO"), QStringLiteral("Número"), 200);
    CNDs.Grade->AddColumn(QStringLiteral("PROTOCOLO"), QStringLiteral("Protocolo"), 200);
    CNDs.Grade->AddColumn(QStringLiteral("DATA_VALIDADE"), QStringLiteral("Validade"), 110);
    CNDs.Grade->ColumnsChanged();
    h->addWidget(CNDs.Grade, 1);
    auto* v = new QVBoxLayout;
    CNDs.Adiciona = entities::NovoBotao(aba, "btnIncluirCND", QStringLiteral("+"), QStringLiteral("Inclui CND"));
    CNDs.Modifica = entities::NovoBotao(aba, "btnAlterarCND", QStringLiteral("..."), QStringLiteral("Altera CND"));
    CNDs.Exclui = entities::NovoBotao(aba, "btnExcluiCND", QStringLiteral("-"), QStringLiteral("Exclui CND"));
    for (QToolButton* b : {CNDs.Adiciona, CNDs.Modifica, CNDs.Exclui})
        v->addWidget(b);
    v->addStretch(1);
    h->addLayout(v);
    auto* menu = new QMenu(CNDs.Grade);
    menu->setObjectName(QStringLiteral("popCND"));
    const std::pair<const char*, QToolButton*> itens[] = {
        {"&Adiciona", CNDs.Adiciona}, {"&Modifica", CNDs.Modifica}, {"&Exclui", CNDs.Exclui}};
    int n = 0;
    for (const auto& [texto, botao] : itens) {
        QAction* item =
            framework::NovoMenuItem(menu, QStringLiteral("popCND%1").arg(++n).toLatin1().constData(), QString::fromLatin1(texto));
        // A lambda in C++17 cannot capture a structured binding, hence the plain copy of the
        // pointer.
        QToolButton* b = botao;
        // The item clicks its button instead of calling the handler, so menu and button share one
        // path and a disabled button also silences its menu item.
        connect(item, &QAction::triggered, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
    framework::AttachPopupMenu(CNDs.Grade, menu);
    // A double click on an empty or closed list does nothing; otherwise it takes the same route as
    // the "..." button.
    CNDs.Grade->OnDblClick = [this](QObject*) {
        if (CNDs.Query->Active() && !CNDs.Query->IsEmpty() && CNDs.Modifica->isEnabled())
            btnAlterarCNDClick(CNDs.Grade);
    };
    ui::on(CNDs.Adiciona, &QToolButton::clicked, this, [this](bool) { btnIncluirCNDClick(CNDs.Adiciona); });
    ui::on(CNDs.Modifica, &QToolButton::clicked, this, [this](bool) { btnAlterarCNDClick(CNDs.Modifica); });
    ui::on(CNDs.Exclui, &QToolButton::clicked, this, [this](bool) { btnExcluiCNDClick(CNDs.Exclui); });
}

void TF_Entidade2_Cliente::qryCNDAfterInsert(TDataSet*)
{
    // The key is drawn from the sequence when the row is created, not when it is posted, so a
    // cancelled insert leaves a gap in the numbers.
    CNDs.Query->FieldByName(QStringLiteral("ID_CLIENTE_CND"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_CLIENTE_CND")));
    CNDs.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    // The proposed expiry is 30 days after the server's date, at midnight: on 10 March it is 9
    // April 00:00. The server's clock is used so that a wrong date on the workstation does not
    // matter.
    CNDs.Query->FieldByName(QStringLiteral("DATA_VALIDADE"))
        ->SetAsDateTime(QDateTime(GetDataServidor().date().addDays(30), QTime(0, 0)));
}

// Runs before a post of the list and checks number, protocol and expiry in that order; the first
// one missing ends the post and gets the focus.
void TF_Entidade2_Cliente::qryCNDBeforePost(TDataSet*)
{
    // Trimmed before the test, so a number made of blanks counts as missing.
    if (CNDs.Query->FieldByName(QStringLiteral("NUMERO"))->AsString().trimmed().isEmpty())
        recusa(F_CND, "edtNome", QStringLiteral("ATENÇÃO! É necessário informar o Número da CND, por favor verifique."));
    if (CNDs.Query->FieldByName(QStringLiteral("PROTOCOLO"))->AsString().trimmed().isEmpty())
        recusa(F_CND, "edtProtocolo",
               QStringLiteral("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."));
    TField* validade = CNDs.Query->FieldByName(QStringLiteral("DATA_VALIDADE"));
    // A date up to 30/12/1899 is treated like a null one; 31/12/1899 would be the first accepted.
    if (validade->IsNull() || validade->AsDateTime().date() <= QDate(1899, 12, 30))
        recusa(F_CND, "edtDataValidade",
               QStringLiteral("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."));
}

void TF_Entidade2_Cliente::btnIncluirCNDClick(QObject*)
{
    // The conditions are tried from left to right: a save is attempted only with the button
    // enabled and the customer in edit. If the save fails, the dialog is not opened.
    if (!CNDs.Adiciona->isEnabled() || (EmEdicao() && !TentaGravarCliente()))
        return;
    entities::OperaDialogo(F_CND, kDialogoCND, CNDs.Query, TOperacaoLista::Novo);
}

void TF_Entidade2_Cliente::btnAlterarCNDClick(QObject*)
{
    if (!CNDs.Modifica->isEnabled() || (EmEdicao() && !TentaGravarCliente()))
        return;
    // Without a current row there is nothing to change, and the click ends without a message.
    // Pending customer edits have been saved by then all the same.
    if (CNDs.Query->Active() && !CNDs.Query->IsEmpty())
        entities::OperaDialogo(F_CND, kDialogoCND, CNDs.Query, TOperacaoLista::Altera);
}

void TF_Entidade2_Cliente::btnExcluiCNDClick(QObject*)
{
    if (!CNDs.Exclui->isEnabled() || (EmEdicao() && !TentaGravarCliente()))
        return;
    // No question is asked here; the dialog receives the row with the operation Exclui.
    if (CNDs.Query->Active() && !CNDs.Query->IsEmpty())
        entities::OperaDialogo(F_CND, kDialogoCND, CNDs.Query, TOperacaoLista::Exclui);
}
