#pragma once
// A fresh database with "Data_Base" attached to a host connection, and helpers for raw SQL. The host
// connection is the server's superuser's, or, where the fixture says so (balconista), a clerk's as
// the application's sessions are (the NOINHERIT login, then tavro.set_role); what a clerk may not
// do (tables, roles, grants, TRUNCATE) then goes through owner().

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

// The error a step raises, if it raises one.
inline std::optional<EDatabaseError> erroDe(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const EDatabaseError& e) {
        return e;
    }
    return std::nullopt;
}

// The error a step raises; a step that raises none fails the test.
inline EDatabaseError falha(const std::function<void()>& passo)
{
    if (std::optional<EDatabaseError> e = erroDe(passo))
        return *e;
    ADD_FAILURE() << "no error";
    return EDatabaseError(QString());
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = balconista ? fresh.openClerk(QStringLiteral("host")) : fresh.open(QStringLiteral("host"));
        handle.connectionName = QStringLiteral("host");
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName(QStringLiteral("Data_Base"));
        db->AttachHandle(&handle);
    }
    void TearDown() override { db.reset(); }

    // Runs SQL on a connection outside the layer; fails the test on error.
    static void raw(QSqlDatabase conn, const QString& sql)
    {
        QSqlQuery q(conn);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    static QVariant scalar(QSqlDatabase conn, const QString& sql)
    {
        QSqlQuery q(conn);
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }
    // A second workstation: its own connection to the same database.
    QSqlDatabase other()
    {
        if (!m_other.isValid())
            m_other = fresh.open(QStringLiteral("other"));
        return m_other;
    }
    // Another workstation's session that works in the gap: a clerk's where the host's is, else the
    // second workstation's.
    QSqlDatabase colega()
    {
        if (!balconista)
            return other();
        if (!m_colega.isValid())
            m_colega = fresh.openClerk(QStringLiteral("colega"));
        return m_colega;
    }
    // The database's owner (the server's superuser), on a connection of its own.
    QSqlDatabase owner()
    {
        if (!m_owner.isValid())
            m_owner = fresh.open(QStringLiteral("dono"));
        return m_owner;
    }
    // The host's connection opened again: a clerk's enables the application role again, as the
    // host's hand-over does.
    void reabre() { ASSERT_TRUE(tavro::test::Reopen(host)) << host.lastError().text().toStdString(); }
    std::unique_ptr<TQuery> query(const QString& sql)
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(QStringLiteral("data_base"));
        q->SQL().SetText(sql);
        return q;
    }

    tavro::test::FreshDatabase fresh;
    bool balconista = false;  // set by a fixture's constructor: the host's session is a clerk's
    QSqlDatabase host;
    TDbHandle handle;
    std::unique_ptr<TDatabase> db;

private:
    QSqlDatabase m_other;
    QSqlDatabase m_owner;
    QSqlDatabase m_colega;
};
