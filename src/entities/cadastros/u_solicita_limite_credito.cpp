/*
 * Lists customers' credit-limit requests for a period and lets a user enter, change or delete them
 * in a detail dialog. The list owns the dialog, and both work on the same MainTable, so the
 * dialog's bound controls show the list's current row. A permission query guards showing the list
 * as well as DadosCliente, which lets other code open the dialog straight on a new request for a
 * given customer. The SELECT joins customer columns and computed texts to each request, while the
 * update object's statements write the request's own columns. After a customer is chosen,
 * DBE_CodigoExit copies the customer's data into the row for display.
 */
#include "entities/cadastros/u_solicita_limite_credito.h"

#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/format/format_float.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Set in the list's FormCreate to the dialog of the list created last. It goes back to null when
// that list is destroyed, so callers must test it before use.
TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace {

// In these masks # drops a missing digit and 0 forces one, so an amount of zero still shows a
// digit and two decimals. This one serves dataset fields and grid columns; the next one serves the
// dialog's plain labels.
const QString kMascaraValor = QStringLiteral("###,###,##0.00");
const QString kMascaraSituacao = QStringLiteral("#,###,###,##0.00");
// The decimal is the same colour packed as red + green * 256 + blue * 65536: 10 + 9216 + 6946816.
const QColor kSelecionado(10, 36, 106);  // 6956042

// Builds a text bound to one column of the source, so it follows the current row without further
// code. The name becomes the Qt object name.
TDBText* texto(QWidget* owner, const char* name, TDataSource* source, const char* field)
{
    auto* t = new TDBText(owner);
    t->setObjectName(QString::fromLatin1(name));
    t->SetDataSource(source);
    t->SetDataField(QString::fromLatin1(field));
    return t;
}

}  // namespace

// Colours one grid cell. The order of the two tests matters: selection comes last and overrides
// the red, so a pending row that is selected shows white on dark blue and stays readable.
void EstiloLinhaSolicitacao(TCellDraw& cell)
{
    // Value is a callable that may be unset, hence the test before the call. The comparison uses
    // the text built by the CASE in the list's SELECT, not the stored code P.
    if (cell.Value && cell.Value(QStringLiteral("INFO_SITUACAO")).toString() == u"Pendente")
        cell.TextColor = Qt::red;
    if (cell.Selected) {
        cell.TextColor = Qt::white;
        cell.Background = kSelecionado;
    }
}

// ---------------------------------------------------------------- list

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(QWidget* owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito"));
    SetCaption(QStringLiteral("Solicitação de Limite de Crédito"));
    resize(900, 460);
    // A customer code of 0 makes the CASE compare CODIGO_CLIENTE with itself, which lets every
    // customer through; any other code keeps that customer alone. One day is added to the final
    // date because DATA can carry a time: with 10 March in both filters the range runs from 10
    // March 00:00 to 11 March 00:00. The text Pendente is also compared in EstiloLinhaSolicitacao,
    // in the dialog's FormShow and set in MainTableAfterInsert, so a change here must be made
    // there too.
    MainTable->SQL().SetText(QStringLiteral(
        "SELECT L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO, L.VALOR_SOLICITADO, L.SITUACAO,\n"
        "       L.DATA_SITUACAO, L.VALOR_ANTERIOR, L.MOTIVO, L.VALOR_APROVADO, L.VALOR_RECOMENDADO, L.OBSERVACAO,\n"
        "       L.SEQUENCIAL_SITUACAO_CLIENTE, L.SITUACAO_APROVADA, L.DATA_APROVACAO, L.USUARIO_APROVACAO, L.ORIGEM,\n"
        "       CASE L.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Em Avaliação' WHEN 'A' THEN 'Aprovada'\n"
        "                       WHEN 'C' THEN 'Recusada' END Info_Situacao,\n"
        "       CASE L.ORIGEM WHEN 'MA' THEN 'Manual' WHEN 'TE' THEN 'Telemarketing' WHEN 'EN' THEN 'Entidade Novo'\n"
        "                     WHEN 'ES' THEN 'Entidade Solicitação' WHEN 'PD' THEN 'Pedido Desktop'\n"
        "                     WHEN 'PW' THEN 'Pedido Web' WHEN 'FC' THEN 'Perfil Cliente' END ORIGEM_SOLICITACAO,\n"
        "       C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA\n"
        "FROM   TAVRO_FIN.LIMITE_SOLICITACAO L,\n"
        "       TAVRO_FIN.CLIENTE C\n"
        "WHERE  L.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
        "AND    C.CODIGO_CLIENTE = CASE WHEN :codigo_cliente = 0 THEN C.CODIGO_CLIENTE ELSE :codigo_cliente END\n"
        "AND    L.DATA BETWEEN CAST(:DATA_INICIO AS date) AND CAST(:DATA_FINAL AS date) + 1\n"
        "ORDER BY L.DATA"));
    // A change stores the reason and the requested amount and nothing else. The customer columns
    // that DBE_CodigoExit writes into the row are for display and do not reach the database. The
    // OLD_ parameter carries the key as it was read.
    UPD_MainTable->ModifySQL().SetText(QStringLiteral(
        "UPDATE\n    TAVRO_FIN.LIMITE_SOLICITACAO\nSET MOTIVO           = :MOTIVO,\n    VALOR_SOLICITADO = :VALOR_SOLICITADO\n"
        "WHERE\nID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    // The values of ID, date, user, status and origin come from MainTableAfterInsert.
    // INFO_SITUACAO and the joined customer columns are left out because LIMITE_SOLICITACAO does
    // not receive them here.
    UPD_MainTable->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TAVRO_FIN.LIMITE_SOLICITACAO\n  (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, MOTIVO, "
        "VALOR_SOLICITADO, SITUACAO, ORIGEM)\nVALUES\n  (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO, "
        ":VALOR_SOLICITADO, :SITUACAO, :ORIGEM)"));
    UPD_MainTable->DeleteSQL().SetText(
        QStringLiteral("DELETE FROM TAVRO_FIN.LIMITE_SOLICITACAO\nWHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };

    auto* filtros = new QWidget(this);
    auto* linha = new QHBoxLayout(filtros);
    edtDataInicial = new QDateEdit(QDate::currentDate(), filtros);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new QDateEdit(QDate::currentDate(), filtros);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (QDateEdit* e : {edtDataInicial, edtDataFinal}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    edtCliente = new QSpinBox(filtros);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    // The lower bound 0 is a meaningful value: it stands for all customers, both in the query and
    // in the label beside the field.
    edtCliente->setRange(0, 999999999);
    B_ClienteSolicitaLimite = new QToolButton(filtros);
    B_ClienteSolicitaLimite->setObjectName(QStringLiteral("B_ClienteSolicitaLimite"));
    B_ClienteSolicitaLimite->setText(QStringLiteral("..."));
    lblCliente = new QLabel(QStringLiteral("< Todos >"), filtros);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    linha->addWidget(new QLabel(QStringLiteral("Período"), filtros));
    linha->addWidget(edtDataInicial);
    linha->addWidget(new QLabel(QStringLiteral("a"), filtros));
    linha->addWidget(edtDataFinal);
    linha->addSpacing(16);
    linha->addWidget(new QLabel(QStringLiteral("Cliente"), filtros));
    linha->addWidget(edtCliente);
    linha->addWidget(B_ClienteSolicitaLimite);
    linha->addWidget(lblCliente, 1);
    FormLayout->addWidget(filtros);

    auto* grid = new TDBGrid(this);
    gridManutencaoCreditoDBBandedTableView1 = grid;
    grid->setObjectName(QStringLiteral("gridManutencaoCreditoDBBandedTableView1"));
    grid->SetDataSource(DS_MainTable);
    grid->SetReadOnly(true);
    grid->SetRowSelect(true);
    // The order in which the bands are added gives the numbers used in the column table below: 0
    // for the request, 1 for the approval.
    grid->Bands() << TBand{QStringLiteral("Solicitação"), true} << TBand{QStringLiteral("Aprovação"), true};
    struct Col {
        const char* field;
        const char* title;
        int width;
        int band;
        bool valor;
    };
    // Two columns are titled Valor and two Data; the band above them tells requested from
    // approved. The last member marks money columns, which receive the amount mask.
    const Col cols[] = {{"ID_LIMITE_SOLICITACAO", "ID", 50, 0, false},
                        {"ORIGEM_SOLICITACAO", "Origem", 90, 0, false},
                        {"CODIGO_CLIENTE", "Código Cliente", 80, 0, false},
                        {"RAZAO_SOCIAL", "Razão Social", 180, 0, false},
                        {"DATA", "Data", 110, 0, false},
                        {"USUARIO", "Usuário", 70, 0, false},
                        {"MOTIVO", "Motivo", 140, 0, false},
                        {"VALOR_SOLICITADO", "Valor", 90, 0, true},
                        {"VALOR_APROVADO", "Valor", 90, 1, true},
                        {"DATA_APROVACAO", "Data", 110, 1, false},
                        {"USUARIO_APROVACAO", "Usuário", 70, 1, false},
                        {"INFO_SITUACAO", "Situação", 90, 1, false}};
    for (const Col& c : cols) {
        // Titles are read as UTF-8 because they hold accented letters; the field names are plain
        // ASCII, for which Latin-1 gives the same result.
        TColumn* col = grid->AddColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
        col->Band = c.band;
        if (c.valor)
            col->DisplayFormat = kMascaraValor;
    }
    grid->BandsChanged();
    grid->ColumnsChanged();
    grid->OnCustomDrawCell = [](TDBGrid*, TCellDraw& cell) { EstiloLinhaSolicitacao(cell); };
    // Double-click goes through the button rather than the handler, so it does nothing while
    // B_Altera is disabled.
    grid->OnDblClick = [this](QObject*) { B_Altera->click(); };
    FormLayout->addWidget(grid, 1);
    cxGridBandTV = grid;

    // Returns the company's switch for credit analysis as field 0 and the user's right to request
    // credit as field 1. ValidaPermissaoCredito reads them by position, so the column order must
    // stay.
    Q_ValidaUsuario = new TQuery(this);
    Q_ValidaUsuario->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_ValidaUsuario->SQL().SetText(QStringLiteral(
        "SELECT P.ATIVAR_CONTROLE_ANALI_CREDITO, AC.SOLICITAR_CREDITO\n"
        "FROM TAVRO_VEN.PARAMETROS P, TAVRO_VEN.PERMISSAO_ANALISE_CREDITO AC \n"
        "WHERE P.CODIGO_EMPRESA = AC.CODIGO_EMPRESA\nAND   P.CODIGO_EMPRESA   = :CODIGO_EMPRESA\nAND   AC.USUARIO = :USER"));

    on(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(B_Novo); });
    on(B_ClienteSolicitaLimite, &QToolButton::clicked, this,
       [this](bool) { B_ClienteSolicitaLimiteClick(B_ClienteSolicitaLimite); });
    on(edtCliente, &QSpinBox::editingFinished, this, [this] { edtClienteExit(edtCliente); });
    BindSearchKey(edtCliente, B_ClienteSolicitaLimite);
}

TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito()
{
    // The global is cleared just when it points at this list's dialog. If another list was created
    // later, the global belongs to that one and must survive.
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe == Detalhe)
        F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
    // The dialog was created without an owner widget, so no Qt parent deletes it and the list has
    // to.
    delete Detalhe;
}

void TF_Solicita_Alteracao_Limite_Credito::FormCreate(QObject* sender)
{
    TF_EntryGrid5::FormCreate(sender);
    // The first argument is the owner widget, left null; the second is the list, from which the
    // dialog takes its data source. That source must therefore exist before this call and outlive
    // the dialog.
    Detalhe = TForm::Create<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(nullptr, this);
    F_Solicita_Alteracao_Limite_Credito_Detalhe = Detalhe;
    edtDataInicial->setDate(QDate::currentDate());
    edtDataFinal->setDate(QDate::currentDate());
}

// Tells whether the current user may request credit in the current company, and shows the reason
// when not. Both flags must be non-zero: 1 and 1 pass, 1 and 0 give the message about the user's
// permission, and 0 gives the one about the sales parameter whatever the second flag holds.
bool TF_Solicita_Alteracao_Limite_Credito::ValidaPermissaoCredito()
{
    Q_ValidaUsuario->Close();
    Q_ValidaUsuario->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(GetEmpresaAtual().toDouble());
    Q_ValidaUsuario->ParamByName(QStringLiteral("USER")).SetAsString(GetUsuario());
    Q_ValidaUsuario->Open();
    // IsEmpty is tested first so that no field is read from an empty result; an empty result
    // counts as not active.
    const bool ativo = !Q_ValidaUsuario->IsEmpty() && Q_ValidaUsuario->Fields(0)->AsFloat() != 0;
    const bool solicita = ativo && Q_ValidaUsuario->Fields(1)->AsFloat() != 0;
    // The flags are already copied, so the query can be closed before a message box waits for the
    // user.
    Q_ValidaUsuario->Close();
    if (ativo && solicita)
        return true;
    if (ativo)
        MessageDlg(QStringLiteral("Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, "
                                  "verifique em Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito."),
                   MsgKind::Error, kOK);
    else
        MessageDlg(QStringLiteral("Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar "
                                  "Controle de Análise de Crédito\" estiver marcado. Por favor, verifique!"),
                   MsgKind::Error, kOK);
    return false;
}

// Reads the list again with the filters now on screen. The table is closed first because new
// parameter values take effect when the query is next opened.
void TF_Solicita_Alteracao_Limite_Credito::AbreSolicitacoes()
{
    MainTable->Close();
    MainTable->ParamByName(QStringLiteral("codigo_cliente")).SetAsFloat(edtCliente->value());
    MainTable->ParamByName(QStringLiteral("DATA_INICIO")).SetValue(edtDataInicial->date());
    MainTable->ParamByName(QStringLiteral("DATA_FINAL")).SetValue(edtDataFinal->date());
    MainTable->Open();
}

void TF_Solicita_Alteracao_Limite_Credito::FormShow(QObject* sender)
{
    // The permission is checked before any request is read.
    if (!ValidaPermissaoCredito()) {
        // Nothing has been opened yet at this point, so a refused user sees no request.
        Close();
        return;
    }
    // The parameters are filled before the base class's FormShow runs, so that an open made there
    // already uses the filters on screen.
    MainTable->ParamByName(QStringLiteral("codigo_cliente")).SetAsFloat(edtCliente->value());
    MainTable->ParamByName(QStringLiteral("DATA_INICIO")).SetValue(edtDataInicial->date());
    MainTable->ParamByName(QStringLiteral("DATA_FINAL")).SetValue(edtDataFinal->date());
    TF_EntryGrid5::FormShow(sender);
}

void TF_Solicita_Alteracao_Limite_Credito::FormClose(QObject* sender, TCloseAction& action)
{
    TF_EntryGrid5::FormClose(sender, action);
    MainTable->Close();
}

// Once NovoRegistro returns, the search runs again. A new row that fits the filters then comes
// back with the columns the database computes, such as ORIGEM_SOLICITACAO, which the insert
// handler does not fill.
void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick(QObject*)
{
    Detalhe->NovoRegistro(MainTable);
    B_LocalizaClick(B_Localiza);
}

void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick(QObject* sender)
{
    TF_EntryGrid5::B_AlteraClick(sender);
    Detalhe->AlteraRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick(QObject* sender)
{
    TF_EntryGrid5::B_ExcluiClick(sender);
    Detalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick(QObject* sender)
{
    TF_EntryGrid5::B_LocalizaClick(sender);
    AbreSolicitacoes();
    edtClienteExit(edtCliente);
}

void TF_Solicita_Alteracao_Limite_Credito::B_PrintClick(QObject* sender)
{
    // Set again before printing, as in the constructor, so that the base class finds this screen's
    // grid there.
    cxGridBandTV = gridManutencaoCreditoDBBandedTableView1;
    TF_EntryGrid5::B_PrintClick(sender);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick(QObject*)
{
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\" "
                       "FROM TAVRO_FIN.CLIENTE C ORDER BY C.RAZAO_SOCIAL"),
        1, 2, 3, pgWordSearch, QString());
    if (codigo.isNull())
        return;
    // Setting the value from code does not emit editingFinished, so the exit handler is called by
    // hand to refresh the name. A null result leaves the filter as it was.
    edtCliente->setValue(codigo.toInt());
    edtClienteExit(edtCliente);
}

// Turns the typed code into the customer's name. Zero skips the lookup; an unknown code warns the
// user, goes back to 0, which means all customers, and returns the focus to the field.
void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit(QObject*)
{
    if (edtCliente->value() == 0) {
        lblCliente->setText(QStringLiteral("< Todos >"));
        return;
    }
    const QVariant nome = BuscaCampo(QStringLiteral("TAVRO_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_CLIENTE"), QString(), edtCliente->value());
    if (nome.isNull()) {
        MessageDlg(QStringLiteral("Cliente não Cadastrado no Sistema!"), MsgKind::Warning, kOK);
        edtCliente->setValue(0);
        lblCliente->setText(QStringLiteral("< Todos >"));
        edtCliente->setFocus();
        return;
    }
    lblCliente->setText(nome.toString());
}

// Fills a new row as soon as it is inserted, before the user types. The key is taken from the
// sequence at this moment, so an insert that is cancelled has already used its number.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert(TDataSet* d)
{
    d->FieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_LIMITE_SOLICITACAO")));
    // The date comes from the server, so a wrong clock on the workstation does not affect it.
    d->FieldByName(QStringLiteral("DATA"))->SetValue(GetDataServidor());
    d->FieldByName(QStringLiteral("USUARIO"))->SetAsString(GetUsuario());
    d->FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("P"));
    // The database computes this text when it reads a row; a row just inserted has not been read,
    // so the text is set here to match status P.
    d->FieldByName(QStringLiteral("INFO_SITUACAO"))->SetAsString(QStringLiteral("Pendente"));
    // MA, shown as Manual, is the default. DadosCliente replaces it after the insert, and must do
    // so after, since this handler would overwrite an earlier value.
    d->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("MA"));
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen(TDataSet* d)
{
    TF_EntryGrid5::MainTableAfterOpen(d);
    // FindField is used with a test so that a result without one of these columns is skipped
    // instead of raising an error.
    for (const char* f : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
        if (TField* field = d->FindField(QString::fromLatin1(f)))
            field->SetDisplayFormat(kMascaraValor);
}

// ---------------------------------------------------------------- detail

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    QWidget* owner, TF_Solicita_Alteracao_Limite_Credito* lista)
    : TF_DetailGrid5(owner), Lista(lista)
{
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Solicitação de Limite de Crédito"));
    resize(720, 440);
    // Every bound control below uses the list's source, so typing in the dialog changes the list's
    // current row directly.
    TDataSource* ds = lista->DS_MainTable;
    auto* topo = new QGridLayout;
    topo->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    DBE_Codigo = new TDBEdit(this);
    DBE_Codigo->setObjectName(QStringLiteral("DBE_Codigo"));
    DBE_Codigo->SetDataSource(ds);
    DBE_Codigo->SetDataField(QStringLiteral("CODIGO_CLIENTE"));
    B_ProcuraCliente = new QToolButton(this);
    B_ProcuraCliente->setObjectName(QStringLiteral("B_ProcuraCliente"));
    B_ProcuraCliente->setText(QStringLiteral("..."));
    LBL_CNPJ = new QLabel(QStringLiteral("CNPJ "), this);
    LBL_CNPJ->setObjectName(QStringLiteral("LBL_CNPJ"));
    DBT_CNPJ = texto(this, "DBT_CNPJ", ds, "CGC");
    LBL_RazaoSocial = new QLabel(QStringLiteral("Razão Social "), this);
    LBL_RazaoSocial->setObjectName(QStringLiteral("LBL_RazaoSocial"));
    DBT_RazaoSocial = texto(this, "DBT_RazaoSocial", ds, "RAZAO_SOCIAL");
    DBT_NomeFantasia = texto(this, "DBT_NomeFantasia", ds, "NOME_FANTAZIA");
    DBE_LimiteSolicitado = new TDBNumEdit(this);
    DBE_LimiteSolicitado->setObjectName(QStringLiteral("DBE_LimiteSolicitado"));
    DBE_LimiteSolicitado->SetDataSource(ds);
    DBE_LimiteSolicitado->SetDataField(QStringLiteral("VALOR_SOLICITADO"));
    DBE_LimiteSolicitado->SetDecimals(2);
    DBM_Motivo = new TDBMemo(this);
    DBM_Motivo->setObjectName(QStringLiteral("DBM_Motivo"));
    DBM_Motivo->SetDataSource(ds);
    DBM_Motivo->SetDataField(QStringLiteral("MOTIVO"));
    DBM_Motivo->setMaximumHeight(60);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(DBE_Codigo);
    codigo->addWidget(B_ProcuraCliente);
    topo->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
    topo->addLayout(codigo, 0, 1);
    topo->addWidget(LBL_CNPJ, 1, 0);
    topo->addWidget(DBT_CNPJ, 1, 1);
    topo->addWidget(LBL_RazaoSocial, 2, 0);
    topo->addWidget(DBT_RazaoSocial, 2, 1);
    topo->addWidget(new QLabel(QStringLiteral("Nome Fantasia"), this), 3, 0);
    topo->addWidget(DBT_NomeFantasia, 3, 1);
    topo->addWidget(new QLabel(QStringLiteral("Limite Solicitado"), this), 4, 0);
    topo->addWidget(DBE_LimiteSolicitado, 4, 1);
    topo->addWidget(new QLabel(QStringLiteral("Motivo"), this), 5, 0);
    topo->addWidget(DBM_Motivo, 5, 1);
    topo->setContentsMargins(9, 6, 9, 6);  // off the window's edges, under the edge-to-edge tool bar
    FormLayout->addLayout(topo);

    auto* grupos = new QHBoxLayout;
    GBX_EstaSolicitacao = new QGroupBox(QStringLiteral("Esta Solicitação"), this);
    GBX_EstaSolicitacao->setObjectName(QStringLiteral("GBX_EstaSolicitacao"));
    // A group box takes no focus by default. FormShow moves the focus here when an existing
    // request is opened, which needs this policy.
    GBX_EstaSolicitacao->setFocusPolicy(Qt::StrongFocus);
    auto* esta = new QFormLayout(GBX_EstaSolicitacao);
    DBT_Situacao = texto(GBX_EstaSolicitacao, "DBT_Situacao", ds, "INFO_SITUACAO");
    DBT_User = texto(GBX_EstaSolicitacao, "DBT_User", ds, "USUARIO");
    DBT_DataUser = texto(GBX_EstaSolicitacao, "DBT_DataUser", ds, "DATA_SITUACAO");
    DBT_AprovadoPor = texto(GBX_EstaSolicitacao, "DBT_AprovadoPor", ds, "USUARIO_APROVACAO");
    DBT_Origem = texto(GBX_EstaSolicitacao, "DBT_Origem", ds, "ORIGEM_SOLICITACAO");
    esta->addRow(QStringLiteral("Situação"), DBT_Situacao);
    auto* por = new QHBoxLayout;
    por->addWidget(DBT_User);
    por->addWidget(DBT_DataUser);
    esta->addRow(QStringLiteral("Solicitado Por"), por);
    esta->addRow(QStringLiteral("Aprovado Por"), DBT_AprovadoPor);
    esta->addRow(QStringLiteral("Origem"), DBT_Origem);
    grupos->addWidget(GBX_EstaSolicitacao);

    GBX_SituacaoCliente = new QGroupBox(QStringLiteral("Situação do Cliente"), this);
    GBX_SituacaoCliente->setObjectName(QStringLiteral("GBX_SituacaoCliente"));
    auto* sit = new QGridLayout(GBX_SituacaoCliente);
    DBT_Dias = new QLabel(GBX_SituacaoCliente);
    DBT_Dias->setObjectName(QStringLiteral("DBT_Dias"));
    sit->addWidget(DBT_Dias, 0, 0, 1, 3);
    sit->addWidget(new QLabel(QStringLiteral("Cliente"), GBX_SituacaoCliente), 1, 1);
    LBL_Rede = new QLabel(QStringLiteral("Rede"), GBX_SituacaoCliente);
    LBL_Rede->setObjectName(QStringLiteral("LBL_Rede"));
    sit->addWidget(LBL_Rede, 1, 2);
    // The order must match the array of column names in Q_Situacao_ClienteAfterOpen, which fills
    // the labels by index. Grid rows 0 and 1 hold the description and the headings, so index 0
    // lands on row 2 and index 5, the available amount, on row 7.
    const char* linhas[] = {"Limite Pedido",     "Crédito Total",     "Tolerância",
                            "Débito Financeiro", "Pedidos Pendentes", "Disponível"};
    for (int i = 0; i < 6; ++i) {
        sit->addWidget(new QLabel(QString::fromUtf8(linhas[i]), GBX_SituacaoCliente), i + 2, 0);
        auto* c = new QLabel(GBX_SituacaoCliente);
        auto* r = new QLabel(GBX_SituacaoCliente);
        c->setAlignment(Qt::AlignRight);
        r->setAlignment(Qt::AlignRight);
        sit->addWidget(c, i + 2, 1);
        sit->addWidget(r, i + 2, 2);
        ColunaCliente << c;
        ColunaRede << r;
    }
    grupos->addWidget(GBX_SituacaoCliente);
    FormLayout->addLayout(grupos);
    FormLayout->addStretch(1);
    FirstTabField = DBE_Codigo;

    Q_Situacao_Cliente = new TQuery(this);
    Q_Situacao_Cliente->SetDatabaseName(QStringLiteral("Data_Base"));
    // The available amount is total credit plus tolerance, less financial debt and pending orders:
    // 1000 + 0 - 300 - 200 gives 500. Each part passes through coalesce because one null would
    // make the whole sum null. The head office is found by matching CGC with the customer's
    // CGC_MATRIZ; LIMIT 1 keeps the subquery to a single row if several customers share it, and no
    // match gives 0.
    Q_Situacao_Cliente->SQL().SetText(QStringLiteral(
        "SELECT X.*,\n"
        "       coalesce(X.VALOR_CREDITO_TOTAL, 0) + coalesce(X.VALOR_TOLERANCIA_CTG, 0)\n"
        "     - coalesce(X.VALOR_DEBITO_FINANCEIRO, 0) - coalesce(X.VALOR_DEBITO_PED_EXIBICAO, 0) VALOR_DISPONIVEL_EXIBICAO\n"
        "  FROM (SELECT pkg_cliente.descricao_situacao(C.CODIGO_CLIENTE) DESCRICAO_SITUACAO,\n"
        "               C.CGC_MATRIZ,\n"
        "               coalesce(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,\n"
        "               coalesce((SELECT M.LIMITE_PEDIDO FROM TAVRO_FIN.CLIENTE M\n"
        "                          WHERE M.CGC = C.CGC_MATRIZ LIMIT 1), 0) VALOR_LIMITE_PEDIDO_REDE,\n"
        "               pkg_cliente.limite_credito(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,\n"
        "               CASE WHEN CAST(:SEQUENCIAL_CATEGORIA_PEDIDO AS numeric) IS NULL THEN 0\n"
        "                    ELSE 0 END VALOR_TOLERANCIA_CTG,\n"
        "               pkg_cliente.valor_debito(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,\n"
        "               pkg_cliente.pedidos_pendentes(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO\n"
        "          FROM TAVRO_FIN.CLIENTE C\n"
        "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X"));
    // The labels are plain ones, not bound controls, so this handler refills them each time the
    // query opens.
    Q_Situacao_Cliente->AfterOpen = [this](TDataSet* d) { Q_Situacao_ClienteAfterOpen(d); };
    DS_Situacao_Cliente = new TDataSource(this);
    DS_Situacao_Cliente->SetDataSet(Q_Situacao_Cliente);

    BindSearchKey(DBE_Codigo, B_ProcuraCliente);
    on(B_ProcuraCliente, &QToolButton::clicked, this, [this](bool) { B_ProcuraClienteClick(B_ProcuraCliente); });
    DBE_Codigo->OnExit = [this](QObject* s) { DBE_CodigoExit(s); };
}

// Switches captions and document mask between a person (F) and a company (J). Any other value,
// such as the empty type of a new row or an unknown customer, leaves the current captions and mask
// in place.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraTipoPessoa(const QString& tipo)
{
    // The field is looked up with tests for null because the captions must change even when there
    // is no table or no CGC column.
    TField* cgc = MainTable ? MainTable->FindField(QStringLiteral("CGC")) : nullptr;
    if (tipo == u"F") {
        LBL_CNPJ->setText(QStringLiteral("CPF "));
        LBL_RazaoSocial->setText(QStringLiteral("Nome "));
        // The 0 between the semicolons keeps the punctuation out of the stored value: 12345678901
        // is held as digits and shown as 123.456.789-01.
        if (cgc)
            cgc->SetEditMask(QStringLiteral("999.999.999-99;0;_"));
    } else if (tipo == u"J") {
        LBL_CNPJ->setText(QStringLiteral("CNPJ "));
        LBL_RazaoSocial->setText(QStringLiteral("Razão Social "));
        if (cgc)
            cgc->SetEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
    }
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ExibeColunaRede(bool exibe)
{
    LBL_Rede->setVisible(exibe);
    for (QLabel* l : ColunaRede)
        l->setVisible(exibe);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado()
{
    if (TField* f = MainTable ? MainTable->FindField(QStringLiteral("VALOR_SOLICITADO")) : nullptr)
        f->SetDisplayFormat(kMascaraValor);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(QObject* sender)
{
    TF_DetailGrid5::FormShow(sender);
    ConfiguraTipoPessoa(MainTable->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString());
    // An existing request keeps its customer, so the code field, its search button and the
    // commands for a new record are switched off. They stay off until FormClose restores them.
    if (MainTable->State() == dsEdit) {
        // The focus is moved before the controls are disabled, so it does not sit on one of them
        // when that happens.
        GBX_EstaSolicitacao->setFocus();
        for (QWidget* w :
             {static_cast<QWidget*>(DBE_Codigo), static_cast<QWidget*>(B_ProcuraCliente), static_cast<QWidget*>(B_Novo)})
            w->setEnabled(false);
        Novo1->setEnabled(false);
        if (MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"A") {
            // An approved request is read-only.
            DBE_LimiteSolicitado->setEnabled(false);
            DBM_Motivo->setEnabled(false);
            B_Grava->setEnabled(false);
        }
    }
    // Closed and opened again so that the figures belong to the customer of the row now shown. A
    // new row with no customer yet finds no record, and the labels then show zeros.
    Q_Situacao_Cliente->Close();
    Q_Situacao_Cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        .SetAsFloat(MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    Q_Situacao_Cliente->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).SetValue(QVariant());
    Q_Situacao_Cliente->Open();
    const bool pendente = MainTable->FieldByName(QStringLiteral("INFO_SITUACAO"))->AsString() == u"Pendente";
    DBT_Situacao->setStyleSheet(pendente ? QStringLiteral("color: red") : QStringLiteral("color: navy"));
    // The code field is disabled for an existing request and when the dialog comes from
    // DadosCliente; the focus is then left where it is.
    if (DBE_Codigo->isEnabled())
        DBE_Codigo->setFocus();
    // DBE_CodigoExit puts a browsed row into edit state, so the steps above that depend on dsEdit
    // must come before this call.
    if (MainTable->State() == dsBrowse)
        DBE_CodigoExit(DBE_Codigo);
    ConfiguraMascaraValorSolicitado();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::Q_Situacao_ClienteAfterOpen(TDataSet* d)
{
    // Formats one column of the result. A missing column or an empty result counts as 0.0, so the
    // label shows a zero amount rather than old text from another customer.
    auto valor = [&](const char* f) {
        TField* field = d->FindField(QString::fromLatin1(f));
        return FormatFloat(kMascaraSituacao, field && !d->IsEmpty() ? field->AsFloat() : 0.0);
    };
    DBT_Dias->setText(d->IsEmpty() ? QString() : d->FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString());
    const char* cliente[] = {"VALOR_LIMITE_PEDIDO",     "VALOR_CREDITO_TOTAL",       "VALOR_TOLERANCIA_CTG",
                             "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO"};
    for (int i = 0; i < 6; ++i)
        ColunaCliente[i]->setText(valor(cliente[i]));
    // The query brings one figure for the head office, its order limit, which goes in the first
    // row of this column.
    ColunaRede[0]->setText(valor("VALOR_LIMITE_PEDIDO_REDE"));
    // The column is shown when the customer names a head office. Spaces alone count as none, hence
    // the trim.
    ExibeColunaRede(!d->IsEmpty() && !d->FieldByName(QStringLiteral("CGC_MATRIZ"))->AsString().trimmed().isEmpty());
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick(QObject*)
{
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\" "
                       "FROM TAVRO_FIN.CLIENTE C ORDER BY C.RAZAO_SOCIAL"),
        1, 2, 3, pgWordSearch, QString());
    if (codigo.isNull())
        return;
    // A dataset refuses field changes in browse state, so the row enters edit state first. In
    // insert or edit state it is ready already.
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(codigo);
    // Writing the field from code does not make the control lose focus, so the exit step is called
    // directly to load the customer's data.
    DBE_CodigoExit(DBE_Codigo);
}

// Reads the customer whose code is in the row and copies document, names and person type to the
// screen. Other methods call it directly, so it works from the row's field, not from the text in
// the control.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit(QObject*)
{
    if (!MainTable)
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("  SELECT C.CODIGO_CLIENTE, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.TIPO_PESSOA \n"
                       "  FROM TAVRO_FIN.CLIENTE C \n  WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        .SetAsFloat(MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    q.Open();
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    // When no customer has the code, the three fields are emptied, so the previous customer's name
    // does not stay beside the new code.
    for (const char* f : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"})
        MainTable->FieldByName(QString::fromLatin1(f))
            ->SetAsString(q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(f))->AsString());
    ConfiguraTipoPessoa(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString());
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_GravaClick(QObject* sender)
{
    ExecutaOnExit();
    Grava();
    // Runs when Grava leaves the row still in insert state. Post puts the row in the dataset
    // first, then ApplyUpdates sends it to the database through the insert statement.
    if (MainTable->State() == dsInsert) {
        MainTable->Post();
        MainTable->ApplyUpdates();
    }
    Close();
    (void)sender;
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(QObject* sender, TCloseAction& action)
{
    // The dialog is reused: its controls come back whenever it closes, also after an error; a save
    // that failed keeps it open as it was.
    const auto reabilita = qScopeGuard([this, &action] {
        // The action is captured by reference and read when the guard runs, after the base class
        // has had the chance to change it to caNone. Reading it earlier would enable the controls
        // of a dialog that stays open.
        if (action == TCloseAction::caNone)
            return;
        for (QWidget* w :
             {static_cast<QWidget*>(DBE_Codigo), static_cast<QWidget*>(B_ProcuraCliente), static_cast<QWidget*>(B_Novo),
              static_cast<QWidget*>(DBE_LimiteSolicitado), static_cast<QWidget*>(DBM_Motivo), static_cast<QWidget*>(B_Grava)})
            w->setEnabled(true);
        Novo1->setEnabled(true);
        B_ProcuraCliente->setVisible(true);
    });
    // The guard must be set up before this call, so that it still runs if the call throws.
    TF_DetailGrid5::FormClose(sender, action);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(const QString& AOrigem, double ACodigoCliente)
{
    // The list's permission check holds for this road too.
    if (!Lista->ValidaPermissaoCredito())
        return;
    // Must be assigned before the later steps: DBE_CodigoExit returns at once when MainTable is
    // null.
    MainTable = Lista->MainTable;
    // The table has to be open before a row can be inserted. It is read with the list's current
    // filters, which do not limit the customer of the new row.
    Lista->AbreSolicitacoes();
    MainTable->Insert();
    // Insert has already run MainTableAfterInsert, so the key, date, user and status are in place
    // and the customer and origin are added on top.
    MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(ACodigoCliente);
    MainTable->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(AOrigem);
    DBE_CodigoExit(DBE_Codigo);
    // FormShow locks these controls for a row in edit state; this row is in insert state, so they
    // are locked here. The customer was given by the caller and must not change in the dialog.
    B_Novo->setEnabled(false);
    DBE_Codigo->setEnabled(false);
    B_ProcuraCliente->setEnabled(false);
    Novo1->setEnabled(false);
    ShowModal();
    // A dialog closed without saving can leave the new row pending; cancelling drops it, so the
    // list's table is not left in the middle of an insert.
    if (MainTable->Editing())
        MainTable->Cancel();
}
