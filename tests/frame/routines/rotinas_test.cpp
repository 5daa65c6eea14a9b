/*
 * Checks the text, month-name, date and number routines against literal inputs and their expected
 * results, mostly laid out as tables. Literals go through u() to become QString, the routine runs,
 * and its answer is compared with the expected text or value. The tests do not depend on one
 * another and use neither a database nor a window. Only the number parsing at the end touches
 * state outside its own case: it sets the process locale and puts format settings in force before
 * it parses.
 */
#include "frame/rotinas.h"

#include "platform/format/format_settings.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(Rotinas, Justification)
{
    // One row drives both directions. The number of added blanks is the width minus the length of
    // the untrimmed text, and the text itself goes in without its outer blanks. "12  " at width 6
    // is 4 long, so it gets 2 blanks and gives "  12", which is shorter than the width. Longer
    // texts are never cut, and a zero or negative width adds nothing.
    const struct {
        const char* texto;
        int tamanho;
        const char* direita;
        const char* esquerda;
    } cases[] = {
        {"123", 6, "   123", "123   "},
        {"1234567", 6, "1234567", "1234567"},
        {"12  ", 6, "  12", "12  "},  // the blanks count in the width and are then removed
        {"  12", 6, "  12", "12  "},
        {"ab", 5, "   ab", "ab   "},
        {"", 3, "   ", "   "},
        {"abc", 3, "abc", "abc"},
        {"abc", 0, "abc", "abc"},
        {"abc", -2, "abc", "abc"},
        {"a\tb ", 6, "  a\tb", "a\tb  "},  // only U+0020 is a blank
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlinhaDireita(u(c.texto), c.tamanho), u(c.direita)) << c.texto << "/" << c.tamanho;
        EXPECT_EQ(AlinhaEsquerda(u(c.texto), c.tamanho), u(c.esquerda)) << c.texto << "/" << c.tamanho;
    }
}

TEST(Rotinas, PreencheEsquerdaNeverTrims)
{
    // The first argument has no effect on the padding: a pointer and nullptr both work. " ab" at
    // width 5 gets two blanks and keeps its own.
    int screen = 0;
    EXPECT_EQ(PreencheEsquerda(&screen, u(" ab"), 5), u("   ab"));
    EXPECT_EQ(PreencheEsquerda(nullptr, u("abc "), 6), u("  abc "));
    EXPECT_EQ(PreencheEsquerda(nullptr, u("abcdef"), 3), u("abcdef"));
}

TEST(Rotinas, Blanks)
{
    EXPECT_EQ(RetiraEspacos(u("  a b  ")), u("a b"));
    // A tab is not a blank here, so trimming stops at it.
    EXPECT_EQ(RetiraEspacos(u("\ta\t")), u("\ta\t"));
    EXPECT_EQ(RetiraEspacosEsquerda(u("   abc")), u("abc"));
    // QString() compares equal to any empty text, so this accepts a null or an empty result.
    EXPECT_EQ(RetiraEspacosEsquerda(u("    ")), QString());
    EXPECT_EQ(RetiraEspacosEsquerda(u(" a ")), u("a "));
    EXPECT_EQ(RetiraEspacosDireita(u(" a  ")), u(" a"));
    EXPECT_EQ(RetiraEspacosDireita(u("   ")), QString());
}

TEST(Rotinas, Runs)
{
    EXPECT_EQ(ReplicaCaractere(QLatin1Char('-'), 4), u("----"));
    // A count of zero or less gives an empty text, not an error.
    EXPECT_EQ(ReplicaCaractere(QLatin1Char('-'), 0), QString());
    EXPECT_EQ(ReplicaCaractere(QLatin1Char('='), -3), QString());
    EXPECT_EQ(ReplicaTexto(u("ab"), 3), u("ababab"));
    EXPECT_EQ(ReplicaTexto(u("ab"), 0), QString());
    EXPECT_EQ(ReplicaTexto(u("ab"), -1), QString());
    EXPECT_EQ(Espacos(3), u("   "));
    EXPECT_EQ(Espacos(0), QString());
    EXPECT_EQ(Espacos(-1), QString());
}

TEST(Rotinas, SomenteNumerosAndTrocaCaractere)
{
    EXPECT_EQ(SomenteNumeros(u("12.345.678/0001-9")), u("1234567800019"));
    EXPECT_EQ(SomenteNumeros(u("abc")), QString());
    // ² and ½ are numbers in Unicode but not decimal digits, so a wider number test would let them
    // through.
    EXPECT_EQ(SomenteNumeros(u("²3½")), u("3"));
    EXPECT_EQ(TrocaCaractere(u("a,b,c"), QLatin1Char(','), QLatin1Char(';')), u("a;b;c"));
    EXPECT_EQ(TrocaCaractere(QString(), QLatin1Char(','), QLatin1Char(';')), QString());
}

TEST(Rotinas, MonthNames)
{
    const char* nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                           "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(MesExtenso(static_cast<quint8>(m)), u(nomes[m - 1]));
    // Outside 1 to 12 the answer is an empty text, so a caller gets no error for a bad month.
    EXPECT_EQ(MesExtenso(0), QString());
    EXPECT_EQ(MesExtenso(13), QString());
}

TEST(Rotinas, DecodificaDataHora)
{
    const TDataHora d = DecodificaDataHora(QDateTime(QDate(2026, 12, 16), QTime(5, 4, 3, 210)));
    EXPECT_EQ(d.Ano, 2026);
    EXPECT_EQ(d.Mes, 12);
    EXPECT_EQ(d.Dia, 16);
    EXPECT_EQ(d.Hora, 5);
    EXPECT_EQ(d.Minuto, 4);
    EXPECT_EQ(d.Segundo, 3);
    EXPECT_EQ(d.MiliSegundo, 210);
    // An invalid date-time decodes to 30 December 1899, the day zero of Delphi dates.
    const TDataHora zero = DecodificaDataHora(QDateTime());
    EXPECT_EQ(zero.Ano, 1899);
    EXPECT_EQ(zero.Mes, 12);
    EXPECT_EQ(zero.Dia, 30);
}

// Every character of the printer table with what it becomes.
TEST(Rotinas, LimpaTextoImpressaoTable)
{
    const struct {
        const char* from;
        char to;
    } groups[] = {
        {"\"'£¤©¬±¶¼½¾¿Þ÷þ”†‡", ' '},
        {"²", '2'},
        {"³", '3'},
        {"ÀÁÂÃÄÅÆ", 'A'},
        {"Ç", 'C'},
        {"Ð", 'D'},
        {"ÈÉÊË", 'E'},
        {"¡ÌÍÎÏ", 'I'},
        {"Ñ", 'N'},
        {"ÒÓÔÕÖØ", 'O'},
        {"Œ", 'R'},
        {"œŠ", 'S'},
        {"ÙÚÛ", 'U'},
        {"ÝŸ", 'Y'},
        {"Ž", 'Z'},
        {"¦ªàáâãäåæ", 'a'},
        {"ß", 'b'},
        {"¢ç", 'c'},
        {"èéêë", 'e'},
        {"ƒ", 'f'},
        {"ìíîï", 'i'},
        {"ñ", 'n'},
        {"§°ºòóôõöø", 'o'},
        {"µùúû", 'u'},
        {"¥ýÿ", 'y'},
        {"ž", 'z'},
    };
    // Counts the characters tried, so that one dropped from a group by accident fails the test
    // even though the remaining ones still pass.
    int total = 0;
    for (const auto& g : groups) {
        const QString from = u(g.from);
        total += from.size();
        // Replacement is one for one, so a group of n characters must give n times its target: Æ
        // gives one A and not AE.
        EXPECT_EQ(LimpaTextoImpressao(from), QString(from.size(), QLatin1Char(g.to))) << g.from;
    }
    EXPECT_EQ(total, 93);
}

TEST(Rotinas, LimpaTextoImpressaoCases)
{
    const struct {
        const char* texto;
        const char* esperado;
    } cases[] = {
        {"", " "},
        {"ÁGUA", "AGUA"},
        {"coração", "coracao"},
        {"10º", "10o"},
        {"o \"boi\"", "o  boi "},
        {"d'água", "d agua"},
        {"Ü ü × ð \u00AD", "Ü ü × ð \u00AD"},  // not in the table: copied
        {"linha\r\nnova", "linha\r\nnova"},
        {"ABC abc 123 !#$%&()*+,-./:;<=>?@[]^_{|}~", "ABC abc 123 !#$%&()*+,-./:;<=>?@[]^_{|}~"},
    };
    for (const auto& c : cases) {
        const QString in = u(c.texto);
        const QString out = LimpaTextoImpressao(in);
        EXPECT_EQ(out, u(c.esperado)) << c.texto;
        // The empty text is the exception to the equal length: it becomes one blank.
        if (!in.isEmpty()) {
            EXPECT_EQ(out.size(), in.size()) << c.texto;
        }
    }
}

TEST(Rotinas, RemoveAcentos)
{
    EXPECT_EQ(RemoveAcentos(u("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ")), u("AAAAACEEEEIIIINOOOOOUUUU"));
    EXPECT_EQ(RemoveAcentos(u("àáâãäçèéêëìíîïñòóôõöùúûü")), u("aaaaaceeeeiiiinooooouuuu"));
    // These stay as they are here, although the printer table changes most of them, Å to A for
    // instance. Ü goes the other way: it loses its accent here and is kept there.
    EXPECT_EQ(RemoveAcentos(u("ÅÆØÝåæøýÿ×÷ÐðÞþß")), u("ÅÆØÝåæøýÿ×÷ÐðÞþß"));
    EXPECT_EQ(RemoveAcentos(u("Ü")), u("U"));
    EXPECT_EQ(LimpaTextoImpressao(u("Ü")), u("Ü"));
    EXPECT_EQ(RemoveAcentos(u("São João, 10º")), u("Sao Joao, 10º"));
}

TEST(Rotinas, TextoParaFloat)
{
    // Independent of the process locale: run under the C locale.
    std::setlocale(LC_ALL, "C");
    // With these settings the point groups thousands and the comma starts the decimals, so "1.000"
    // is one thousand. The -1 passed below is the default that comes back when the text is not a
    // number.
    const ScopedFormatSettings brazilian;
    const struct {
        const char* texto;
        double esperado;
    } cases[] = {
        {"1.234,56", 1234.56}, {"12,5", 12.5},   {"1,2,3", -1}, {"", -1}, {"abc", -1}, {"-7", -7},
        {"1.000", 1000},       {" 3,25 ", 3.25}, {"12,5x", -1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TextoParaFloat(u(c.texto), -1), c.esperado) << c.texto;

    // The texts carry a decimal comma even when the library's separator were another.
    TFormatSettings point = TFormatSettings::Brazilian();
    point.DecimalSeparator = QLatin1Char('.');
    const ScopedFormatSettings other(point);
    EXPECT_DOUBLE_EQ(TextoParaFloat(u("1.234,56"), -1), 1234.56);
}

}  // namespace
