// The customer's debt-clearance certificates (CND), newest expiry first, edited in the CND dialog
// made with the screen; a change or deletion of a row someone else changed meanwhile fails.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/componentes.h"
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

const QString kDialogoCND = QStringLiteral("TF_Entidade2_Cliente_CND");

// Refuses the post: the warning, the focus on the dialog's edit when it can take it.
[[noreturn]] void recusa(QWidget* dialogo, const char* edit, const QString& texto)
{
    MessageDlg(texto, MsgKind::Warning, kOK);
    if (QWidget* w = dialogo ? dialogo->findChild<QWidget*>(QString::fromLatin1(edit)) : nullptr)
        if (!w->hasFocus() && w->isEnabled() && w->isVisible())
            w->setFocus();
    Abort();
}

}  // namespace

void TF_Entidade2_Cliente::criaCND(QWidget* aba)
{
    qryCND = entities::NovaQuery(this, "qryCND", QStringLiteral(
        "SELECT CND.*\n"
        "FROM TAVRO_FIN.CLIENTE_CND CND\n"
        "WHERE CND.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "ORDER BY CND.DATA_VALIDADE DESC"));
    qryCND->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    qryCND->SetCachedUpdates(true);
    updCND = new TUpdateSQL(this);
    updCND->setObjectName(QStringLiteral("updCND"));
    updCND->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TAVRO_FIN.CLIENTE_CND (ID_CLIENTE_CND, CODIGO_CLIENTE, NUMERO, PROTOCOLO, DATA_VALIDADE)\n"
        "VALUES (:ID_CLIENTE_CND, :CODIGO_CLIENTE, :NUMERO, :PROTOCOLO, :DATA_VALIDADE)"));
    // Changed and deleted only while every column still holds what was read: a row changed by
    // someone else meanwhile matches nothing and the write fails.
    const QString antigos = QStringLiteral(
        "WHERE ID_CLIENTE_CND = :OLD_ID_CLIENTE_CND\n"
        "  AND CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE\n"
        "  AND NUMERO IS NOT DISTINCT FROM CAST(:OLD_NUMERO AS varchar)\n"
        "  AND PROTOCOLO IS NOT DISTINCT FROM CAST(:OLD_PROTOCOLO AS varchar)\n"
        "  AND DATA_VALIDADE IS NOT DISTINCT FROM CAST(:OLD_DATA_VALIDADE AS timestamp)");
    updCND->ModifySQL().SetText(QStringLiteral(
        "UPDATE TAVRO_FIN.CLIENTE_CND SET ID_CLIENTE_CND = :ID_CLIENTE_CND, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
        "       NUMERO = :NUMERO, PROTOCOLO = :PROTOCOLO, DATA_VALIDADE = :DATA_VALIDADE\n") + antigos);
    updCND->DeleteSQL().SetText(QStringLiteral("DELETE FROM TAVRO_FIN.CLIENTE_CND\n") + antigos);
    qryCND->SetUpdateObject(updCND);
    qryCND->AfterInsert = [this](TDataSet* d) { qryCNDAfterInsert(d); };
    qryCND->BeforePost = [this](TDataSet* d) { qryCNDBeforePost(d); };
    dsCND = new TDataSource(this);
    dsCND->setObjectName(QStringLiteral("dsCND"));
    dsCND->SetDataSet(qryCND);

    auto* h = new QHBoxLayout(aba);
    grdCND = new TDBGrid(aba);
    grdCND->setObjectName(QStringLiteral("grdCND"));
    grdCND->SetDataSource(dsCND);
    grdCND->SetReadOnly(true);
    grdCND->AddColumn(QStringLiteral("NUMERO"), QStringLiteral("Número"), 200);
    grdCND->AddColumn(QStringLiteral("PROTOCOLO"), QStringLiteral("Protocolo"), 200);
    grdCND->AddColumn(QStringLiteral("DATA_VALIDADE"), QStringLiteral("Validade"), 110);
    grdCND->ColumnsChanged();
    h->addWidget(grdCND, 1);
    auto* v = new QVBoxLayout;
    btnIncluirCND = entities::NovoBotao(aba, "btnIncluirCND", QStringLiteral("+"), QStringLiteral("Inclui CND"));
    btnAlterarCND = entities::NovoBotao(aba, "btnAlterarCND", QStringLiteral("..."), QStringLiteral("Altera CND"));
    btnExcluiCND = entities::NovoBotao(aba, "btnExcluiCND", QStringLiteral("-"), QStringLiteral("Exclui CND"));
    for (QToolButton* b : {btnIncluirCND, btnAlterarCND, btnExcluiCND})
        v->addWidget(b);
    v->addStretch(1);
    h->addLayout(v);
    auto* menu = new QMenu(grdCND);
    menu->setObjectName(QStringLiteral("popCND"));
    const std::pair<const char*, QToolButton*> itens[] = {{"&Adiciona", btnIncluirCND}, {"&Modifica", btnAlterarCND},
                                                          {"&Exclui", btnExcluiCND}};
    int n = 0;
    for (const auto& [texto, botao] : itens) {
        QAction* item = framework::NovoMenuItem(menu, QStringLiteral("popCND%1").arg(++n).toLatin1().constData(),
                                                QString::fromLatin1(texto));
        QToolButton* b = botao;
        connect(item, &QAction::triggered, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
    framework::AttachPopupMenu(grdCND, menu);
    grdCND->OnDblClick = [this](QObject*) {
        if (qryCND->Active() && !qryCND->IsEmpty() && btnAlterarCND->isEnabled())
            btnAlterarCNDClick(grdCND);
    };
    ui::on(btnIncluirCND, &QToolButton::clicked, this, [this](bool) { btnIncluirCNDClick(btnIncluirCND); });
    ui::on(btnAlterarCND, &QToolButton::clicked, this, [this](bool) { btnAlterarCNDClick(btnAlterarCND); });
    ui::on(btnExcluiCND, &QToolButton::clicked, this, [this](bool) { btnExcluiCNDClick(btnExcluiCND); });
}

void TF_Entidade2_Cliente::qryCNDAfterInsert(TDataSet*)
{
    qryCND->FieldByName(QStringLiteral("ID_CLIENTE_CND"))->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_CLIENTE_CND")));
    qryCND->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    qryCND->FieldByName(QStringLiteral("DATA_VALIDADE"))->SetAsDateTime(QDateTime(GetDataServidor().date().addDays(30), QTime(0, 0)));
}

void TF_Entidade2_Cliente::qryCNDBeforePost(TDataSet*)
{
    if (qryCND->FieldByName(QStringLiteral("NUMERO"))->AsString().trimmed().isEmpty())
        recusa(F_CND, "edtNome", QStringLiteral("ATENÇÃO! É necessário informar o Número da CND, por favor verifique."));
    if (qryCND->FieldByName(QStringLiteral("PROTOCOLO"))->AsString().trimmed().isEmpty())
        recusa(F_CND, "edtProtocolo", QStringLiteral("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."));
    TField* validade = qryCND->FieldByName(QStringLiteral("DATA_VALIDADE"));
    if (validade->IsNull() || validade->AsDateTime().date() <= QDate(1899, 12, 30))
        recusa(F_CND, "edtDataValidade", QStringLiteral("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."));
}

void TF_Entidade2_Cliente::btnIncluirCNDClick(QObject*)
{
    if (!btnIncluirCND->isEnabled() || (EmEdicao() && !TentaGravarCliente()))
        return;
    OperaDialogo(F_CND, kDialogoCND, qryCND, TOperacaoLista::Novo);
}

void TF_Entidade2_Cliente::btnAlterarCNDClick(QObject*)
{
    if (!btnAlterarCND->isEnabled() || (EmEdicao() && !TentaGravarCliente()))
        return;
    if (qryCND->Active() && !qryCND->IsEmpty())
        OperaDialogo(F_CND, kDialogoCND, qryCND, TOperacaoLista::Altera);
}

void TF_Entidade2_Cliente::btnExcluiCNDClick(QObject*)
{
    if (!btnExcluiCND->isEnabled() || (EmEdicao() && !TentaGravarCliente()))
        return;
    if (qryCND->Active() && !qryCND->IsEmpty())
        OperaDialogo(F_CND, kDialogoCND, qryCND, TOperacaoLista::Exclui);
}
