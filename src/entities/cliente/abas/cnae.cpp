// The customer's economic activities (CNAE) and the final-consumer flag they decide.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

// Links activities to the customer and, after a link is added or removed, works out the
// final-consumer flag again. criaCNAE sets up the list, which has an insert and a delete statement
// but no update, since a link is replaced and not edited. Both click handlers save the customer
// first, write the link at once, reopen the list and end in RecarregaCliente. That method has
// AtualizaConsumidorFinal write the flag straight to the table and then reads the customer again,
// so the order matters: the links must be in the database before the flag is computed, and the
// flag before the reload.
void TF_Entidade2_Cliente::criaCNAE(QWidget* aba)
{
    entities::CriaDadosLista(this, CNAEs,
                             {"Q_CNAECliente",
                              QStringLiteral("SELECT CC.*,\n"
                                             "C.*\n"
                                             "FROM TAVRO_VEN.CNAE C,\n"
                                             "TAVRO_VEN.CNAE_CLIENTE CC,\n"
                                             "TAVRO_FIN.CLIENTE CL\n"
                                             "WHERE CC.ID_CNAE = C.ID_CNAE\n"
                                             "AND   CC.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
                                             "AND   CC.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
                              "CODIGO_CLIENTE",
                              "UPD_CNAECliente",
                              QStringLiteral("INSERT INTO TAVRO_VEN.CNAE_CLIENTE (ID_CNAE_CLIENTE, CODIGO_CLIENTE, ID_CNAE)\n"
                                             "VALUES (:ID_CNAE_CLIENTE, :CODIGO_CLIENTE, :ID_CNAE)"),
                              {},
                              QStringLiteral("DELETE FROM TAVRO_VEN.CNAE_CLIENTE WHERE ID_CNAE_CLIENTE = :OLD_ID_CNAE_CLIENTE"),
                              "DS_CNAECliente"});
    // Both hooks take the customer's code from the screen, at the moment the list is opened or a
    // row is added.
    CNAEs.Query->BeforeOpen = [this](TDataSet* d) { Q_CNAEClienteBeforeOpen(d); };
    CNAEs.Query->AfterInsert = [this](TDataSet* d) { Q_CNAEClienteAfterInsert(d); };

    auto* h = new QHBoxLayout(aba);
    CNAEs.Grade = new TDBGrid(aba);
    CNAEs.Grade->setObjectName(QStringLiteral("CXG_CNAE"));
    CNAEs.Grade->SetDataSource(CNAEs.Fonte);
    CNAEs.Grade->SetReadOnly(true);
    CNAEs.Grade->AddColumn(QStringLiteral("CODIGO_CNAE"), QStringLiteral("Código"), 100);
    CNAEs.Grade->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420);
    CNAEs.Grade->AddColumn(QStringLiteral("REVENDA"), QStringLiteral("Revenda"), 70)->Kind = TColumnKind::ckCheckBox;
    CNAEs.Grade->ColumnsChanged();
    h->addWidget(CNAEs.Grade, 1);
    // The button pointers are passed by address to be filled in, so the click connections below
    // have to come after this call.
    entities::ColunaBotoes(aba, h, {{&CNAEs.Adiciona, {"B_AddCNAE", "Adiciona"}}, {&CNAEs.Exclui, {"B_ExcluiCNAE", "Exclui"}}});
    ui::on(CNAEs.Adiciona, &QToolButton::clicked, this, [this](bool) { B_AddCNAEClick(CNAEs.Adiciona); });
    ui::on(CNAEs.Exclui, &QToolButton::clicked, this, [this](bool) { B_ExcluiCNAEClick(CNAEs.Exclui); });
}

void TF_Entidade2_Cliente::Q_CNAEClienteBeforeOpen(TDataSet*)
{
    // Set at each opening, so a Close and Open pair reads the links of the customer now on screen.
    CNAEs.Query->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

void TF_Entidade2_Cliente::Q_CNAEClienteAfterInsert(TDataSet*)
{
    // The caller of Append is left with ID_CNAE to fill; the link's own key and the customer come
    // from here.
    CNAEs.Query->FieldByName(QStringLiteral("ID_CNAE_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_CNAE_CLIENTE")));
    CNAEs.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

void TF_Entidade2_Cliente::B_AddCNAEClick(QObject*)
{
    // The reload below would drop unsaved edits of the customer: saved first, or nothing happens.
    if (EmEdicao() && !TentaGravarCliente())
        return;
    // The customer's code is the screen's own number, written as a whole number.
    const QString cliente = QString::number(qint64(Campo("CODIGO_CLIENTE")->AsFloat()));
    auto* pesquisa = TForm::Create<TF_PesquisaGlobal5>(this);
    entities::TLiberaTela libera{pesquisa};
    // The NOT EXISTS leaves out activities the customer already has, so the same one cannot be
    // picked twice from the list. The customer's code goes into the text as bare digits, such as
    // 1234, thanks to the conversion to qint64.
    const QVariant codigo = pesquisa->Open(
        QStringLiteral(
            " SELECT C.CODIGO_CNAE \"Código\", SUBSTR(C.DESCRICAO, 1, 250) \"Descrição\", "
            "CASE C.REVENDA WHEN 1 THEN 'Sim' ELSE 'Não' END \"Revenda\" FROM TAVRO_VEN.CNAE C   WHERE NOT EXISTS(SELECT 1 FROM "
            "TAVRO_VEN.CNAE_CLIENTE CC WHERE CC.ID_CNAE = C.ID_CNAE AND CC.CODIGO_CLIENTE = ") +
            cliente + QStringLiteral(" )  ORDER BY C.ID_CNAE "),
        1, 2, 1, pgWordSearch, QString());
    // Nothing chosen: the list and the flag stay as they are.
    if (codigo.isNull())
        return;
    // The search hands back CODIGO_CNAE, while the link stores ID_CNAE, so the code is translated
    // here.
    const QVariant id =
        BuscaCampo(QStringLiteral("TAVRO_VEN.CNAE"), QStringLiteral("ID_CNAE"), QStringLiteral("CODIGO_CNAE"), QString(), codigo);
    if (id.isNull()) {
        MessageDlg(QStringLiteral("Código CNAE não encontrado! Por favor, verifique."), MsgKind::Error, kOK);
        Abort();
    }
    // Append needs an open list.
    if (!CNAEs.Query->Active())
        CNAEs.Query->Open();
    // Append fires Q_CNAEClienteAfterInsert, so the link's key and customer are already in place
    // when ID_CNAE is set on the next line.
    CNAEs.Query->Append();
    CNAEs.Query->FieldByName(QStringLiteral("ID_CNAE"))->SetAsFloat(id.toDouble());
    CNAEs.Query->Post();
    entities::GravaJa(CNAEs.Query);
    // The new row holds no activity code, description or resale mark, as these come from the join;
    // reading the list again brings them in.
    CNAEs.Query->Close();
    CNAEs.Query->Open();
    RecarregaCliente();
}

void TF_Entidade2_Cliente::B_ExcluiCNAEClick(QObject*)
{
    if (MessageDlg(QStringLiteral("Deseja excluir o registro?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    if (!CNAEs.Query->Active() || CNAEs.Query->IsEmpty())
        return;
    // The question comes before this save, so answering no leaves the customer's pending edits
    // untouched. A failed save keeps the link, because the reload at the end would otherwise
    // discard those edits.
    if (EmEdicao() && !TentaGravarCliente())
        return;
    CNAEs.Query->Delete();
    entities::GravaJa(CNAEs.Query);
    CNAEs.Query->Close();
    CNAEs.Query->Open();
    RecarregaCliente();
}

void TF_Entidade2_Cliente::RecarregaCliente()
{
    // Must precede the reopening: the flag is changed in the table behind qryCliente's back, and
    // the screen would go on showing the old value.
    AtualizaConsumidorFinal();
    qryCliente->Close();
    qryCliente->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(EntidadeDetalhe("ID_ENTIDADE").toDouble());
    qryCliente->Open();
    // The customer is left in edit mode, ready for typing, whatever mode it was in before.
    qryCliente->Edit();
}

void TF_Entidade2_Cliente::AtualizaConsumidorFinal()
{
    TQuery config;
    config.SetDatabaseName(QStringLiteral("Data_Base"));
    config.SQL().SetText(QStringLiteral("SELECT C.ATUALIZA_CONSUMIDOR_FINAL FROM TAVRO.CONFIG_TAVRO C"));
    config.Open();
    // The flag is kept up only when the setting is 1. With no settings row, or another value, it
    // stays as it was and nothing is committed here.
    if (config.IsEmpty() || config.Fields(0)->AsInteger() != 1)
        return;
    const double cliente = Campo("CODIGO_CLIENTE")->AsFloat();
    // Tells whether a query returns a row for this customer; the SQL passed in must have a
    // CODIGO_CLIENTE parameter.
    auto existe = [cliente](const QString& sql) {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(cliente);
        q.Open();
        return !q.IsEmpty();
    };
    // The flag is 1 when the customer has activities and none of them is for resale. No activity
    // gives 0; two activities with REVENDA 0 give 1; if one of the two has REVENDA 1, the result
    // is 0.
    int consumidor = 0;
    if (existe(QStringLiteral("SELECT 1 EXISTE_REGISTRO FROM TAVRO_VEN.CNAE_CLIENTE CN, TAVRO_VEN.CNAE C\n"
                              "WHERE CN.ID_CNAE = C.ID_CNAE AND CN.CODIGO_CLIENTE = :CODIGO_CLIENTE")))
        consumidor =
            existe(QStringLiteral("SELECT 1 EXISTE_REVENDA FROM TAVRO_VEN.CNAE_CLIENTE CN, TAVRO_VEN.CNAE C\n"
                                  "WHERE CN.ID_CNAE = C.ID_CNAE AND C.REVENDA = 1 AND CN.CODIGO_CLIENTE = :CODIGO_CLIENTE"))
                ? 0
                : 1;
    // The block ends with a commit of the session, which also commits the entity's pending work.
    TQuery grava;
    grava.SetDatabaseName(QStringLiteral("Data_Base"));
    // The value put into the text is the 0 or 1 computed above, never typed input; the customer's
    // code goes as a parameter.
    grava.SQL().SetText(
        QStringLiteral("UPDATE TAVRO_FIN.CLIENTE\n   SET CONSUMIDOR_FINAL = %1\n WHERE CODIGO_CLIENTE  = :CODIGO_CLIENTE")
            .arg(consumidor));
    grava.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(cliente);
    grava.ExecSQL();
    // Commit is called only with a transaction open; without one there is nothing to end.
    if (grava.Database()->InTransaction())
        grava.Database()->Commit();
}
