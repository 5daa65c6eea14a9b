/*
 * Runs the edit screen of one entity together with its role rows and contact lists. PreparaDetalhe
 * loads or inserts the row and makes sure a transaction is open; GravaEntidade applies the cached
 * row, and qryEntidadeUpdateRecord then copies the shared columns to the ticked roles. The work
 * becomes permanent later, in CommitOuDescarta, reached from B_NovoClick and from closing. Flags
 * such as m_aposFalha, m_edicaoRetomada and m_perdaDita carry a failed save over to the next save
 * or to the exit. situacao must be set before the screen is shown, because FormShow,
 * AjustaIdentidade and FormClose branch on it.
 */
#include "entities/entidade/u_entidade2_detalhe.h"

#include "entities/cadastros/u_cep.h"
#include "entities/cadastros/u_sefaz.h"
#include "entities/componentes.h"
#include "entities/entidade/u_historico_entidade.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/fw_controls.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <utility>

using namespace tavro;
using tavro::entities::Papel;

// Set by AbreDetalheEntidade to the newest screen. The destructor and FormDestroy clear it on
// condition that it still points to the screen going away, so an older screen does not wipe the
// pointer of a newer one.
TF_Entidade2_Detalhe* F_Entidade2_Detalhe = nullptr;

namespace {

// The silent end of a commit that failed with its connection, said discarded: the work is gone with
// the session, so nothing is left for the screen to hold.
class EDescartePorPerda : public EAbort {};

// The entity columns the insert and modify statements write, in their order.
const char* const kColunasEntidade[] = {"CODIGO_ENTIDADE",
                                        "ID_SETUP_TIPO_CADASTRO",
                                        "NOME",
                                        "FANTASIA",
                                        "ENDERECO",
                                        "NUMERO",
                                        "BAIRRO",
                                        "CIDADE",
                                        "CEP",
                                        "UF",
                                        "E_MAIL",
                                        "CAIXA_POSTAL",
                                        "FONE",
                                        "FAX",
                                        "TIPO_ENTIDADE",
                                        "CPF_CNPJ",
                                        "RG_INSCRICAO",
                                        "INSCRICAO_MUNICIPAL",
                                        "APROVACAO",
                                        "DATA_VALIDADE",
                                        "OBSERVACAO",
                                        "CODIGO_ANTIGO",
                                        "IERG",
                                        "CELULAR",
                                        "CONTATO",
                                        "COMISSAO",
                                        "DATA_NASCIMENTO",
                                        "DATA_CADASTRO",
                                        "USUARIO",
                                        "REGIME_ESPECIAL",
                                        "COMPLEMENTO_ENDERECO",
                                        "DOCUMENTO_TEMPORARIO",
                                        "ID_PAIS",
                                        "SIMPLES_NACIONAL",
                                        "NUMERO_RG",
                                        "SENHA_EMAIL_REMETENTE",
                                        "CODIGO_CNAE",
                                        "NAO_CONTRIBUINTE_ICMS",
                                        "PARTE_RELACIONADA",
                                        "ATIVA"};

// Looks the connection up by name at each call instead of keeping a pointer, and throws when it is
// not registered, so callers use the result without a null test.
TDatabase* dataBase()
{
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!db)
        throw Exception(QStringLiteral("O banco de dados Data_Base não está disponível."));
    return db;
}

}  // namespace

// ----- construction

TF_Entidade2_Detalhe::TF_Entidade2_Detalhe(QWidget* owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Entidade2_Detalhe"));
    SetCaption(QStringLiteral("Entidade Detalhe"));
    resize(745, 623);
    B_Novo->setToolTip(QStringLiteral("Abre uma nona entidade"));
    B_Grava->setToolTip(QStringLiteral("Grava os dados da entidade atual"));
    B_Sair->setToolTip(QStringLiteral("Fecha o formulário de detalhe"));
    auto* barra = static_cast<QBoxLayout*>(ToolBar1->layout());
    // Takes the button out of the layout, in case its creation already placed it there, and puts
    // it back just before the last item. With six items left after the removal it goes to index 5
    // and the former last item moves to 6. Calling it for B_Historico and then B_Bloquear
    // therefore leaves them in that order.
    auto botaoBarra = [&](const char* nome, const QString& texto, const QString& dica) {
        auto* b = framework::NovoSpeedButton(ToolBar1, nome, texto, dica);
        b->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
        barra->removeWidget(b);
        barra->insertWidget(barra->count() - 1, b);
        return b;
    };
    B_Historico = botaoBarra("B_Historico", QStringLiteral("&Histórico"), QStringLiteral("Histórico de alterações"));
    B_Bloquear = botaoBarra("B_Bloquear", QStringLiteral("&Inativar"), QStringLiteral("Ativar/Inativar Entidade"));
    PnlEntidadeBloqueada = new QLabel(QStringLiteral("ENTIDADE INATIVADA"), ToolBar1);
    PnlEntidadeBloqueada->setObjectName(QStringLiteral("PnlEntidadeBloqueada"));
    PnlEntidadeBloqueada->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold; padding: 4px;"));
    PnlEntidadeBloqueada->setVisible(false);
    barra->addWidget(PnlEntidadeBloqueada);

    criaDados();
    criaControles();
    criaContatos();

    ui::on(B_Historico, &QToolButton::clicked, this, [this](bool) { B_HistoricoClick(B_Historico); });
    ui::on(B_Bloquear, &QToolButton::clicked, this, [this](bool) { B_BloquearClick(B_Bloquear); });
}

TF_Entidade2_Detalhe::~TF_Entidade2_Detalhe()
{
    if (F_Entidade2_Detalhe == this)
        F_Entidade2_Detalhe = nullptr;
}

// Creates the queries and wires their events without opening any of them; FormCreate,
// PreparaDetalhe and the methods that need a lookup open them later. Parameter and column names in
// these statements are used as literals elsewhere in the class, so a renamed one must be changed
// in both places.
void TF_Entidade2_Detalhe::criaDados()
{
    qryEntidade =
        entities::NovaQuery(this, "qryEntidade",
                            QStringLiteral("SELECT /*PRG#4370*/ E.*,\n"
                                           "       CONCAT(E.CODIGO_ENTIDADE, ' - ', E.NOME) DESCRICAO_ENTIDADE,\n"
                                           "       CONCAT(E.USUARIO, ' - ', to_char(E.DATA_CADASTRO, 'DD/MM/YYYY')) CADASTRO,\n"
                                           "       P.DESCRICAO DESCRICAO_PAIS,\n"
                                           "       P.CODIGO_PAIS  ,\n"
                                           "       F.CODIGO_FUNCIONARIO\n"
                                           "  FROM TAVRO_VEN.ENTIDADE E\n"
                                           "  LEFT JOIN TAVRO_FIS.PAIS P ON (E.ID_PAIS = P.ID_PAIS)\n"
                                           "  LEFT JOIN TAVRO_RH.FUNCIONARIO F ON (F.ID_ENTIDADE = E.ID_ENTIDADE)\n"
                                           " WHERE (E.ID_ENTIDADE = :ID_ENTIDADE)\n"
                                           " "));
    qryEntidade->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);
    // With cached updates a Post stays in memory. The row reaches the database when GravaEntidade
    // calls ApplyUpdates, which fires qryEntidadeUpdateRecord, and CancelUpdates can still drop it
    // before that. The SELECT joins three tables, so the statements that write ENTIDADE alone come
    // from usqlEntidade.
    qryEntidade->SetCachedUpdates(true);
    usqlEntidade = new TUpdateSQL(this);
    usqlEntidade->setObjectName(QStringLiteral("usqlEntidade"));
    QStringList sets, colunas, valores;
    // One pass builds the three lists, which keeps columns and values of the insert in the same
    // order. NOME, for example, yields "NOME = :NOME" for the update, "NOME" for the column list
    // and ":NOME" for the values. ID_ENTIDADE is left out of the array: the insert adds it by hand
    // and the update uses it as the key, so a save does not rewrite it.
    for (const char* c : kColunasEntidade) {
        const QString n = QString::fromLatin1(c);
        sets << QStringLiteral("  %1 = :%1").arg(n);
        colunas << n;
        valores << QLatin1Char(':') + n;
    }
    usqlEntidade->ModifySQL().SetText(QStringLiteral("update /*PRG#4370*/ TAVRO_VEN.ENTIDADE\nset\n") +
                                      sets.join(QStringLiteral(",\n")) +
                                      QStringLiteral("\nwhere\n  ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    usqlEntidade->InsertSQL().SetText(QStringLiteral("INSERT /*PRG#4370*/\nINTO TAVRO_VEN.ENTIDADE\n  (ID_ENTIDADE, ") +
                                      colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nvalues\n  (:ID_ENTIDADE, ") +
                                      valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    usqlEntidade->DeleteSQL().SetText(
        QStringLiteral("delete /*PRG#4370*/ from TAVRO_VEN.ENTIDADE\nwhere\n  ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryEntidade->SetUpdateObject(usqlEntidade);
    dsEntidade = new TDataSource(this);
    dsEntidade->setObjectName(QStringLiteral("dsEntidade"));
    dsEntidade->SetDataSet(qryEntidade);

    qryEntidade->AfterOpen = [this](TDataSet* d) { qryEntidadeAfterOpen(d); };
    qryEntidade->AfterInsert = [this](TDataSet* d) { qryEntidadeAfterInsert(d); };
    qryEntidade->BeforePost = [this](TDataSet* d) { qryEntidadeBeforePost(d); };
    qryEntidade->AfterPost = [this](TDataSet* d) { qryEntidadeAfterPost(d); };
    qryEntidade->OnNewRecord = [this](TDataSet* d) { qryEntidadeNewRecord(d); };
    qryEntidade->OnUpdateRecord = [this](TDataSet* d, TUpdateKind k, TUpdateAction& a) { qryEntidadeUpdateRecord(d, k, a); };
    qryEntidade->OnUpdateError = [this](TDataSet* d, EDatabaseError& e, TUpdateKind k, TUpdateAction& a) {
        qryEntidadeUpdateError(d, e, k, a);
    };
    dsEntidade->OnDataChange = [this](TDataSource*, TField* f) { ui::guard(this, [&] { dsEntidadeDataChange(f); }); };
    dsEntidade->OnStateChange = [this](TDataSource*) { ui::guard(this, [&] { dsEntidadeStateChange(); }); };

    qryProximoIdEntidade =
        entities::NovaQuery(this, "qryProximoIdEntidade",
                            QStringLiteral("SELECT /*PRG#4370*/\n  nextval('TAVRO_VEN.SQ_ENTIDADE') RESULT\nFROM\n  DUAL"));
    Q_Parametro_Setup = entities::NovaQuery(this, "Q_Parametro_Setup", entities::SqlChavesTipos(false).join(QLatin1Char('\n')));
    Q_ConfigTavro = entities::NovaQuery(this, "Q_ConfigTavro",
                                        QStringLiteral("SELECT /*PRG#4370*/ NOMENCLATURA_REGISTRO_EXTERIOR,\n"
                                                       "       EXTERIOR_NOMENCLATURA_FISICA,\n"
                                                       "       EXTERIOR_MASCARA_PESSOA_JURID,\n"
                                                       "       EXTERIOR_MASCARA_PESSOA_FISICA,\n"
                                                       "       VALIDA_RUC_REGISTRO_EXTERIOR,\n"
                                                       "       CODIGO_PAIS_EMPRESA,\n"
                                                       "       UTILIZA_WEBSERVICE_CEP,\n"
                                                       "       UTILIZA_TELEMARKETING,\n"
                                                       "       OBRIGATORIEDADE_TELEFONE,\n"
                                                       "       ENTIDADE_INICIO_VALIDA_EMAIL,\n"
                                                       "       ANALISE_CREDITO_TERCEIROS\n"
                                                       "  FROM TAVRO.CONFIG_TAVRO"));
    // The position in Papeis() is also the index in qryTipos and cbTipos, and int(Papel) is used
    // to reach both. The order of the enumeration and of that table must therefore stay in step,
    // or a role would open another role's query.
    for (int i = 0; i < entities::kPapeis; ++i) {
        const auto& info = entities::Papeis()[i];
        const QString nome = QStringLiteral("qry") + QString::fromLatin1(info.coluna);
        qryTipos[i] = entities::NovaQuery(this, nome.toLatin1().constData(), QString::fromUtf8(info.consulta));
        qryTipos[i]->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);
    }
    qryTipos[int(Papel::Cliente)]->OnNewRecord = [this](TDataSet* d) { qryClienteNewRecord(d); };
    // Reads the rights per role of the database user of the session, matched without regard to
    // case. A user with no setup gets an empty result, not an error.
    qrySetupEntidade =
        entities::NovaQuery(this, "qrySetupEntidade",
                            QStringLiteral("SELECT TE.ID_TIPO_ENTIDADE, ISE.PERMISSAO_CADASTRO, ISE.PERMISSAO_APROVACAO,\n"
                                           "       ISE.PERMISSAO_FULL\n"
                                           "  FROM TAVRO_VEN.SETUP_ENTIDADE SE, TAVRO_VEN.ITEM_SETUP_ENTIDADE ISE,\n"
                                           "       TAVRO_VEN.TIPO_ENTIDADE TE\n"
                                           " WHERE SE.ID_SETUP_ENTIDADE = ISE.ID_SETUP_ENTIDADE\n"
                                           "   AND ISE.ID_TIPO_ENTIDADE = TE.ID_TIPO_ENTIDADE\n"
                                           "   AND UPPER(SE.USERNAME) = upper(session_user)"));
    // The second condition leaves the entity being edited out of the search, so saving it again
    // with its own document does not count as a duplicate.
    qryCPF_CNPJ = entities::NovaQuery(this, "qryCPF_CNPJ",
                                      QStringLiteral("SELECT /*PRG#4370*/\n  ID_ENTIDADE,CODIGO_ENTIDADE,NOME,  CPF_CNPJ\nFROM\n"
                                                     "  TAVRO_VEN.ENTIDADE\nWHERE\n  (CPF_CNPJ = :CPF_CNPJ) AND\n"
                                                     "  (ID_ENTIDADE <> :OLD_ID_ENTIDADE)\n "));
    qryCEP = entities::NovaQuery(this, "qryCEP",
                                 QStringLiteral("SELECT /*PRG#4370*/\n  *\nFROM\n  TAVRO_FIN.CEP\nWHERE\n  (CEP.CEP = :CEP)\n "));
    qryCidade = entities::NovaQuery(this, "qryCidade",
                                    QStringLiteral("SELECT /*PRG#4370*/\n  C.DESCRICAO,\n  C.UF,\n  C.ID_CIDADE\nFROM\n"
                                                   "  TAVRO_FIN.CEP,\n  TAVRO_FIN.CIDADE C\nWHERE\n"
                                                   "  (CEP.CODIGO_CIDADE = C.ID_CIDADE) AND\n  (CEP.CEP = :CEP)\n "));
    Q_Proprietario =
        entities::NovaQuery(this, "Q_Proprietario",
                            QStringLiteral("SELECT F.NOME_MAE, F.NUMERO_PIS, F.DATA_NASCIMENTO, F.FONE\n"
                                           "  FROM TAVRO_VEN.ENTIDADE E, TAVRO_FRO.PROPRIETARIO P, TAVRO_RH.FUNCIONARIO F\n"
                                           " WHERE E.TIPO_ENTIDADE = 'F'\n"
                                           "   AND E.CPF_CNPJ = :cpf_cnpj\n"
                                           "   AND P.CNPJ_CPF = E.CPF_CNPJ\n"
                                           "   AND F.ID_ENTIDADE = E.ID_ENTIDADE"));
    qryLocalizaEnderecoClientes =
        entities::NovaQuery(this, "qryLocalizaEnderecoClientes",
                            QStringLiteral("select CODIGO_CLIENTE,\n       RAZAO_SOCIAL,\n       CGC CNPJ,\n"
                                           "       CEP,\n       ENDERECO,\n       NUMERO,\n       BAIRRO,\n"
                                           "       DATA_CADASTRO\nfrom TAVRO_FIN.CLIENTE\n"
                                           "where CEP      = :CEP\n  and ENDERECO = :ENDERECO\n"
                                           "  and NUMERO   = :NUMERO\n  and ID_ENTIDADE <> :ID_ENTIDADE\n"
                                           "order by DATA_CADASTRO desc"));
    dsLocalizaEnderecoClientes = new TDataSource(this);
    dsLocalizaEnderecoClientes->setObjectName(QStringLiteral("dsLocalizaEnderecoClientes"));
    dsLocalizaEnderecoClientes->SetDataSet(qryLocalizaEnderecoClientes);
}

// ----- configuration

QVariant TF_Entidade2_Detalhe::Config(const char* coluna) const
{
    // The row read in FormCreate answers first; GetConfiguracao is the way out when that query is
    // closed, empty or lacks the column. UTILIZA_WEBSERVICE_CEP comes from the row, while
    // UTILIZA_CONTROLE_CNPJ_TEMP, which the SELECT does not list, goes to GetConfiguracao. A
    // column that exists but is null is returned as null, without a second attempt.
    if (Q_ConfigTavro->Active() && !Q_ConfigTavro->IsEmpty())
        if (TField* f = Q_ConfigTavro->FindField(QString::fromLatin1(coluna)))
            return f->Value();
    return GetConfiguracao(QString::fromLatin1(coluna));
}

bool TF_Entidade2_Detalhe::Brasil() const
{
    // A null or non-numeric setting converts to 0, so the answer is then false.
    return Config("CODIGO_PAIS_EMPRESA").toInt() == 55;
}

bool TF_Entidade2_Detalhe::EmEdicaoEntidade() const
{
    return qryEntidade->Editing();
}

bool TF_Entidade2_Detalhe::TipoMarcado(Papel papel) const
{
    // The pointer test makes a role whose check box has not been created count as not ticked.
    return cbTipos[int(papel)] && cbTipos[int(papel)]->isChecked();
}

// ----- lifecycle

void TF_Entidade2_Detalhe::FormCreate(QObject* sender)
{
    TF_DetailGrid2::FormCreate(sender);
    Q_ConfigTavro->Open();
    // The parameters have to be filled before the Open on the next line, since the statement is
    // run with the values it holds at that moment.
    entities::ParametrosChavesTipos(*Q_Parametro_Setup);
    Q_Parametro_Setup->Open();
    // Created without an owner, so nothing else destroys it; FormDestroy has to free it.
    m_historico = ui::TForm::Create<TF_Historico_Entidade>(nullptr);
}

// Loads entity IDEnt, or starts a new one when Insere is true, by one of two routes. The same
// entity with nothing pending is refreshed in place; anything else cancels what is cached, closes
// the query and opens it with the new key. B_NovoClick passes 0 and true, which takes the second
// route and ends in Insert. Whatever can fail while reading the same entity again comes before the
// role queries are closed, so the screen is still whole if it does.
void TF_Entidade2_Detalhe::PreparaDetalhe(int IDEnt, bool Insere)
{
    // The entity shown is let go only once the database answers: a lost connection leaves it on
    // the screen, never an empty record in its place.
    if (qryEntidade->Active())
        dataBase()->Execute(QStringLiteral("SELECT 1"));
    // The entity shown read again, with nothing pending: read apart, its row put in place only once
    // that read has answered (a loss at it leaves the row on the screen).
    const bool mesma = !Insere && qryEntidade->Active() && qryEntidade->State() == dsBrowse && !qryEntidade->IsEmpty() &&
                       !qryEntidade->CachedChangesPending() &&
                       qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger() == IDEnt;
    // Set before either route runs: the refresh copies this parameter into its own query, and the
    // other route uses it when qryEntidade is opened again.
    qryEntidade->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(IDEnt);
    QList<QVariant> lida;
    if (mesma) {
        // A separate query with the same text and parameters does the reading, which leaves
        // qryEntidade and its row untouched until the answer is complete. Values are collected by
        // position, not by name, hence the test that both have the same number of fields. An empty
        // lida afterwards means that the row was not found.
        TQuery atual;
        atual.SetDatabaseName(qryEntidade->DatabaseName());
        atual.SQL().SetText(qryEntidade->SQL().Text());
        atual.Params().AssignValues(qryEntidade->Params());
        atual.Open();
        if (!atual.IsEmpty() && atual.FieldCount() != qryEntidade->FieldCount())
            DatabaseError(QStringLiteral("%1: a linha lida de novo não tem os campos da tela.").arg(qryEntidade->Name()));
        for (int i = 0; i < atual.FieldCount() && !atual.IsEmpty(); ++i)
            lida << atual.Fields(i)->Value();
    }
    AbreConsultasTipos(false);
    // Pending changes of the entity being left are dropped before the query closes, so none of
    // them remains cached when another key is loaded.
    if (qryEntidade->Active() && !mesma) {
        qryEntidade->CancelUpdates();
        qryEntidade->Close();
    }
    m_entidadeNaTransacao = false;  // read again, the row is as the database has it
    if (!mesma) {
        qryEntidade->Open();
    } else {
        if (lida.isEmpty())
            qryEntidade->DropCurrentRow();  // removed meanwhile
        else
            qryEntidade->ReplaceCurrentRow(lida);
        // On this route the query was not closed and opened, so the AfterOpen event does not fire;
        // its handler is called by hand to leave the screen as a real opening would.
        qryEntidadeAfterOpen(qryEntidade);
    }
    // These three remember the values as loaded and must be taken before Insert, which makes an
    // empty record the current one. With no row they become empty strings. GravaEntidade moves
    // m_cpfAntigo on after a successful save.
    m_cpfAntigo = qryEntidade->IsEmpty() ? QString() : qryEntidade->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString();
    m_cidadeCarregada = qryEntidade->IsEmpty() ? QString() : qryEntidade->FieldByName(QStringLiteral("CIDADE"))->AsString();
    m_ufCarregada = qryEntidade->IsEmpty() ? QString() : qryEntidade->FieldByName(QStringLiteral("UF"))->AsString();
    AbreConsultasTipos(true);
    if (Insere)
        qryEntidade->Insert();
    CarregaPermissoesTipos();
    AtualizaTiposEntidade();
    // Starts a transaction if none is running. After B_NovoClick has committed the previous entity
    // this opens the one for the next; on a plain reload the transaction in course goes on.
    // FormShow repeats the test for the case where it has ended in between.
    TDatabase* db = dataBase();
    if (qryEntidade->Active() && !db->InTransaction())
        db->StartTransaction();
}

// Starting values of a new entity, which the clerk can still change. The legal form matters beyond
// display: GravaEntidade treats E as foreign, and Q_Proprietario looks for F.
void TF_Entidade2_Detalhe::qryEntidadeNewRecord(TDataSet* d)
{
    d->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->SetAsString(QStringLiteral("J"));
    d->FieldByName(QStringLiteral("APROVACAO"))->SetAsString(QStringLiteral("S"));
}

// Completes a new row with its registration data, its flags and its key. CADASTRO is an expression
// of the SELECT and is not among the written columns, so its text is put together here in the same
// layout as the query's, user, dash, day/month/year; otherwise it would stay blank until the
// entity was read again.
void TF_Entidade2_Detalhe::qryEntidadeAfterInsert(TDataSet* d)
{
    const QDate hoje = GetDataServidor().date();
    const QString usuario = GetUsuario();
    d->FieldByName(QStringLiteral("CADASTRO"))
        ->SetAsString(usuario + QStringLiteral(" - ") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
    d->FieldByName(QStringLiteral("DATA_CADASTRO"))->SetAsDateTime(QDateTime(hoje, QTime(0, 0)));
    d->FieldByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    for (const char* c :
         {"REGIME_ESPECIAL", "DOCUMENTO_TEMPORARIO", "SIMPLES_NACIONAL", "NAO_CONTRIBUINTE_ICMS", "PARTE_RELACIONADA"})
        d->FieldByName(QString::fromLatin1(c))->SetAsFloat(0);
    d->FieldByName(QStringLiteral("ATIVA"))->SetAsFloat(1);
    // Closing first makes Open run the statement again and draw a fresh number. If the sequence
    // gives 1234, both ID_ENTIDADE and CODIGO_ENTIDADE start as 1234; the code may be typed over
    // until the first post, the key is what the role rows refer to. A number drawn for an insert
    // that is then cancelled is not given back to the sequence, so gaps are normal.
    qryProximoIdEntidade->Close();
    qryProximoIdEntidade->Open();
    const double id = qryProximoIdEntidade->FieldByName(QStringLiteral("RESULT"))->AsFloat();
    qryProximoIdEntidade->Close();
    d->FieldByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(id);
    d->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->SetAsFloat(id);
}

void TF_Entidade2_Detalhe::qryEntidadeAfterPost(TDataSet*)
{
    // Posting takes the row out of dsInsert, and this call is what locks the code and the legal
    // form at that moment.
    AjustaIdentidade();
}

// The code and the legal form of a new entity can be set until its row is first posted; an
// entity already written keeps both (whatever enabled the screen's controls again).
void TF_Entidade2_Detalhe::AjustaIdentidade()
{
    // Both conditions are needed: the screen was opened for a new entity and its row has not been
    // posted yet. A row that RetomaEdicao puts back after a failed save is in dsEdit, not
    // dsInsert, so it stays locked even though situacao is still "N".
    const bool livre = situacao == QLatin1String("N") && qryEntidade->State() == dsInsert;
    dbeEntidade->setEnabled(livre);
    dbeEntidade->SetReadOnly(!livre);
    dbeEntidade->setStyleSheet(livre ? QStringLiteral("background: white;") : QStringLiteral("background: #d3d3d3;"));
    dbrgFormaJuridica->setEnabled(livre);
}

void TF_Entidade2_Detalhe::FormShow(QObject* sender)
{
    TF_DetailGrid2::FormShow(sender);
    resize(745, height());
    sbCadastroCep->setVisible(Config("UTILIZA_WEBSERVICE_CEP").toInt() == 0);
    PageControl1->SetActivePage(TabSheet1);
    {
        // The two masks are read afresh whenever the screen is shown; a table without a row leaves
        // them empty instead of failing.
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("select /*PRG#4370*/ mascara_cnpj, mascara_cpf from tavro.config_tavro"));
        q.Open();
        MASK_CNPJ = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("MASCARA_CNPJ"))->AsString();
        MASK_CPF = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("MASCARA_CPF"))->AsString();
    }
    dbrgFormaJuridicaClick(dbrgFormaJuridica);
    AjustaIdentidade();
    if (situacao == QLatin1String("A")) {
        // A disabled field cannot take the focus, so an entity whose document is locked starts at
        // the next one.
        if (dbeCPF_CNPJ->isEnabled())
            dbeCPF_CNPJ->setFocus();
        else
            dbeRG_IE->setFocus();
    }
    pnlRegimeEspecial->setVisible(TipoMarcado(Papel::Pecuarista));
    LayoutTelefones();
    ReabreContatos();
    TDatabase* db = dataBase();
    if (qryEntidade->Active() && !db->InTransaction())
        db->StartTransaction();
    if (situacao == QLatin1String("A"))
        AplicaPermissaoDocumento();
    CB_DocumentoTemporario->setVisible(Config("UTILIZA_CONTROLE_CNPJ_TEMP").toInt() != 0);
    // With no row the entity counts as active, which keeps the controls usable. ATIVA equal to 0
    // shows the red label, turns the button into the one that activates and disables the form
    // below.
    const bool ativa = qryEntidade->IsEmpty() || qryEntidade->FieldByName(QStringLiteral("ATIVA"))->AsInteger() != 0;
    B_Bloquear->setText(ativa ? QStringLiteral("&Inativar") : QStringLiteral("&Ativar"));
    PnlEntidadeBloqueada->setVisible(!ativa);
    // The general switch goes first because the narrower rules have to win over it. For an active
    // entity AjustaIdentidade locks the code again; for an inactive one the exit, history and
    // activate buttons are given back, without which the clerk could neither leave by the toolbar
    // nor reactivate the entity.
    HabilitaControles(this, ativa);
    if (ativa)
        AjustaIdentidade();
    else
        for (QToolButton* b : {B_Sair, B_Historico, B_Bloquear})
            b->setEnabled(true);
    // The role panel keeps its own rules (setup, inactive entity) over the general switch.
    for (QCheckBox* c : cbTipos)
        c->setEnabled(false);
    HabilitaTiposEntidade();
}

// ----- saving

bool TF_Entidade2_Detalhe::GravaEntidade()
{
    // Returns true once the entity is written inside the transaction, and false when the CEP check
    // or the fresh reading stops the save. Errors are thrown on after RetomaEdicao has prepared
    // the row for another attempt. Nothing is committed here; that is left to CommitOuDescarta.
    const bool exterior = qryEntidade->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() == QLatin1String("E");
    // Checks the CEP by the route the configuration chooses: any value but 1 looks in the local
    // tables, 1 asks the CEP screen, where a result of 0 means found. A foreign entity passes on
    // both routes. With a result of 2, for instance, type J gets the message and false, while type
    // E goes on to be saved; in the local route type E does not even run the query.
    auto cepEncontrado = [&] {
        if (Config("UTILIZA_WEBSERVICE_CEP").toInt() != 1) {
            if (exterior)
                return true;
            TQuery q;
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL().SetText(
                QStringLiteral("SELECT /*PRG#4370*/ C.DESCRICAO  FROM TAVRO_FIN.CIDADE C, TAVRO_FIN.CEP CEP \n"
                               " WHERE C.CODIGO = CEP.CODIGO_CIDADE \n   AND CEP.CEP = :CEP "));
            q.ParamByName(QStringLiteral("CEP")).SetAsString(qryEntidade->FieldByName(QStringLiteral("CEP"))->AsString());
            q.Open();
            if (q.IsEmpty()) {
                ui::MessageDlg(QStringLiteral("CEP não encontrado!"), ui::MsgKind::Warning, ui::kOK);
                return false;
            }
            return true;
        }
        const int r = TelaCep().Consulta(qryEntidade->FieldByName(QStringLiteral("CEP"))->AsString());
        if (r != 0 && !exterior) {
            ui::MessageDlg(QStringLiteral("CEP não encontrado!"), ui::MsgKind::Error, ui::kOK);
            return false;
        }
        return true;
    };
    m_perdaDita = false;
    try {
        // The order matters. The checks come before anything is written; ApplyUpdates then sends
        // the row, and CommitUpdates clears the cache once that has worked, so the same change is
        // not sent twice. Retained contacts go last, when the entity they belong to has been
        // written.
        if (!cepEncontrado() || !EntidadeSobreAtual())
            return false;
        qryEntidade->ApplyUpdates();
        qryEntidade->CommitUpdates();
        GravaContatosRetidos();
    } catch (const EDatabaseError& e) {
        // A transaction lost with the connection keeps its work (the roles removed before among
        // it): it is begun again on the host's new session at the next save. The box of this
        // error says the loss; leaving without saving then gives the work up (FormCloseQuery).
        m_perdaDita = !e.LostConnection().isEmpty() && dataBase()->TransactionLost();
        // Must run before the exception leaves, so that whoever handles it finds the row in edit
        // and the next save marked as one after a failure.
        RetomaEdicao();
        throw;
    } catch (...) {
        RetomaEdicao();
        throw;
    }
    // Reached after a successful save; from here on the document just written is the one later
    // comparisons start from.
    m_cpfAntigo = qryEntidade->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString();
    return true;
}

// Prepares another attempt after a failed save or commit. m_aposFalha makes the next save read the
// row again first. Edit is called when there is a row that is not being edited, and
// m_edicaoRetomada then records that the screen, not the clerk, began this edit. The flag is set
// after Edit because dsEntidadeStateChange clears it whenever the row is out of edit.
void TF_Entidade2_Detalhe::RetomaEdicao()
{
    m_aposFalha = true;
    if (qryEntidade->Active() && !EmEdicaoEntidade() && !qryEntidade->IsEmpty()) {
        qryEntidade->Edit();
        m_edicaoRetomada = true;
    }
}

// Decides whether a save may go ahead after an earlier one failed. Say a save fails: m_aposFalha
// is true, so the next save compares with the current row. If the answer is Posta it goes on at
// once. If it is Conferir, this save stops with false and m_entidadeAConferir is set; the save
// after that finds the flag, clears it through exchange and goes on without asking again.
bool TF_Entidade2_Detalhe::EntidadeSobreAtual()
{
    // After the box of a column another user changed too, the next save writes what the clerk checked.
    if (std::exchange(m_entidadeAConferir, false) || !m_aposFalha)
        return true;
    // A read that fails leaves the flag for the next save.
    const entities::TRetomada r = entities::RetomaSobreAtual(*qryEntidade, QStringLiteral("o registro desta entidade"));
    m_aposFalha = false;
    m_entidadeAConferir = r == entities::TRetomada::Conferir;
    return r == entities::TRetomada::Posta;
}

// True when the edit was resumed by RetomaEdicao and holds nothing worth asking about. Retained
// e-mails or phones count as something to lose, so they make it false even if the entity row
// itself is unchanged.
bool TF_Entidade2_Detalhe::RetomadaSemNada() const
{
    return entities::RetomadaSemNada(m_edicaoRetomada, *qryEntidade) && !m_contatosRetidos;
}

namespace {

// The screen kept in ref, created through the registry when there is none yet.
template <class T> T& telaDaClasse(QPointer<T>& ref, const QString& classe)
{
    // A QPointer turns null when its object is destroyed, so a screen freed elsewhere is created
    // again here instead of being used after its end.
    if (!ref) {
        tavro::ui::TForm* tela = entities::CriaTela(classe, nullptr);
        T* tipada = dynamic_cast<T*>(tela);
        // The registry returns the base type, so the real class is checked before it is kept. A
        // screen of the wrong class is freed before the throw, since nobody else holds it, and ref
        // stays empty for a later attempt.
        if (!tipada) {
            tela->Free();
            throw Exception(QStringLiteral("A tela registrada como %1 não é um %1.").arg(classe));
        }
        ref = tipada;
    }
    return *ref;
}

}  // namespace

TF_SEFAZ& TF_Entidade2_Detalhe::TelaSefaz()
{
    return telaDaClasse(SefazTela, QStringLiteral("TF_SEFAZ"));
}

TF_CEP& TF_Entidade2_Detalhe::TelaCep()
{
    return telaDaClasse(CepTela, QStringLiteral("TF_CEP"));
}

void TF_Entidade2_Detalhe::PegaDadosEntidade(TEntidade& Entidade)
{
    PreencheEntidade(*qryEntidade, Entidade);
}

// Called by ApplyUpdates for the cached row. The entity itself is written first, then its current
// values are gathered in m_entidade and copied to the roles ticked on the screen; unticked roles
// are skipped. Everything runs in the transaction of the screen, so a failure in one role can be
// undone together with the entity.
void TF_Entidade2_Detalhe::qryEntidadeUpdateRecord(TDataSet*, TUpdateKind kind, TUpdateAction& action)
{
    usqlEntidade->Apply(kind);
    PegaDadosEntidade(m_entidade);
    // Only the mapped columns are written, by the entity's key: what other sessions committed in
    // the role rows meanwhile stays.
    for (const entities::TCopiaPapel& copia : entities::MapaCopia()) {
        if (!TipoMarcado(copia.papel))
            continue;
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(entities::SqlCopia(copia));
        // Each parameter gets its type from the field it carries, date of birth as a date and the
        // remaining ones as text, rather than leaving it to be deduced from a value that may be
        // empty.
        for (const entities::TColunaCopia& c : copia.colunas) {
            TParam& p = q.ParamByName(QString::fromLatin1(c.coluna));
            p.SetDataType(c.campo == entities::CampoEntidade::DataNascimento ? ftDateTime : ftString);
            p.SetValue(entities::ValorCampo(m_entidade, c.campo));
        }
        // The client row also stores a city code, found in two steps: the CEP gives a code, and
        // the code is then looked up in CIDADE. If the CEP gives 4321 but CIDADE has no 4321, the
        // second search comes back null and null is written, so the client does not point to a
        // city that does not exist.
        if (copia.papel == Papel::Cliente) {
            const QVariant cidade = BuscaCampo(QStringLiteral("TAVRO_FIN.CEP"), QStringLiteral("CODIGO_CIDADE"),
                                               QStringLiteral("CEP"), QString(), m_entidade.CEP);
            TParam& p = q.ParamByName(QStringLiteral("CODIGO_CIDADE"));
            p.SetDataType(ftFloat);
            const QVariant existe = cidade.isNull() ? QVariant()
                                                    : BuscaCampo(QStringLiteral("TAVRO_FIN.CIDADE"), QStringLiteral("ID_CIDADE"),
                                                                 QStringLiteral("ID_CIDADE"), QString(), cidade);
            p.SetValue(existe);
        }
        TParam& chave = q.ParamByName(QStringLiteral("OLD_ID_ENTIDADE"));
        chave.SetDataType(ftFloat);
        chave.SetAsFloat(m_entidade.ID);
        q.ExecSQL();
    }
    // Tells the data set that this handler has done the writing, so the row counts as applied.
    action = uaApplied;
    TDatabase* db = dataBase();
    // Marks that the entity is written but not yet committed. The callback takes the mark back if
    // the transaction is undone; it holds a QPointer because the screen may be gone by then.
    // CommitOuDescarta clears the mark after a commit, and PreparaDetalhe after a new reading.
    if (db->InTransaction()) {
        m_entidadeNaTransacao = true;
        db->UndoneWithTransaction([tela = QPointer<TF_Entidade2_Detalhe>(this)] {
            if (tela)
                tela->m_entidadeNaTransacao = false;
        });
    }
}

// Tells the clerk why the row was refused. The constraint on an empty CPF/CNPJ is recognised by
// its name in the message and gets its own text, with the focus sent to the field when it can take
// it; other errors show the database's message. uaAbort then ends the update, and GravaEntidade
// puts the row back into edit.
void TF_Entidade2_Detalhe::qryEntidadeUpdateError(TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& action)
{
    if (e.Message().contains(QLatin1String("TAVRO_VEN.VEN0580_0009"))) {
        ui::MessageBox(QStringLiteral("O campo CPF/CNPJ não pode ser nulo."), QStringLiteral("Mensagem"),
                       ui::MB_OK | ui::MB_ICONWARNING);
        if (dbeCPF_CNPJ->isEnabled() && dbeCPF_CNPJ->isVisible())
            dbeCPF_CNPJ->setFocus();
    } else {
        ui::MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), ui::MsgKind::Error, ui::kOK);
    }
    action = uaAbort;
}

// Commits the work of the screen, or reports why it could not. It returns normally after a commit
// or when there was nothing to commit; a failed commit always ends in an exception. retem asks for
// what was typed to be kept for another save, and the callers here pass true.
void TF_Entidade2_Detalhe::CommitOuDescarta(bool retem)
{
    TDatabase* db = dataBase();
    // A transaction lost with its connection is reported as a failed commit.
    if (!db->InTransaction() && !db->TransactionLost())
        return;
    try {
        db->Commit();
        m_entidadeNaTransacao = false;
    } catch (const std::exception& e) {
        // A rollback that fails as well, for example because the connection is gone, is swallowed
        // so that the commit error remains the one reported.
        try {
            if (db->InTransaction())
                db->Rollback();
        } catch (const std::exception&) {
        }
        // What the transaction wrote of the entity and its lists is pending again: the row goes
        // back into edit with it, for the next save.
        if (retem)
            NotaContatosRetidos();
        const bool retida = retem && ((qryEntidade->Active() && qryEntidade->CachedChangesPending()) || m_contatosRetidos);
        if (retida)
            RetomaEdicao();
        // Loss and retention together choose the ending. Retained work with a lost connection
        // passes the original error on; retained work without a loss shows the Retidas text;
        // nothing retained gives SemDigitado on a loss when retem is true, and Descartadas
        // otherwise.
        const bool perda = ConexaoPerdida(e);
        if (retida && perda)
            throw;  // nothing typed was discarded: the loss, or the commit in doubt, is said as it is
        AvisaDescarte(e, retida ? Desfecho::Retidas : retem && perda ? Desfecho::SemDigitado : Desfecho::Descartadas);
        // The message box has been shown by now, so both exceptions are silent ones. The separate
        // type lets EmailsAoSair and FormClose let the screen go after a loss, while a plain
        // EAbort keeps it open.
        if (perda)
            throw EDescartePorPerda();
        throw EAbort();
    }
}

void TF_Entidade2_Detalhe::AvisaDescarte(const std::exception& causa, Desfecho desfecho)
{
    QString texto = QStringLiteral("Problemas ao confirmar as alterações no Banco.\r");
    const QString motivo = QStringLiteral("\r\r") + QString::fromUtf8(causa.what());
    switch (desfecho) {
    case Desfecho::Descartadas: texto += QStringLiteral("As alterações foram descartadas.") + motivo; break;
    case Desfecho::Retidas:
        texto += QStringLiteral(
                     "As alterações não foram gravadas e continuam na tela: corrija o que o erro abaixo aponta e grave "
                     "de novo, ou saia sem gravá-las.") +
                 motivo;
        break;
    case Desfecho::SemDigitado: {
        // The loss's own text would have the clerk repeat a save that holds nothing of this screen.
        const auto* banco = dynamic_cast<const EDatabaseError*>(&causa);
        // A commit in doubt may have reached the server before the connection fell, which is
        // different from work known to be lost. A cause that is not a database error carries no
        // such outcome and is worded as a plain loss.
        const bool emDuvida = banco && banco->CommitOutcome() == TCommitOutcome::InDoubt;
        texto += (emDuvida ? CommitOutcomeNote(TCommitOutcome::InDoubt) : ConnectionLostNote()) +
                 QStringLiteral(" Nada do que foi digitado nesta tela ficou por gravar: quando a conexão for restabelecida, ") +
                 (emDuvida ? QStringLiteral("o sistema pergunta ao servidor e avisa se a gravação foi confirmada; então ")
                           : QString()) +
                 QStringLiteral("abra a entidade de novo para conferir o que está gravado.");
        break;
    }
    }
    ui::MessageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONERROR);
}

void TF_Entidade2_Detalhe::ProximaTransacao()
{
    TDatabase* db = dataBase();
    // A lost transaction is left alone: its work is still kept for the next save or for the exit,
    // and a new transaction must not take its place.
    if (qryEntidade->Active() && db->Connected() && !db->InTransaction() && !db->TransactionLost())
        db->StartTransaction();
}

// Stops the caller with EAbort when a client has no e-mail of type FA. The rule applies to
// entities registered on the configured start day or later, the day itself included, and is
// skipped when there is no valid start date, no registration date or no client row. It looks in
// the table, not in the grid, which is why both callers post the pending e-mail first.
void TF_Entidade2_Detalhe::RegraEmailFaturamento()
{
    const QDate inicio = Config("ENTIDADE_INICIO_VALIDA_EMAIL").toDate();
    if (!inicio.isValid() || qryEntidade->IsEmpty())
        return;
    TField* cadastro = qryEntidade->FieldByName(QStringLiteral("DATA_CADASTRO"));
    if (cadastro->IsNull() || cadastro->AsDateTime().date() < inicio)
        return;
    if (!qryTipos[int(Papel::Cliente)]->Active() || qryTipos[int(Papel::Cliente)]->IsEmpty())
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("select t.* \n  from tavro_ven.entidade_email t \n where t.id_entidade = :id_entidade \n"
                       "   and t.tipo_mail = 'FA' "));
    q.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta "
                                      "Entidade!"),
                       ui::MsgKind::Error, ui::kOK);
        throw EAbort();
    }
}

void TF_Entidade2_Detalhe::B_GravaClick(QObject*)
{
    // The toolbar takes no focus: the field being typed in hands over first.
    qryEntidade->UpdateRecord();
    // A duplicate document stops here, before the helper below exists, so the e-mail being typed
    // stays in edit.
    if (!ValidaCPFCNPJDuplicado())
        throw EAbort();
    // Its destructor posts the e-mail row under edit once GravaEntidade has ended, whether by
    // true, false or exception. A row lacking the address or the type is left unposted. The guard
    // is there because an exception leaving a destructor would end the program.
    struct Email {
        TF_Entidade2_Detalhe* t;
        ~Email()
        {
            ui::guard(t, [this] {
                TQuery* e = t->Q_Email;
                if (e->Active() && e->Editing() && !e->FieldByName(QStringLiteral("EMAIL"))->IsNull() &&
                    !e->FieldByName(QStringLiteral("TIPO_MAIL"))->IsNull())
                    e->Post();
            });
        }
    } email{this};
    // A false result leaves the screen open with the row as it was. On success the modal result
    // starts the closing, and the commit happens in FormClose.
    if (GravaEntidade())
        SetModalResult(ui::mrOk);
}

// Finishes the entity on the screen and starts another without closing. The billing e-mail rule
// and the need for at least one role are checked first, and either ends the click with the current
// entity untouched by the save.
void TF_Entidade2_Detalhe::B_NovoClick(QObject*)
{
    qryEntidade->UpdateRecord();
    PostaEmailPendente();
    RegraEmailFaturamento();
    bool algum = false;
    for (QCheckBox* c : cbTipos)
        algum = algum || c->isChecked();
    if (!algum) {
        ui::MessageDlg(QStringLiteral("É necessario relacionar o novo registro a um Tipo de Entidade!"), ui::MsgKind::Information,
                       ui::kOK);
        throw EAbort();
    }
    bool ok = true;
    if (EmEdicaoEntidade())
        ok = GravaEntidade();
    // Comes before PreparaDetalhe because that method drops what is cached and loads another row.
    // A failed commit throws, so the new record is not started over work that was not stored.
    CommitOuDescarta(true);
    if (ok)
        PreparaDetalhe(0, true);
    // Set before AjustaIdentidade, which reads it; with the row just inserted, the code and the
    // legal form are unlocked.
    situacao = QStringLiteral("N");
    AjustaIdentidade();
    dbrgFormaJuridicaClick(dbrgFormaJuridica);
    PostaEmailPendente();
    if (Q_Telefones->Active() && Q_Telefones->Editing())
        Q_Telefones->Post();
    ReabreContatos();
    PageControl1->SetActivePage(TabSheet1);
    // Lifts whatever lock the previous entity left on the document, as a new entity has to receive
    // one.
    dbeCPF_CNPJ->setEnabled(true);
    dbeCPF_CNPJ->SetReadOnly(false);
    dbeCPF_CNPJ->setStyleSheet(QStringLiteral("background: white;"));
    dbeCPF_CNPJ->setFocus();
}

// Posts the pending e-mail and applies the billing rule on the way out. An ordinary database
// error, or the EAbort of the rule, goes on to the caller and stops the exit. On a lost connection
// the transaction is settled first: if that already told the loss, the method returns quietly; if
// it ends normally, the loss is shown here and leaving continues; if work was retained, its
// exception goes out and the screen stays.
void TF_Entidade2_Detalhe::EmailsAoSair()
{
    try {
        PostaEmailPendente();
        RegraEmailFaturamento();
    } catch (const EDatabaseError& e) {
        if (e.LostConnection().isEmpty())
            throw;
        try {
            CommitOuDescarta(true);
        } catch (const EDescartePorPerda&) {
            return;  // the report of the discarded work said the loss
        }
        ui::Application().HandleException(this, e);
    }
}

void TF_Entidade2_Detalhe::B_SairClick(QObject*)
{
    EmailsAoSair();
    SetModalResult(ui::mrCancel);
    // A modal screen ends through its modal result; one shown without waiting has to be closed
    // explicitly.
    if (!IsModal())
        Close();
}

// Asks about unsaved data before the screen closes. Yes closes if GravaEntidade returns true, No
// discards, and any other answer keeps the screen. When nothing is being edited it leaves canClose
// as received, and the work already applied is committed in FormClose.
void TF_Entidade2_Detalhe::FormCloseQuery(QObject*, bool& canClose)
{
    EmailsAoSair();
    if (RetomadaSemNada())
        qryEntidade->Cancel();  // nothing to ask about
    if (!EmEdicaoEntidade())
        return;
    const int r = ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                                 ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    if (r == ui::mrYes) {
        canClose = GravaEntidade();
    } else if (r == ui::mrNo) {
        // Left without saving after a save said the loss: the lost transaction's work goes, as
        // that box said it could; its e-mails and phones are pending again.
        TDatabase* db = dataBase();
        if (m_perdaDita && db->TransactionLost()) {
            db->Rollback();
            NotaContatosRetidos();
        }
        m_perdaDita = false;
        // Both calls are needed: Cancel undoes the edit in progress, while CancelUpdates drops a
        // row that was posted to the cache, as happens when an earlier save failed and the row was
        // resumed.
        qryEntidade->Cancel();
        qryEntidade->CancelUpdates();
    } else {
        canClose = false;
    }
}

void TF_Entidade2_Detalhe::FormClose(QObject*, ui::TCloseAction& action)
{
    // The phone rule applies when both settings are 1 and the phone list is open and empty. Like
    // the role check below it comes before the commit, so a refusal leaves the transaction open
    // for the clerk to complete the entity.
    if (Config("OBRIGATORIEDADE_TELEFONE").toInt() == 1 && Config("UTILIZA_TELEMARKETING").toInt() == 1 &&
        Q_Telefones->Active() && Q_Telefones->IsEmpty()) {
        action = ui::TCloseAction::caNone;
        ui::MessageDlg(QStringLiteral("É necessário inserir ao menos um telefone na aba \"Telefones\", por favor "
                                      "verifique! "),
                       ui::MsgKind::Error, ui::kOK);
        throw EAbort();
    }
    bool fechaEntidade = false;
    // Concerns a new entity whose row is already saved. It must have at least one role ticked, and
    // it is then marked to be closed after the commit.
    if (situacao == QLatin1String("N") && !EmEdicaoEntidade() && qryEntidade->Active() && !qryEntidade->IsEmpty()) {
        bool algum = false;
        for (QCheckBox* c : cbTipos)
            algum = algum || c->isChecked();
        if (!algum) {
            action = ui::TCloseAction::caNone;
            ui::MessageDlg(QStringLiteral("É necessario relacionar o novo registro a um Tipo de Entidade!"),
                           ui::MsgKind::Information, ui::kOK);
            throw EAbort();
        }
        fechaEntidade = true;
    }
    try {
        CommitOuDescarta(true);
    } catch (const EDescartePorPerda&) {
        throw;  // the work went with the connection, as the box said: nothing holds the screen
    } catch (...) {
        // Any other failure, including the EAbort of CommitOuDescarta, keeps the screen open so
        // that the retained data can be saved again.
        action = ui::TCloseAction::caNone;
        throw;
    }
    // Closed once committed: a failed commit leaves the entity on the screen with what it held.
    if (fechaEntidade) {
        AbreConsultasTipos(false);
        qryEntidade->Close();
    }
    PostaEmailPendente();
}

// The history, SEFAZ and CEP screens were created without an owner, so they are freed here. The
// last two exist only if TelaSefaz or TelaCep was called.
void TF_Entidade2_Detalhe::FormDestroy(QObject* sender)
{
    if (F_Entidade2_Detalhe == this)
        F_Entidade2_Detalhe = nullptr;
    if (m_historico)
        m_historico->Free();
    if (SefazTela)
        SefazTela->Free();
    if (CepTela)
        CepTela->Free();
    TF_DetailGrid2::FormDestroy(sender);
}

void TF_Entidade2_Detalhe::dsEntidadeDataChange(TField*)
{
    B_Grava->setEnabled(EmEdicaoEntidade());
}

void TF_Entidade2_Detalhe::dsEntidadeStateChange()
{
    // Leaving edit by any way ends the resumed state. Without this, an edit the clerk starts later
    // could pass for a resumed one and be cancelled on closing without a question.
    if (!EmEdicaoEntidade())
        m_edicaoRetomada = false;
    // The row put back into edit after a failed save changes no field.
    B_Grava->setEnabled(EmEdicaoEntidade());
    HabilitaTiposEntidade();
}

void TF_Entidade2_Detalhe::B_HistoricoClick(QObject*)
{
    if (!m_historico)
        m_historico = ui::TForm::Create<TF_Historico_Entidade>(nullptr);
    m_historico->ShowModal();
}

// Returns true when the employee record of the session user allows it. No record counts as a
// refusal, the same as a 0. The session name is put in upper case while the stored one is only
// trimmed, so the two match when the record holds the name in upper case. The warning is shown
// here, so callers need just the result.
bool TF_Entidade2_Detalhe::Verifica_Permissao_Manutencao_Agente()
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral(" SELECT PERMITE_INCLUIR_AGENTE \n   FROM TAVRO_RH.FUNCIONARIO F \n"
                       "  WHERE trim(f.Username) = TRIM(upper(session_user)) "));
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("PERMITE_INCLUIR_AGENTE"))->AsInteger() == 0) {
        ui::MessageBox(QStringLiteral("Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! Verificar com "
                                      "o Administrador do Sistema as permissões no cadastro de Funcionário!"),
                       QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    return true;
}

// Opens the screen for one entity and returns when it is closed. libera is declared before
// PreparaDetalhe so that it also covers a failure while loading. situacao is assigned after the
// loading and before ShowModal, because FormShow uses it to choose the focus, the document
// permission and the lock on the code.
void AbreDetalheEntidade(QWidget* owner, int idEntidade, bool insere, const QString& situacao)
{
    auto* tela = ui::TForm::Create<TF_Entidade2_Detalhe>(owner);
    F_Entidade2_Detalhe = tela;
    entities::TLiberaTela libera{tela};
    tela->PreparaDetalhe(idEntidade, insere);
    tela->situacao = situacao;
    tela->ShowModal();
}
