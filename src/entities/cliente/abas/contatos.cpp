// The customer's contact persons, edited in the grid; every posted or deleted contact is written at
// once (a contact needs a name, a birthday and a telephone, refused silently otherwise).

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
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

// True only when name, birthday and telephone are all blank, with spaces counting as blank. A row
// with only a telephone is not blank, and the e-mail is not looked at.
bool contatoEmBranco(TDataSet* d)
{
    for (const char* c : {"NOME", "DATA_ANIVERSARIO", "TELEFONE"})
        if (!d->FieldByName(QString::fromLatin1(c))->AsString().trimmed().isEmpty())
            return false;
    return true;
}

}  // namespace

// Builds the contact list: first the data set and its statements, then the grid, then the buttons.
// The event hooks need Contatos.Query, the grid needs Contatos.Fonte and the clicks need the
// buttons, so each part must come after the call that creates it.
void TF_Entidade2_Cliente::criaContatos(QWidget* aba)
{
    entities::CriaDadosLista(
        this, Contatos,
        {"qryContatoCliente",
         QStringLiteral("SELECT *\n"
                        "FROM TAVRO_FIN.CLIENTE_CONTATO\n"
                        "WHERE CODIGO_CLIENTE = :CLIENTE"),
         "CLIENTE", "updtContatoCliente",
         QStringLiteral(
             "insert into TAVRO_FIN.CLIENTE_CONTATO (id_cliente_contato, codigo_cliente, nome, telefone, e_mail, data_aniversario)\n"
             "values (:id_cliente_contato, :codigo_cliente, :nome, :telefone, :e_mail, :data_aniversario)"),
         QStringLiteral("update TAVRO_FIN.CLIENTE_CONTATO set nome = :nome, telefone = :telefone, e_mail = :e_mail,\n"
                        "       data_aniversario = :data_aniversario\n"
                        " where id_cliente_contato = :id_cliente_contato"),
         QStringLiteral("delete from TAVRO_FIN.CLIENTE_CONTATO where id_cliente_contato = :OLD_id_cliente_contato"),
         "dsContatoCliente"});
    Contatos.Query->BeforeInsert = [this](TDataSet* d) { qryContatoClienteBeforeInsert(d); };
    Contatos.Query->AfterInsert = [this](TDataSet* d) { qryContatoClienteAfterInsert(d); };
    Contatos.Query->BeforePost = [this](TDataSet* d) { qryContatoClienteBeforePost(d); };
    Contatos.Query->AfterPost = [this](TDataSet* d) { qryContatoClienteAfterPost(d); };

    auto* h = new QHBoxLayout(aba);
    Contatos.Grade = new TDBGrid(aba);
    Contatos.Grade->setObjectName(QStringLiteral("DBGrid16"));
    Contatos.Grade->SetDataSource(Contatos.Fonte);
    Contatos.Grade->AddColumn(QStringLiteral("NOME"), QStringLiteral("Contato"), 220);
    Contatos.Grade->AddColumn(QStringLiteral("DATA_ANIVERSARIO"), QStringLiteral("Data Aniversário"), 110);
    Contatos.Grade->AddColumn(QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), 120);
    Contatos.Grade->AddColumn(QStringLiteral("E_MAIL"), QStringLiteral("E-Mail"), 220);
    Contatos.Grade->ColumnsChanged();
    Contatos.Grade->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { DBGrid16KeyDown(s, key, shift); };
    h->addWidget(Contatos.Grade, 1);
    const char* const itens[3] = {"Adiciona9", "Modifica9", "Exclui10"};
    entities::BotoesLista(Contatos, aba, {"SpeedButton27", "SpeedButton28", "SpeedButton29", "PopupMenu16", itens});
    Contatos.Adiciona->setText(QStringLiteral("Adiciona"));
    Contatos.Modifica->setText(QStringLiteral("Modifica"));
    Contatos.Exclui->setText(QStringLiteral("Exclui"));
    ui::on(Contatos.Adiciona, &QToolButton::clicked, this, [this](bool) { SpeedButton27Click(Contatos.Adiciona); });
    ui::on(Contatos.Modifica, &QToolButton::clicked, this, [this](bool) { SpeedButton28Click(Contatos.Modifica); });
    ui::on(Contatos.Exclui, &QToolButton::clicked, this, [this](bool) { SpeedButton29Click(Contatos.Exclui); });
}

// Stops a second blank row from being opened while the current one is still blank. The empty list
// is tested first, because there the first contact must be allowed.
void TF_Entidade2_Cliente::qryContatoClienteBeforeInsert(TDataSet*)
{
    if (!Contatos.Query->IsEmpty() && contatoEmBranco(Contatos.Query))
        Abort();
}

// Gives a new row its key and its owner. Neither column is in the grid, yet the insert statement
// writes both and the list is read by CODIGO_CLIENTE, so they must be set before the user can
// post.
void TF_Entidade2_Cliente::qryContatoClienteAfterInsert(TDataSet*)
{
    Contatos.Query->FieldByName(QStringLiteral("ID_CLIENTE_CONTATO"))
        ->SetAsFloat(GetSequencia(QStringLiteral("tavro_fin.sq_cliente_contato")));
    Contatos.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

// One missing value is enough to stop the post, unlike contatoEmBranco, which needs all three
// missing: a name and a telephone without a birthday are refused here. Abort() comes before the
// post, so AfterPost does not run and nothing is written.
void TF_Entidade2_Cliente::qryContatoClienteBeforePost(TDataSet*)
{
    for (const char* c : {"NOME", "DATA_ANIVERSARIO", "TELEFONE"})
        if (Contatos.Query->FieldByName(QString::fromLatin1(c))->AsString().trimmed().isEmpty())
            Abort();
}

// Every post is written at once, whatever posted it (arrow keys, another row, the buttons).
void TF_Entidade2_Cliente::qryContatoClienteAfterPost(TDataSet*)
{
    entities::GravaJa(Contatos.Query);
}

// When GravaAntesDaLista answers false no row is opened. It has to run before Append(), because
// AfterInsert copies the customer's code from the form into the new contact.
void TF_Entidade2_Cliente::SpeedButton27Click(QObject*)
{
    if (!Contatos.Adiciona->isEnabled() || !GravaAntesDaLista())
        return;
    Contatos.Query->Append();
    Contatos.Grade->setFocus();
}

void TF_Entidade2_Cliente::SpeedButton28Click(QObject*)
{
    // Editing starts only from browse state and on an existing row, so a contact already being
    // inserted or edited is left as it is.
    if (!Contatos.Modifica->isEnabled() || Contatos.Query->State() != dsBrowse || Contatos.Query->IsEmpty())
        return;
    Contatos.Query->Edit();
    Contatos.Grade->setFocus();
    // Puts the cursor in the first column, the contact's name, wherever it was before.
    Contatos.Grade->SetSelectedIndex(0);
}

void TF_Entidade2_Cliente::SpeedButton29Click(QObject*)
{
    if (!Contatos.Exclui->isEnabled())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir o registro ?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    if (Contatos.Query->IsEmpty())
        return;
    Contatos.Query->Delete();
    // Deleting does not pass through AfterPost, so the write that follows each post has to be
    // asked for here; otherwise the row would be gone from the grid only.
    entities::GravaJa(Contatos.Query);
}

// Posts the row being edited when Up or Down is pressed, before the cursor moves on. The post runs
// the same checks as any other, so an incomplete contact stops here. The key itself is not
// changed.
void TF_Entidade2_Cliente::DBGrid16KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && Contatos.Query->Editing())
        Contatos.Query->Post();
}
