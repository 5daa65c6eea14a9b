// The settings from the environment: every numeric one read by the same rules, a value out of its
// range refused with the setting, the value and the range; unset or blank, the default of its reader;
// what a refusal echoes, escaped.
// The settings of tavro.ini are tested in settings_file/, a program of its own folder: the file lies
// beside the program, and no test here may read one.

#include "platform/core/settings_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using tavro::NumericSetting;
using tavro::test::le;
using tavro::test::Lido;
using tavro::test::ScopedEnv;

using tavro::test::kPadrao;
using tavro::test::kRecusado;

struct Caso {
    const NumericSetting* ajuste;
    const char* valor;
    double esperado;
};

TEST(NumericSettings, EveryValueIsAFiniteNumberOfItsRange)
{
    using namespace tavro;
    const Caso casos[] = {
        // The lock wait, in seconds sent as whole milliseconds.
        {&kLockTimeout, "15", 15},
        {&kLockTimeout, " 0.5 ", 0.5},
        {&kLockTimeout, "0.001", 0.001},
        {&kLockTimeout, "3600", 3600},
        {&kLockTimeout, "", kPadrao},
        {&kLockTimeout, "   ", kPadrao},
        {&kLockTimeout, "0.0001", kRecusado},  // 0 ms: no limit at all
        {&kLockTimeout, "0", kRecusado},
        {&kLockTimeout, "-1", kRecusado},
        {&kLockTimeout, "3600.5", kRecusado},
        {&kLockTimeout, "nan", kRecusado},
        {&kLockTimeout, "NaN", kRecusado},
        {&kLockTimeout, "inf", kRecusado},
        {&kLockTimeout, "-inf", kRecusado},
        {&kLockTimeout, "1e400", kRecusado},
        {&kLockTimeout, "1,5", kRecusado},
        {&kLockTimeout, "soon", kRecusado},
        {&kLockTimeout, "15s", kRecusado},
        // The SOAP time-outs, whole milliseconds held in an int.
        {&kSoapConnectTimeout, "30000", 30000},
        {&kSoapConnectTimeout, "1", 1},
        {&kSoapConnectTimeout, "2147483647", 2147483647},
        {&kSoapConnectTimeout, "2147483648", kRecusado},  // would wrap negative: no time-out
        {&kSoapConnectTimeout, "4294967296000", kRecusado},
        {&kSoapConnectTimeout, "0", kRecusado},
        {&kSoapConnectTimeout, "-5", kRecusado},
        {&kSoapConnectTimeout, "1.5", kRecusado},
        {&kSoapConnectTimeout, "1e3", kRecusado},
        {&kSoapConnectTimeout, "nan", kRecusado},
        {&kSoapConnectTimeout, "inf", kRecusado},
        {&kSoapConnectTimeout, "abc", kRecusado},
        {&kSoapConnectTimeout, "", kPadrao},
        {&kSoapReceiveTimeout, "60000", 60000},
        {&kSoapReceiveTimeout, "2147483648", kRecusado},
        {&kSoapReceiveTimeout, "nan", kRecusado},
        {&kSoapReceiveTimeout, "0.0001", kRecusado},
        {&kSoapCallTimeout, "120000", 120000},
        {&kSoapCallTimeout, "99999999999999999999", kRecusado},
        {&kSoapCallTimeout, "infinity", kRecusado},
        {&kSoapCallTimeout, "1 000", kRecusado},
        // The reply's limits, whole counts.
        {&kSoapReplyLimit, "16777216", 16777216},
        {&kSoapReplyLimit, "9007199254740992", 9007199254740992.0},
        {&kSoapReplyLimit, "9007199254740993", kRecusado},
        {&kSoapReplyLimit, "99999999999999999999", kRecusado},
        {&kSoapReplyLimit, "0", kRecusado},
        {&kSoapReplyLimit, "16MiB", kRecusado},
        {&kSoapObjectLimit, "200000", 200000},
        {&kSoapObjectLimit, "-200000", kRecusado},
        {&kSoapObjectLimit, "nan", kRecusado},
        {&kSoapObjectLimit, "", kPadrao},
        // The printer's carriage, inches, a decimal comma taken.
        {&kPrinterCarriage, "13.6", 13.6},
        {&kPrinterCarriage, "13,6", 13.6},
        {&kPrinterCarriage, "1", 1},
        {&kPrinterCarriage, "20", 20},
        {&kPrinterCarriage, "", kPadrao},
        {&kPrinterCarriage, "0.9", kRecusado},
        {&kPrinterCarriage, "20.01", kRecusado},
        {&kPrinterCarriage, "nan", kRecusado},
        {&kPrinterCarriage, "-nan", kRecusado},
        {&kPrinterCarriage, "inf", kRecusado},
        {&kPrinterCarriage, "1e400", kRecusado},
        {&kPrinterCarriage, "oito", kRecusado},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.ajuste->envName) + "=\"" + k.valor + "\"");
        ScopedEnv env(k.ajuste->envName, k.valor);
        const Lido lido = le(*k.ajuste);
        if (k.esperado == kRecusado) {
            EXPECT_FALSE(lido.valor.has_value());
            // The setting, the value as given and the range.
            EXPECT_TRUE(lido.recusa.contains(QString::fromLatin1(k.ajuste->envName))) << lido.recusa.toStdString();
            EXPECT_TRUE(lido.recusa.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(k.valor).trimmed())))
                << lido.recusa.toStdString();
            EXPECT_TRUE(lido.recusa.contains(QStringLiteral(" de ")) && lido.recusa.contains(QStringLiteral(" a ")))
                << lido.recusa.toStdString();
            continue;
        }
        EXPECT_TRUE(lido.recusa.isEmpty()) << lido.recusa.toStdString();
        if (k.esperado == kPadrao)
            EXPECT_FALSE(lido.valor.has_value());
        else
            EXPECT_EQ(lido.valor, k.esperado);
    }
}

TEST(NumericSettings, TheRefusalsSayWhatToGive)
{
    struct Mensagem {
        const NumericSetting* ajuste;
        const char* valor;
        const char* texto;
    };
    const Mensagem mensagens[] = {
        {&tavro::kLockTimeout, "nan",
         "Tempo de espera pelo bloqueio inválido (TAVRO_LOCK_TIMEOUT): \"nan\"; informe os segundos, de 0.001 a 3600."},
        {&tavro::kSoapCallTimeout, "2147483648",
         "Tempo total da chamada SOAP inválido (TAVRO_SOAP_CALL_TIMEOUT): \"2147483648\"; informe os milissegundos, em números "
         "inteiros, de 1 a 2147483647."},
        {&tavro::kPrinterCarriage, "inf",
         "Largura de impressão inválida (TAVRO_PRINTER_CARRIAGE): \"inf\"; informe as polegadas, de 1 a 20."},
        // The control characters of the value are escaped: none reaches the terminal.
        {&tavro::kSoapCallTimeout, "9\x1b[2J\xc2\x9b",
         "Tempo total da chamada SOAP inválido (TAVRO_SOAP_CALL_TIMEOUT): \"9\\x1B[2J\\x9B\"; informe os milissegundos, em "
         "números inteiros, de 1 a 2147483647."},
    };
    for (const Mensagem& m : mensagens) {
        ScopedEnv env(m.ajuste->envName, m.valor);
        EXPECT_EQ(le(*m.ajuste).recusa, QString::fromUtf8(m.texto));
    }
}

// Every setting is checked at once; the first one refused stops the check.
TEST(NumericSettings, TheStartCheckReadsEverySetting)
{
    for (const NumericSetting* s : tavro::numericSettings()) {
        SCOPED_TRACE(s->envName);
        ScopedEnv env(s->envName, "nan");
        try {
            tavro::checkInstallationSettings();
            ADD_FAILURE() << "not checked";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(s->envName))) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(tavro::numericSettings().size(), 7u);
    EXPECT_NO_THROW(tavro::checkInstallationSettings());
}

// A variable is read as it is written, its bytes UTF-8; one of blanks only, or empty, is unset as a
// blank value of tavro.ini is. The role password counts every byte: one longer than its hash reads is
// refused, naming where it comes from and the limit, never the password. The start check refuses
// the same.
TEST(EnvironmentSettings, AVariableIsReadAsWrittenOrRefused)
{
    using tavro::SettingOrigin;
    const QByteArray a72(72, 'a');
    const QByteArray c36 = QByteArray("\xc3\xa7").repeated(36);  // 36 ç, 72 bytes
    struct Caso {
        const char* variavel;
        const char* chave;
        std::optional<QByteArray> valor;  // nullopt: unset
        QString lido;
        SettingOrigin origem;
        QString recusa;  // empty: read
    };
    const auto naoUtf8 = [](const char* variavel) {
        return QStringLiteral("Variável de ambiente %1 recusada: seu valor não é texto UTF-8.").arg(QLatin1String(variavel));
    };
    const auto longa = [](int bytes) {
        return QStringLiteral(
                   "Senha do papel da aplicação recusada (TAVRO_ROLE_PASSWORD): tem %1 bytes em UTF-8, mais "
                   "que os 72 que o hash da senha lê; escolha uma de até 72 bytes.")
            .arg(bytes);
    };
    const char* role = "TAVRO_ROLE_PASSWORD";
    const char* roleKey = "role/password";
    const Caso casos[] = {
        {role, roleKey, std::nullopt, "", SettingOrigin::Unset, ""},
        {role, roleKey, QByteArray(), "", SettingOrigin::Unset, ""},
        {role, roleKey, QByteArray("   "), "", SettingOrigin::Unset, ""},
        {role, roleKey, QByteArray(" \t "), "", SettingOrigin::Unset, ""},
        {role, roleKey, QByteArray(" Papel 9 "), " Papel 9 ", SettingOrigin::Environment, ""},
        {role, roleKey, QByteArray("Senh\xc3\xa7") + "a", QStringLiteral("Senh\u00e7a"), SettingOrigin::Environment, ""},
        {role, roleKey, QByteArray("Senh\xe7") + "a", "", SettingOrigin::Unset, naoUtf8(role)},          // Latin-1
        {role, roleKey, QByteArray("Senh\xef\xbf"), "", SettingOrigin::Unset, naoUtf8(role)},            // cut short
        {role, roleKey, QByteArray("Senh\xc0\xa7") + "a", "", SettingOrigin::Unset, naoUtf8(role)},      // overlong
        {role, roleKey, QByteArray("Senh\xed\xa0\x80") + "a", "", SettingOrigin::Unset, naoUtf8(role)},  // a surrogate
        {role, roleKey, a72, QString::fromLatin1(a72), SettingOrigin::Environment, ""},
        {role, roleKey, a72 + "b", "", SettingOrigin::Unset, longa(73)},
        {role, roleKey, QByteArray(100, 'a'), "", SettingOrigin::Unset, longa(100)},
        {role, roleKey, c36, QString::fromUtf8(c36), SettingOrigin::Environment, ""},
        {role, roleKey, c36 + "\xc3\xa7", "", SettingOrigin::Unset, longa(74)},
        {"TAVRO_DEMO_PASSWORD", "demo/password", QByteArray(100, 'd'), QString(100, u'd'), SettingOrigin::Environment, ""},
        {"TAVRO_CEP_HASH", "cep/hash", QByteArray("\xff"), "", SettingOrigin::Unset, naoUtf8("TAVRO_CEP_HASH")},
        {"TAVRO_LOCK_TIMEOUT", "printing/lock_timeout", QByteArray("1\xa0"), "", SettingOrigin::Unset,
         naoUtf8("TAVRO_LOCK_TIMEOUT")},
        // The printers, of the environment only, through the same snapshot.
        {"TAVRO_PRINTER_QUEUE", nullptr, QByteArray(" matricial "), " matricial ", SettingOrigin::Environment, ""},
        {"TAVRO_PRINTER_QUEUE", nullptr, QByteArray("matricial-sal\xe3o"), "", SettingOrigin::Unset,
         naoUtf8("TAVRO_PRINTER_QUEUE")},
        {"TAVRO_PRINTER_PORT_LPT1", nullptr, QByteArray("device:/dev/usb/lp0"), "device:/dev/usb/lp0", SettingOrigin::Environment,
         ""},
        {"TAVRO_PRINTER_PORT_LPT1", nullptr, QByteArray("file:/tmp/sal\xe3o.prn"), "", SettingOrigin::Unset,
         naoUtf8("TAVRO_PRINTER_PORT_LPT1")},
        {"TAVRO_PRINTER_PORT_X", nullptr, QByteArray("queue:\xff"), "", SettingOrigin::Unset, naoUtf8("TAVRO_PRINTER_PORT_X")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.variavel) + "=\"" + k.valor.value_or("(unset)").toStdString() + "\"");
        ScopedEnv env(k.variavel, k.valor ? k.valor->constData() : nullptr);
        const QString chave = k.chave ? QString::fromLatin1(k.chave) : QString();
        QString lido;
        const QString recusa = tavro::test::recusa(
            [&] { lido = k.variavel == role ? tavro::rolePassword() : tavro::installationSetting(k.variavel, chave); });
        EXPECT_EQ(recusa, k.recusa);
        EXPECT_EQ(tavro::test::recusa(tavro::checkInstallationSettings), k.recusa);
        if (!k.recusa.isEmpty())
            continue;
        EXPECT_EQ(lido, k.lido);
        EXPECT_EQ(tavro::settingOrigin(k.variavel, chave), k.origem);
    }
}

// What a refusal echoes has every character that is not visible escaped, as \\xHH, \\uHHHH or
// \\UHHHHHHHH: controls, format characters (the direction controls, the zero-width ones, the tags),
// line and paragraph separators, the other default-ignorable code points, the characters drawn
// blank that are no blank, private use, unassigned code points and surrogates left unpaired.
// Visible text, blanks included, is shown as it is.
TEST(RefusalEcho, EveryCharacterNotVisibleIsEscapedAndVisibleTextIsShownAsItIs)
{
    const QString visible[] = {
        QStringLiteral("Açougue São José — nº 1, “filé” à R$ 9,90 (ü, ñ, œ)"),
        QStringLiteral("e\u0301 a\u0303 c\u0327"),                     // letters and their combining marks
        QStringLiteral("\u00ab\u00a0port\u202f\u00bb \u3000 \u2009"),  // the blanks of other typographies
        QStringLiteral("\u5370\u5237 \u0394\u03b5 \u0416 \u05d0 \u0627"),
        QStringLiteral("\U0001F5A8 \U0001D11E \uFFFD \\x1B"),
        QStringLiteral("\u2801\u28FF \U0001D158 \u3131"),  // braille with dots, a notehead, a Hangul letter
    };
    for (const QString& text : visible) {
        EXPECT_EQ(tavro::shownInRefusal(text), text) << text.toStdString();
        EXPECT_FALSE(tavro::holdsEscapedInRefusal(text)) << text.toStdString();
    }
    // The last row: drawn blank, though no blank (the braille blank, the other Hangul fillers, the
    // Khitan filler, the musical null notehead).
    const struct {
        char32_t c;
        const char* shown;
    } escaped[] = {
        {0x00, "\\x00"},          {0x1B, "\\x1B"},          {0x7F, "\\x7F"},           {0x85, "\\x85"},
        {0x9B, "\\x9B"},          {0xAD, "\\xAD"},          {0x034F, "\\u034F"},       {0x061C, "\\u061C"},
        {0x115F, "\\u115F"},      {0x17B4, "\\u17B4"},      {0x180B, "\\u180B"},       {0x180E, "\\u180E"},
        {0x200B, "\\u200B"},      {0x200C, "\\u200C"},      {0x200D, "\\u200D"},       {0x200E, "\\u200E"},
        {0x200F, "\\u200F"},      {0x2028, "\\u2028"},      {0x2029, "\\u2029"},       {0x202A, "\\u202A"},
        {0x202E, "\\u202E"},      {0x2060, "\\u2060"},      {0x2064, "\\u2064"},       {0x2065, "\\u2065"},
        {0x2066, "\\u2066"},      {0x2069, "\\u2069"},      {0x206F, "\\u206F"},       {0x3164, "\\u3164"},
        {0xE000, "\\uE000"},      {0xF8FF, "\\uF8FF"},      {0xFE00, "\\uFE00"},       {0xFE0F, "\\uFE0F"},
        {0xFEFF, "\\uFEFF"},      {0xFFA0, "\\uFFA0"},      {0xFFF0, "\\uFFF0"},       {0xFFF9, "\\uFFF9"},
        {0xFFFE, "\\uFFFE"},      {0x0378, "\\u0378"},      {0xD800, "\\uD800"},       {0xDFFF, "\\uDFFF"},
        {0x1BCA0, "\\U0001BCA0"}, {0x1D173, "\\U0001D173"}, {0xE0001, "\\U000E0001"},  {0xE0020, "\\U000E0020"},
        {0xE0041, "\\U000E0041"}, {0xE007F, "\\U000E007F"}, {0xE0100, "\\U000E0100"},  {0xE01EF, "\\U000E01EF"},
        {0xE0FFF, "\\U000E0FFF"}, {0xF0000, "\\U000F0000"}, {0x10FFFD, "\\U0010FFFD"}, {0x10FFFF, "\\U0010FFFF"},
        {0x2800, "\\u2800"},      {0x1160, "\\u1160"},      {0x16FE4, "\\U00016FE4"},  {0x1D159, "\\U0001D159"},
    };
    for (const auto& e : escaped) {
        const QString c = e.c >= 0x10000 ? QString::fromUcs4(&e.c, 1) : QString(QChar(char16_t(e.c)));
        const QString shown = QStringLiteral("a%1b").arg(QString::fromLatin1(e.shown));
        EXPECT_EQ(tavro::shownInRefusal(QStringLiteral("a") + c + QStringLiteral("b")), shown) << e.shown;
        EXPECT_TRUE(tavro::holdsEscapedInRefusal(c)) << e.shown;
    }
}

}  // namespace
