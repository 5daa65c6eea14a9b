// The customer's credit: the limit requests and the documents of the credit analysis (tab
// "Crédito"), the request screen of the personal-data tab, and the initial request a changed
// limit becomes at save.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/cadastros/u_solicita_limite_credito.h"
#include "entities/entidade/componentes.h"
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

const QString kDialogoSolicitacao = QStringLiteral("TF_Entidade2_Cliente_Solicitacao_Credito");
const QString kDialogoDocumento = QStringLiteral("TF_Entidade2_Cliente_Documento_Credito");

bool AprovacaoLimite()
{
    return GetConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() == 1;
}

}  // namespace

void TF_Entidade2_Cliente::criaCredito(QWidget* aba)
{
    Q_Limite = entities::NovaQuery(this, "Q_Limite", QStringLiteral(
        "SELECT /*PRG#4358*/ L.*,\n"
        "       CASE L.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Em avaliação' WHEN 'A' THEN 'Aprovada' WHEN 'C' THEN 'Recusada' END desc_situacao,\n"
        "       S.CODIGO_SITUACAO,\n"
        "       S.DESCRICAO\n"
        "  FROM TAVRO_FIN.LIMITE_SOLICITACAO L\n"
        "  LEFT JOIN TAVRO_FIN.SITUACAO_CLIENTE S ON L.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE\n"
        " WHERE CODIGO_CLIENTE = :CLIENTE\n"
        " ORDER BY L.ID_LIMITE_SOLICITACAO DESC"));
    Q_Limite->ParamByName(QStringLiteral("CLIENTE")).SetDataType(ftFloat);
    Q_Limite->SetCachedUpdates(true);
    Upd_Limite = new TUpdateSQL(this);
    Upd_Limite->setObjectName(QStringLiteral("Upd_Limite"));
    Upd_Limite->InsertSQL().SetText(QStringLiteral(
        "INSERT /*PRG#4358*/ INTO TAVRO_FIN.LIMITE_SOLICITACAO\n"
        "  (ID_LIMITE_SOLICITACAO, DATA, USUARIO, VALOR_SOLICITADO, SITUACAO, DATA_SITUACAO, VALOR_ANTERIOR, MOTIVO,\n"
        "   CODIGO_CLIENTE, OBSERVACAO, SEQUENCIAL_SITUACAO_CLIENTE)\n"
        "VALUES\n"
        "  (:ID_LIMITE_SOLICITACAO, :DATA, :USUARIO, :VALOR_SOLICITADO, :SITUACAO, :DATA_SITUACAO, :VALOR_ANTERIOR, :MOTIVO,\n"
        "   :CODIGO_CLIENTE, :OBSERVACAO, :SEQUENCIAL_SITUACAO_CLIENTE)"));
    Upd_Limite->ModifySQL().SetText(QStringLiteral(
        "UPDATE /*PRG#4358*/ TAVRO_FIN.LIMITE_SOLICITACAO\n"
        "   SET DATA = :DATA, USUARIO = :USUARIO, VALOR_SOLICITADO = :VALOR_SOLICITADO, SITUACAO = :SITUACAO,\n"
        "       DATA_SITUACAO = :DATA_SITUACAO, VALOR_ANTERIOR = :VALOR_ANTERIOR, MOTIVO = :MOTIVO,\n"
        "       CODIGO_CLIENTE = :CODIGO_CLIENTE, OBSERVACAO = :OBSERVACAO,\n"
        "       SEQUENCIAL_SITUACAO_CLIENTE = :SEQUENCIAL_SITUACAO_CLIENTE\n"
        " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    Upd_Limite->DeleteSQL().SetText(QStringLiteral(
        "DELETE /*PRG#4358*/ FROM TAVRO_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    Q_Limite->SetUpdateObject(Upd_Limite);
    Q_Limite->AfterOpen = [this](TDataSet* d) { Q_LimiteAfterOpen(d); };
    Q_Limite->AfterInsert = [this](TDataSet* d) { Q_LimiteAfterInsert(d); };
    Q_Limite->BeforePost = [this](TDataSet* d) { Q_LimiteBeforePost(d); };
    DS_Limite = new TDataSource(this);
    DS_Limite->setObjectName(QStringLiteral("DS_Limite"));
    DS_Limite->SetDataSet(Q_Limite);

    Q_Documentacao = entities::NovaQuery(this, "Q_Documentacao", QStringLiteral(
        "SELECT /*PRG#4358*/ D.*, T.DESCRICAO\n"
        "  FROM TAVRO_FIN.CLIENTE_DOCUMENTOS D\n"
        "  JOIN TAVRO_FIN.TIPO_CADASTRO_DOCUMENTO T ON D.ID_TIPO_CADASTRO_DOCUMENTO = T.ID_TIPO_CADASTRO_DOCUMENTO\n"
        " WHERE D.CODIGO_CLIENTE = :CLIENTE"));
    Q_Documentacao->ParamByName(QStringLiteral("CLIENTE")).SetDataType(ftFloat);
    Q_Documentacao->SetCachedUpdates(true);
    Upd_Documentacao = new TUpdateSQL(this);
    Upd_Documentacao->setObjectName(QStringLiteral("Upd_Documentacao"));
    Upd_Documentacao->InsertSQL().SetText(QStringLiteral(
        "INSERT /*PRG#4358*/ INTO TAVRO_FIN.CLIENTE_DOCUMENTOS\n"
        "  (ID_CLIENTE_DOCUMENTO, CODIGO_CLIENTE, ID_TIPO_CADASTRO_DOCUMENTO, DATA_VENCIMENTO, DATA_ENTREGA, USUARIO)\n"
        "VALUES (:ID_CLIENTE_DOCUMENTO, :CODIGO_CLIENTE, :ID_TIPO_CADASTRO_DOCUMENTO, :DATA_VENCIMENTO, :DATA_ENTREGA, :USUARIO)"));
    Upd_Documentacao->ModifySQL().SetText(QStringLiteral(
        "UPDATE /*PRG#4358*/ TAVRO_FIN.CLIENTE_DOCUMENTOS\n"
        "   SET DATA_VENCIMENTO = :DATA_VENCIMENTO, DATA_ENTREGA = :DATA_ENTREGA, USUARIO = :USUARIO\n"
        " WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO"));
    Upd_Documentacao->DeleteSQL().SetText(QStringLiteral(
        "DELETE /*PRG#4358*/ FROM TAVRO_FIN.CLIENTE_DOCUMENTOS WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO"));
    Q_Documentacao->SetUpdateObject(Upd_Documentacao);
    Q_Documentacao->AfterInsert = [this](TDataSet* d) { Q_DocumentacaoAfterInsert(d); };
    Q_Documentacao->AfterScroll = [this](TDataSet* d) { Q_DocumentacaoAfterScroll(d); };
    DS_Documentacao = new TDataSource(this);
    DS_Documentacao->setObjectName(QStringLiteral("DS_Documentacao"));
    DS_Documentacao->SetDataSet(Q_Documentacao);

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
    new QHBoxLayout(solicitacoes);
    solicitacoes->layout()->setContentsMargins(0, 0, 0, 0);
    DBGrid4 = new TDBGrid(solicitacoes);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->SetDataSource(DS_Limite);
    DBGrid4->SetReadOnly(true);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"DATA", "Data Solicitação"}, {"USUARIO", "Usuário"}, {"DESCRICAO", "St Solicitada"},
             {"VALOR_SOLICITADO", "Vlr Solicitado"}, {"VALOR_APROVADO", "Vlr Aprovado"}, {"DATA_SITUACAO", "Data Situação"},
             {"DESC_SITUACAO", "Situação"}, {"MOTIVO", "Motivo"}, {"OBSERVACAO", "Observação"}})
        DBGrid4->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 110);
    DBGrid4->ColumnsChanged();
    static_cast<QBoxLayout*>(solicitacoes->layout())->addWidget(DBGrid4, 1);
    const char* const itens[3] = {"Adiciona4", "Modifica4", "Exclui4"};
    botoesLista(DBGrid4, solicitacoes, "PopupMenu_Limite", b_adiciona_solicitacao, "b_adiciona_solicitacao",
                b_modifica_solicitacao, "b_modifica_solicitacao", b_exclui_solicitacao, "b_exclui_solicitacao", itens);
    v->addWidget(solicitacoes, 2);
    ui::on(b_adiciona_solicitacao, &QToolButton::clicked, this, [this](bool) { b_adiciona_solicitacaoClick(b_adiciona_solicitacao); });
    ui::on(b_modifica_solicitacao, &QToolButton::clicked, this, [this](bool) { b_modifica_solicitacaoClick(b_modifica_solicitacao); });
    ui::on(b_exclui_solicitacao, &QToolButton::clicked, this, [this](bool) { b_exclui_solicitacaoClick(b_exclui_solicitacao); });

    // The documents.
    auto* documentos = new QGroupBox(QStringLiteral("Documentação"), aba);
    auto* h = new QHBoxLayout(documentos);
    DBGrid5 = new TDBGrid(documentos);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid5->SetDataSource(DS_Documentacao);
    DBGrid5->SetReadOnly(true);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ID_TIPO_CADASTRO_DOCUMENTO", "Código"}, {"DESCRICAO", "Documento"}, {"DATA_VENCIMENTO", "Vencimento"},
             {"DATA_ENTREGA", "Data Entrega"}, {"USUARIO", "Usuário"}})
        DBGrid5->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 120);
    DBGrid5->ColumnsChanged();
    h->addWidget(DBGrid5, 1);
    auto* coluna = new QVBoxLayout;
    b_Adiciona_Documento = entities::NovoBotao(documentos, "b_Adiciona_Documento", QStringLiteral("&Adiciona"));
    b_Registrar = entities::NovoBotao(documentos, "b_Registrar", QStringLiteral("&Registrar"));
    b_Exclui_Documento = entities::NovoBotao(documentos, "b_Exclui_Documento", QStringLiteral("&Exclui"));
    for (QToolButton* b : {b_Adiciona_Documento, b_Registrar, b_Exclui_Documento}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(80);
        coluna->addWidget(b);
    }
    coluna->addStretch(1);
    h->addLayout(coluna);
    v->addWidget(documentos, 1);
    ui::on(b_Adiciona_Documento, &QToolButton::clicked, this, [this](bool) { b_Adiciona_DocumentoClick(b_Adiciona_Documento); });
    ui::on(b_Registrar, &QToolButton::clicked, this, [this](bool) { b_RegistrarClick(b_Registrar); });
    ui::on(b_Exclui_Documento, &QToolButton::clicked, this, [this](bool) { b_Exclui_DocumentoClick(b_Exclui_Documento); });
    ui::on(B_SolicitarCredito, &QToolButton::clicked, this, [this](bool) { B_SolicitarCreditoClick(B_SolicitarCredito); });
}

void TF_Entidade2_Cliente::EstadoBotoesCredito()
{
    // The newest request comes first.
    Q_Limite->First();
    const bool pendente = !Q_Limite->IsEmpty() && Q_Limite->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("P");
    b_adiciona_solicitacao->setEnabled(!pendente);
    b_exclui_solicitacao->setEnabled(pendente);
    Q_DocumentacaoAfterScroll(Q_Documentacao);
}

void TF_Entidade2_Cliente::Q_LimiteAfterOpen(TDataSet*)
{
    Q_Limite->FieldByName(QStringLiteral("VALOR_SOLICITADO"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    Q_Limite->FieldByName(QStringLiteral("VALOR_APROVADO"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

void TF_Entidade2_Cliente::Q_LimiteAfterInsert(TDataSet*)
{
    const QDateTime agora = GetDataServidor();
    Q_Limite->FieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_LIMITE_SOLICITACAO")));
    Q_Limite->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Limite->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(agora);
    Q_Limite->FieldByName(QStringLiteral("DATA_SITUACAO"))->SetAsDateTime(agora);
    Q_Limite->FieldByName(QStringLiteral("USUARIO"))->SetAsString(GetUsuario());
    Q_Limite->FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("P"));
}

void TF_Entidade2_Cliente::Q_LimiteBeforePost(TDataSet*)
{
    TField* codigo = Q_Limite->FieldByName(QStringLiteral("CODIGO_SITUACAO"));
    if (codigo->AsString().trimmed().isEmpty())
        return;
    const QVariant sequencial = BuscaCampo(QStringLiteral("TAVRO_FIN.SITUACAO_CLIENTE"), QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"),
                                           QStringLiteral("CODIGO_SITUACAO"), QString(), codigo->AsString().trimmed());
    // An unknown code leaves no situation to write: the request's post fails.
    if (sequencial.isNull())
        throw Exception(QStringLiteral("Situação %1 não cadastrada!").arg(codigo->AsString().trimmed()));
    Q_Limite->FieldByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"))->SetAsFloat(sequencial.toDouble());
}

void TF_Entidade2_Cliente::b_adiciona_solicitacaoClick(QObject*)
{
    if (!b_adiciona_solicitacao->isEnabled())
        return;
    if (!GravaAntesDaLista())
        return;
    OperaDialogo(F_SolicitacaoCredito, kDialogoSolicitacao, Q_Limite, TOperacaoLista::Novo);
    Q_Limite->Close();
    Q_Limite->ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Limite->Open();
    if (AprovacaoLimite() && !Q_Limite->IsEmpty() && Q_Limite->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("P")) {
        b_adiciona_solicitacao->setEnabled(false);
        b_exclui_solicitacao->setEnabled(true);
    }
}

void TF_Entidade2_Cliente::b_modifica_solicitacaoClick(QObject*)
{
    if (!b_modifica_solicitacao->isEnabled() || Q_Limite->IsEmpty())
        return;
    OperaDialogo(F_SolicitacaoCredito, kDialogoSolicitacao, Q_Limite, TOperacaoLista::Altera);
}

void TF_Entidade2_Cliente::b_exclui_solicitacaoClick(QObject*)
{
    if (!b_exclui_solicitacao->isEnabled() || Q_Limite->IsEmpty())
        return;
    if (Q_Limite->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("P")) {
        ShowMessage(QStringLiteral("Solicitação não está pendente, não pode ser excluída!"));
        return;
    }
    OperaDialogo(F_SolicitacaoCredito, kDialogoSolicitacao, Q_Limite, TOperacaoLista::Exclui);
    Q_Limite->Close();
    Q_Limite->Open();
    if (!b_adiciona_solicitacao->isEnabled())
        b_adiciona_solicitacao->setEnabled(true);
}

void TF_Entidade2_Cliente::Q_DocumentacaoAfterInsert(TDataSet*)
{
    Q_Documentacao->FieldByName(QStringLiteral("ID_CLIENTE_DOCUMENTO"))->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_CLIENTE_DOCUMENTOS")));
    Q_Documentacao->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

void TF_Entidade2_Cliente::Q_DocumentacaoAfterScroll(TDataSet*)
{
    const bool entregue = Q_Documentacao->Active() && !Q_Documentacao->IsEmpty()
                          && !Q_Documentacao->FieldByName(QStringLiteral("DATA_ENTREGA"))->IsNull();
    b_Registrar->setEnabled(!entregue);
    b_Exclui_Documento->setEnabled(!entregue);
}

void TF_Entidade2_Cliente::b_Adiciona_DocumentoClick(QObject*)
{
    if (!b_Adiciona_Documento->isEnabled())
        return;
    OperaDialogo(F_DocumentoCredito, kDialogoDocumento, Q_Documentacao, TOperacaoLista::Novo);
    Q_Documentacao->Close();
    Q_Documentacao->ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Documentacao->Open();
}

void TF_Entidade2_Cliente::b_RegistrarClick(QObject*)
{
    if (!b_Registrar->isEnabled() || Q_Documentacao->IsEmpty())
        return;
    if (Q_Documentacao->State() == dsBrowse)
        Q_Documentacao->Edit();
    Q_Documentacao->FieldByName(QStringLiteral("DATA_ENTREGA"))->SetAsDateTime(GetDataServidor());
    Q_Documentacao->FieldByName(QStringLiteral("USUARIO"))->SetAsString(GetUsuario());
    Q_Documentacao->Post();
    GravaJa(Q_Documentacao);
    b_Registrar->setEnabled(false);
    Q_Documentacao->Close();
    Q_Documentacao->Open();
}

void TF_Entidade2_Cliente::b_Exclui_DocumentoClick(QObject*)
{
    if (!b_Exclui_Documento->isEnabled() || Q_Documentacao->IsEmpty())
        return;
    if (!Q_Documentacao->FieldByName(QStringLiteral("DATA_ENTREGA"))->IsNull()) {
        ShowMessage(QStringLiteral("Documentação já foi entregue, não pode ser excluída!"));
        return;
    }
    OperaDialogo(F_DocumentoCredito, kDialogoDocumento, Q_Documentacao, TOperacaoLista::Exclui);
    Q_Documentacao->Close();
    Q_Documentacao->Open();
}

void TF_Entidade2_Cliente::B_SolicitarCreditoClick(QObject*)
{
    // Its creation makes its detail dialog, which raises the request.
    auto* tela = TForm::Create<TF_Solicita_Alteracao_Limite_Credito>(nullptr);
    entities::TLiberaTela libera{tela};
    tela->Detalhe->DadosCliente(QStringLiteral("ES"), Campo("CODIGO_CLIENTE")->AsFloat());
}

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
    q.ParamByName(QStringLiteral("VALOR_SOLICITADO")).SetDataType(ftFloat);
    if (!valor->IsNull())
        q.ParamByName(QStringLiteral("VALOR_SOLICITADO")).SetAsFloat(valor->AsFloat());
    q.ParamByName(QStringLiteral("SITUACAO")).SetAsString(QStringLiteral("P"));
    q.ParamByName(QStringLiteral("MOTIVO")).SetAsString(QStringLiteral("LIMITE DE CRÉDITO INICIAL"));
    q.ParamByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("EN"));
    q.ExecSQL();
}
