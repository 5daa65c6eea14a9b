#pragma once
// The check of a screen closed after the server ended the clerk's session, shared by the tests of
// the screen kinds: every prompt answered, the screen closed, one box naming the loss where the
// close met it and none where it did not; and the names of a table's cases. Header only.

#include "platform/db/errors.h"
#include "platform/ui/scripted_dialogs.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace tavro::test {

// The messages shown from the desde-th on.
inline QList<ui::SeenDialog> CaixasDesde(const ui::ScriptedDialogs& dialogs, qsizetype desde)
{
    QList<ui::SeenDialog> r;
    for (qsizetype i = desde; i < dialogs.seen().size(); ++i)
        if (dialogs.seen()[i].what == QLatin1String("message"))
            r << dialogs.seen()[i];
    return r;
}

// The boxes from the desde-th message on: when inicio is not empty (the loss was met), exactly one,
// opening with it and naming the loss: perda when given (a box that says the loss in words of its
// own), else the loss's own text or, at a COMMIT sent, the outcome to be asked of the server; else
// none. The questions the script answered are not counted.
inline void ConfereCaixaDaPerda(const ui::ScriptedDialogs& dialogs, qsizetype desde, const QString& inicio = {},
                                const QString& perda = {})
{
    QList<ui::SeenDialog> vistas;
    for (const auto& v : CaixasDesde(dialogs, desde))
        if (v.kind != ui::MsgKind::Confirmation)
            vistas << v;
    ASSERT_EQ(vistas.size(), inicio.isEmpty() ? 0 : 1) << (vistas.isEmpty() ? std::string() : vistas.last().text.toStdString());
    for (const auto& v : vistas) {
        EXPECT_TRUE(v.text.startsWith(inicio)) << v.text.toStdString();
        EXPECT_TRUE(perda.isEmpty() ? v.text.contains(ConnectionLostText()) || v.text.contains(CommitInDoubtText())
                                    : v.text.contains(perda))
            << v.text.toStdString();
    }
}

// After the close: every prompt the script expected was shown, the screen is closed, and the
// boxes are as ConfereCaixaDaPerda says.
inline void ConfereFechoAposPerda(ui::ScriptedDialogs& dialogs, qsizetype desde, bool ficouAberta, const QString& inicio = {},
                                  const QString& perda = {})
{
    EXPECT_TRUE(dialogs.verify());
    EXPECT_FALSE(ficouAberta);
    ConfereCaixaDaPerda(dialogs, desde, inicio, perda);
}

// A case's name for GoogleTest from its parts: letters and digits kept, the rest '_'.
inline std::string NomeDoCaso(std::initializer_list<const char*> partes)
{
    QStringList p;
    for (const char* s : partes)
        if (s && *s)
            p << QString::fromLatin1(s);
    QString nome = p.join(QLatin1Char('_'));
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return nome.toStdString();
}

}  // namespace tavro::test
