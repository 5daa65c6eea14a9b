// The screen, format and validation routines that need no database.

#include "frame/u_tavro.h"
#include "frame/u_tavro_interno.h"

#include "platform/core/exceptions.h"
#include "platform/format/convert.h"
#include "platform/ui/classname.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(Formatos, FormataCNPJ)
{
    // The digits are kept, filled with zeros on the left to fourteen and then punctuated:
    // "12.345.678/0001-9" has thirteen digits, becomes 01234567800019 and so 01.234.567/8000-19.
    // Surplus zeros on the left fall away. The check digits are not tested, so "123" is formatted
    // too.
    const struct {
        const char* entrada;
        const char* saida;
    } cases[] = {
        {"12.345.678/0001-9", "01.234.567/8000-19"},
        {"123", "00.000.000/0001-23"},
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"0", "00.000.000/0000-00"},
        {"000011222333000181", "11.222.333/0001-81"},
        {" 1a2b3 ", "00.000.000/0001-23"},
    };
    for (const auto& c : cases) {
        // The routine changes its argument in place and also returns it, so each case needs a
        // variable of its own.
        QString texto = u(c.entrada);
        EXPECT_EQ(FormataCNPJ(texto), u(c.saida)) << c.entrada;
        EXPECT_EQ(texto, u(c.saida)) << "the argument takes the formatted text";
    }
}

TEST(Formatos, FormataCPF)
{
    // The same steps as for the CNPJ, with eleven digits: "0529982247-25" has twelve, and its
    // leading zero is dropped.
    const struct {
        const char* entrada;
        const char* saida;
    } cases[] = {
        {"123.456.789-01", "123.456.789-01"},
        {"1", "000.000.000-01"},
        {"52998224725", "529.982.247-25"},
        {"0529982247-25", "529.982.247-25"},
    };
    for (const auto& c : cases) {
        QString texto = u(c.entrada);
        EXPECT_EQ(FormataCPF(texto), u(c.saida)) << c.entrada;
        EXPECT_EQ(texto, u(c.saida));
    }
}

TEST(Formatos, TextWithoutDigitsIsAConversionError)
{
    // "0" is a number and gets formatted, but a text without any digit has no value to format. The
    // exception comes before the argument is assigned, so the caller's text survives.
    for (const char* entrada : {"", "abc", "./-"}) {
        QString cnpj = u(entrada);
        QString cpf = u(entrada);
        EXPECT_THROW(FormataCNPJ(cnpj), EConvertError) << entrada;
        EXPECT_THROW(FormataCPF(cpf), EConvertError) << entrada;
        EXPECT_EQ(cnpj, u(entrada)) << "the argument is left as it was";
    }
}

TEST(Formatos, ValidaEmail)
{
    // A text of nothing but white space counts as "no address given" and is valid. Anything else
    // is checked as it stands, blanks included.
    const struct {
        const char* email;
        bool valido;
    } cases[] = {
        {"", true},
        {"   ", true},
        {" \t\r\n", true},
        {"a@ab.com", true},  // one-letter user, six-character domain, three after the dot
        {"joao.silva@tavro.com.br", true},
        {"a@b.co", false},     // four-character domain
        {"a@abcd", false},     // four-character domain
        {"a@b.c", false},      // domain too short
        {"a@abcd.e", false},   // one character after the first dot
        {"a@ab.c.com", true},  // what follows the first dot counts whole
        {"@abc.com", false},
        {"semarroba.com", false},
        {"a b@abc.com", false},
        {" a@abc.com", false},  // the blanks of an address are not removed
        {"a@abc.com ", false},
        {"joão@abc.com", false},
        {"a@b@c.com", false},
        {"a+b@abc.com", false},
        {"a_b-c.d@abc-d.com", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidaEmail(u(c.email)), c.valido) << c.email;
    // This check is meant for the parts around the @ and refuses the @ itself. An empty part
    // passes, so "@abc.com" has to be refused by another rule.
    EXPECT_TRUE(CaracteresEmailValidos(QString()));
    EXPECT_TRUE(CaracteresEmailValidos(u("Az09_-.")));
    EXPECT_FALSE(CaracteresEmailValidos(u("á")));
    EXPECT_FALSE(CaracteresEmailValidos(u("a@b")));
}

TEST(Formatos, SubstituiTexto)
{
    // The search goes on after the text it replaced. In "aaa" the first "aa" becomes "a" and one
    // "a" is left, which gives "aa". Searching the result again would shorten it to "a", and would
    // never end for "x" replaced by "xx". An empty search text changes nothing.
    const struct {
        const char* texto;
        const char* antigo;
        const char* novo;
        const char* esperado;
    } cases[] = {
        {"aXbXc", "X", "YY", "aYYbYYc"}, {"aXbXc", "X", "", "abc"},
        {"aaa", "aa", "a", "aa"},  // no overlap, the replacement is not searched again
        {"abc", "", "Z", "abc"},         {"linha1\nlinha2\n", "\n", "", "linha1linha2"},
        {"xx", "x", "xx", "xxxx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubstituiTexto(u(c.texto), u(c.antigo), u(c.novo)), u(c.esperado)) << c.texto;
}

TEST(Formatos, JuntaLinhas)
{
    // Each line is trimmed and the lines are joined by one blank. CR LF counts as one line end, so
    // "a\r\nb" gets a single blank. A line end at the very end leaves no blank behind.
    const struct {
        const char* texto;
        const char* esperado;
    } cases[] = {
        {"a\n  b  ", "a b"},
        {"a\r\nb\rc\nd", "a b c d"},
        {"a\n\nb", "a  b"},  // an empty line adds one blank
        {"  um  \n  dois  \n", "um dois"},
        {"\tum\t", "um"},
        {"", ""},
        {"\n", ""},
        {"so uma", "so uma"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JuntaLinhas(u(c.texto)), u(c.esperado)) << c.texto;
}

TEST(Formatos, ValidaInscricaoEstadual)
{
    // The result is 0 for a valid registration and 1 for an invalid one, the reverse of a Boolean.
    // ISENTO is accepted before the state matters, so even the unknown state XX gives 0.
    EXPECT_EQ(ValidaInscricaoEstadual(u("ISENTO"), u("SP")), 0);
    EXPECT_EQ(ValidaInscricaoEstadual(u("ISENTO"), u("XX")), 0);
    // The last digit checks the eleven before it. With the weights 3, 2, 10, 9, 8, 7, 6, 5, 4, 3,
    // 2 their sum is 125, which leaves 4 when divided by 11. The next case ends in 5 and fails.
    EXPECT_EQ(ValidaInscricaoEstadual(u("110.042.490.114"), u("SP")), 0);
    EXPECT_EQ(ValidaInscricaoEstadual(u("110.042.490.115"), u("SP")), 1);
    EXPECT_EQ(ValidaInscricaoEstadual(u("062.307.904/0081"), u("MG")), 0);
    // The number that is valid for SP fails for MG, so the state selects the rule.
    EXPECT_EQ(ValidaInscricaoEstadual(u("110042490114"), u("MG")), 1);
}

TEST(Formatos, NomeMesIIfAndTempDir)
{
    EXPECT_EQ(NomeMes(3), u("Março"));
    EXPECT_EQ(NomeMes(12), u("Dezembro"));
    EXPECT_EQ(IIf(true, 1, 2), QVariant(1));
    EXPECT_EQ(IIf(false, 1, 2), QVariant(2));
    // A numeric condition counts as true when it is not zero.
    EXPECT_EQ(IIf(QVariant(0), u("a"), u("b")), QVariant(u("b")));
    EXPECT_EQ(IIf(QVariant(5), u("a"), u("b")), QVariant(u("a")));
    const QString dir = GetTempDir();
    EXPECT_FALSE(dir.isEmpty());
    // Callers can append a file name directly because the slash is part of the result.
    EXPECT_TRUE(dir.endsWith(QLatin1Char('/')));
}

TEST(Formatos, SqlPiecesOfTheCallers)
{
    using tavro::frame::CheckExpression;
    using tavro::frame::CheckName;
    // Names go into the statement as text, since they cannot be bound as values. Plain, dotted and
    // quoted identifiers pass, and a quoted part may contain a blank.
    for (const char* nome : {"NOME", "TAVRO.CONFIG_TAVRO", "tavro_ven.categoria_pedido", "\"Data\"", "A$B#1", "s.\"Mixed Case\""})
        EXPECT_NO_THROW(CheckName(u(nome))) << nome;
    for (const char* nome :
         {"", " ", "1ABC", "A B", "A;DROP TABLE X", "A--", "A.", ".A", "\"\"", "A(1)", "NOME FROM X WHERE 1=1 OR 1", "A'"})
        EXPECT_THROW(CheckName(u(nome)), Exception) << nome;
    // Inside quotes a semicolon or two dashes are just data. Outside them they would end the
    // statement or hide the rest of it, so the check has to follow the quotes.
    for (const char* expressao : {"ATIVA = 1", "NVL(A, 0) + 1", "NOME, FANTASIA", "X = 'a;b'", "Y = '--'"})
        EXPECT_NO_THROW(CheckExpression(u(expressao))) << expressao;
    // Unclosed quotes and unbalanced brackets are refused too, because they would swallow or close
    // parts of the statement around the expression.
    for (const char* expressao : {"1=1; DELETE FROM X", "A -- comentario", "A /* x */", "X = 'a", "(A", "A)", ""})
        EXPECT_THROW(CheckExpression(u(expressao)), Exception) << expressao;
}

TEST(Formatos, LookupStatementLines)
{
    using tavro::frame::LinhasBusca;
    // The key value never appears in the text: :1 is its place. The filter comes as a second line
    // in brackets, so an OR inside it cannot get around the key condition.
    EXPECT_EQ(LinhasBusca(u("TAVRO_VEN.ENTIDADE"), u("NOME"), u("CODIGO_ENTIDADE"), QString()),
              QStringList{u("SELECT NOME FROM TAVRO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :1")});
    EXPECT_EQ(LinhasBusca(u("TAVRO_VEN.ENTIDADE"), u("NOME, FANTASIA"), u("CODIGO_ENTIDADE"), u("ATIVA = 1")),
              (QStringList{u("SELECT NOME, FANTASIA FROM TAVRO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :1"), u("AND (ATIVA = 1)")}));
    EXPECT_THROW(LinhasBusca(u("T"), u("A"), u("K"), u("1=1; DELETE FROM T")), Exception);
    // A table may carry an alias, which the field and key then name.
    EXPECT_EQ(LinhasBusca(u("TAVRO_FIS.V_CTE_UNIDADE_MEDIDA U"), u("U.DESCRICAO"), u("U.CODIGO_UNIDADE_MEDIDA"), QString()),
              QStringList{u("SELECT U.DESCRICAO FROM TAVRO_FIS.V_CTE_UNIDADE_MEDIDA U WHERE U.CODIGO_UNIDADE_MEDIDA = :1")});
    // One plain alias is the limit: a third word, a malformed alias or a subquery is refused.
    for (const char* tabela : {"T U V", "T 1U", "T U;", "T U--", "T (SELECT 1)"})
        EXPECT_THROW(LinhasBusca(u(tabela), u("A"), u("K"), QString()), Exception) << tabela;
}

TEST(Formatos, KeyValueAsBoundText)
{
    using tavro::frame::ChaveComoTexto;
    // A whole double loses its decimals and large ones get no exponent, so the text matches the
    // key as the database writes it. A fraction uses a point, and dates use the ISO form, with
    // milliseconds when there is a time.
    EXPECT_EQ(ChaveComoTexto(10.0), u("10"));
    EXPECT_EQ(ChaveComoTexto(10), u("10"));
    EXPECT_EQ(ChaveComoTexto(-3.0), u("-3"));
    EXPECT_EQ(ChaveComoTexto(12.5), u("12.5"));
    EXPECT_EQ(ChaveComoTexto(123456789012.0), u("123456789012"));
    EXPECT_EQ(ChaveComoTexto(u("abc")), u("abc"));
    EXPECT_EQ(ChaveComoTexto(QVariant()), QString());
    EXPECT_EQ(ChaveComoTexto(QDate(2026, 3, 5)), u("2026-03-05"));
    EXPECT_EQ(ChaveComoTexto(QDateTime(QDate(2026, 3, 5), QTime(8, 1, 2))), u("2026-03-05 08:01:02.000"));
}

TEST(Formatos, IniTextRoundTrip)
{
    tavro::frame::IniText ini;
    ini.SetValue(u("CheckBox1"), u("Checked"), u("True"));
    ini.SetValue(u("CheckBox2"), u("Checked"), u("False"));
    // Section and key are found without regard to case, so this replaces the first value and adds
    // no second entry.
    ini.SetValue(u("checkbox1"), u("checked"), u("False"));
    const tavro::frame::IniText lido(ini.Text());
    EXPECT_EQ(lido.Value(u("CHECKBOX1"), u("Checked")), std::optional<QString>(u("False")));
    EXPECT_EQ(lido.Value(u("CheckBox2"), u("Checked")), std::optional<QString>(u("False")));
    // A missing entry gives nullopt and not an empty text, so a caller can keep its current state.
    EXPECT_EQ(lido.Value(u("CheckBox3"), u("Checked")), std::nullopt);
    EXPECT_EQ(tavro::frame::ParseBool(u("true")), std::optional<bool>(true));
    EXPECT_EQ(tavro::frame::ParseBool(u("0")), std::optional<bool>(false));
    EXPECT_EQ(tavro::frame::ParseBool(u("-1")), std::optional<bool>(true));
    EXPECT_EQ(tavro::frame::ParseBool(u("talvez")), std::nullopt);
}

TEST(Formatos, HabilitaControlesAtAnyDepth)
{
    QWidget container;
    auto* painel = new QGroupBox(&container);
    auto* edit = new QLineEdit(painel);
    auto* dbEdit = new QLineEdit(painel);
    // The routine goes by this class name and not only by the Qt type. Two of these three line
    // edits become read-only, while the one marked TMaskEdit gets disabled.
    tavro::ui::SetClassName(dbEdit, "TDBEdit");
    auto* mascara = new QLineEdit(painel);
    tavro::ui::SetClassName(mascara, "TMaskEdit");
    auto* botao = new QPushButton(&container);
    auto* check = new QCheckBox(painel);
    auto* data = new QDateEdit(painel);
    tavro::ui::SetClassName(data, "TcxDateEdit");
    auto* combo = new QComboBox(painel);
    auto* grupo = new QWidget(painel);
    tavro::ui::SetClassName(grupo, "TcxRadioGroup");
    auto* outro = new QWidget(painel);

    HabilitaControles(&container, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled()) << "edit boxes stay enabled";
    EXPECT_TRUE(dbEdit->isReadOnly());
    EXPECT_FALSE(mascara->isEnabled());
    EXPECT_FALSE(mascara->isReadOnly());
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_FALSE(grupo->isEnabled());
    EXPECT_TRUE(combo->isEnabled()) << "other controls are left alone";
    EXPECT_TRUE(outro->isEnabled());
    // In Qt a disabled parent disables its children too. The panel must stay enabled, or the edit
    // boxes inside it would not stay so.
    EXPECT_TRUE(painel->isEnabled());

    HabilitaControles(&container, true);
    // Enabling undoes both kinds of lock, the read-only state as well as the disabled one.
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(dbEdit->isReadOnly());
    EXPECT_TRUE(mascara->isEnabled());
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(data->isEnabled());
    EXPECT_TRUE(grupo->isEnabled());
    // A null container is accepted and does nothing.
    HabilitaControles(nullptr, false);
}

}  // namespace
