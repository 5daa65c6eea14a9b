#pragma once
// General routines of the library: the small database questions every screen and layout asks (one
// value, one row, the configuration row, the current company, sequences, the server's date, the
// user and his roles), and the shared format, validation and screen routines.
//
// Each database routine runs one statement on a query of its own on "Data_Base" and frees it.
// Values always travel as bound parameters. Table, column, key-column and sequence names and the
// extra filters are pieces of SQL written by the library's own code, never user text: names must
// be plain (optionally schema-qualified) identifiers and expressions a single expression without
// statement separators or comments; anything else raises before any statement runs.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

#include <exception>
#include <memory>

class QWidget;
class TDataSet;
class TParams;

// ----- database routines

// True for the error of a lost connection: a handler that answers failures with a message of its
// own lets this one pass as it is (throw;), so that the loss is said as the loss, once.
bool ConexaoPerdida(const std::exception& e);

// The field of the first row whose key field equals the key value (bound as text); Null when no row
// matches or the value is null.
QVariant BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave, const QString& filtro,
                    const QVariant& valorChave);
// The first matching row as a new parameter list (one input-output parameter per column, named and
// typed after it, its value as text, "" for null); nullptr when no row matches.
std::unique_ptr<TParams> BuscaRegistro(const QString& tabela, const QString& campos, const QString& campoChave,
                                       const QString& filtro, const QVariant& valorChave);
// A column of the single configuration row TAVRO.CONFIG_TAVRO; Null when the table has no row.
QVariant GetConfiguracao(const QString& coluna);
// The current company of the database session, as an integer variant.
QVariant GetEmpresaAtual();
// The company's name in capitals; "<Todas>" for a code of zero or less, "" when it does not exist.
QString GetNomeEmpresa(double empresa);
// The current company's logo; nullptr when there is none or it cannot be read.
std::unique_ptr<QImage> GetLogotipoEmpresa();
QString GetRamoAtividade(double empresa);
// The next value of the sequence; any failure but a lost connection (raised as it is) raises
// "Sequence <name> não existe!".
double GetSequencia(const QString& sequencia);
QDateTime GetDataServidor();
// The session's database user, in capitals.
QString GetUsuario();
// True when the session's user was granted the role directly.
bool UsuarioTemRole(const QString& role);
// True for category 0 and for an active category; otherwise tells the user and answers false.
bool CategoriaPedidoAtiva(double categoria);
// The layout's "ativo" column; 0 when the layout does not exist.
double LayoutExportacaoAtivo(double idLayout);

// ----- screen, format and validation routines

QString NomeMes(quint8 mes);
// Edit boxes become read-only (or editable); buttons, check boxes, radio groups, date edits, lookup
// combos, currency edits and grids are disabled (or enabled); at any depth inside the container.
void HabilitaControles(QWidget* container, bool habilita);
// True when the current record of the dataset carries a change (a modified blob, a field whose text
// differs from its old text while editing, a non-null field while inserting).
bool RegistroAlterado(const TDataSet* query);
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
// The lines trimmed, each followed by one blank, and the whole trimmed.
QString JuntaLinhas(const QString& texto);
// 0 for a valid state registration ("ISENTO" included), 1 for an invalid one.
int ValidaInscricaoEstadual(const QString& inscricao, const QString& uf);
// The digits as NN.NNN.NNN/NNNN-NN and NNN.NNN.NNN-NN, zero-padded on the left; the argument takes
// the formatted text too. A text without digits raises EConvertError.
QString FormataCNPJ(QString& texto);
QString FormataCPF(QString& texto);
// The temporary folder, with its trailing separator.
QString GetTempDir();
// Stores a picture file (a BMP is converted to JPEG) in the blob field of a record being edited or
// inserted; does nothing in any other state.
void CarregaImagemBlob(TDataSet* dataset, const QString& campo, const QString& arquivo);
bool CaracteresEmailValidos(const QString& texto);
// True for an empty address and for a plausible one (user@domain.tld).
bool ValidaEmail(const QString& texto);
QVariant IIf(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);
// The states of the check boxes inside the container, kept per user and screen.
void SalvaPreferencias(const QString& tela, QWidget* container);
void CarregaPreferencias(const QString& tela, QWidget* container);
