#pragma once
// What the two staff screens (employee and third party) share of a person's pictures and files:
// the portrait and the signature of the staff row, stored at once by their own UPDATE statements,
// and the digital files of TAVRO_RH.FUNCIONARIO_ARQUIVO, keyed by the entity's code and so seen
// from every staff row of the entity. None of this starts or ends a transaction.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QObject;
class QToolButton;
class QWidget;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBImage;
class TImage;
}  // namespace tavro::ui

namespace tavro::entities {

// The picture dialogs' filters, as the screens store them.
extern const QString kFiltroFoto;        // the portrait: bitmaps, JPEG, any file
extern const QString kFiltroAssinatura;  // the signature: bitmaps
extern const QString kFiltroFotos;       // the third party's pictures
// The kinds of the employee's files that are opened: documents and pictures.
extern const QStringList kTiposArquivoFuncionario;

// Which screen lists the files: the employee's of any kind, or the third party's pictures (names
// ending ".jpeg", ".jpg" or ".bmp" in any case).
enum class TListaArquivos { Todos, Fotos };

// The largest file kept. PostgreSQL hands a bytea value to the driver as text, where in its escape
// form a byte may take four characters and a value may not pass 1 GB: a larger file could be
// stored but never read back.
inline constexpr qint64 kLimiteArquivo = 250LL * 1048576;
// Whether the chosen file fits the limit; when not, says so with its size and the limit.
bool TamanhoAceito(const QString& arquivo);
// A stored file or picture: its bytes when it fits kLimiteArquivo, else the message shown in its
// place (one stored past the limit by another program is never read).
struct ConteudoGuardado {
    bool guardado = false;  // a file or picture is stored
    QByteArray bytes;
    QString aviso;
};
// How a file read by its key is used: opened (the employee's files) or shown (the third party's
// pictures); it names the file in the message.
enum class TUsoArquivo { Aberto, Mostrado };
// The stored file of that key, its bytes read only when within the limit.
ConteudoGuardado LeArquivo(double idArquivo, TUsoArquivo uso);
// The bytes of a stored file, read by its key (empty when there is no such row); raises the
// message when it passes the limit.
QByteArray ConteudoArquivo(double idArquivo);
// The bytes of the list's current row: a new row's own, else read by its key (ConteudoArquivo).
QByteArray ConteudoArquivoAtual(TQuery* arquivos);

// Q_Arquivo (cached updates; its one parameter ID_FUNCIONARIO; ARQUIVO null in the listed rows), Upd_Arquivo (insert and delete;
// rows are never modified) and DS_Arquivo.
void CriaDadosArquivo(QObject* dono, TListaArquivos lista, TQuery*& query, TUpdateSQL*& atualizacao, TDataSource*& fonte);
// Q_ArquivoAfterPost: the posted row is written at once (dropped when the write fails).
void AplicaArquivo(TQuery* arquivos);
// Closes the list, sets ID_FUNCIONARIO to the open entity's CODIGO_ENTIDADE and opens it again.
void ReabreArquivos(TQuery* arquivos);
// The open entity's code.
double CodigoEntidadeAberta();

// The buttons B_AdicionaArquivo and B_ExcluiArquivo in a column at the right of caixa.
void BotoesArquivo(QWidget* pai, QBoxLayout* caixa, QToolButton*& adiciona, QToolButton*& exclui);

// The pictures of a staff row, never part of the role query's rows.
enum class TImagemPessoal { Foto, Assinatura };
// The picture of the staff row of that code, its bytes read only when within the limit.
ConteudoGuardado LeImagem(TImagemPessoal qual, double codigoFuncionario);

// The portrait of the staff row of that code into the image, decoded by its content (bitmap or
// JPEG), or the message in its place when it passes the limit; the image keeps what it showed when
// no portrait is stored.
void CarregaFoto(tavro::ui::TImage* imagem, double codigoFuncionario);

// A stored role row to hang a picture on: a new row is inserted when the role dataset has none,
// and a row being edited or inserted is saved (grava raises when the save is refused).
void GaranteLinhaPapel(TDataSet* papel, const std::function<bool()>& grava);

// The portrait's steps after the row is stored: asks for the file, refuses a name of more than 30
// characters and a file past the limit (TamanhoAceito, before it is read), stores the file's bytes
// and name in the row of that code. False when cancelled or refused.
bool EscolheFoto(double codigoFuncionario);

// The signature's steps after the row is stored: asks for a bitmap (".bmp" or ".BMP") within the
// limit (TamanhoAceito, before it is read), loads it into the signature image (the role row put in
// edit, the field marked changed) and stores it in the row.
void EscolheAssinatura(TDataSet* papel, tavro::ui::TDBImage* assinatura, double codigoFuncionario);

// The screens' handlers on the role dataset (its row's CODIGO_FUNCIONARIO) and its save: CarregaFoto
// (the shown row's portrait; nothing without a row), the portrait's double click (the row stored,
// the portrait chosen and shown) and the signature's double click; the double clicks do nothing on
// an inactive entity, whose screen is read-only.
void MostraFoto(TDataSet* papel, tavro::ui::TImage* foto);
// The signature image's bytes: the role query holds none (ASSINATURA null in its rows), so a stored
// row's signature is read by its code (LeImagem) when it is shown.
void LigaAssinatura(TDataSet* papel, tavro::ui::TDBImage* assinatura);
void TrocaFoto(TDataSet* papel, const std::function<bool()>& grava, tavro::ui::TImage* foto);
void TrocaAssinatura(TDataSet* papel, const std::function<bool()>& grava, tavro::ui::TDBImage* assinatura);

// B_ExcluiArquivoClick: asks, deletes the current file at once and reloads the list; nothing while
// the button is disabled or without a current file.
void ExcluiArquivo(const QToolButton* botao, TQuery* arquivos);

}  // namespace tavro::entities
