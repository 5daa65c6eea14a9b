#pragma once
// Text routines of the fixed-width printed layouts: justification in a column, runs of characters,
// digits only, month names, the parts of a date and time, and the reduction of a text to what the
// printer's character set can print. A blank is U+0020 only.

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

struct TDataHora {
    quint16 Ano = 0;
    quint16 Mes = 0;
    quint16 Dia = 0;
    quint16 Hora = 0;
    quint16 Minuto = 0;
    quint16 Segundo = 0;
    quint16 MiliSegundo = 0;
};

// The digits 0-9 of the text, in order.
QString SomenteNumeros(const QString& texto);

// Blanks for the width minus the length of the untrimmed text, then the trimmed text. A longer text
// is returned whole.
QString AlinhaDireita(const QString& texto, int tamanho);
// The trimmed text, then blanks for the width minus the length of the untrimmed text.
QString AlinhaEsquerda(const QString& texto, int tamanho);
// Blanks for the width minus the length of the text, then the text unchanged. The first argument is
// not used (the layouts pass their host screen).
QString PreencheEsquerda(const void* ignorado, const QString& texto, int tamanho);

QString RetiraEspacos(const QString& texto);
QString RetiraEspacosEsquerda(const QString& texto);
QString RetiraEspacosDireita(const QString& texto);

// The character or text repeated; empty for a count of zero or less.
QString ReplicaCaractere(QChar caractere, int quantidade);
QString ReplicaTexto(const QString& texto, int quantidade);
QString Espacos(int quantidade);

// "Janeiro" ... "Dezembro"; the empty text for a number outside 1 to 12.
QString MesExtenso(quint8 mes);

// The calendar date and time of day of the moment (an invalid moment is the zero date 30/12/1899).
TDataHora DecodificaDataHora(const QDateTime& dataHora);

// Each character through the printer's table: quotes and some signs become a blank, accented and
// foreign letters their plain letter, superscripts their digit; others are copied, so the result has
// the text's length. The empty text gives one blank.
QString LimpaTextoImpressao(const QString& texto);
// The Latin-1 accented letters (À-Ü, à-ü but Å Æ Ø Ý and their small forms) by their plain letter.
QString RemoveAcentos(const QString& texto);
QString TrocaCaractere(const QString& texto, QChar antigo, QChar novo);

// A number written with a decimal comma ("1.234,56"): the dots are dropped and the rest converted;
// the default when it is no number.
double TextoParaFloat(const QString& texto, double padrao);
