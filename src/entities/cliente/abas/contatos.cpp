// The customer's contact persons, edited in the grid; every posted or deleted contact is written at
// once (a contact needs a name, a birthday and a telephone, refused silently otherwise).

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/componentes.h"
#include "frame/u_tavro.h"
#include "framework/fw_controls.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

bool contatoEmBranco(TDataSet* d)
{
    for (const char* c : {"NOME", "DATA_ANIVERSARIO", "TELEFONE"})
        if (!d->FieldByName(QString::fromLatin1(c))->AsString().trimmed().isEmpty())
            return false;
    return true;
}

}  // namespace

void TF_Entidade2_Cliente::criaContatos(QWidget* aba)
{
    qryContatoCliente = entities::NovaQuery(this, "qryContatoCliente", QStringLiteral(
        "SELECT *\n"
        "FROM TAVRO_FIN.CLIENTE_CONTATO\n"
        "WHERE CODIGO_CLIENTE = :CLIENTE"));
    qryContatoCliente->ParamByName(QStringLiteral("CLIENTE")).SetDataType(ftFloat);
    qryContatoCliente->SetCachedUpdates(true);
    updtContatoCliente = new TUpdateSQL(this);
    updtContatoCliente->setObjectName(QStringLiteral("updtContatoCliente"));
    updtContatoCliente->InsertSQL().SetText(QStringLiteral(
        "insert into TAVRO_FIN.CLIENTE_CONTATO (id_cliente_contato, codigo_cliente, nome, telefone, e_mail, data_aniversario)\n"
        "values (:id_cliente_contato, :codigo_cliente, :nome, :telefone, :e_mail, :data_aniversario)"));
    updtContatoCliente->ModifySQL().SetText(QStringLiteral(
        "update TAVRO_FIN.CLIENTE_CONTATO set nome = :nome, telefone = :telefone, e_mail = :e_mail,\n"
        "       data_aniversario = :data_aniversario\n"
        " where id_cliente_contato = :id_cliente_contato"));
    updtContatoCliente->DeleteSQL().SetText(QStringLiteral(
        "delete from TAVRO_FIN.CLIENTE_CONTATO where id_cliente_contato = :OLD_id_cliente_contato"));
    qryContatoCliente->SetUpdateObject(updtContatoCliente);
    qryContatoCliente->BeforeInsert = [this](TDataSet* d) { qryContatoClienteBeforeInsert(d); };
    qryContatoCliente->AfterInsert = [this](TDataSet* d) { qryContatoClienteAfterInsert(d); };
    qryContatoCliente->BeforePost = [this](TDataSet* d) { qryContatoClienteBeforePost(d); };
    qryContatoCliente->AfterPost = [this](TDataSet* d) { qryContatoClienteAfterPost(d); };
    dsContatoCliente = new TDataSource(this);
    dsContatoCliente->setObjectName(QStringLiteral("dsContatoCliente"));
    dsContatoCliente->SetDataSet(qryContatoCliente);

    auto* h = new QHBoxLayout(aba);
    DBGrid16 = new TDBGrid(aba);
    DBGrid16->setObjectName(QStringLiteral("DBGrid16"));
    DBGrid16->SetDataSource(dsContatoCliente);
    DBGrid16->AddColumn(QStringLiteral("NOME"), QStringLiteral("Contato"), 220);
    DBGrid16->AddColumn(QStringLiteral("DATA_ANIVERSARIO"), QStringLiteral("Data Aniversário"), 110);
    DBGrid16->AddColumn(QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), 120);
    DBGrid16->AddColumn(QStringLiteral("E_MAIL"), QStringLiteral("E-Mail"), 220);
    DBGrid16->ColumnsChanged();
    DBGrid16->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { DBGrid16KeyDown(s, key, shift); };
    h->addWidget(DBGrid16, 1);
    const char* const itens[3] = {"Adiciona9", "Modifica9", "Exclui10"};
    botoesLista(DBGrid16, aba, "PopupMenu16", SpeedButton27, "SpeedButton27", SpeedButton28, "SpeedButton28", SpeedButton29,
                "SpeedButton29", itens);
    SpeedButton27->setText(QStringLiteral("Adiciona"));
    SpeedButton28->setText(QStringLiteral("Modifica"));
    SpeedButton29->setText(QStringLiteral("Exclui"));
    ui::on(SpeedButton27, &QToolButton::clicked, this, [this](bool) { SpeedButton27Click(SpeedButton27); });
    ui::on(SpeedButton28, &QToolButton::clicked, this, [this](bool) { SpeedButton28Click(SpeedButton28); });
    ui::on(SpeedButton29, &QToolButton::clicked, this, [this](bool) { SpeedButton29Click(SpeedButton29); });
}

void TF_Entidade2_Cliente::qryContatoClienteBeforeInsert(TDataSet*)
{
    if (!qryContatoCliente->IsEmpty() && contatoEmBranco(qryContatoCliente))
        Abort();
}

void TF_Entidade2_Cliente::qryContatoClienteAfterInsert(TDataSet*)
{
    qryContatoCliente->FieldByName(QStringLiteral("ID_CLIENTE_CONTATO"))
        ->SetAsFloat(GetSequencia(QStringLiteral("tavro_fin.sq_cliente_contato")));
    qryContatoCliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

void TF_Entidade2_Cliente::qryContatoClienteBeforePost(TDataSet*)
{
    for (const char* c : {"NOME", "DATA_ANIVERSARIO", "TELEFONE"})
        if (qryContatoCliente->FieldByName(QString::fromLatin1(c))->AsString().trimmed().isEmpty())
            Abort();
}

// Every post is written at once, whatever posted it (arrow keys, another row, the buttons).
void TF_Entidade2_Cliente::qryContatoClienteAfterPost(TDataSet*)
{
    GravaJa(qryContatoCliente);
}

void TF_Entidade2_Cliente::SpeedButton27Click(QObject*)
{
    if (!SpeedButton27->isEnabled() || !GravaAntesDaLista())
        return;
    qryContatoCliente->Append();
    DBGrid16->setFocus();
}

void TF_Entidade2_Cliente::SpeedButton28Click(QObject*)
{
    if (!SpeedButton28->isEnabled() || qryContatoCliente->State() != dsBrowse || qryContatoCliente->IsEmpty())
        return;
    qryContatoCliente->Edit();
    DBGrid16->setFocus();
    DBGrid16->SetSelectedIndex(0);
}

void TF_Entidade2_Cliente::SpeedButton29Click(QObject*)
{
    if (!SpeedButton29->isEnabled())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir o registro ?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    if (qryContatoCliente->IsEmpty())
        return;
    qryContatoCliente->Delete();
    GravaJa(qryContatoCliente);
}

void TF_Entidade2_Cliente::DBGrid16KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    const auto estado = qryContatoCliente->State();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && (estado == dsEdit || estado == dsInsert))
        qryContatoCliente->Post();
}
