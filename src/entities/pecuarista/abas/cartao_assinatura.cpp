// The rancher's signature cards: the history, newest in force; adding one ends the card in force
// and stores the new file in one step that is committed with everything pending on the connection;
// a card is shown through the attachment opener.

#include "entities/pecuarista/u_entidade2_pecuarista.h"

#include "entities/anexo.h"
#include "entities/componentes.h"
#include "entities/kit/lista.h"
#include "frame/u_tavro.h"
#include "framework/db_grid.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Builds the card list from the data outwards: query, update statements and data source first,
// then the grid that reads them, then the buttons. The select returns DATA_VIGENCIA but no
// statement here writes it; it is set only by the direct update in
// btnIncluirCartaoAssinaturaClick. The file's bytes are not selected either, so browsing the
// history never loads them.
void TF_Entidade2_Pecuarista::criaCartoes(QWidget* aba)
{
    // This list fills %1 in the insert, while the values below are written out by hand, so both
    // must keep the same order and count: the fourth name, DATA_INCLUSAO, takes the fourth value,
    // :DATA_INCLUSAO.
    const QString colunas =
        QStringLiteral("ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, DATA_INCLUSAO, CARTAO_ASSINATURA_NOME");
    entities::CriaDadosLista(
        this,
        {"Q_CartaoAssinatura",
         QStringLiteral("select * from (\n"
                        "select a.id_pecuarista_assinatura, a.id_pecuarista, a.usuario, a.data_inclusao, a.data_vigencia,\n"
                        "       a.cartao_assinatura_nome\n"
                        "  from tavro_pec.pecuarista_assinatura a\n"
                        " where a.id_pecuarista = :id_pecuarista\n"
                        " order by a.data_inclusao\n"
                        ") x"),
         "id_pecuarista", "UpdateSQLCartaoAssinatura",
         QStringLiteral("insert into TAVRO_PEC.PECUARISTA_ASSINATURA\n  (%1)\nvalues\n"
                        "  (:ID_PECUARISTA_ASSINATURA, :ID_PECUARISTA, :USUARIO, :DATA_INCLUSAO, :CARTAO_ASSINATURA_NOME)")
             .arg(colunas),
         QStringLiteral(
             "update TAVRO_PEC.PECUARISTA_ASSINATURA\nset\n"
             "  ID_PECUARISTA_ASSINATURA = :ID_PECUARISTA_ASSINATURA,\n  ID_PECUARISTA = :ID_PECUARISTA,\n"
             "  USUARIO = :USUARIO,\n  DATA_INCLUSAO = :DATA_INCLUSAO,\n  CARTAO_ASSINATURA_NOME = :CARTAO_ASSINATURA_NOME\n"
             "where\n  ID_PECUARISTA_ASSINATURA = :OLD_ID_PECUARISTA_ASSINATURA"),
         QStringLiteral(
             "delete from TAVRO_PEC.PECUARISTA_ASSINATURA\nwhere\n  ID_PECUARISTA_ASSINATURA = :OLD_ID_PECUARISTA_ASSINATURA"),
         "DS_CartaoAssinatura"},
        Q_CartaoAssinatura, UpdateSQLCartaoAssinatura, DS_CartaoAssinatura);

    auto* h = new QHBoxLayout(aba);
    grdCartaoAssinatura = new framework::TDBGrid(aba);
    grdCartaoAssinatura->setObjectName(QStringLiteral("grdCartaoAssinatura"));
    // Rows change through the buttons alone, since a card's row and its stored file have to be
    // written together.
    grdCartaoAssinatura->SetReadOnly(true);
    grdCartaoAssinatura->AddColumn(QStringLiteral("DATA_INCLUSAO"), QStringLiteral("Data Inclusão"), 150);
    grdCartaoAssinatura->AddColumn(QStringLiteral("DATA_VIGENCIA"), QStringLiteral("Data Vigência"), 150);
    grdCartaoAssinatura->AddColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100);
    grdCartaoAssinatura->AddColumn(QStringLiteral("CARTAO_ASSINATURA_NOME"), QStringLiteral("Nome do Arquivo"), 220);
    grdCartaoAssinatura->SetDataSource(DS_CartaoAssinatura);
    grdCartaoAssinatura->OnTitleClick = [this](QObject*, framework::TColumn* c) { grdCartaoAssinaturaTitleClick(c); };
    h->addWidget(grdCartaoAssinatura, 1);
    entities::ColunaBotoes(aba, h,
                           {{&btnIncluirCartaoAssinatura, {"btnIncluirCartaoAssinatura", "Inclui Cartão de Assinatura"}},
                            {&btnExcluiCartaoAssinatura, {"btnExcluiCartaoAssinatura", "Exclui Cartão de Assinatura"}},
                            {&btnArquivo, {"btnArquivo", "Visualizar Cartão de Assinatura"}}},
                           true);
    // The connections come after ColunaBotoes because it fills the three button pointers through
    // their addresses.
    on(btnIncluirCartaoAssinatura, &QToolButton::clicked, this,
       [this](bool) { btnIncluirCartaoAssinaturaClick(btnIncluirCartaoAssinatura); });
    on(btnExcluiCartaoAssinatura, &QToolButton::clicked, this,
       [this](bool) { btnExcluiCartaoAssinaturaClick(btnExcluiCartaoAssinatura); });
    on(btnArquivo, &QToolButton::clicked, this, [this](bool) { btnArquivoClick(btnArquivo); });
}

void TF_Entidade2_Pecuarista::grdCartaoAssinaturaTitleClick(framework::TColumn* column)
{
    CliqueTitulo(grdCartaoAssinatura, column);
}

// Saves the rancher, asks for the file, then inside a savepoint closes the card in force, inserts
// the new row and stores the bytes. Success commits and reopens the list; failure empties the
// list's pending work and shows the reason.
void TF_Entidade2_Pecuarista::btnIncluirCartaoAssinaturaClick(QObject*)
{
    GravaPecuarista();
    // The card's file.
    const std::optional<QString> arquivo = OpenFileDialog(QString(), QStringLiteral("|*.txt||*.pdf||*.doc||*.xls"));
    // Cancelling leaves the cards as they were, but GravaPecuarista has already run and is not
    // taken back.
    if (!arquivo || arquivo->isEmpty())
        return;
    const double id = IdPecuarista();
    TDatabase* db = Q_CartaoAssinatura->Database();
    // Inside the caller's transaction a failure undoes only this card
    try {
        // An exception from any step leaves the lambda and reaches the handler below, so the old
        // card is not left closed without its successor.
        db->RunInSavepoint([&] {
            TQuery vigente;
            vigente.SetDatabaseName(QStringLiteral("Data_Base"));
            // Closes whatever card of this rancher has no DATA_VIGENCIA yet. It must run before
            // the insert: the new row is written without that date, so a later run would close it
            // too. The cast rounds to whole seconds, 10:15:30.7 becoming 10:15:31. For a first
            // card it matches no row, which is not an error.
            vigente.SQL().SetText(
                QStringLiteral(" update tavro_pec.pecuarista_assinatura "
                               "    set data_vigencia = CAST(clock_timestamp() AS timestamp(0)) "
                               "  where id_pecuarista = :id_pecuarista"
                               "    and data_vigencia is null "));
            vigente.ParamByName(QStringLiteral("id_pecuarista")).SetAsFloat(id);
            vigente.ExecSQL();
            // The key is taken up front because two statements need it: the insert of the row and
            // the update that adds the bytes.
            const double cartao = GetSequencia(QStringLiteral("tavro_pec.sq_pecuarista_assinatura"));
            Q_CartaoAssinatura->Insert();
            auto campo = [this](const char* nome) { return Q_CartaoAssinatura->FieldByName(QString::fromLatin1(nome)); };
            campo("ID_PECUARISTA_ASSINATURA")->SetAsFloat(cartao);
            campo("ID_PECUARISTA")->SetAsFloat(id);
            campo("USUARIO")->SetAsString(GetUsuario());
            campo("DATA_INCLUSAO")->SetAsDateTime(GetDataServidor());
            // Only the name is kept, not the folder: /docs/ficha.pdf is stored as ficha.pdf.
            campo("CARTAO_ASSINATURA_NOME")->SetAsString(QFileInfo(*arquivo).fileName());
            Q_CartaoAssinatura->Post();
            // Post only places the row in the list's cache; this sends the insert. It has to come
            // before the update of the bytes, which would otherwise match no row and store nothing
            // without complaint.
            Q_CartaoAssinatura->ApplyUpdates();
            QFile f(*arquivo);
            // An unreadable file is found out only after the row is written, so it throws instead
            // of returning: the throw is what makes the savepoint undo the insert and the closing
            // of the former card.
            if (!f.open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(*arquivo, f.errorString()));
            // The bytes go by a statement of their own, as the list's insert has no column for
            // them. The whole file is read into memory for the parameter.
            TQuery bytes;
            bytes.SetDatabaseName(QStringLiteral("Data_Base"));
            bytes.SQL().SetText(
                QStringLiteral(" update tavro_pec.pecuarista_assinatura "
                               "    set cartao_assinatura_arquivo = :cartao_assinatura_arquivo "
                               "  where id_pecuarista_assinatura = :id_pecuarista_assinatura "));
            bytes.ParamByName(QStringLiteral("cartao_assinatura_arquivo")).SetAsBlob(f.readAll());
            bytes.ParamByName(QStringLiteral("id_pecuarista_assinatura")).SetAsFloat(cartao);
            bytes.ExecSQL();
        });
        // Inside the try, so that a failed commit is handled like any other failed step. With no
        // transaction open there is nothing to commit.
        if (db->InTransaction())
            db->Commit();
    } catch (const std::exception& e) {
        // The card is dropped from the list with the work undone
        if (Q_CartaoAssinatura->State() == dsInsert)
            Q_CartaoAssinatura->Cancel();
        // Cancel above covers a failure between Insert and Post, while the row is still being
        // entered. After Post the row sits among the cached changes, and this call drops it from
        // there.
        Q_CartaoAssinatura->CancelUpdates();
        // A lost connection is not reported as a card problem; the bare throw passes on the same
        // exception with its type intact.
        if (ConexaoPerdida(e))
            throw;
        // The application's own exceptions carry their text as a QString; for the others what() is
        // read as UTF-8.
        const auto* erro = dynamic_cast<const Exception*>(&e);
        MessageDlg(QStringLiteral("Problemas ao Incluir o Cartão de Assinatura \r") +
                       (erro ? erro->Message() : QString::fromUtf8(e.what())),
                   MsgKind::Error, kOK);
        return;
    }
    // Reached only after success, since the handler returns or rethrows. Marking the cached
    // changes as done any earlier would leave CancelUpdates nothing to take back.
    Q_CartaoAssinatura->CommitUpdates();
    // Reopened because the former card's DATA_VIGENCIA was set by direct SQL, which the open list
    // knows nothing about.
    entities::AbreLista(Q_CartaoAssinatura, "id_pecuarista", id);
}

void TF_Entidade2_Pecuarista::btnExcluiCartaoAssinaturaClick(QObject*)
{
    // A closed or empty list has no current card to remove, so the click does nothing.
    if (!Q_CartaoAssinatura->Active() || Q_CartaoAssinatura->IsEmpty())
        return;
    ExcluiRegistro(Q_CartaoAssinatura, true, 0);
}

// Reads name and bytes afresh by the current card's key, because the list holds only the name.
void TF_Entidade2_Pecuarista::btnArquivoClick(QObject*)
{
    // The current card's stored file.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT cartao_assinatura_nome, cartao_assinatura_arquivo FROM TAVRO_PEC.PECUARISTA_ASSINATURA "
                       "WHERE ID_PECUARISTA_ASSINATURA = :ID_PECUARISTA_ASSINATURA"));
    const bool temCartao = Q_CartaoAssinatura->Active() && !Q_CartaoAssinatura->IsEmpty();
    // With no current card the key sent is 0. When no row matches, the name stays empty and the
    // user gets the same message as for a card stored without a name.
    q.ParamByName(QStringLiteral("ID_PECUARISTA_ASSINATURA"))
        .SetAsFloat(temCartao ? Q_CartaoAssinatura->FieldByName(QStringLiteral("ID_PECUARISTA_ASSINATURA"))->AsFloat() : 0);
    q.Open();
    const QString nome = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CARTAO_ASSINATURA_NOME"))->AsString();
    if (nome.isEmpty()) {
        MessageDlg(QStringLiteral("Cartão de Assinatura não anexado! Verifique."), MsgKind::Information, kOK);
        return;
    }
    // Opened under its cleaned name in a private folder, never under the stored path
    try {
        entities::AbreAnexo(nome, q.FieldByName(QStringLiteral("CARTAO_ASSINATURA_ARQUIVO"))->Value().toByteArray());
    } catch (const std::exception&) {
        // Whatever went wrong while opening, the caller receives this one message; the first
        // exception's text is not carried along.
        throw Exception(QStringLiteral("Erro ao Abrir o Cartão de Assinatura!"));
    }
}
