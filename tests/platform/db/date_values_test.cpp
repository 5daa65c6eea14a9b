// Date and time values read through the dataset against the driver's own reading of the same
// columns, under several TZ settings of the process, and the same with and without TZ.

#include "dbfixture.h"
#include "support/fuso_local.h"

#include <QByteArray>
#include <QSqlQuery>
#include <ctime>
#include <optional>
#include <vector>

namespace {

using DateValues = DbTest;

using tavro::test::ScopedTz;

// Midnights, times, fractions, Brazilian daylight-saving changes of the past (the clock went
// forward at midnight: 2018-11-04 00:00 to 00:59 did not exist in São Paulo; it went back at
// midnight of 2019-02-17, so 23:00 to 23:59 of the 16th happened twice), far dates and null.
const char* const kTimestamps[] = {
    "2026-12-16 00:00:00",
    "2026-12-16 08:30:15",
    "2026-12-16 23:59:59",
    "2026-12-16 08:30:15.25",
    "2026-12-16 08:30:15.123456",
    "2026-12-16 08:30:15.9996",
    "2026-12-16 08:30:15.0004",
    "2026-12-16 08:30:15.0005",
    "2026-12-16 08:30:15.9995",
    "2026-12-16 08:30:15.5",
    "2026-12-16 23:59:59.9999",
    "2018-11-03 23:59:59",
    "2018-11-04 00:00:00",
    "2018-11-04 00:30:00",
    "2018-11-04 01:00:00",
    "2019-02-16 22:59:59",
    "2019-02-16 23:00:00",
    "2019-02-16 23:30:00",
    "2019-02-17 00:00:00",
    "2017-10-15 00:00:00",
    "2017-10-15 12:00:00",
    "2018-02-18 00:00:00",
    "1985-11-02 00:00:00",
    "1999-10-03 00:30:00",
    "1899-12-30 00:00:00",
    "1900-01-01 06:00:00",
    "2000-02-29 12:00:00",
    "2100-01-01 00:00:00",
    "0044-03-15 12:00:00 BC",
    "infinity",
    "-infinity",
    nullptr,
};

// The dataset's value against the driver's value of the same column and row (a date as the start
// of its day), as the dataset read it before it read the text itself; a SQL null stays null.
void expectSame(const QVariant& got, const QVariant& raw, bool sqlNull, const QString& what)
{
    SCOPED_TRACE(what.toStdString());
    const QVariant before = sqlNull ? QVariant() : raw.typeId() == QMetaType::QDate ? QVariant(raw.toDate().startOfDay()) : raw;
    EXPECT_EQ(got.isNull(), before.isNull());
    if (before.isNull())
        return;
    const QDateTime want = before.toDateTime();
    ASSERT_EQ(got.typeId(), QMetaType::QDateTime);
    const QDateTime have = got.toDateTime();
    EXPECT_EQ(have.isValid(), want.isValid());
    EXPECT_EQ(have.date(), want.date());
    EXPECT_EQ(have.time(), want.time());
    if (want.isValid()) {
        EXPECT_EQ(have, want);
        EXPECT_EQ(have.offsetFromUtc(), want.offsetFromUtc());
        EXPECT_EQ(have.toMSecsSinceEpoch(), want.toMSecsSinceEpoch());
    }
}

struct Reading {
    QStringList texts;  // the dataset's values as text, row by row
    std::vector<QDateTime> values;
};

// The raw query holds all its rows before the dataset opens on the same connection.
Reading readAll(TQuery& q, QSqlDatabase conn)
{
    Reading r;
    QSqlQuery raw(conn);
    EXPECT_TRUE(raw.exec(q.SQL().Text()));
    q.Open();
    while (!q.Eof()) {
        EXPECT_TRUE(raw.next());
        const QString key = q.FieldByName(QStringLiteral("K"))->AsString();
        for (const char* name : {"TS", "D", "TS0", "PD"}) {
            TField* f = q.FieldByName(QString::fromLatin1(name));
            expectSame(f->Value(), raw.value(f->Index()), raw.isNull(f->Index()), key + QLatin1Char(' ') + QLatin1String(name));
            r.texts << f->AsString();
            r.values.push_back(f->AsDateTime());
        }
        q.Next();
    }
    EXPECT_FALSE(raw.next());
    q.Close();
    return r;
}

TEST_F(DateValues, ReadAsTheDriverReadsThemWhateverTz)
{
    raw(host, QStringLiteral("create table dv (k integer, ts timestamp, d date, ts0 timestamp(0), pd pg_catalog.date)"));
    int k = 0;
    for (const char* ts : kTimestamps) {
        const QString v = ts ? QStringLiteral("timestamp '%1'").arg(QLatin1String(ts)) : QStringLiteral("null::timestamp");
        raw(host, QStringLiteral("insert into dv values (%1, %2, %2, %2, %2)").arg(++k).arg(v));
    }
    auto q = query(QStringLiteral("select k, ts, d, ts0, pd from dv order by k"));

    std::optional<Reading> first;
    for (const char* tz : {static_cast<const char*>(nullptr), ":/etc/localtime", "UTC", "America/Sao_Paulo", ":America/Sao_Paulo",
                           "America/Noronha", "Asia/Kolkata"}) {
        SCOPED_TRACE(tz ? tz : "TZ unset");
        const ScopedTz scoped(tz);
        const Reading r = readAll(*q, host);
        EXPECT_EQ(r.texts.size(), 4 * k);
        // The system's own zone named through TZ reads exactly as with TZ unset.
        if (!first)
            first = r;
        else if (tz && QByteArray(tz) == ":/etc/localtime") {
            EXPECT_EQ(r.texts, first->texts);
            EXPECT_EQ(r.values, first->values);
        }
    }
}

// Every few hours over two years of Brazilian daylight-saving changes, read in the days' order and
// out of it: each day's offset found on its own or from the days read before it.
TEST_F(DateValues, DaysAroundOffsetChangesReadAsTheDriverReadsThem)
{
    raw(host, QStringLiteral("create table dv_span as select row_number() over (order by t) k, t ts, t::date d, "
                             "date_trunc('second', t)::timestamp(0) ts0, t::pg_catalog.date pd "
                             "from generate_series(timestamp '2017-09-01 00:00', timestamp '2019-04-01 00:00', "
                             "interval '5 hours 7 minutes') t"));
    QSqlQuery count(host);
    ASSERT_TRUE(count.exec(QStringLiteral("select count(*) from dv_span")) && count.next());
    const qsizetype rows = count.value(0).toLongLong();
    for (const char* order : {"k", "md5(k::text)"}) {
        auto q = query(QStringLiteral("select k, ts, d, ts0, pd from dv_span order by %1").arg(QLatin1String(order)));
        for (const char* tz : {static_cast<const char*>(nullptr), "America/Sao_Paulo", ":America/Sao_Paulo", "America/Noronha",
                               "Europe/Lisbon", "Australia/Lord_Howe"}) {
            SCOPED_TRACE(std::string(order) + " " + (tz ? tz : "TZ unset"));
            const ScopedTz scoped(tz);
            EXPECT_EQ(readAll(*q, host).texts.size(), 4 * rows);
        }
    }
}

}  // namespace
