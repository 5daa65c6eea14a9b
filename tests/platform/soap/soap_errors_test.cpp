// Secrets hidden in error texts: no piece of one stays in view, whatever the others are and however
// the text escapes it.

#include "platform/soap/http_client.h"
#include "platform/soap/soap_errors.h"

#include <gtest/gtest.h>

using namespace tavro::soap;

// Each case passes one text through Redact and compares the whole result, so it fails both when a
// piece of a secret stays and when text around the secret is lost. The cases go from plain
// matches, overlaps and length limits to secrets written as character references, percent-encoded,
// form-encoded or as UTF-8 bytes read in a one-byte charset.
TEST(SoapRedact, NoPieceOfASecretStays)
{
    // Rows fill the fields by position, so a reordered field needs every row changed. The order
    // inside secrets matters too: some rows put the shorter secret first on purpose.
    struct Caso {
        const char* nome;
        QStringList secrets;
        QString text;
        QString expected;
    };
    // The second entry has to be the Base64 text that follows "Basic ". With a shorter list,
    // value(1) gives an empty string, and the row that uses it fails on the missing mark instead
    // of reading out of range.
    const QString basic = CredentialSecrets(QStringLiteral("admin-s3cr3t-77"), QStringLiteral("s3cr3t-77")).value(1);
    // Matches that overlap or touch share one mark: in "xabababy", "abab" starts at 1 and at 3,
    // covering 1 to 6, hence "x***y". Hiding "operador" on its own first would leave "-s3cr3t-77"
    // in view, so the longer secret must still match. "abc", with three characters, stays, while
    // "aaaa", with four, is hidden. In "%C3%A7bc-9" the two encoded bytes decode together to one
    // letter, yet the secret "%A7bc-9" must still be found as written, giving "%C3***".
    const Caso casos[] = {
        {"a secret inside another",
         {"operador", "operador-s3cr3t-77"},
         "senha operador-s3cr3t-77 recusada",
         "senha *** recusada"},
        {"an earlier password the prefix of a later one",
         {"operador-mais", "operador-mais-s3cr3t"},
         "senha operador-mais-s3cr3t e operador-mais",
         "senha *** e ***"},
        {"a suffix of another", {"s3cr3t-77", "operador-s3cr3t-77"}, "x operador-s3cr3t-77 y", "x *** y"},
        {"two equal secrets", {"s3cr3t-77", "s3cr3t-77"}, "a s3cr3t-77 b s3cr3t-77", "a *** b ***"},
        {"a secret inside the user name", CredentialSecrets("admin-s3cr3t-77", "s3cr3t-77"),
         "Authorization: Basic " + basic + " para admin-s3cr3t-77", "Authorization: Basic *** para admin-***"},
        {"a secret spanning escaped characters", {"ab&cd<ef"}, "senha ab&amp;cd&lt;ef ou ab&cd<ef", "senha *** ou ***"},
        {"quotes and '>' escaped or not",
         {"p\"q'r>st"},
         "<f>p&quot;q&apos;r&gt;st</f><f>p\"q&apos;r>st</f>",
         "<f>***</f><f>***</f>"},
        {"occurrences of one secret overlapping", {"abab"}, "xabababy", "x***y"},
        {"two secrets overlapping in part", {"1234-abcd", "abcd-5678"}, "id 1234-abcd-5678.", "id ***."},
        {"two secrets side by side", {"aaaa", "bbbb"}, "[aaaabbbb]", "[***]"},
        {"a secret of three characters left alone", {"abc", ""}, "abc abcd", "abc abcd"},
        {"no secret in the text", {"s3cr3t-77"}, "tempo esgotado", "tempo esgotado"},
        {"percent-encoded, hex digits in either case", {"ação/77"}, "a%C3%A7%c3%a3o%2F77 e a%c3%A7%C3%A3o%2f77", "*** e ***"},
        {"some characters percent-encoded, others not", {"ação/77"}, "h=a%C3%A7%C3%A3o/77", "h=***"},
        {"form-encoded: a blank as '+'", {"minha senha"}, "q=minha+senha&r=minha%20senha", "q=***&r=***"},
        {"a percent sign of the secret", {"100%seguro"}, "100%25seguro", "***"},
        {"a character outside the BMP percent-encoded", {"chave-\U0001F600"}, "chave-%F0%9F%98%80", "***"},
        {"UTF-8 bytes read as Latin-1", {"senha-ação"}, QString::fromLatin1("senha-a\xC3\xA7\xC3\xA3o!"), "***!"},
        {"line breaks as an XML reader leaves them", {"um\r\ndois\rtres"}, "[um\ndois\ntres]", "[***]"},
        {"outer blanks trimmed off", {"  s3nha-77 "}, "senha s3nha-77.", "senha ***."},
        {"a reading trimmed to three characters left alone", {" abc "}, "abc abcd", "abc abcd"},
        {"decimal character references, with and without leading zeros",
         {"s3cr3t-77"},
         "[&#115;3cr3t-77] [s&#0051;&#00099;r3t-77]",
         "[***] [***]"},
        {"hexadecimal references in either case", {"s3cr3t-77"}, "&#x73;3&#X63;r&#x033;t-77 e &#xaB;", "*** e &#xaB;"},
        {"a reference escaped once more", {"s3cr3t-77"}, "&amp;#115;3cr3t-77 &amp;#x2D;", "*** &amp;#x2D;"},
        {"a named escape escaped once more", {"ab<cd-9"}, "ab&amp;lt;cd-9", "***"},
        {"a CR as the writer sends it", {"um\rdois"}, "um&#13;dois", "***"},
        {"a character past Latin-1 as a Latin-1 body sends it", {"chave-€-\U0001F600"}, "chave-&#8364;-&#128512;!", "***!"},
        {"references that stand for no character left alone",
         {"abcd"},
         "&#0;&#xD800;&#1114112;&#;&#x;",
         "&#0;&#xD800;&#1114112;&#;&#x;"},
        {"UTF-8 bytes read as windows-1252",
         {"SENHA-ÇÃÉÊÓÔÕÚ"},
         QStringLiteral("x SENHA-\u00C3\u2021\u00C3\u0192\u00C3\u2030\u00C3\u0160\u00C3\u201C\u00C3\u201D\u00C3\u2022"
                        "\u00C3\u0161 y"),
         "x *** y"},
        {"a Basic credential without its padding", CredentialSecrets("u", "s3cr3t-7"),
         "Basic dTpzM2NyM3QtNw e Basic dTpzM2NyM3QtNw==", "Basic *** e Basic ***"},
        {"a secret that holds a percent-encoded byte itself, its '%' encoded", {"ab%41cd"}, "ab%2541cd e ab%41cd", "*** e ***"},
        {"a secret after an encoded byte of the text that its first characters complete", {"%A7bc-9"}, "%C3%A7bc-9", "%C3***"},
        {"references and percent-encoding mixed", {"a b&c-9"}, "a+b&#x26;c-9 a%20b&amp;amp;c-9", "*** ***"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Converting to std::string lets a failure print readable text, and EXPECT rather than
        // ASSERT lets the remaining cases run.
        EXPECT_EQ(Redact(c.text, c.secrets).toStdString(), c.expected.toStdString());
    }
}

// An error text keeps our own words whole, the secrets hidden only in what comes from outside; a
// quoted text is cut on a character boundary.
TEST(SoapErrorText, OurOwnTextWholeAndQuotesCutOnACharacter)
{
    // The secret is also a word of the fixed message. Redacting the finished sentence would turn
    // "Falha ao chamar" into "Falha ao ***", so the parts must be redacted before they are joined.
    const QStringList chamar{"chamar"};
    EXPECT_EQ(CallFailure("Ler", "h:443", "tempo esgotado", chamar), "Falha ao chamar Ler em h:443: tempo esgotado");
    // The same word inside the host comes from the caller and is hidden, while the fixed "chamar"
    // stays.
    EXPECT_EQ(CallFailure("Ler", "chamar.example:443", "x", chamar), "Falha ao chamar Ler em ***.example:443: x");
    struct Caso {
        const char* nome;
        QString text;
        qsizetype limit;
        QStringList secrets;
        QString expected;
    };
    // One character but two UTF-16 units in a QString, so a cut can fall in its middle.
    const QString emoji = QStringLiteral("\U0001F600");
    // The limit counts UTF-16 units. With limit 4, "abc" plus the emoji would end on half a pair,
    // so only "abc" stays, while "ab" plus the emoji fits exactly. Redaction comes before the cut:
    // "***" and the emoji make 5 units, whereas cutting first would leave "s3cr3", which no longer
    // matches the secret.
    const Caso casos[] = {
        {"short enough", "abc", 40, {}, "abc"},
        {"cut", "abcdef", 4, {}, "abcd"},
        {"a character outside the BMP that the cut would split left out", "abc" + emoji + "d", 4, {}, "abc"},
        {"a character outside the BMP just before the cut kept", "ab" + emoji + "d", 4, {}, "ab" + emoji},
        {"the secret hidden before the cut", "s3cr3t-77" + emoji + "xyz", 5, {"s3cr3t-77"}, "***" + emoji},
        {"nothing left", emoji, 1, {}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Quote(c.text, c.limit, c.secrets).toStdString(), c.expected.toStdString());
    }
}
