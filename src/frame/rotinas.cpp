#include "frame/rotinas.h"

#include "platform/format/convert.h"

#include <array>

namespace {

const QChar kBlank = QLatin1Char(' ');

// Printer table: each character of `from` becomes the character of `to` at the same place.
struct Replacement {
    char16_t from;
    char16_t to;
};

constexpr Replacement kPrintable[] = {
    {0x0022, ' '}, {0x0027, ' '}, {0x00A3, ' '}, {0x00A4, ' '}, {0x00A9, ' '}, {0x00AC, ' '}, {0x00B1, ' '}, {0x00B6, ' '},
    {0x00BC, ' '}, {0x00BD, ' '}, {0x00BE, ' '}, {0x00BF, ' '}, {0x00DE, ' '}, {0x00F7, ' '}, {0x00FE, ' '}, {0x201D, ' '},
    {0x2020, ' '}, {0x2021, ' '}, {0x00B2, '2'}, {0x00B3, '3'}, {0x00C0, 'A'}, {0x00C1, 'A'}, {0x00C2, 'A'}, {0x00C3, 'A'},
    {0x00C4, 'A'}, {0x00C5, 'A'}, {0x00C6, 'A'}, {0x00C7, 'C'}, {0x00D0, 'D'}, {0x00C8, 'E'}, {0x00C9, 'E'}, {0x00CA, 'E'},
    {0x00CB, 'E'}, {0x00A1, 'I'}, {0x00CC, 'I'}, {0x00CD, 'I'}, {0x00CE, 'I'}, {0x00CF, 'I'}, {0x00D1, 'N'}, {0x00D2, 'O'},
    {0x00D3, 'O'}, {0x00D4, 'O'}, {0x00D5, 'O'}, {0x00D6, 'O'}, {0x00D8, 'O'}, {0x0152, 'R'}, {0x0153, 'S'}, {0x0160, 'S'},
    {0x00D9, 'U'}, {0x00DA, 'U'}, {0x00DB, 'U'}, {0x00DD, 'Y'}, {0x0178, 'Y'}, {0x017D, 'Z'}, {0x00A6, 'a'}, {0x00AA, 'a'},
    {0x00E0, 'a'}, {0x00E1, 'a'}, {0x00E2, 'a'}, {0x00E3, 'a'}, {0x00E4, 'a'}, {0x00E5, 'a'}, {0x00E6, 'a'}, {0x00DF, 'b'},
    {0x00A2, 'c'}, {0x00E7, 'c'}, {0x00E8, 'e'}, {0x00E9, 'e'}, {0x00EA, 'e'}, {0x00EB, 'e'}, {0x0192, 'f'}, {0x00EC, 'i'},
    {0x00ED, 'i'}, {0x00EE, 'i'}, {0x00EF, 'i'}, {0x00F1, 'n'}, {0x00A7, 'o'}, {0x00B0, 'o'}, {0x00BA, 'o'}, {0x00F2, 'o'},
    {0x00F3, 'o'}, {0x00F4, 'o'}, {0x00F5, 'o'}, {0x00F6, 'o'}, {0x00F8, 'o'}, {0x00B5, 'u'}, {0x00F9, 'u'}, {0x00FA, 'u'},
    {0x00FB, 'u'}, {0x00A5, 'y'}, {0x00FD, 'y'}, {0x00FF, 'y'}, {0x017E, 'z'},
};
static_assert(std::size(kPrintable) == 93);

// The table indexed by character; 0 where the character is copied.
constexpr std::array<char16_t, 0x2022> printableTable()
{
    std::array<char16_t, 0x2022> t{};
    for (const Replacement& r : kPrintable)
        t[r.from] = r.to;
    return t;
}
constexpr auto kPrintableTable = printableTable();

// Plain letter of each Latin-1 letter from U+00C0 to U+00FC; 0 where the letter stays.
constexpr std::array<char16_t, 0xFD - 0xC0> plainLetters()
{
    std::array<char16_t, 0xFD - 0xC0> t{};
    auto set = [&t](char16_t first, char16_t last, char16_t plain) {
        for (char16_t c = first; c <= last; ++c)
            t[c - 0xC0] = plain;
    };
    set(0xC0, 0xC4, u'A');
    set(0xC7, 0xC7, u'C');
    set(0xC8, 0xCB, u'E');
    set(0xCC, 0xCF, u'I');
    set(0xD1, 0xD1, u'N');
    set(0xD2, 0xD6, u'O');
    set(0xD9, 0xDC, u'U');
    set(0xE0, 0xE4, u'a');
    set(0xE7, 0xE7, u'c');
    set(0xE8, 0xEB, u'e');
    set(0xEC, 0xEF, u'i');
    set(0xF1, 0xF1, u'n');
    set(0xF2, 0xF6, u'o');
    set(0xF9, 0xFC, u'u');
    return t;
}
constexpr auto kPlainLetters = plainLetters();

QString blanks(qsizetype count)
{
    return count > 0 ? QString(count, kBlank) : QString();
}

}  // namespace

QString SomenteNumeros(const QString& texto)
{
    QString out;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString AlinhaDireita(const QString& texto, int tamanho)
{
    return blanks(tamanho - texto.size()) + RetiraEspacos(texto);
}

QString AlinhaEsquerda(const QString& texto, int tamanho)
{
    return RetiraEspacos(texto) + blanks(tamanho - texto.size());
}

QString PreencheEsquerda(const void*, const QString& texto, int tamanho)
{
    return blanks(tamanho - texto.size()) + texto;
}

QString RetiraEspacos(const QString& texto)
{
    return RetiraEspacosEsquerda(RetiraEspacosDireita(texto));
}

QString RetiraEspacosEsquerda(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == kBlank)
        ++i;
    return texto.mid(i);
}

QString RetiraEspacosDireita(const QString& texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == kBlank)
        --n;
    return texto.left(n);
}

QString ReplicaCaractere(QChar caractere, int quantidade)
{
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString ReplicaTexto(const QString& texto, int quantidade)
{
    return quantidade > 0 ? texto.repeated(quantidade) : QString();
}

QString Espacos(int quantidade)
{
    return blanks(quantidade);
}

QString MesExtenso(quint8 mes)
{
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

TDataHora DecodificaDataHora(const QDateTime& dataHora)
{
    const QDateTime v = dataHora.isValid() ? dataHora : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    const QDate d = v.date();
    const QTime t = v.time();
    TDataHora r;
    r.Ano = static_cast<quint16>(d.year());
    r.Mes = static_cast<quint16>(d.month());
    r.Dia = static_cast<quint16>(d.day());
    r.Hora = static_cast<quint16>(t.hour());
    r.Minuto = static_cast<quint16>(t.minute());
    r.Segundo = static_cast<quint16>(t.second());
    r.MiliSegundo = static_cast<quint16>(t.msec());
    return r;
}

QString LimpaTextoImpressao(const QString& texto)
{
    if (texto.isEmpty())
        return QString(kBlank);
    QString out = texto;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u < kPrintableTable.size() && kPrintableTable[u] != 0)
            c = QChar(kPrintableTable[u]);
    }
    return out;
}

QString RemoveAcentos(const QString& texto)
{
    QString out = texto;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xC0 && u < 0xFD && kPlainLetters[u - 0xC0] != 0)
            c = QChar(kPlainLetters[u - 0xC0]);
    }
    return out;
}

QString TrocaCaractere(const QString& texto, QChar antigo, QChar novo)
{
    QString out = texto;
    out.replace(antigo, novo);
    return out;
}

double TextoParaFloat(const QString& texto, double padrao)
{
    // The texts always carry a decimal comma, whatever the library's separator.
    TFormatSettings virgula = FormatSettings();
    virgula.DecimalSeparator = QLatin1Char(',');
    QString semPontos = texto;
    semPontos.remove(QLatin1Char('.'));
    double valor = 0;
    return TryStrToFloat(semPontos, valor, virgula) ? valor : padrao;
}
