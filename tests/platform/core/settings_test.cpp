// The numeric settings: every one read by the same rules, a value out of its range refused with the
// setting, the value and the range; unset or blank, the default of its reader.

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using tavro::NumericSetting;

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// The value read, or the refusal's message.
struct Lido {
    std::optional<double> valor;
    QString recusa;
};

Lido le(const NumericSetting& s)
{
    try {
        return {tavro::numericSetting(s), {}};
    } catch (const Exception& e) {
        return {std::nullopt, e.Message()};
    }
}

constexpr double kRecusado = -1;  // the case is refused
constexpr double kPadrao = -2;    // unset: the reader's default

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

// The tests that write tavro.ini beside the program are of one suite, so that they run one after the
// other.

// tavro.ini beside the program, holding text while the object lives.
class TavroIni {
public:
    TavroIni() : m_path(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavro.ini")))
    {
        EXPECT_FALSE(QFile::exists(m_path)) << "a tavro.ini left beside the test";
    }
    ~TavroIni() { QFile::remove(m_path); }
    void write(const QByteArray& text) const
    {
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private:
    QString m_path;
};

// A value of tavro.ini beside the program is read by the same rules and named by its group and key;
// the environment comes first. The carriage is read from the environment only.
TEST(SettingsFile, TavroIniIsReadByTheSameRules)
{
    const TavroIni ini;
    ini.write("[printing]\nlock_timeout=inf\n[soap]\ncall_timeout=2500\nconnect_timeout=0.0001\n[printer]\ncarriage=nan\n");

    ScopedEnv lock("TAVRO_LOCK_TIMEOUT", nullptr);
    EXPECT_EQ(le(tavro::kLockTimeout).recusa,
              QStringLiteral("Tempo de espera pelo bloqueio inválido ([printing] lock_timeout de tavro.ini): \"inf\"; "
                             "informe os segundos, de 0.001 a 3600."));
    ScopedEnv call("TAVRO_SOAP_CALL_TIMEOUT", nullptr);
    EXPECT_EQ(le(tavro::kSoapCallTimeout).valor, 2500);
    ScopedEnv connect("TAVRO_SOAP_CONNECT_TIMEOUT", nullptr);
    EXPECT_TRUE(le(tavro::kSoapConnectTimeout).recusa.contains(QStringLiteral("[soap] connect_timeout")));
    ScopedEnv carriage("TAVRO_PRINTER_CARRIAGE", nullptr);
    EXPECT_EQ(le(tavro::kPrinterCarriage).valor, std::nullopt);
    {
        ScopedEnv envFirst("TAVRO_LOCK_TIMEOUT", "2");
        EXPECT_EQ(le(tavro::kLockTimeout).valor, 2);
    }
}

// A value of tavro.ini is the text the file holds: commas, semicolons, backslashes and quotes are
// part of it, the blanks around it are not unless it is written in double quotes. A number written
// with a comma goes to the numeric setting's rules, which refuse it naming the key and the value.
TEST(SettingsFile, AValueIsTheTextTheFileHolds)
{
    struct Caso {
        const char* arquivo;
        const char* senha;  // the role password read
    };
    const Caso casos[] = {
        {"[role]\npassword = Papel,9\n", "Papel,9"},
        {"[role]\npassword = a,b,c\n", "a,b,c"},
        {"[role]\npassword = Papel;9\n", "Papel;9"},
        {"[role]\npassword = Papel ; 9\n", "Papel ; 9"},
        {"[role]\npassword = Pa\\pel\\n9\\\n", "Pa\\pel\\n9\\"},
        {"[role]\npassword = Pa#pel=9\n", "Pa#pel=9"},
        {"[role]\npassword=Papel-9   \n", "Papel-9"},
        {"[role]\npassword = \" Papel 9 \"\n", " Papel 9 "},
        {"[role]\npassword = \"a,b\"\n", "a,b"},
        {"[role]\npassword = \"a\"b\"\n", "a\"b"},
        {"[role]\npassword = \"Papel\n", "\"Papel"},
        {"[role]\npassword = \"\"\n", ""},
        {"[role]\npassword =\n", ""},
        {"[role]\npassword = Sen\xc3\xa7"
         "a\n",
         "Sen\u00e7a"},
        {"[role]\r\npassword = Papel-9\r\n", "Papel-9"},
        {"\xef\xbb\xbf[role]\npassword = Papel-9\n", "Papel-9"},
        {"  [ role ]  \n  password  =  Papel-9\n", "Papel-9"},
        {"[role]\n; password = antiga\n# password = velha\npassword = Papel-9\n", "Papel-9"},
        {"[role]\npassword = antiga\npassword = Papel-9\n", "Papel-9"},
        {"[demo]\npassword = demo\n[role]\nsenha = x\n[Role]\npassword = y\n", ""},
        {"password = Papel-9\n", ""},
    };
    const TavroIni ini;
    ScopedEnv role("TAVRO_ROLE_PASSWORD", nullptr);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.arquivo);
        ini.write(k.arquivo);
        EXPECT_EQ(tavro::rolePassword(), QString::fromUtf8(k.senha));
    }

    struct Numero {
        const NumericSetting* ajuste;
        const char* arquivo;
        double esperado;
        const char* recusa;
    };
    const Numero numeros[] = {
        {&tavro::kLockTimeout, "[printing]\nlock_timeout = 1,5\n", kRecusado,
         "Tempo de espera pelo bloqueio inválido ([printing] lock_timeout de tavro.ini): \"1,5\"; informe os segundos, de "
         "0.001 a 3600."},
        {&tavro::kLockTimeout, "[printing]\nlock_timeout = 1.5\n", 1.5, ""},
        {&tavro::kLockTimeout, "[printing]\nlock_timeout = \" 2.5 \"\n", 2.5, ""},
        {&tavro::kLockTimeout, "[printing]\nlock_timeout = 30 ; seconds\n", kRecusado,
         "Tempo de espera pelo bloqueio inválido ([printing] lock_timeout de tavro.ini): \"30 ; seconds\"; informe os "
         "segundos, de 0.001 a 3600."},
        {&tavro::kSoapReplyLimit, "[soap]\nreply_limit = 16,777,216\n", kRecusado,
         "Limite da resposta SOAP inválido ([soap] reply_limit de tavro.ini): \"16,777,216\"; informe os bytes, em números "
         "inteiros, de 1 a 9007199254740992."},
        {&tavro::kSoapReplyLimit, "[soap]\nreply_limit = 16777216\n", 16777216, ""},
        {&tavro::kSoapObjectLimit, "[soap]\nobject_limit = \"\"\n", kPadrao, ""},
    };
    for (const Numero& n : numeros) {
        SCOPED_TRACE(n.arquivo);
        ScopedEnv env(n.ajuste->envName, nullptr);
        ini.write(n.arquivo);
        const Lido lido = le(*n.ajuste);
        EXPECT_EQ(lido.recusa, QString::fromUtf8(n.recusa));
        if (n.esperado == kPadrao || n.esperado == kRecusado)
            EXPECT_EQ(lido.valor, std::nullopt);
        else
            EXPECT_EQ(lido.valor, n.esperado);
    }
}

}  // namespace
