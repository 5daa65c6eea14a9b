// The rancher's documents for the socio-environmental monitoring: edited in the document dialog,
// each posted document written at once; a document the monitoring service knows is never edited
// and, removed, only hidden. The service's return file is fetched from its http(s) address and
// opened through the attachment opener.

#include "entities/pecuarista/u_entidade2_pecuarista.h"

#include "entities/anexo.h"
#include "entities/kit/lista.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/soap/http_client.h"
#include "platform/soap/soap_errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QDate>
#include <QHBoxLayout>
#include <QToolButton>
#include <QUrl>

using namespace tavro;
using namespace tavro::ui;

namespace {

const QString kDialogo = QStringLiteral("TF_EntidadePecuaristaDocumentos");
// Names the fetch in HttpSend and in both errors raised around it, so they all read alike.
const QString kRetorno = QStringLiteral("arquivo de retorno NicePlanet");

TField* Coluna(TQuery* q, const char* nome)
{
    return q->FieldByName(QString::fromLatin1(nome));
}

// A document counts as known to the service once ID_INTEGRACAO is not zero. The list's update
// statement leaves that column out, so editing a row here cannot change the answer in the
// database.
bool Integrado(TQuery* documentos)
{
    return Coluna(documentos, "ID_INTEGRACAO")->AsFloat() != 0;
}

// Shows the reason, then leaves through Abort. Because it does not return, the checks in
// Q_DocumentosBeforePost need no return after it, and a refused row never gets as far as the write
// in AfterPost.
[[noreturn]] void Recusa(const QString& texto)
{
    MessageDlg(texto, MsgKind::Information, kOK);
    Abort();
}

}  // namespace

// Sets up the data, then the dataset's events, then the grid and buttons. The dialog, the grid's
// typed columns and the removal all post through the same dataset, so its events are the one place
// where a document gets its keys, is checked and is written.
void TF_Entidade2_Pecuarista::criaDocumentos(QWidget* aba)
{
    // These ten columns make up the insert. The update is written separately and sets only six of
    // them, leaving the keys, the return address and ID_INTEGRACAO untouched, so a new editable
    // column must be added in both places.
    const char* const colunas[] = {"ID_PECUARISTA_DOCUMENTOS",
                                   "ID_PECUARISTA",
                                   "DESCRICAO",
                                   "TIPO",
                                   "DATA_VALIDADE",
                                   "URL_RETORNO_NICEPLANET",
                                   "ID_INTEGRACAO",
                                   "RESULTADO",
                                   "DATA_EMISSAO_CERTIDAO",
                                   "EXCLUIDO"};
    QStringList nomes, valores;
    // One pass builds both halves of the insert, which keeps them in step: TIPO adds "TIPO" to the
    // names and ":TIPO" to the values.
    for (const char* c : colunas) {
        nomes << QString::fromLatin1(c);
        valores << QLatin1Char(':') + QString::fromLatin1(c);
    }
    // A document without a type stays in the list (outer join), so it can be corrected.
    entities::CriaDadosLista(
        this,
        {"Q_Documentos",
         QStringLiteral("SELECT D.*, CONCAT(V.CODIGO, ' - ', V.DESCRICAO) DESCRICAO_TIPO, R.DESCRICAO DESCRICAO_RESULTADO\n"
                        "  FROM TAVRO_PEC.PECUARISTA_DOCUMENTOS D\n"
                        "  LEFT JOIN TAVRO_PEC.V_TIPO_DOC_PECUARISTA_SMGEO V ON V.CODIGO = D.TIPO\n"
                        "  LEFT JOIN TAVRO_PEC.V_RESULT_DOC_PECUARISTA_SMGEO R ON R.CODIGO = D.RESULTADO\n"
                        " WHERE D.ID_PECUARISTA = :ID_PECUARISTA\n"
                        "   AND D.EXCLUIDO = 0\n"
                        " ORDER BY D.ID_PECUARISTA_DOCUMENTOS"),
         "ID_PECUARISTA", "updDocumentos",
         QStringLiteral("insert into TAVRO_PEC.PECUARISTA_DOCUMENTOS\n  (") + nomes.join(QStringLiteral(", ")) +
             QStringLiteral(")\nvalues\n  (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")"),
         QStringLiteral("update TAVRO_PEC.PECUARISTA_DOCUMENTOS\nset\n"
                        "  DESCRICAO = :DESCRICAO,\n  TIPO = :TIPO,\n  DATA_VALIDADE = :DATA_VALIDADE,\n"
                        "  RESULTADO = :RESULTADO,\n  DATA_EMISSAO_CERTIDAO = :DATA_EMISSAO_CERTIDAO,\n  EXCLUIDO = :EXCLUIDO\n"
                        "where\n  ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS"),
         QStringLiteral(
             "delete from TAVRO_PEC.PECUARISTA_DOCUMENTOS\nwhere\n  ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS"),
         "dtsDocumentos"},
        Q_Documentos, updDocumentos, dtsDocumentos);
    // The order of events matters: AfterInsert fills the keys that BeforePost compares, and
    // AfterPost runs only when BeforePost has let the row through.
    Q_Documentos->AfterInsert = [this](TDataSet* d) { Q_DocumentosAfterInsert(d); };
    Q_Documentos->BeforePost = [this](TDataSet* d) { Q_DocumentosBeforePost(d); };
    Q_Documentos->AfterPost = [this](TDataSet* d) { Q_DocumentosAfterPost(d); };

    auto* h = new QHBoxLayout(aba);
    grdDocumentos = new TDBGrid(aba);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->SetDataSource(dtsDocumentos);
    // The flag digita decides three things together in the loop below: whether the column accepts
    // typing, whether it posts at once and whether it checks for integration first.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
        bool digita;
    } kColunas[] = {
        {"DESCRICAO", "Descrição", 180, false},
        {"NOME_ARQUIVO", "Nome Arquivo", 130, false},
        {"DESCRICAO_TIPO", "Tipo", 160, false},
        {"DATA_VALIDADE", "Data Validade", 90, false},
        {"DESCRICAO_RESULTADO", "Resultado", 110, true},
        {"DATA_EMISSAO_CERTIDAO", "Data Emissão Certidão", 120, true},
        {"URL_RETORNO_NICEPLANET", "Arquivo Retorno NicePlanet", 220, false},
    };
    for (const auto& c : kColunas) {
        // Field names are plain ASCII, but the titles have accents and are read as UTF-8; as
        // Latin-1, "ã" would show as two characters.
        TColumn* coluna = grdDocumentos->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        coluna->ReadOnly = !c.digita;
        coluna->ImmediatePost = c.digita;
        // A document the monitoring service knows takes no typing either.
        if (c.digita)
            coluna->OnValidate = [this](TColumn*, const QVariant&) {
                if (Integrado(Q_Documentos))
                    Recusa(QStringLiteral("Já foi integrado a NicePlanet"));
            };
    }
    // ReadOnly, ImmediatePost and OnValidate are assigned on the columns after AddColumn, so the
    // grid is told once, when all of them are ready.
    grdDocumentos->ColumnsChanged();
    grdDocumentos->OnDblClick = [this](QObject* s) { grdDocumentosDBTableView1DblClick(s); };
    // The column can be null, hence the test before its name is read. Only a click in the
    // return-file column starts a download.
    grdDocumentos->OnCellClick = [this](TDBGrid* g, TColumn* c) {
        if (c && c->FieldName == QLatin1String("URL_RETORNO_NICEPLANET"))
            grdDocumentosDBTableView1Column5PropertiesChange(g);
    };
    h->addWidget(grdDocumentos, 1);
    entities::ColunaBotoes(aba, h,
                           {{&btnInserirDocumento, {"btnInserirDocumento", "Incluir arquivo"}},
                            {&btnAlterarDocumentos, {"btnAlterarDocumentos", "Altera Item"}},
                            {&btnExcluirDocumento, {"btnExcluirDocumento", "Excluir Arquivo"}}},
                           true);
    on(btnInserirDocumento, &QToolButton::clicked, this, [this](bool) { btnInserirDocumentoClick(btnInserirDocumento); });
    on(btnAlterarDocumentos, &QToolButton::clicked, this, [this](bool) { btnAlterarDocumentosClick(btnAlterarDocumentos); });
    on(btnExcluirDocumento, &QToolButton::clicked, this, [this](bool) { btnExcluirDocumentoClick(btnExcluirDocumento); });
}

// The rancher is saved before the dialog opens because the new document takes its ID_PECUARISTA
// from IdPecuarista in AfterInsert.
void TF_Entidade2_Pecuarista::btnInserirDocumentoClick(QObject*)
{
    GravaPecuarista();
    entities::OperaDialogo(F_EntidadePecuaristaDocumentos, kDialogo, Q_Documentos, entities::TOperacaoLista::Novo);
    // Reading the list again brings in the type and result descriptions, which come from the
    // joined views and not from the document's own row.
    entities::AbreLista(Q_Documentos, "ID_PECUARISTA", IdPecuarista());
}

void TF_Entidade2_Pecuarista::btnAlterarDocumentosClick(QObject*)
{
    // Runs ahead of the checks, so the rancher is saved even when there is no document to change
    // or the change is refused.
    GravaPecuarista();
    if (!Q_Documentos->Active() || Q_Documentos->IsEmpty())
        return;
    // The grid's own check covers only typing in a cell; this one guards the dialog, for the
    // button and the double click alike.
    if (Integrado(Q_Documentos)) {
        MessageDlg(QStringLiteral("Já foi integrado a NicePlanet"), MsgKind::Information, kOK);
        return;
    }
    entities::OperaDialogo(F_EntidadePecuaristaDocumentos, kDialogo, Q_Documentos, entities::TOperacaoLista::Altera);
    entities::AbreLista(Q_Documentos, "ID_PECUARISTA", IdPecuarista());
}

void TF_Entidade2_Pecuarista::grdDocumentosDBTableView1DblClick(QObject* sender)
{
    btnAlterarDocumentosClick(sender);
}

// Removal has two forms. A document with an ID_INTEGRACAO gets EXCLUIDO = 1 and stays in the
// table, dropping out of view because the list selects EXCLUIDO = 0; any other is deleted
// outright.
void TF_Entidade2_Pecuarista::btnExcluirDocumentoClick(QObject*)
{
    if (!Q_Documentos->Active() || Q_Documentos->IsEmpty())
        return;
    // Anything but an explicit yes keeps the document.
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    if (Integrado(Q_Documentos)) {
        // This edit skips the integration check on purpose of hiding the row. BeforePost returns
        // at once when EXCLUIDO is 1, so a certificate that lacks a date or result can still be
        // hidden.
        Q_Documentos->Edit();
        Coluna(Q_Documentos, "EXCLUIDO")->SetAsInteger(1);
        Q_Documentos->Post();  // written at once (after the post)
    } else {
        Q_Documentos->Delete();
        // A delete does not pass through AfterPost, so it has to be written explicitly here.
        entities::GravaJa(Q_Documentos);
    }
    entities::AbreLista(Q_Documentos, "ID_PECUARISTA", IdPecuarista());
}

// Gives a new row its key and its owner before the user fills in the rest. EXCLUIDO must start at
// 0: a row with a null there would fail the list's EXCLUIDO = 0 test and not be shown.
void TF_Entidade2_Pecuarista::Q_DocumentosAfterInsert(TDataSet*)
{
    Coluna(Q_Documentos, "ID_PECUARISTA_DOCUMENTOS")
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_PEC.SQ_PECUARISTA_DOCUMENTOS")));
    Coluna(Q_Documentos, "ID_PECUARISTA")->SetAsFloat(IdPecuarista());
    Coluna(Q_Documentos, "EXCLUIDO")->SetAsInteger(0);
}

// The rules depend on TIPO: 2 and 4 need a validity date; 1 needs an issue date, a result and no
// other visible document of that type on the same day; other types pass unchecked. Each failed
// rule ends the post through Recusa.
void TF_Entidade2_Pecuarista::Q_DocumentosBeforePost(TDataSet*)
{
    // A deleted document is not checked.
    if (Coluna(Q_Documentos, "EXCLUIDO")->AsInteger() == 1)
        return;
    const int tipo = Coluna(Q_Documentos, "TIPO")->AsInteger();
    // The validity of the kinds that expire.
    const TField* validade = Coluna(Q_Documentos, "DATA_VALIDADE");
    // 30/12/1899 is the zero of Delphi-style dates, so a value at or before it counts as not
    // filled in. A date that has merely passed is accepted.
    if ((tipo == 2 || tipo == 4) && (validade->IsNull() || validade->AsDateTime() <= QDateTime(QDate(1899, 12, 30), QTime(0, 0))))
        Recusa(QStringLiteral("Informe a Data de Validade! "));
    if (tipo != 1)
        return;
    // A certificate: its issue date and result, one per date.
    const TField* emissao = Coluna(Q_Documentos, "DATA_EMISSAO_CERTIDAO");
    if (emissao->IsNull())
        Recusa(QStringLiteral("Informe a Data de Emissão Certidão! "));
    if (Coluna(Q_Documentos, "RESULTADO")->AsString().isEmpty())
        Recusa(QStringLiteral("Informe o Resultado! "));
    // The row's own key is left out, so saving an edited certificate again does not clash with
    // itself. Hidden documents are left out too, so their dates can be used again.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT 1 "
                       "  FROM TAVRO_PEC.PECUARISTA_DOCUMENTOS PD "
                       " WHERE PD.ID_PECUARISTA_DOCUMENTOS <> :ID_PECUARISTA_DOCUMENTOS "
                       "   AND PD.ID_PECUARISTA = :ID_PECUARISTA "
                       "   AND PD.TIPO = :TIPO "
                       "   AND PD.EXCLUIDO = 0 "
                       "   AND TRUNC(PD.DATA_EMISSAO_CERTIDAO) = :DATA_EMISSAO_CERTIDAO "));
    q.ParamByName(QStringLiteral("ID_PECUARISTA_DOCUMENTOS"))
        .SetAsFloat(Coluna(Q_Documentos, "ID_PECUARISTA_DOCUMENTOS")->AsFloat());
    q.ParamByName(QStringLiteral("ID_PECUARISTA")).SetAsFloat(Coluna(Q_Documentos, "ID_PECUARISTA")->AsFloat());
    q.ParamByName(QStringLiteral("TIPO")).SetAsInteger(tipo);
    // Both sides are cut to the day: an issue date of 10/05/2024 14:30 is sent as 10/05/2024 00:00
    // and matches one stored at 09:00 that day.
    q.ParamByName(QStringLiteral("DATA_EMISSAO_CERTIDAO")).SetAsDateTime(QDateTime(emissao->AsDateTime().date(), QTime(0, 0)));
    q.Open();
    if (!q.IsEmpty())
        Recusa(
            QStringLiteral("Não é possível inserir este documento, pois já existe outro documento com a mesma data de "
                           "emissão certidão! "));
}

// Sends the row as soon as it is posted, so the dialog, the grid and the hiding of a document need
// no write of their own.
void TF_Entidade2_Pecuarista::Q_DocumentosAfterPost(TDataSet*)
{
    Q_Documentos->ApplyUpdates();
}

// Downloads the current document's return file: checks the address, sends the request, checks the
// status and hands the body to the opener. A bad address or status leaves as an exception, not a
// message box.
void TF_Entidade2_Pecuarista::grdDocumentosDBTableView1Column5PropertiesChange(QObject*)
{
    if (!Q_Documentos->Active() || Q_Documentos->IsEmpty())
        return;
    // Trimmed first, so an address made only of blanks counts as empty and the click does nothing.
    const QString endereco = Coluna(Q_Documentos, "URL_RETORNO_NICEPLANET")->AsString().trimmed();
    if (endereco.isEmpty())
        return;  // nothing to fetch
    const QUrl url(endereco, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    // Only a web address is fetched: never a local path or another protocol.
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        throw soap::ESoapError(soap::CallFailure(kRetorno, url.host().isEmpty() ? endereco : soap::HostOf(url),
                                                 QStringLiteral("só endereços http ou https são baixados"), {}));
    soap::HttpRequest pedido;
    pedido.url = url;
    const soap::HttpReply resposta = soap::HttpSend(pedido, soap::HttpOptions::FromSettings(), kRetorno);
    // Only 200 to 299 counts as a file; the body of a 404, for example, is an error page and must
    // not be opened as the document.
    if (resposta.status < 200 || resposta.status > 299)
        throw soap::ESoapHttpError(
            soap::CallFailure(kRetorno, soap::HostOf(url), QStringLiteral("resposta HTTP %1").arg(resposta.status), {}),
            resposta.status);
    // The name comes from the document's row, not from the address or the reply.
    entities::AbreAnexo(Coluna(Q_Documentos, "NOME_ARQUIVO")->AsString(), resposta.body);
}
