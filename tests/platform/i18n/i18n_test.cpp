#include "platform/i18n/dispatcher.h"
#include "platform/i18n/localizer.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct DispatcherFixture : ::testing::Test {
    TsiLangDispatcher dispatcher;
};

TEST_F(DispatcherFixture, LanguagesAndInvalidValues)
{
    EXPECT_EQ(dispatcher.LangNames(),
              (QStringList{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}));
    EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
    for (const auto& [given, active] : {std::pair{2, 2}, std::pair{3, 3}, std::pair{0, 1}, std::pair{4, 1}, std::pair{-1, 1}}) {
        dispatcher.SetActiveLanguage(given);
        EXPECT_EQ(dispatcher.ActiveLanguage(), active) << given;
    }
}

TEST_F(DispatcherFixture, ScreenTextsFollowTheActiveLanguage)
{
    TsiLang lang(nullptr, &dispatcher);
    lang.AddString(QStringLiteral("IDS_0"), {QStringLiteral("Deseja excluir registro?"),
                                             QStringLiteral("¿Desea eliminar el registro?"), QStringLiteral("Delete record?")});
    lang.AddString(QStringLiteral("IDS_1"), {QStringLiteral("Dados alterados. Deseja gravar o registro?")});
    QLabel caption;
    lang.AddCaption(&caption, {QStringLiteral("Usuário"), QStringLiteral("Usuario"), QStringLiteral("User")});
    EXPECT_EQ(lang.GetText(QStringLiteral("IDS_0")), QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(caption.text(), QStringLiteral("Usuário"));
    dispatcher.SetActiveLanguage(3);
    EXPECT_EQ(lang.GetText(QStringLiteral("IDS_0")), QStringLiteral("Delete record?"));
    EXPECT_EQ(caption.text(), QStringLiteral("User"));
    // a text without a translation falls back to Portuguese
    EXPECT_EQ(lang.GetText(QStringLiteral("IDS_1")), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(lang.GetText(QStringLiteral("IDS_9")), QString());
    EXPECT_EQ(lang.GetTextOrDefault(QStringLiteral("IDS_9"), QStringLiteral("Listagem ")), QStringLiteral("Listagem "));
    dispatcher.SetActiveLanguage(2);
    EXPECT_EQ(caption.text(), QStringLiteral("Usuario"));
}

// A translator of Qt's translation system, as a .qm file would give.
class SpanishTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "siLang_F_DetailGrid5" && QByteArray(source) == "Listagem ")
            return QStringLiteral("Listado ");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

TEST_F(DispatcherFixture, MissingTextsComeFromQtsTranslators)
{
    SpanishTranslator translator;
    QCoreApplication::installTranslator(&translator);
    TsiLang lang(nullptr, &dispatcher);
    lang.setObjectName(QStringLiteral("siLang_F_DetailGrid5"));
    lang.AddString(QStringLiteral("IDS_0"), {QStringLiteral("Listagem ")});
    dispatcher.SetActiveLanguage(2);
    EXPECT_EQ(lang.GetText(QStringLiteral("IDS_0")), QStringLiteral("Listado "));
    dispatcher.SetActiveLanguage(1);
    EXPECT_EQ(lang.GetText(QStringLiteral("IDS_0")), QStringLiteral("Listagem "));
    QCoreApplication::removeTranslator(&translator);
}

TEST(Localizer, AbsentFileLeavesItInactive)
{
    QTemporaryDir dir;
    TcxLocalizer localizer;
    EXPECT_FALSE(LoadLocalizer(localizer, dir.path()));
    EXPECT_FALSE(localizer.Active());
    EXPECT_EQ(localizer.Translate(QStringLiteral("scxGridNewItemRowInfoText"), QStringLiteral("padrão")),
              QStringLiteral("padrão"));
}

TEST(Localizer, PresentFileActivatesTheSecondLanguage)
{
    QTemporaryDir dir;
    QFile file(QDir(dir.path()).filePath(QStringLiteral("traducaodevexpress.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Windows-1252 text, as the toolkit's editor writes it
    file.write(
        "[1033]\r\nscxGridNewItemRowInfoText=Click here to add a new row\r\n"
        "[1046]\r\nscxGridNewItemRowInfoText=Clique aqui para incluir um novo registro\r\n"
        "cxSFilterBoxCaption=Op\xe7\xf5"
        "es\r\n");
    file.close();
    TcxLocalizer localizer;
    ASSERT_TRUE(LoadLocalizer(localizer, dir.path()));
    EXPECT_TRUE(localizer.Active());
    EXPECT_EQ(localizer.LanguageIndex(), 1);
    EXPECT_EQ(localizer.Languages(), (QStringList{QStringLiteral("1033"), QStringLiteral("1046")}));
    EXPECT_EQ(localizer.Translate(QStringLiteral("scxGridNewItemRowInfoText"), QString()),
              QStringLiteral("Clique aqui para incluir um novo registro"));
    EXPECT_EQ(localizer.Translate(QStringLiteral("cxSFilterBoxCaption"), QString()), QStringLiteral("Opções"));
    EXPECT_EQ(localizer.Translate(QStringLiteral("other"), QStringLiteral("x")), QStringLiteral("x"));
}

}  // namespace
