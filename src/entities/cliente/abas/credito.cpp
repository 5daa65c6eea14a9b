// The customer's credit: the limit requests and the documents of the credit analysis (tab
// "Crédito"), the request screen of the personal-data tab, and the initial request a changed
// limit becomes at save.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/cadastros/u_solicita_limite_credito.h"
#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// One dialog key per list. Adding, changing and deleting pass the same key to OperaDialogo, so the
// three operations of a list share one dialog.
const QString kDialogoSolicitacao = QStringLiteral("TF_Entidade2_Cliente_Solicitacao_Credito");
const QString kDialogoDocumento = QStringLiteral("TF_Entidade2_Cliente_Documento_Credito");

// True only when the setting converts to 1. A missing or non-numeric value converts to 0 and
// counts as off.
bool AprovacaoLimite()
{
    return GetConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() == 1;
}

}  // namespace

// Builds both lists of the tab, the limit requests and the documents. Each is made in the same
// order: data set and statements, event hooks, grid, buttons, clicks. Both grids are read-only, so
// rows change only through the dialogs or the register button, and the handlers below control each
// change.
void TF_Entidade2_Cliente::criaCredito(QWidget* aba)
{
    // The newest-first order is a rule that EstadoBotoesCredito and the add handler depend on, as
    // they look only at the first row. The insert and update statements do not write
    // VALOR_APROVADO, so this list shows the approved amount without changing it. CODIGO_SITUACAO
    // and DESCRICAO come from the joined table; what is stored is the key that Q_LimiteBeforePost
    // finds.
    entities::CriaDadosLista(
        this, Limites,
        {"Q_Limite",
         QStringLiteral(
             "SELECT /*PRG#4358*/ L.*,\n"
             "       CASE L.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Em avaliação' WHEN 'A' THEN 'Aprovada' WHEN 'C' THEN 'Recusada' END desc_situacao,\n"
             "       S.CODIGO_SITUACAO,\n"
             "       S.DESCRICAO\n"
             "  FROM TAVRO_FIN.LIMITE_SOLICITACAO L\n"
             "  LEFT JOIN TAVRO_FIN.SITUACAO_CLIENTE S ON L.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE\n"
             " WHERE CODIGO_CLIENTE = :CLIENTE\n"
             " ORDER BY L.ID_LIMITE_SOLICITACAO DESC"),
         "CLIENTE", "Upd_Limite",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO TAVRO_FIN.LIMITE_SOLICITACAO\n"
             "  (ID_LIMITE_SOLICITACAO, DATA, USUARIO, VALOR_SOLICITADO, SITUACAO, DATA_SITUACAO, VALOR_ANTERIOR, MOTIVO,\n"
             "   CODIGO_CLIENTE, OBSERVACAO, SEQUENCIAL_SITUACAO_CLIENTE)\n"
             "VALUES\n"
             "  (:ID_LIMITE_SOLICITACAO, :DATA, :USUARIO, :VALOR_SOLICITADO, :SITUACAO, :DATA_SITUACAO, :VALOR_ANTERIOR, :MOTIVO,\n"
             "   :CODIGO_CLIENTE, :OBSERVACAO, :SEQUENCIAL_SITUACAO_CLIENTE)"),
         QStringLiteral("UPDATE /*PRG#4358*/ TAVRO_FIN.LIMITE_SOLICITACAO\n"
                        "   SET DATA = :DATA, USUARIO = :USUARIO, VALOR_SOLICITADO = :VALOR_SOLICITADO, SITUACAO = :SITUACAO,\n"
                        "       DATA_SITUACAO = :DATA_SITUACAO, VALOR_ANTERIOR = :VALOR_ANTERIOR, MOTIVO = :MOTIVO,\n"
                        "       CODIGO_CLIENTE = :CODIGO_CLIENTE, OBSERVACAO = :OBSERVACAO,\n"
                        "       SEQUENCIAL_SITUACAO_CLIENTE = :SEQUENCIAL_SITUACAO_CLIENTE\n"
                        " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM TAVRO_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"),
         "DS_Limite"});
    Limites.Query->AfterOpen = [this](TDataSet* d) { Q_LimiteAfterOpen(d); };
    Limites.Query->AfterInsert = [this](TDataSet* d) { Q_LimiteAfterInsert(d); };
    Limites.Query->BeforePost = [this](TDataSet* d) { Q_LimiteBeforePost(d); };

    // The update writes only the two dates and the user, so the customer and the document type
    // stay as they were inserted. The type's description comes from the join and is not written.
    entities::CriaDadosLista(
        this, Documentos,
        {"Q_Documentacao",
         QStringLiteral(
             "SELECT /*PRG#4358*/ D.*, T.DESCRICAO\n"
             "  FROM TAVRO_FIN.CLIENTE_DOCUMENTOS D\n"
             "  JOIN TAVRO_FIN.TIPO_CADASTRO_DOCUMENTO T ON D.ID_TIPO_CADASTRO_DOCUMENTO = T.ID_TIPO_CADASTRO_DOCUMENTO\n"
             " WHERE D.CODIGO_CLIENTE = :CLIENTE"),
         "CLIENTE", "Upd_Documentacao",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO TAVRO_FIN.CLIENTE_DOCUMENTOS\n"
             "  (ID_CLIENTE_DOCUMENTO, CODIGO_CLIENTE, ID_TIPO_CADASTRO_DOCUMENTO, DATA_VENCIMENTO, DATA_ENTREGA, USUARIO)\n"
             "VALUES (:ID_CLIENTE_DOCUMENTO, :CODIGO_CLIENTE, :ID_TIPO_CADASTRO_DOCUMENTO, :DATA_VENCIMENTO, :DATA_ENTREGA, :USUARIO)"),
         QStringLiteral("UPDATE /*PRG#4358*/ TAVRO_FIN.CLIENTE_DOCUMENTOS\n"
                        "   SET DATA_VENCIMENTO = :DATA_VENCIMENTO, DATA_ENTREGA = :DATA_ENTREGA, USUARIO = :USUARIO\n"
                        " WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM TAVRO_FIN.CLIENTE_DOCUMENTOS WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO"),
         "DS_Documentacao"});
    Documentos.Query->AfterInsert = [this](TDataSet* d) { Q_DocumentacaoAfterInsert(d); };
    Documentos.Query->AfterScroll = [this](TDataSet* d) { Q_DocumentacaoAfterScroll(d); };

    // The requests: the limit in force above the grid and its buttons.
    auto* v = new QVBoxLayout(aba);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Limite Crédito"), aba));
    auto* limite = new TDBText(aba);
    limite->setObjectName(QStringLiteral("DBText_LimiteCredito"));
    limite->SetDataSource(dsCliente);
    limite->SetDataField(QStringLiteral("LIMITE_CREDITO"));
    topo->addWidget(limite);
    topo->addWidget(new QLabel(QStringLiteral("(Em vigência)"), aba));
    topo->addStretch(1);
    v->addLayout(topo);
    auto* solicitacoes = new QWidget(aba);
    // The layout installs itself on the widget given to its constructor, which is why it needs no
    // variable and is reached through layout() below.
    new QHBoxLayout(solicitacoes);
    solicitacoes->layout()->setContentsMargins(0, 0, 0, 0);
    Limites.Grade = new TDBGrid(solicitacoes);
    Limites.Grade->setObjectName(QStringLiteral("DBGrid4"));
    Limites.Grade->SetDataSource(Limites.Fonte);
    Limites.Grade->SetReadOnly(true);
    // Field names are plain ASCII, but the titles have accents that take more than one byte in
    // UTF-8. They need fromUtf8, as fromLatin1 would show each byte as a separate character.
    for (const auto& [campo, titulo] :
         std::initializer_list<std::pair<const char*, const char*>>{{"DATA", "Data Solicitação"},
                                                                    {"USUARIO", "Usuário"},
                                                                    {"DESCRICAO", "St Solicitada"},
                                                                    {"VALOR_SOLICITADO", "Vlr Solicitado"},
                                                                    {"VALOR_APROVADO", "Vlr Aprovado"},
                                                                    {"DATA_SITUACAO", "Data Situação"},
                                                                    {"DESC_SITUACAO", "Situação"},
                                                                    {"MOTIVO", "Motivo"},
                                                                    {"OBSERVACAO", "Observação"}})
        Limites.Grade->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 110);
    Limites.Grade->ColumnsChanged();
    // layout() returns a plain QLayout, which has no stretch argument. The cast is valid because
    // the layout made above is a QHBoxLayout, a kind of QBoxLayout.
    static_cast<QBoxLayout*>(solicitacoes->layout())->addWidget(Limites.Grade, 1);
    const char* const itens[3] = {"Adiciona4", "Modifica4", "Exclui4"};
    entities::BotoesLista(
        Limites, solicitacoes,
        {"b_adiciona_solicitacao", "b_modifica_solicitacao", "b_exclui_solicitacao", "PopupMenu_Limite", itens});
    v->addWidget(solicitacoes, 2);
    ui::on(Limites.Adiciona, &QToolButton::clicked, this, [this](bool) { b_adiciona_solicitacaoClick(Limites.Adiciona); });
    ui::on(Limites.Modifica, &QToolButton::clicked, this, [this](bool) { b_modifica_solicitacaoClick(Limites.Modifica); });
    ui::on(Limites.Exclui, &QToolButton::clicked, this, [this](bool) { b_exclui_solicitacaoClick(Limites.Exclui); });

    // The documents.
    auto* documentos = new QGroupBox(QStringLiteral("Documentação"), aba);
    auto* h = new QHBoxLayout(documentos);
    Documentos.Grade = new TDBGrid(documentos);
    Documentos.Grade->setObjectName(QStringLiteral("DBGrid5"));
    Documentos.Grade->SetDataSource(Documentos.Fonte);
    Documentos.Grade->SetReadOnly(true);
    for (const auto& [campo, titulo] :
         std::initializer_list<std::pair<const char*, const char*>>{{"ID_TIPO_CADASTRO_DOCUMENTO", "Código"},
                                                                    {"DESCRICAO", "Documento"},
                                                                    {"DATA_VENCIMENTO", "Vencimento"},
                                                                    {"DATA_ENTREGA", "Data Entrega"},
                                                                    {"USUARIO", "Usuário"}})
        Documentos.Grade->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 120);
    Documentos.Grade->ColumnsChanged();
    h->addWidget(Documentos.Grade, 1);
    // The addresses of the button pointers are passed so that the call can fill them in; the
    // clicks can be connected only after it. This list has no modify button: b_Registrar takes
    // that place and records the delivery.
    entities::ColunaBotoes(documentos, h,
                           {{&Documentos.Adiciona, {"b_Adiciona_Documento", "&Adiciona"}},
                            {&b_Registrar, {"b_Registrar", "&Registrar"}},
                            {&Documentos.Exclui, {"b_Exclui_Documento", "&Exclui"}}},
                           true);
    v->addWidget(documentos, 1);
    ui::on(Documentos.Adiciona, &QToolButton::clicked, this, [this](bool) { b_Adiciona_DocumentoClick(Documentos.Adiciona); });
    ui::on(b_Registrar, &QToolButton::clicked, this, [this](bool) { b_RegistrarClick(b_Registrar); });
    ui::on(Documentos.Exclui, &QToolButton::clicked, this, [this](bool) { b_Exclui_DocumentoClick(Documentos.Exclui); });
    // This button is only connected here, not created, so it must already exist when this method
    // runs.
    ui::on(B_SolicitarCredito, &QToolButton::clicked, this, [this](bool) { B_SolicitarCreditoClick(B_SolicitarCredito); });
}

// Sets the buttons from the newest request. If the first row is pending, a new request is blocked
// and deletion is allowed; otherwise the reverse. With request 12 pending above an approved 11,
// only deletion is open; once 12 is approved, only adding is. An empty list counts as not pending,
// so the first request can be made.
void TF_Entidade2_Cliente::EstadoBotoesCredito()
{
    // The newest request comes first.
    Limites.Query->First();
    const bool pendente =
        !Limites.Query->IsEmpty() && Limites.Query->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("P");
    Limites.Adiciona->setEnabled(!pendente);
    Limites.Exclui->setEnabled(pendente);
    // Called by hand so that the document buttons match the current document even when no scroll
    // has taken place.
    Q_DocumentacaoAfterScroll(Documentos.Query);
}

// Formats both amounts each time the query opens, since the add and delete handlers close and
// reopen it. The pattern groups thousands and always keeps two decimals, so zero is shown with its
// decimals too.
void TF_Entidade2_Cliente::Q_LimiteAfterOpen(TDataSet*)
{
    Limites.Query->FieldByName(QStringLiteral("VALOR_SOLICITADO"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    Limites.Query->FieldByName(QStringLiteral("VALOR_APROVADO"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

// Fills what the user does not type in a new request: key, customer, times, user and the pending
// state. The state "P" is what the button rules and the delete check look for.
void TF_Entidade2_Cliente::Q_LimiteAfterInsert(TDataSet*)
{
    // The server time is read once, so the request date and the situation date are exactly equal
    // on a new request.
    const QDateTime agora = GetDataServidor();
    Limites.Query->FieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_LIMITE_SOLICITACAO")));
    Limites.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Limites.Query->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(agora);
    Limites.Query->FieldByName(QStringLiteral("DATA_SITUACAO"))->SetAsDateTime(agora);
    Limites.Query->FieldByName(QStringLiteral("USUARIO"))->SetAsString(GetUsuario());
    Limites.Query->FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("P"));
}

// Translates the situation code typed by the user into the key that the statements store. The code
// itself belongs to the joined table and would not be saved.
void TF_Entidade2_Cliente::Q_LimiteBeforePost(TDataSet*)
{
    TField* codigo = Limites.Query->FieldByName(QStringLiteral("CODIGO_SITUACAO"));
    // A request without a situation code is valid; the key is then left as it is.
    if (codigo->AsString().trimmed().isEmpty())
        return;
    const QVariant sequencial =
        BuscaCampo(QStringLiteral("TAVRO_FIN.SITUACAO_CLIENTE"), QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"),
                   QStringLiteral("CODIGO_SITUACAO"), QString(), codigo->AsString().trimmed());
    // An unknown code leaves no situation to write: the request's post fails.
    if (sequencial.isNull())
        throw Exception(QStringLiteral("Situação %1 não cadastrada!").arg(codigo->AsString().trimmed()));
    Limites.Query->FieldByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"))->SetAsFloat(sequencial.toDouble());
}

// Adds a request through the dialog and then reads the list again, so that the new row appears
// with its joined description and in its place at the top.
void TF_Entidade2_Cliente::b_adiciona_solicitacaoClick(QObject*)
{
    if (!Limites.Adiciona->isEnabled())
        return;
    // A false answer stops the addition before the dialog opens. Q_LimiteAfterInsert takes the
    // customer's code from the form, so this step has to come first.
    if (!GravaAntesDaLista())
        return;
    entities::OperaDialogo(F_SolicitacaoCredito, kDialogoSolicitacao, Limites.Query, TOperacaoLista::Novo);
    Limites.Query->Close();
    // The customer is bound again before opening, so the list belongs to the customer now in the
    // form and not to the one of an earlier opening.
    Limites.Query->ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Limites.Query->Open();
    // After reopening, the current row is the newest request. With approval switched on, a pending
    // one there blocks a second request until it is deleted or decided. With approval off, the
    // buttons stay as they were.
    if (AprovacaoLimite() && !Limites.Query->IsEmpty() &&
        Limites.Query->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("P")) {
        Limites.Adiciona->setEnabled(false);
        Limites.Exclui->setEnabled(true);
    }
}

void TF_Entidade2_Cliente::b_modifica_solicitacaoClick(QObject*)
{
    // The dialog works on the current row of the query, so an empty list has nothing to change.
    if (!Limites.Modifica->isEnabled() || Limites.Query->IsEmpty())
        return;
    entities::OperaDialogo(F_SolicitacaoCredito, kDialogoSolicitacao, Limites.Query, TOperacaoLista::Altera);
}

void TF_Entidade2_Cliente::b_exclui_solicitacaoClick(QObject*)
{
    if (!Limites.Exclui->isEnabled() || Limites.Query->IsEmpty())
        return;
    // The button's state comes from the newest request, but the user may have selected an older
    // one. With 12 pending and 11 approved, the button is enabled while row 11 is selected, and
    // this test is what refuses the deletion.
    if (Limites.Query->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("P")) {
        ShowMessage(QStringLiteral("Solicitação não está pendente, não pode ser excluída!"));
        return;
    }
    entities::OperaDialogo(F_SolicitacaoCredito, kDialogoSolicitacao, Limites.Query, TOperacaoLista::Exclui);
    // Read again with the customer already bound, so the grid shows what the database holds
    // whether or not the dialog went through with the deletion.
    Limites.Query->Close();
    Limites.Query->Open();
    // Adding was blocked while a pending request stood at the top; it is opened again after the
    // deletion dialog.
    if (!Limites.Adiciona->isEnabled())
        Limites.Adiciona->setEnabled(true);
}

// Sets the key from its sequence and the owner from the form. The insert statement writes both,
// and without the customer's code the document would not come back when the list is read again.
void TF_Entidade2_Cliente::Q_DocumentacaoAfterInsert(TDataSet*)
{
    Documentos.Query->FieldByName(QStringLiteral("ID_CLIENTE_DOCUMENTO"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_CLIENTE_DOCUMENTOS")));
    Documentos.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

// Locks registering and deleting once the current document has a delivery date. The tests run from
// left to right, so the date is read only when the query is open and has a row, which matters when
// EstadoBotoesCredito calls this directly. On an empty list both buttons stay enabled, and their
// handlers return without doing anything.
void TF_Entidade2_Cliente::Q_DocumentacaoAfterScroll(TDataSet*)
{
    const bool entregue = Documentos.Query->Active() && !Documentos.Query->IsEmpty() &&
                          !Documentos.Query->FieldByName(QStringLiteral("DATA_ENTREGA"))->IsNull();
    b_Registrar->setEnabled(!entregue);
    Documentos.Exclui->setEnabled(!entregue);
}

void TF_Entidade2_Cliente::b_Adiciona_DocumentoClick(QObject*)
{
    if (!Documentos.Adiciona->isEnabled())
        return;
    entities::OperaDialogo(F_DocumentoCredito, kDialogoDocumento, Documentos.Query, TOperacaoLista::Novo);
    // The list is read again because the document's description comes from the join with the type
    // table, not from the inserted row.
    Documentos.Query->Close();
    Documentos.Query->ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Documentos.Query->Open();
}

// Marks the selected document as delivered, with the server's time and the current user. Filling
// DATA_ENTREGA is also what makes Q_DocumentacaoAfterScroll lock the document from then on.
void TF_Entidade2_Cliente::b_RegistrarClick(QObject*)
{
    if (!b_Registrar->isEnabled() || Documentos.Query->IsEmpty())
        return;
    // Edit() is called only from browse state; a row already being edited just receives the two
    // values.
    if (Documentos.Query->State() == dsBrowse)
        Documentos.Query->Edit();
    Documentos.Query->FieldByName(QStringLiteral("DATA_ENTREGA"))->SetAsDateTime(GetDataServidor());
    Documentos.Query->FieldByName(QStringLiteral("USUARIO"))->SetAsString(GetUsuario());
    Documentos.Query->Post();
    // The change must be written before the query is closed, because the reopening reads the rows
    // from the database again.
    entities::GravaJa(Documentos.Query);
    b_Registrar->setEnabled(false);
    Documentos.Query->Close();
    Documentos.Query->Open();
}

void TF_Entidade2_Cliente::b_Exclui_DocumentoClick(QObject*)
{
    if (!Documentos.Exclui->isEnabled() || Documentos.Query->IsEmpty())
        return;
    // Tests the date on the row itself, so a delivered document is kept even if the button was
    // left enabled.
    if (!Documentos.Query->FieldByName(QStringLiteral("DATA_ENTREGA"))->IsNull()) {
        ShowMessage(QStringLiteral("Documentação já foi entregue, não pode ser excluída!"));
        return;
    }
    entities::OperaDialogo(F_DocumentoCredito, kDialogoDocumento, Documentos.Query, TOperacaoLista::Exclui);
    Documentos.Query->Close();
    Documentos.Query->Open();
}

// Opens the screen that asks for a change of limit, already filled with the current customer's
// code.
void TF_Entidade2_Cliente::B_SolicitarCreditoClick(QObject*)
{
    // Its creation makes its detail dialog, which raises the request.
    auto* tela = TForm::Create<TF_Solicita_Alteracao_Limite_Credito>(nullptr);
    // The screen is created without a parent, so Qt's parent tree does not delete it. The guard is
    // set up before anything else is called on it, so it also covers an exception from
    // DadosCliente.
    entities::TLiberaTela libera{tela};
    tela->Detalhe->DadosCliente(QStringLiteral("ES"), Campo("CODIGO_CLIENTE")->AsFloat());
}

// Writes an initial request straight from the customer's record, without the Limites list. None of
// that list's events run, so the key, time and user come from the statement itself: nextval,
// clock_timestamp and the session user in capitals. AQuery must stand on the customer's row and
// have the fields CODIGO_CLIENTE and LIMITE_CREDITO_AJUSTADO.
void TF_Entidade2_Cliente::InsereLimiteCredito(TQuery* AQuery)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "INSERT /*PRG#4358*/ INTO TAVRO_FIN.LIMITE_SOLICITACAO\n"
        "(ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, VALOR_SOLICITADO, SITUACAO, MOTIVO, ORIGEM)\n"
        "VALUES (nextval('TAVRO_FIN.SQ_LIMITE_SOLICITACAO'), :CODIGO_CLIENTE, clock_timestamp(), upper(session_user),\n"
        "        :VALOR_SOLICITADO, :SITUACAO, :MOTIVO, :ORIGEM)"));
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(AQuery->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    TField* valor = AQuery->FieldByName(QStringLiteral("LIMITE_CREDITO_AJUSTADO"));
    // The type is set before the value is known, so an empty limit still goes out as a typed null.
    // A limit of 5000 is sent as 5000, while a null one stores a request without an amount instead
    // of one for zero.
    q.ParamByName(QStringLiteral("VALOR_SOLICITADO")).SetDataType(ftFloat);
    if (!valor->IsNull())
        q.ParamByName(QStringLiteral("VALOR_SOLICITADO")).SetAsFloat(valor->AsFloat());
    // The initial request starts as pending, so it follows the same button and deletion rules as
    // one made by the user.
    q.ParamByName(QStringLiteral("SITUACAO")).SetAsString(QStringLiteral("P"));
    q.ParamByName(QStringLiteral("MOTIVO")).SetAsString(QStringLiteral("LIMITE DE CRÉDITO INICIAL"));
    q.ParamByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("EN"));
    // The row is inserted here without a commit call, so finishing the transaction is left to the
    // caller, together with the save it belongs to.
    q.ExecSQL();
}
