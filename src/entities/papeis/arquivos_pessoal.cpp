/*
 * Keeps an employee's stored files and the photo and signature on the employee's own row. Reads of
 * stored bytes go through LeGuardado, which asks for the size and lets the bytes through only
 * within kLimiteArquivo, returning either the bytes or a message to show in their place. The file
 * list works on cached updates: rows are inserted or deleted in the query, written by GravaJa and
 * read again by ReabreArquivos. Photo and signature are instead written by a direct UPDATE on the
 * employee's code, so GaranteLinhaPapel first sees that the row is there and saved.
 */
#include "entities/papeis/arquivos_pessoal.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/lista.h"
#include "entities/papeis/grava_papel.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbimage.h"
#include "platform/ui/dialogs.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLocale>
#include <QToolButton>

using namespace tavro::ui;

namespace tavro::entities {

// Captions and patterns alternate between the bars. The last pair admits files of any kind, so the
// name says nothing sure about the format and CarregaFoto goes by the content.
const QString kFiltroFoto = QStringLiteral("Bitmaps (*.bmp)|*.bmp|Jpg (*.jpg)|*.jpg|(*.*)|*.*");
const QString kFiltroAssinatura = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
const QString kFiltroFotos = QStringLiteral(
    "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg;|TeeChart (JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmap (*.bmp)|*.bmp");
const QStringList kTiposArquivoFuncionario = {
    QStringLiteral("txt"),  QStringLiteral("pdf"),  QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"),
    QStringLiteral("xlsx"), QStringLiteral("odt"),  QStringLiteral("ods"), QStringLiteral("csv"),  QStringLiteral("rtf"),
    QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("png")};

namespace {

// Names, dates and sizes only: ARQUIVO stays null in the list (a new row takes its bytes there) and
// a file's bytes are read by its key when it is opened or shown.
const QString kSelecaoArquivo = QStringLiteral(
    "WITH file_sizes AS (\n"
    "    SELECT 1048576 MEGABYTE, 1024 KILOBYTE, CAST(octet_length(F.ARQUIVO) AS NUMERIC) byte_size, F.ID_FUNCIONARIO_ARQUIVO\n"
    "      FROM TAVRO_RH.FUNCIONARIO_ARQUIVO F\n"
    "     WHERE F.ID_FUNCIONARIO = :ID_FUNCIONARIO)\n"
    "SELECT A.ID_FUNCIONARIO_ARQUIVO, A.ID_FUNCIONARIO, A.DESCRICAO, CAST(NULL AS BYTEA) ARQUIVO, A.DATA_CRIACAO,\n"
    "       CASE WHEN TRUNC(S.byte_size / S.MEGABYTE) = 0\n"
    "            THEN TO_CHAR(S.byte_size / S.KILOBYTE, '999,999.00') || ' KB'\n"
    "            ELSE TO_CHAR(S.byte_size / S.MEGABYTE, '999,999.00') || ' MB' END TAMANHO\n"
    "  FROM TAVRO_RH.FUNCIONARIO_ARQUIVO A\n"
    "  JOIN file_sizes S ON S.ID_FUNCIONARIO_ARQUIVO = A.ID_FUNCIONARIO_ARQUIVO\n"
    " WHERE A.ID_FUNCIONARIO = :ID_FUNCIONARIO");
// The pictures' names in any case: a name stored in capitals is listed too, so it can be removed.
const QString kFiltroListaFotos = QStringLiteral(
    "\n   AND (UPPER(A.DESCRICAO) LIKE '%.JPEG' OR UPPER(A.DESCRICAO) LIKE '%.JPG' OR UPPER(A.DESCRICAO) LIKE '%.BMP')");

// A size as the list shows it: KB below a megabyte, else MB (Brazilian separators).
QString Tamanho(qint64 bytes)
{
    // For example 1536 bytes give "1,50 KB" and 2621440 give "2,50 MB". One byte under a megabyte
    // still counts as KB and rounds to "1.024,00 KB".
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return bytes < 1048576 ? brasil.toString(bytes / 1024.0, 'f', 2) + QStringLiteral(" KB")
                           : brasil.toString(bytes / 1048576.0, 'f', 2) + QStringLiteral(" MB");
}

QString NomeSemPasta(const QString& arquivo)
{
    return QFileInfo(arquivo).fileName();
}

// Callers treat both no value and an empty name as nothing chosen.
std::optional<QString> Escolhe(const QString& filtro)
{
    return OpenFileDialog(QStringLiteral("Abrir"), filtro);
}

}  // namespace

// Hands the three objects back through the reference parameters, all created under dono. The query
// is left closed; ReabreArquivos gives the employee and opens it.
void CriaDadosArquivo(QObject* dono, TListaArquivos lista, TQuery*& query, TUpdateSQL*& atualizacao, TDataSource*& fonte)
{
    // The photo filter begins with AND and is glued to the end of the statement, so
    // kSelecaoArquivo has to go on ending inside its WHERE clause.
    query = NovaQuery(dono, "Q_Arquivo", kSelecaoArquivo + (lista == TListaArquivos::Fotos ? kFiltroListaFotos : QString()));
    // The type is fixed here because the parameter has no value until the list is opened.
    query->ParamByName(QStringLiteral("ID_FUNCIONARIO")).SetDataType(ftFloat);
    query->SetCachedUpdates(true);
    atualizacao = new TUpdateSQL(dono);
    atualizacao->setObjectName(QStringLiteral("Upd_Arquivo"));
    // Insert and delete are the only statements given. TAMANHO is computed by the select and has
    // no column to go to, so it is left out.
    atualizacao->InsertSQL().SetText(
        QStringLiteral("insert into TAVRO_RH.FUNCIONARIO_ARQUIVO\n"
                       "  (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, ARQUIVO, DATA_CRIACAO)\n"
                       "values\n"
                       "  (:ID_FUNCIONARIO_ARQUIVO, :ID_FUNCIONARIO, :DESCRICAO, :ARQUIVO, :DATA_CRIACAO)"));
    // The OLD_ prefix takes the key as it was read, which is the value the stored row still has.
    atualizacao->DeleteSQL().SetText(
        QStringLiteral("delete from TAVRO_RH.FUNCIONARIO_ARQUIVO\n"
                       "where\n"
                       "  ID_FUNCIONARIO_ARQUIVO = :OLD_ID_FUNCIONARIO_ARQUIVO"));
    query->SetUpdateObject(atualizacao);
    fonte = new TDataSource(dono);
    fonte->setObjectName(QStringLiteral("DS_Arquivo"));
    fonte->SetDataSet(query);
}

bool TamanhoAceito(const QString& arquivo)
{
    // A file of exactly the limit is accepted. The statements that read the bytes back compare
    // with <= too, so a file taken here can be opened later; changing one side means changing the
    // other.
    const qint64 tamanho = QFileInfo(arquivo).size();
    if (tamanho <= kLimiteArquivo)
        return true;
    // The three texts go in through one arg call, so a percent sign followed by a digit in the
    // file name is not taken for another place to fill.
    MessageDlg(QStringLiteral("O arquivo %1 tem %2 e passa do limite de %3 por arquivo.")
                   .arg(NomeSemPasta(arquivo), Tamanho(tamanho), Tamanho(kLimiteArquivo)),
               MsgKind::Error, kOK);
    return false;
}

namespace {

// The size and, within the limit, the bytes of q's row (columns TAMANHO and CONTEUDO); aviso(size)
// is the message in their place past the limit.
ConteudoGuardado LeGuardado(TQuery& q, const std::function<QString(const QString&)>& aviso)
{
    // The caller has already set the statement and its key. The statement must have a LIMITE
    // parameter and return TAMANHO and CONTEUDO.
    q.ParamByName(QStringLiteral("LIMITE")).SetAsLargeInt(kLimiteArquivo);
    q.Open();
    ConteudoGuardado guardado;
    // No row and a row with nothing stored are treated alike: the result comes back without
    // guardado set, with neither bytes nor message.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("TAMANHO"))->IsNull())
        return guardado;
    guardado.guardado = true;
    // TAMANHO is known to be non-null here, so a null CONTEUDO can only come from the CASE in the
    // statement, which has no ELSE: the value is past the limit.
    TField* bytes = q.FieldByName(QStringLiteral("CONTEUDO"));
    if (!bytes->IsNull())
        guardado.bytes = bytes->Value().toByteArray();
    else
        guardado.aviso = aviso(Tamanho(qint64(q.FieldByName(QStringLiteral("TAMANHO"))->AsFloat())));
    return guardado;
}

}  // namespace

ConteudoGuardado LeArquivo(double idArquivo, TUsoArquivo uso)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The size first: the bytes only within the limit, a larger value could not even be handed over.
    q.SQL().SetText(
        QStringLiteral("SELECT DESCRICAO, octet_length(ARQUIVO) TAMANHO,\n"
                       "       CASE WHEN octet_length(ARQUIVO) <= :LIMITE THEN ARQUIVO END CONTEUDO\n"
                       "  FROM TAVRO_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO_ARQUIVO = :ID_FUNCIONARIO_ARQUIVO"));
    q.ParamByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO")).SetAsFloat(idArquivo);
    // LeGuardado calls this while q is still open on the row, so the file's name can be taken from
    // the same result. It runs only for a value past the limit.
    return LeGuardado(q, [&](const QString& tamanho) {
        const QString nome = q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        return (uso == TUsoArquivo::Aberto
                    ? QStringLiteral("O arquivo %1 guardado tem %2 e passa do limite de %3 por arquivo; não é aberto.")
                    : QStringLiteral("A foto %1 guardada tem %2 e passa do limite de %3 por arquivo; não é mostrada."))
            .arg(nome, tamanho, Tamanho(kLimiteArquivo));
    });
}

// For callers that need the bytes and have nowhere to put a message: past the limit the message
// becomes an exception. A key that finds no row gives empty bytes and no exception.
QByteArray ConteudoArquivo(double idArquivo)
{
    const ConteudoGuardado arquivo = LeArquivo(idArquivo, TUsoArquivo::Aberto);
    if (!arquivo.aviso.isEmpty())
        throw Exception(arquivo.aviso);
    return arquivo.bytes;
}

QByteArray ConteudoArquivoAtual(TQuery* arquivos)
{
    TField* conteudo = arquivos->FieldByName(QStringLiteral("ARQUIVO"));
    // A newly added row carries its bytes in ARQUIVO and may not be in the table yet, so they are
    // taken from there. Listed rows have null in it and are read by their key.
    if (!conteudo->IsNull())
        return conteudo->Value().toByteArray();
    return ConteudoArquivo(arquivos->FieldByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO"))->AsFloat());
}

void AplicaArquivo(TQuery* arquivos)
{
    GravaJa(arquivos);
}

// The code is needed as a query key, so a closed detail screen raises an exception instead of
// yielding some default that would select the wrong rows.
double CodigoEntidadeAberta()
{
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela de entidade não está aberta."));
    return F_Entidade2_Detalhe->qryEntidade->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsFloat();
}

void ReabreArquivos(TQuery* arquivos)
{
    arquivos->Close();
    // ID_FUNCIONARIO is given the open entity's CODIGO_ENTIDADE. The list is already closed at
    // this point, so if the code cannot be had it stays closed and does not show another
    // employee's files.
    arquivos->ParamByName(QStringLiteral("ID_FUNCIONARIO")).SetAsFloat(CodigoEntidadeAberta());
    arquivos->Open();
}

void BotoesArquivo(QWidget* pai, QBoxLayout* caixa, QToolButton*& adiciona, QToolButton*& exclui)
{
    auto* coluna = new QVBoxLayout;
    adiciona = NovoBotao(pai, "B_AdicionaArquivo", QStringLiteral("+"), QStringLiteral("Adiciona Arquivo"));
    exclui = NovoBotao(pai, "B_ExcluiArquivo", QStringLiteral("-"), QStringLiteral("Exclui Arquivo"));
    for (QToolButton* b : {adiciona, exclui}) {
        b->setMinimumSize(32, 32);
        coluna->addWidget(b);
    }
    // The stretch takes the spare height and keeps both buttons at the top. The column has no
    // parent until addLayout hands it to caixa.
    coluna->addStretch(1);
    caixa->addLayout(coluna);
}

ConteudoGuardado LeImagem(TImagemPessoal qual, double codigoFuncionario)
{
    const bool foto = qual == TImagemPessoal::Foto;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // Two whole statements, because a column name cannot be passed as a parameter. Both use the
    // same output names, which LeGuardado relies on.
    q.SQL().SetText(foto ? QStringLiteral("SELECT octet_length(FOTO) TAMANHO,\n"
                                          "       CASE WHEN octet_length(FOTO) <= :LIMITE THEN FOTO END CONTEUDO\n"
                                          "  FROM TAVRO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO")
                         : QStringLiteral("SELECT octet_length(ASSINATURA) TAMANHO,\n"
                                          "       CASE WHEN octet_length(ASSINATURA) <= :LIMITE THEN ASSINATURA END CONTEUDO\n"
                                          "  FROM TAVRO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO"));
    q.ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetAsFloat(codigoFuncionario);
    return LeGuardado(q, [foto](const QString& tamanho) {
        return QStringLiteral("%1 guardada tem %2 e passa do limite de %3 por arquivo; não é mostrada.")
            .arg(foto ? QStringLiteral("A foto") : QStringLiteral("A assinatura"), tamanho, Tamanho(kLimiteArquivo));
    });
}

void CarregaFoto(TImage* imagem, double codigoFuncionario)
{
    const ConteudoGuardado foto = LeImagem(TImagemPessoal::Foto, codigoFuncionario);
    // With no photo stored the control is left untouched, so whatever it showed before remains.
    if (!foto.guardado)
        return;
    // Told apart by the content, so a "foto.bmp.jpg" shows; the stored bytes stay as chosen.
    imagem->SetMessage(foto.aviso);
    // Past the limit the bytes are empty and the message set above stands for the picture. Within
    // it the message is empty, which replaces one left by an earlier photo.
    imagem->SetPicture(DecodePicture(foto.bytes));
}

void GaranteLinhaPapel(TDataSet* papel, const std::function<bool()>& grava)
{
    // An empty dataset may already be in insert, with values typed; a second Insert would start
    // another row.
    if (papel->IsEmpty() && papel->State() != dsInsert)
        papel->Insert();
    // A row under edit is saved even when it already existed, while a browsed row needs no save.
    // The UPDATE statements that follow match by code and would change nothing for a row not yet
    // in the table.
    if (papel->Editing())
        grava();
}

// True means the UPDATE has run, and TrocaFoto then reads the photo again. Giving up the dialog or
// choosing a file past the limit returns false, and a name that is too long leaves by Abort; in
// each case nothing has been written.
bool EscolheFoto(double codigoFuncionario)
{
    const std::optional<QString> arquivo = Escolhe(kFiltroFoto);
    if (!arquivo || arquivo->isEmpty())
        return false;
    const QString nome = NomeSemPasta(*arquivo);
    // The extension counts and the folder does not: a name of 30 characters passes and one of 31
    // is refused.
    if (nome.size() > 30) {
        MessageDlg(QStringLiteral("O nome do arquivo não pode ter mais que trinta caracteres!"), MsgKind::Information, kOK);
        Abort();
    }
    if (!TamanhoAceito(*arquivo))
        return false;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // Bytes and file name go in one statement, so the stored name always belongs to the photo
    // beside it.
    q.SQL().SetText(
        QStringLiteral("UPDATE TAVRO_RH.FUNCIONARIO SET\n"
                       "FOTO = :FOTO,\n"
                       "NOME_ARQUIVO_FOTO = :NOME_ARQUIVO_FOTO\n"
                       "WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO"));
    q.ParamByName(QStringLiteral("FOTO")).LoadFromFile(*arquivo, ftBlob);
    q.ParamByName(QStringLiteral("NOME_ARQUIVO_FOTO")).SetAsString(nome);
    q.ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetAsFloat(codigoFuncionario);
    q.ExecSQL();
    return true;
}

void EscolheAssinatura(TDataSet* papel, TDBImage* assinatura, double codigoFuncionario)
{
    const std::optional<QString> arquivo = Escolhe(kFiltroAssinatura);
    if (!arquivo || arquivo->isEmpty())
        return;
    // The extension exactly as the dialog's bitmaps are named.
    const QString extensao = QStringLiteral(".") + QFileInfo(*arquivo).suffix();
    // The suffix is what follows the last dot, so "nome.jpg.bmp" passes. Only all-lower and
    // all-upper case are taken: "nome.Bmp" is refused.
    if (extensao != QLatin1String(".bmp") && extensao != QLatin1String(".BMP")) {
        MessageDlg(QStringLiteral(" Arquivo Bitmap(bmp) inválido! "), MsgKind::Error, kOK);
        return;
    }
    if (!TamanhoAceito(*arquivo))
        return;
    // GaranteLinhaPapel may have just saved the row and left it browsing, so it is put into edit
    // before the data-bound control receives the picture.
    if (papel->State() != dsEdit && papel->State() != dsInsert)
        papel->Edit();
    assinatura->LoadFromFile(*arquivo);
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("UPDATE TAVRO_RH.FUNCIONARIO \n"
                       "SET ASSINATURA = :ASSINATURA\n"
                       "WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO"));
    // The file is loaded a second time, now for the statement, which writes the column directly
    // and does not wait for the row opened for edit above to be saved.
    q.ParamByName(QStringLiteral("ASSINATURA")).LoadFromFile(*arquivo, ftBlob);
    q.ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetAsFloat(codigoFuncionario);
    q.ExecSQL();
}

namespace {

double CodigoDaLinha(const TDataSet* papel)
{
    return papel->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsFloat();
}

}  // namespace

void MostraFoto(TDataSet* papel, TImage* foto)
{
    // Without a current row there is no code to look the photo up by, so the control keeps what it
    // has.
    if (papel->Active() && !papel->IsEmpty())
        CarregaFoto(foto, CodigoDaLinha(papel));
}

void LigaAssinatura(TDataSet* papel, TDBImage* assinatura)
{
    // The code is read at each call, so the signature follows the row papel is on at that moment.
    // Both pointers are kept by the lambda and must stay valid as long as the control may ask for
    // its bytes.
    assinatura->SetBytesSource([papel, assinatura](int) {
        const ConteudoGuardado guardada = LeImagem(TImagemPessoal::Assinatura, CodigoDaLinha(papel));
        // Set on every read, also when empty, so the message for one employee's oversized
        // signature does not stay on for the next.
        assinatura->SetMessage(guardada.aviso);
        return guardada.bytes;
    });
}

void TrocaFoto(TDataSet* papel, const std::function<bool()>& grava, TImage* foto)
{
    // An inactive entity's screen is read-only: its pictures are only shown.
    if (!EntidadeAtiva())
        return;
    GaranteLinhaPapel(papel, grava);
    // The code is read only after GaranteLinhaPapel, when an empty dataset has been given its row.
    // The photo is then shown from the database, not from the chosen file, and a false result
    // leaves the current picture alone.
    if (EscolheFoto(CodigoDaLinha(papel)))
        MostraFoto(papel, foto);
}

void TrocaAssinatura(TDataSet* papel, const std::function<bool()>& grava, TDBImage* assinatura)
{
    if (!EntidadeAtiva())
        return;
    GaranteLinhaPapel(papel, grava);
    // No reload is needed afterwards, as for the photo: EscolheAssinatura loads the file into the
    // control itself.
    EscolheAssinatura(papel, assinatura, CodigoDaLinha(papel));
}

void ExcluiArquivo(const QToolButton* botao, TQuery* arquivos)
{
    // The button's state is tested here too, so a disabled button also holds when this is called
    // by another way than its click. A row without a key is left alone, since the delete statement
    // finds its row by that key.
    if (!botao->isEnabled() || !arquivos->Active() || arquivos->IsEmpty() ||
        arquivos->FieldByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO"))->IsNull())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir o arquivo?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    // With cached updates Delete takes the row out of the query only; GravaJa comes next to write
    // it, and the list is reopened last so that it shows what the table holds.
    arquivos->Delete();
    GravaJa(arquivos);
    ReabreArquivos(arquivos);
}

}  // namespace tavro::entities
