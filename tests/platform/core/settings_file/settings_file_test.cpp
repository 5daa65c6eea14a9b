// tavro.ini beside the program: read as written, or refused naming the file and why. Every test
// writing the file is of one suite (of one ctest entry), so that they run one after the other.

#include "platform/core/settings_reading.h"
#include "support/opens.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using tavro::NumericSetting;
using tavro::SettingOrigin;
using tavro::test::le;
using tavro::test::Lido;
using tavro::test::Opens;
using tavro::test::ScopedEnv;

using tavro::test::kPadrao;
using tavro::test::kRecusado;

// The bytes of a literal, NULs included.
template <std::size_t N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N - 1));
}

// tavro.ini beside the program while the object lives: a file of the given bytes, or another kind of
// entry in its place; the settings are read again after each change.
class TavroIni {
public:
    TavroIni() : m_path(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavro.ini")))
    {
        EXPECT_FALSE(QFileInfo::exists(m_path) || QFileInfo(m_path).isSymLink()) << "a tavro.ini left beside the test";
    }
    ~TavroIni() { clear(); }
    const QString& path() const { return m_path; }
    void write(const QByteArray& text) const
    {
        clear();
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    void clear() const
    {
        if (QFileInfo(m_path).isDir() && !QFileInfo(m_path).isSymLink())
            QDir().rmdir(m_path);
        else
            QFile::remove(m_path);
        tavro::forgetSettingsForTests();
    }

private:
    QString m_path;
};

// The refusal of the file, as every reader raises it.
QString recusaDoArquivo(const TavroIni& ini, const QString& porque)
{
    return QStringLiteral("Arquivo de configuração %1 recusado: %2.").arg(ini.path(), porque);
}

// A value of tavro.ini beside the program is read by the same rules and named by its group and key;
// the environment comes first.
TEST(SettingsFile, TavroIniIsReadByTheSameRules)
{
    const TavroIni ini;
    ini.write("[printing]\nlock_timeout=inf\n[soap]\ncall_timeout=2500\nconnect_timeout=0.0001\n");

    ScopedEnv lock("TAVRO_LOCK_TIMEOUT", nullptr);
    EXPECT_EQ(le(tavro::kLockTimeout).recusa,
              QStringLiteral("Tempo de espera pelo bloqueio inválido ([printing] lock_timeout de tavro.ini): \"inf\"; "
                             "informe os segundos, de 0.001 a 3600."));
    ScopedEnv call("TAVRO_SOAP_CALL_TIMEOUT", nullptr);
    EXPECT_EQ(le(tavro::kSoapCallTimeout).valor, 2500);
    ScopedEnv connect("TAVRO_SOAP_CONNECT_TIMEOUT", nullptr);
    EXPECT_TRUE(le(tavro::kSoapConnectTimeout).recusa.contains(QStringLiteral("[soap] connect_timeout")));
    {
        ScopedEnv envFirst("TAVRO_LOCK_TIMEOUT", "2");
        EXPECT_EQ(le(tavro::kLockTimeout).valor, 2);
    }
}

// The file and the variables are read once, at the first ask, whatever thread asks: a file changed
// afterwards, in place or by rename, and a variable set afterwards change no answer, and a refusal is
// raised again at every ask.
TEST(SettingsFile, TheFileIsReadOnceAndARefusalRaisedAtEveryAsk)
{
    const TavroIni ini;
    ScopedEnv role("TAVRO_ROLE_PASSWORD", nullptr);
    ScopedEnv lock("TAVRO_LOCK_TIMEOUT", nullptr);
    ini.write("[role]\npassword = Papel-9\n[printing]\nlock_timeout = 2\n");
    {
        Opens opens(ini.path());
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([] {
                for (int k = 0; k < 20; ++k) {
                    tavro::rolePassword();
                    tavro::numericSetting(tavro::kLockTimeout);
                }
            });
        for (std::thread& t : threads)
            t.join();
        tavro::checkInstallationSettings();
        EXPECT_EQ(opens.count(), 1);
    }
    // Changed in place, by rename, and a variable set without reading again: the first answers stand.
    {
        QFile f(ini.path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[printing]\nlock_timout = 1\n");
    }
    EXPECT_EQ(tavro::rolePassword(), QStringLiteral("Papel-9"));
    const QString renamed = ini.path() + QStringLiteral(".new");
    {
        QFile f(renamed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[printing]\nlock_timeout = 9\n");
    }
    ASSERT_EQ(::rename(QFile::encodeName(renamed).constData(), QFile::encodeName(ini.path()).constData()), 0);
    qputenv("TAVRO_LOCK_TIMEOUT", "nan");
    EXPECT_EQ(le(tavro::kLockTimeout).valor, 2);
    EXPECT_EQ(tavro::test::recusa(tavro::checkInstallationSettings), QString());
    qunsetenv("TAVRO_LOCK_TIMEOUT");

    // A refused file: read once, raised at every ask by every reader.
    ini.write("[printing]\nlock_timout = 1\n");
    Opens opens(ini.path());
    const QString esperada =
        recusaDoArquivo(ini, QStringLiteral("a linha 2 tem a chave desconhecida \"lock_timout\" em [printing]"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tavro::test::recusa(tavro::checkInstallationSettings), esperada);
        EXPECT_EQ(tavro::test::recusa([] { tavro::rolePassword(); }), esperada);
        EXPECT_EQ(le(tavro::kLockTimeout).recusa, esperada);
    }
    EXPECT_EQ(opens.count(), 1);
}

// A value of tavro.ini is the text the file holds: commas, semicolons, backslashes and quotes are
// part of it, the blanks around it are not unless it is written in double quotes. CR LF, LF and CR
// each end a line. A number written with a comma goes to the numeric setting's rules, which refuse it
// naming the key and the value.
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
        {"[role]\rpassword = Papel-9\r", "Papel-9"},
        {"[role]\rpassword = Papel-9", "Papel-9"},
        {"[demo]\rpassword = demo\r\n[role]\npassword = Papel-9\r[cep]\r\rhost = x\n", "Papel-9"},
        {"[role]\r\n\r\npassword = Papel-9\n\r", "Papel-9"},
        {"\xef\xbb\xbf[role]\npassword = Papel-9\n", "Papel-9"},
        {"  [ role ]  \n  password  =  Papel-9\n", "Papel-9"},
        {"[role]\n; password = antiga\n# password = velha\npassword = Papel-9\n", "Papel-9"},
        {"[role]\npassword = antiga\npassword = Papel-9\n", "Papel-9"},
        {"[role]\n[demo]\npassword = demo\n", ""},
        {"", ""},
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
        {&tavro::kLockTimeout, "[printing]\nlock_timeout = 1\x1b[2J\x1b]0;t\x07\n", kRecusado,
         "Tempo de espera pelo bloqueio inválido ([printing] lock_timeout de tavro.ini): \"1\\x1B[2J\\x1B]0;t\\x07\"; informe os "
         "segundos, de 0.001 a 3600."},
        {&tavro::kLockTimeout, "[printing]\nlock_timeout = \" 2.5 \"\n", 2.5, ""},
        {&tavro::kLockTimeout, "[printing]\nlock_timeout = 30 ; seconds\n", kRecusado,
         "Tempo de espera pelo bloqueio inválido ([printing] lock_timeout de tavro.ini): \"30 ; seconds\"; informe os "
         "segundos, de 0.001 a 3600."},
        // CR line ends: the value is checked, not lost in one long line.
        {&tavro::kLockTimeout, "[role]\rpassword = x\r[printing]\rlock_timeout = abc\r", kRecusado,
         "Tempo de espera pelo bloqueio inválido ([printing] lock_timeout de tavro.ini): \"abc\"; informe os segundos, de "
         "0.001 a 3600."},
        {&tavro::kLockTimeout, "[printing]\rlock_timeout = 2.5\r[soap]\rcall_timeout = 9\r", 2.5, ""},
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

// A file that is not UTF-8 text of groups, known keys and comments is refused as a whole, by every
// reader: the start check, a setting read, the role password. The refusal names the file, the line
// and the key where there is one, never a value.
TEST(SettingsFile, AFileNotReadAsWrittenIsRefusedNamingItAndWhy)
{
    const QByteArray limite =
        "[role]\npassword = Papel-9\n#" + QByteArray(tavro::kInstallationFileLimit - 28, 'x') + "\n";  // the limit to the byte
    ASSERT_EQ(limite.size(), tavro::kInstallationFileLimit);
    struct Caso {
        QByteArray arquivo;
        QString porque;  // empty: read
    };
    const Caso casos[] = {
        // Encodings.
        {bytes("\xff\xfe[\0r\0o\0l\0e\0]\0\n\0"), "está em UTF-16 ou UTF-32; grave-o em UTF-8"},
        {bytes("\xfe\xff\0[\0r\0o\0l\0e\0]\0\n"), "está em UTF-16 ou UTF-32; grave-o em UTF-8"},
        {bytes("\xff\xfe\0\0[\0\0\0"), "está em UTF-16 ou UTF-32; grave-o em UTF-8"},
        {bytes("[\0r\0o\0l\0e\0]\0\n\0"), "a linha 1 contém o caractere nulo"},  // UTF-16 without its mark
        {bytes("[role]\npassword = Senh\xe7"
               "a\n"),
         "a linha 2 não é texto UTF-8; grave o arquivo em UTF-8"},  // Latin-1
        {bytes("[role]\npassword = Senh\xe9"
               "a\n"),
         "a linha 2 não é texto UTF-8; grave o arquivo em UTF-8"},
        {bytes("[role]\r\n\r\npassword = Senh\xf5"
               "a\r\n"),
         "a linha 3 não é texto UTF-8; grave o arquivo em UTF-8"},
        {bytes("[role]\rpassword = x\r# \xc0\xaf\r"), "a linha 3 não é texto UTF-8; grave o arquivo em UTF-8"},  // overlong
        {bytes("[role]\npassword = \xed\xa0\x80\n"), "a linha 2 não é texto UTF-8; grave o arquivo em UTF-8"},   // surrogate
        {bytes("[role]\npassword = Senh\xc3"), "a linha 2 não é texto UTF-8; grave o arquivo em UTF-8"},         // cut short
        {bytes("[role]\npassword = Sen\xef\xbf\xbd"
               "a\n"),
         ""},  // U+FFFD written as such
        // A NUL.
        {bytes("[role]\npassword = ab\0cd\n"), "a linha 2 contém o caractere nulo"},
        {bytes("[role]\npassword = Papel-9\n\0"), "a linha 3 contém o caractere nulo"},
        // Keys no group knows.
        {bytes("[printing]\nlock_timout = abc\n"), "a linha 2 tem a chave desconhecida \"lock_timout\" em [printing]"},
        {bytes("[role]\nsenha = x\n"), "a linha 2 tem a chave desconhecida \"senha\" em [role]"},
        {bytes("[Role]\npassword = y\n"), "a linha 2 tem a chave desconhecida \"password\" em [Role]"},
        {bytes("[role]\rpassword = x\r[printer]\rcarriage = 13.6\r"),
         "a linha 4 tem a chave desconhecida \"carriage\" em [printer]"},  // the carriage is the environment's only
        {bytes("[role/x]\npassword = y\n"), "a linha 2 tem a chave desconhecida \"password\" em [role/x]"},
        {bytes("password = Papel-9\n"), "a linha 1 tem a chave \"password\" fora de um [grupo]"},
        // The control characters of a name echoed are escaped: none reaches the terminal.
        {bytes("[printing]\nlock\x1b[2Jtimeout = 1\n"),
         "a linha 2 tem a chave desconhecida \"lock\\x1B[2Jtimeout\" em [printing]"},
        {bytes("[ro\x1b[31mle]\npassword = y\n"), "a linha 2 tem a chave desconhecida \"password\" em [ro\\x1B[31mle]"},
        {bytes("pass\x7fword = x\n"), "a linha 1 tem a chave \"pass\\x7Fword\" fora de um [grupo]"},
        {bytes("[role]\npass\tword = x\n"), "a linha 2 tem a chave desconhecida \"pass\\x09word\" em [role]"},
        {bytes("[role]\npass\xc2\x9bword = x\n"), "a linha 2 tem a chave desconhecida \"pass\\x9Bword\" em [role]"},  // C1
        {bytes("[role]\n\xe2\x80\xaepassword = x\n"),
         "a linha 2 tem a chave desconhecida \"\\u202Epassword\" em [role]"},  // right-to-left override
        {bytes("[role]\npass\xe2\x80\xa8word = x\n"),
         "a linha 2 tem a chave desconhecida \"pass\\u2028word\" em [role]"},  // line separator
        // Lines of no form.
        {bytes("[role]\nPapel-9\n"), "a linha 2 não é [grupo], nome = valor nem comentário"},
        {bytes("[role]\n= Papel-9\n"), "a linha 2 não é [grupo], nome = valor nem comentário"},
        {bytes("[role\npassword = x\n"), "a linha 1 não é [grupo], nome = valor nem comentário"},
        {bytes("[role] ; papel\npassword = x\n"), "a linha 1 não é [grupo], nome = valor nem comentário"},
        // The size.
        {limite, ""},
        {limite + "\n", "tem mais de 65536 bytes, o limite"},
        {QByteArray(8 * 1024 * 1024, '#'), "tem mais de 65536 bytes, o limite"},
    };
    const TavroIni ini;
    ScopedEnv role("TAVRO_ROLE_PASSWORD", nullptr);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.arquivo.left(60).toStdString());
        ini.write(k.arquivo);
        const QString esperada = k.porque.isEmpty() ? QString() : recusaDoArquivo(ini, k.porque);
        EXPECT_EQ(tavro::test::recusa(tavro::checkInstallationSettings), esperada);
        EXPECT_EQ(tavro::test::recusa([] { tavro::rolePassword(); }), esperada);
        EXPECT_EQ(tavro::test::recusa([] { tavro::installationSetting("TAVRO_CEP_HOST", QStringLiteral("cep/host")); }),
                  esperada);
        {
            // A value of the environment does not hide a refused file from the start check.
            ScopedEnv lock("TAVRO_LOCK_TIMEOUT", "2");
            EXPECT_EQ(tavro::test::recusa(tavro::checkInstallationSettings), esperada);
        }
    }
}

// What is not a regular file in its place is refused without waiting on it (a fifo with no writer)
// nor reading it (a device without end); no file at all is no setting.
TEST(SettingsFile, WhatIsNotARegularFileIsRefusedWithoutWaitingOnIt)
{
    const TavroIni ini;
    const QByteArray path = QFile::encodeName(ini.path());
    struct Caso {
        const char* oque;
        std::function<void()> cria;
        QString porque;  // empty: read (none)
    };
    const Caso casos[] = {
        {"nothing", [] {}, ""},
        {"a fifo", [&] { ASSERT_EQ(mkfifo(path.constData(), 0600), 0); }, "não é um arquivo comum (é um pipe nomeado)"},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(ini.path())); }, "não é um arquivo comum (é uma pasta)"},
        {"a link to /dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", path.constData()), 0); },
         "não é um arquivo comum (é um dispositivo)"},
        {"a link to /dev/null", [&] { ASSERT_EQ(symlink("/dev/null", path.constData()), 0); },
         "não é um arquivo comum (é um dispositivo)"},
        {"a link to nothing", [&] { ASSERT_EQ(symlink("/nonexistent/tavro.ini", path.constData()), 0); }, ""},
        {"a link in a loop", [&] { ASSERT_EQ(symlink(path.constData(), path.constData()), 0); },
         QStringLiteral("não pode ser lido (%1)").arg(qt_error_string(ELOOP))},
    };
    ScopedEnv role("TAVRO_ROLE_PASSWORD", nullptr);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.oque);
        ini.clear();
        k.cria();
        const QString esperada = k.porque.isEmpty() ? QString() : recusaDoArquivo(ini, k.porque);
        EXPECT_EQ(tavro::test::recusa(tavro::checkInstallationSettings), esperada);
        EXPECT_EQ(tavro::test::recusa([] { tavro::rolePassword(); }), esperada);
    }
    // A file its reader may not read (root reads every file).
    if (geteuid() != 0) {
        ini.write("[role]\npassword = Papel-9\n");
        ASSERT_EQ(chmod(path.constData(), 0), 0);
        EXPECT_EQ(tavro::test::recusa(tavro::checkInstallationSettings),
                  recusaDoArquivo(ini, QStringLiteral("não pode ser lido (sem permissão de leitura)")));
    }
}

// One rule for a value of blanks only or none, in the file and in the environment: it is unset, so
// the next place applies (the file after the variable, then the default), and the refusals and hints
// name where the value came from. The role password counts every byte wherever it is written.
TEST(SettingsFile, BlankAndEmptyValuesAreUnsetWhereverTheyAreWritten)
{
    const QByteArray a72(72, 'a');
    struct Caso {
        const char* variavel;  // nullptr: unset
        QByteArray arquivo;
        QString senha;
        SettingOrigin origem;
        QString recusa;  // empty: read
    };
    const Caso casos[] = {
        {"", "[role]\npassword = Papel-9\n", "Papel-9", SettingOrigin::File, ""},
        {"   ", "[role]\npassword = Papel-9\n", "Papel-9", SettingOrigin::File, ""},
        {"\t", "[role]\npassword = Papel-9\n", "Papel-9", SettingOrigin::File, ""},
        {"   ", "[role]\npassword =   \n", "", SettingOrigin::Unset, ""},
        {"   ", "[role]\npassword = \"   \"\n", "", SettingOrigin::Unset, ""},
        {nullptr, "[role]\npassword = \"   \"\n", "", SettingOrigin::Unset, ""},
        {nullptr, "[role]\npassword = \" \t \"\n", "", SettingOrigin::Unset, ""},
        {nullptr, "[role]\npassword = Papel-9\npassword =\n", "", SettingOrigin::Unset, ""},
        {" Outra 8 ", "[role]\npassword = Papel-9\n", " Outra 8 ", SettingOrigin::Environment, ""},
        {nullptr, "[role]\npassword = \" Papel 9 \"\n", " Papel 9 ", SettingOrigin::File, ""},
        {nullptr, "[role]\npassword = " + a72 + "\n", QString::fromLatin1(a72), SettingOrigin::File, ""},
        {"", "[role]\npassword = " + a72 + "b\n", "", SettingOrigin::File,
         "Senha do papel da aplicação recusada ([role] password de tavro.ini): tem 73 bytes em UTF-8, mais que os 72 que o "
         "hash da senha lê; escolha uma de até 72 bytes."},
        {"Papel-9", "[role]\npassword = " + a72 + "b\n", "Papel-9", SettingOrigin::Environment, ""},
    };
    const TavroIni ini;
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.variavel ? k.variavel : "(unset)") + " / " + k.arquivo.toStdString());
        ScopedEnv env("TAVRO_ROLE_PASSWORD", k.variavel);
        ini.write(k.arquivo);
        QString senha;
        EXPECT_EQ(tavro::test::recusa([&] { senha = tavro::rolePassword(); }), k.recusa);
        EXPECT_EQ(tavro::test::recusa(tavro::checkInstallationSettings), k.recusa);
        EXPECT_EQ(tavro::settingOrigin("TAVRO_ROLE_PASSWORD", QStringLiteral("role/password")), k.origem);
        if (k.recusa.isEmpty()) {
            EXPECT_EQ(senha, k.senha);
        }
    }

    // A numeric refusal names the place its value came from.
    ini.write("[printing]\nlock_timeout = abc\n");
    for (const char* variavel : {"", "  "}) {
        ScopedEnv env("TAVRO_LOCK_TIMEOUT", variavel);
        EXPECT_TRUE(le(tavro::kLockTimeout).recusa.contains(QStringLiteral("([printing] lock_timeout de tavro.ini): \"abc\"")))
            << le(tavro::kLockTimeout).recusa.toStdString();
    }
    ini.write("[printing]\nlock_timeout =  \n");
    ScopedEnv env("TAVRO_LOCK_TIMEOUT", "abc");
    EXPECT_TRUE(le(tavro::kLockTimeout).recusa.contains(QStringLiteral("(TAVRO_LOCK_TIMEOUT): \"abc\"")));
}

}  // namespace
