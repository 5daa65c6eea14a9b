#pragma once
// Opening a stored attachment: the bytes are written as a new owner-only file in a folder of its own
// inside the session's private folder (removed at LibExit, or at the next start after a crash),
// named by the stored name cleaned of folders, drive letters, ".." and control characters, and
// handed to the desktop's open service; only the kinds asked for (by default those the system
// stores: txt, pdf, doc, xls, xml) are opened.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace tavro::entities {

// Opens a written file (default: the desktop's open service); true when it could.
using TAbridorArquivo = std::function<bool(const QString& caminho)>;
// Replaces the opener (tests); an empty one restores the desktop's.
void DefineAbridorArquivo(TAbridorArquivo abridor);

// The name part of a stored file name, cleaned; empty when nothing usable remains.
QString NomeArquivoAnexo(const QString& nomeArmazenado);

// Writes conteudo under the cleaned name and opens it; returns the file written. Raises a clear
// error for an unusable name, a kind that is not opened, a write that fails or an opener that
// refuses.
QString AbreAnexo(const QString& nomeArmazenado, const QByteArray& conteudo);
// The same, opening only the kinds given (extensions in lower case, without the dot).
QString AbreAnexo(const QString& nomeArmazenado, const QByteArray& conteudo, const QStringList& tipos);

// Asks for a file to attach ("Anexar Arquivo", the stored kinds' filter) and reads it: its cleaned
// name and its bytes. False when the choice was cancelled; a file that cannot be read raises.
bool EscolheAnexo(QString& nome, QByteArray& conteudo);

}  // namespace tavro::entities
