// Connection strings as libpq reads them: key=value pairs and URIs, and what of them a message shows.

#include "platform/db/conninfo.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace {

using Parts = QMap<QString, QString>;

TEST(ConnInfo, ReadsBothFormsOfLibpq)
{
    const struct {
        const char* text;
        Parts parts;
    } cases[] = {
        {"host=/run/x port=5433 dbname=tavro user=maria",
         {{"host", "/run/x"}, {"port", "5433"}, {"dbname", "tavro"}, {"user", "maria"}}},
        {"user = maria password='a b\\'c\\\\d'", {{"user", "maria"}, {"password", "a b'c\\d"}}},
        {"postgresql://maria:p%40ss@/tavro?host=/run/x&port=5433",
         {{"user", "maria"}, {"password", "p@ss"}, {"dbname", "tavro"}, {"host", "/run/x"}, {"port", "5433"}}},
        {"postgres://db.example:6000/t", {{"host", "db.example"}, {"port", "6000"}, {"dbname", "t"}}},
        // libpq refuses an unknown key: the pairs are read as written
        {"host=/run/x chave_nova=1", {{"host", "/run/x"}, {"chave_nova", "1"}}},
        // a URI libpq refuses gives no key made of its text
        {"postgresql://maria:Segredo@/tavro?desconhecido=1", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tavro::db::parseConnInfo(QString::fromUtf8(c.text)), c.parts);
    }
}

TEST(ConnInfo, APasswordIsFoundInEitherFormAndNeverDescribed)
{
    const struct {
        const char* text;
        bool password;
    } cases[] = {
        {"host=/run/x user=maria password=Segredo", true},
        {"host=/run/x password = 'Segredo x'", true},
        {"postgresql://maria:Segredo@/tavro?host=/run/x", true},
        {"postgresql://maria@/tavro?password=Segredo", true},
        {"postgresql://maria:Segredo@/tavro?desconhecido=1", true},
        {"host=/run/x chave_nova=1 password=Segredo", true},
        {"host=/run/x user=maria", false},
        {"host=/run/x dbname=password password=''", false},
        {"postgresql://maria@/tavro?host=/run/x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tavro::db::connInfoHoldsPassword(QString::fromUtf8(c.text)), c.password);
        EXPECT_FALSE(tavro::db::describeConnInfo(QString::fromUtf8(c.text)).contains("Segredo"));
    }
}

TEST(ConnInfo, AStringLibpqCannotReadIsRefusedWithoutItsPassword)
{
    for (const char* text : {"postgresql://maria:Segredo@/tavro?desconhecido=1", "host=/run/x chave_nova=1 password=Segredo",
                             "host=/run/x password='Segredo"}) {
        SCOPED_TRACE(text);
        QString error;
        EXPECT_FALSE(tavro::db::openConnection(QString::fromUtf8(text), QStringLiteral("conninfo_test"), &error).isValid());
        EXPECT_TRUE(error.contains("not one libpq reads")) << error.toStdString();
        EXPECT_FALSE(error.contains("Segredo")) << error.toStdString();
        EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("conninfo_test")));
    }
}

}  // namespace
