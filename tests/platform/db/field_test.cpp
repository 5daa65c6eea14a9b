/*
 * Checks how the layer presents PostgreSQL results and refusals: the names, classes and text of a
 * query's fields, how assigned values are converted, and what an EDatabaseError carries. Tables
 * are prepared with raw SQL on the host connection, and queries then go through the layer, which
 * is attached to that same connection. The parameterized suites put one column type, expression or
 * failing statement per case into a fresh database. The error tests share a small parent and child
 * schema and a helper that runs a statement and hands back the error it raised, so that kind,
 * constraint and message can be compared.
 */
#include "dbfixture.h"

#include "platform/db/errors.h"
#include "platform/format/format_settings.h"

namespace {

using Fields = DbTest;

TEST_F(Fields, FoldedNamesReadUpperCaseQuotedNamesKeepCase)
{
    // The server folds unquoted names to lower case, so an all-lower-case name is shown in upper
    // case, and a name with any capital is kept. The quoted "código do cliente" has no capital and
    // looks like a folded name: it becomes "CÓDIGO DO CLIENTE", accent included.
    auto q = query(QStringLiteral("select 1 as codigo, 2 as \"NomeMisto\", 3 as \"Preço Médio\", 4 as \"código do cliente\""));
    q->Open();
    EXPECT_EQ(q->FieldNames(), (QStringList{QStringLiteral("CODIGO"), QStringLiteral("NomeMisto"), QStringLiteral("Preço Médio"),
                                            QStringLiteral("CÓDIGO DO CLIENTE")}));
    // Lookup ignores case whichever form is shown, accented letters too.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOMEMISTO"))->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("preço médio"))->AsInteger(), 3);
    // Origin keeps the name as the server sent it, although FieldNames shows this column in upper
    // case.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Código do Cliente"))->Origin(), QStringLiteral("código do cliente"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("codigo"))->Index(), 0);
    // An unknown name gives null from FindField but an exception from FieldByName, whose message
    // repeats the name as it was asked for.
    EXPECT_EQ(q->FindField(QStringLiteral("absent")), nullptr);
    try {
        q->FieldByName(QStringLiteral("absent"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Campo 'absent' não encontrado.")));
    }
}

// A column type as written in a create table, with the field class and type expected for it.
struct ClassCase {
    const char* column;
    const char* className;
    TFieldType type;
};

// Each case gets its own fixture and so its own database, which lets all of them create a table of
// the same name.
class FieldClasses : public DbTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(FieldClasses, FollowTheDeclaredColumnType)
{
    const ClassCase& c = GetParam();
    // No row is inserted, so the class has to come from the result's column description and not
    // from a value.
    raw(host, QStringLiteral("create table c (v %1)").arg(QLatin1String(c.column)));
    auto q = query(QStringLiteral("select v from c"));
    q->Open();
    EXPECT_EQ(q->Fields(0)->ClassName(), QLatin1String(c.className));
    EXPECT_EQ(q->Fields(0)->DataType(), c.type);
}

// Numeric is a float field with or without a scale, and a plain date is a date-time field like a
// timestamp. The types varchar2 and oracle.date come from the orafce extension, which the test
// database must therefore have.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldClasses,
    ::testing::Values(ClassCase{"varchar(10)", "TStringField", ftString}, ClassCase{"text", "TStringField", ftString},
                      ClassCase{"char(2)", "TStringField", ftString}, ClassCase{"integer", "TIntegerField", ftInteger},
                      ClassCase{"smallint", "TSmallintField", ftSmallint}, ClassCase{"bigint", "TLargeintField", ftLargeint},
                      ClassCase{"numeric(12,2)", "TFloatField", ftFloat}, ClassCase{"numeric", "TFloatField", ftFloat},
                      ClassCase{"double precision", "TFloatField", ftFloat}, ClassCase{"date", "TDateTimeField", ftDateTime},
                      ClassCase{"timestamp", "TDateTimeField", ftDateTime}, ClassCase{"bytea", "TBlobField", ftBlob},
                      ClassCase{"boolean", "TBooleanField", ftBoolean}, ClassCase{"oracle.date", "TDateTimeField", ftDateTime},
                      ClassCase{"varchar2(10)", "TStringField", ftString}));

TEST_F(Fields, NumbersReadAsDoublesDatesAsDateTimes)
{
    auto q =
        query(QStringLiteral("select 10::numeric as n, 9007199254740993::numeric(20) as big, date '2026-12-16' as d, "
                             "'abc'::varchar(7) as s, null::numeric as z"));
    q->Open();
    // A numeric is handed over as a double, and its text has no decimals when it is whole: 10
    // reads "10".
    EXPECT_EQ(q->FieldByName(QStringLiteral("N"))->Value().typeId(), QMetaType::Double);
    EXPECT_EQ(q->FieldByName(QStringLiteral("N"))->AsString(), QStringLiteral("10"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("D"))->Value().typeId(), QMetaType::QDateTime);
    // The size is the declared length, 7, not the three characters of 'abc'.
    EXPECT_EQ(q->FieldByName(QStringLiteral("S"))->Size(), 7);
    EXPECT_TRUE(q->FieldByName(QStringLiteral("Z"))->IsNull());
    // A null number reads as 0.0 and as empty text, so only IsNull tells it from a stored zero.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Z"))->AsFloat(), 0.0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Z"))->AsString(), QString());
}

// An SQL expression and the UTF-8 text expected for its value.
struct TextCase {
    const char* expression;
    const char* text;
};

class FieldText : public DbTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(FieldText, DatesAndFloatsWithTheFormatSettings)
{
    // The separators and the date order in the expected texts come from these settings, which must
    // stay in force until the last text is read.
    ScopedFormatSettings brazilian;
    auto q = query(QStringLiteral("select %1 as v").arg(QLatin1String(GetParam().expression)));
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsString(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(q->Fields(0)->DisplayText(), QString::fromUtf8(GetParam().text));
}

// A timestamp at midnight shows the date alone, and any other shows its time too. The double sum
// 0.1 + 0.2 is really 0.30000000000000004, so "0,3" shows that the text is rounded to fewer digits
// than a double holds, while twelve whole digits still come out without an exponent.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldText,
    ::testing::Values(TextCase{"date '2026-12-16'", "16/12/2026"}, TextCase{"timestamp '2026-12-16 00:00:00'", "16/12/2026"},
                      TextCase{"cast(null as pg_catalog.date)", ""},
                      TextCase{"timestamp '2026-03-05 14:07:09'", "05/03/2026 14:07:09"}, TextCase{"10.0::numeric", "10"},
                      TextCase{"1.5::numeric", "1,5"}, TextCase{"-1234.56::numeric(12,2)", "-1234,56"},
                      TextCase{"0.1::float8 + 0.2::float8", "0,3"}, TextCase{"123456789012::numeric", "123456789012"}));

TEST_F(Fields, ANullDateStaysNull)
{
    // The null and a real date share one row, so the null must neither turn into a default date
    // nor affect its neighbour.
    auto q = query(QStringLiteral("select cast(null as pg_catalog.date) as d, date '2026-12-16' as e"));
    q->Open();
    EXPECT_TRUE(q->Fields(0)->IsNull());
    EXPECT_FALSE(q->Fields(1)->IsNull());
}

TEST_F(Fields, FloatTextFollowsTheDecimalSeparator)
{
    // Only the separator differs from the Brazilian settings, so the point in "2.75" can come from
    // nowhere else.
    TFormatSettings dot = TFormatSettings::Brazilian();
    dot.DecimalSeparator = QLatin1Char('.');
    ScopedFormatSettings scoped(dot);
    auto q = query(QStringLiteral("select 2.75::numeric as v"));
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsString(), QStringLiteral("2.75"));
}

TEST_F(Fields, SettingValuesConvertsToTheFieldsClass)
{
    ScopedFormatSettings brazilian;
    raw(host, QStringLiteral("create table v (n numeric(12,2), i integer, d timestamp, s varchar(10))"));
    auto q = query(QStringLiteral("select n, i, d, s from v"));
    // The appended row is never posted: the test looks only at what each assignment leaves in the
    // field.
    q->SetCachedUpdates(true);
    q->Open();
    q->Append();
    TField* n = q->FieldByName(QStringLiteral("n"));
    // The comma is the decimal separator here, so "1,25" is 1.25. Text that is no number raises
    // instead of becoming zero.
    n->SetAsString(QStringLiteral("1,25"));
    EXPECT_DOUBLE_EQ(n->AsFloat(), 1.25);
    EXPECT_THROW(n->SetAsString(QStringLiteral("abc")), Exception);
    TField* i = q->FieldByName(QStringLiteral("i"));
    i->SetAsString(QStringLiteral("42"));
    EXPECT_EQ(i->AsInteger(), 42);
    // A fraction is refused by an integer field, neither rounded nor cut.
    EXPECT_THROW(i->SetAsFloat(1.5), Exception);
    TField* d = q->FieldByName(QStringLiteral("d"));
    d->SetAsString(QStringLiteral("16/12/2026 08:30"));
    EXPECT_EQ(d->AsDateTime(), QDateTime(QDate(2026, 12, 16), QTime(8, 30)));
    // A day the calendar lacks is refused, not carried over into March.
    EXPECT_THROW(d->SetAsString(QStringLiteral("31/02/2026")), Exception);
    TField* s = q->FieldByName(QStringLiteral("s"));
    // A null string leaves the field null. The number assigned next is turned into text with the
    // settings' comma.
    s->SetAsString(QString());
    EXPECT_TRUE(s->IsNull());
    s->SetValue(12.5);
    EXPECT_EQ(s->AsString(), QStringLiteral("12,5"));
}

// A parent and a child table whose columns carry one rule of each kind the tests break. The stored
// rows, parent 1 and child (1, 1, 'a', 1), satisfy them all, so a later statement fails for the
// one value it gets wrong.
class Errors : public DbTest {
protected:
    void SetUp() override
    {
        // The base class opens the host connection that the raw statements below need, so it goes
        // first.
        DbTest::SetUp();
        raw(host, QStringLiteral("create schema tavro_x"));
        raw(host, QStringLiteral("create table tavro_x.pai (id integer constraint pk_pai primary key)"));
        raw(host, QStringLiteral("create table tavro_x.filho (id integer not null, pai integer constraint fk_filho_pai "
                                 "references tavro_x.pai, nome varchar(10) constraint uk_filho_nome unique, "
                                 "qtd integer constraint ck_filho_qtd check (qtd > 0))"));
        raw(host, QStringLiteral("insert into tavro_x.pai values (1)"));
        raw(host, QStringLiteral("insert into tavro_x.filho values (1, 1, 'a', 1)"));
    }
    // Runs the statement through the layer and returns the error it raised. When there is none,
    // the test is marked as failed and an empty error comes back, so the caller's checks still
    // run.
    EDatabaseError failure(const QString& sql)
    {
        auto q = query(sql);
        try {
            q->ExecSQL();
        } catch (const EDatabaseError& e) {
            return e;
        }
        ADD_FAILURE() << "no error for " << sql.toStdString();
        return EDatabaseError(QString());
    }
};

// A failing statement and what its error must report. The constraint is in upper case with its
// schema; for a null in a required column it is the column itself, as TAVRO_X.FILHO.ID.
struct ErrorCase {
    const char* sql;
    TDbErrorKind kind;
    const char* constraint;
    const char* serverName;  // what the message keeps
};

class ErrorKinds : public Errors, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorKinds, CarryKindAndConstraint)
{
    const ErrorCase& c = GetParam();
    const EDatabaseError e = failure(QString::fromLatin1(c.sql));
    EXPECT_EQ(e.Kind(), c.kind);
    EXPECT_EQ(e.Constraint(), QLatin1String(c.constraint));
    // The message holds both forms: the server's own lower-case name and the layer's qualified
    // one.
    EXPECT_TRUE(e.Message().contains(QLatin1String(c.serverName))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QLatin1String(c.constraint))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("SQL: insert into tavro_x.filho"))) << e.Message().toStdString();
}

// Each row has one fault: 'a' is already stored, parent 9 does not exist, 0 is not above 0, and
// the id is null. The last statement also breaks its line after the table name.
INSTANTIATE_TEST_SUITE_P(Kinds, ErrorKinds,
                         ::testing::Values(ErrorCase{"insert into tavro_x.filho values (2, 1, 'a', 1)", TDbErrorKind::Unique,
                                                     "TAVRO_X.UK_FILHO_NOME", "uk_filho_nome"},
                                           ErrorCase{"insert into tavro_x.filho values (2, 9, 'b', 1)", TDbErrorKind::ForeignKey,
                                                     "TAVRO_X.FK_FILHO_PAI", "fk_filho_pai"},
                                           ErrorCase{"insert into tavro_x.filho values (2, 1, 'b', 0)", TDbErrorKind::Check,
                                                     "TAVRO_X.CK_FILHO_QTD", "ck_filho_qtd"},
                                           ErrorCase{"insert into tavro_x.filho\n values (null, 1, 'b', 1)",
                                                     TDbErrorKind::NotNull, "TAVRO_X.FILHO.ID", "filho"}));

// A foreign key's refusal opens with a Portuguese line naming the table that still refers to the row
// (a delete or a changed key) or the table referred to (a reference to no row); the server's text
// with the constraint follows, then the statement; nothing is changed.
TEST_F(Errors, AForeignKeyRefusalNamesTheTableInPortuguese)
{
    // The same constraint fails in both directions, so its name alone does not choose the line:
    // changing the parent names the child table, and writing the child names the parent.
    const QString referido = QStringLiteral(
        "O registro não pode ser excluído nem ter a chave alterada: registros da tabela TAVRO_X.FILHO ainda "
        "se referem a ele.");
    const QString inexistente =
        QStringLiteral("O registro não pode ser gravado: ele se refere a um registro que não existe na tabela TAVRO_X.PAI.");
    const struct {
        const char* sql;
        const QString& linha;
        bool transacao;
    } casos[] = {
        {"delete from tavro_x.pai where id = 1", referido, false},
        {"update tavro_x.pai set id = 5 where id = 1", referido, false},
        {"delete from tavro_x.pai where id = 1", referido, true},
        {"insert into tavro_x.filho values (2, 9, 'b', 1)", inexistente, false},
        {"update tavro_x.filho set pai = 9", inexistente, true},
    };
    // After an error inside a transaction PostgreSQL refuses further statements until the
    // rollback, so the cases that open one show that the table is named even then.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.sql) + (c.transacao ? " (transaction)" : ""));
        if (c.transacao)
            db->StartTransaction();
        const EDatabaseError e = failure(QString::fromLatin1(c.sql));
        EXPECT_EQ(e.Kind(), TDbErrorKind::ForeignKey);
        EXPECT_EQ(e.Constraint(), QStringLiteral("TAVRO_X.FK_FILHO_PAI"));
        const QStringList linhas = e.Message().split(QLatin1Char('\n'));
        // The Portuguese line, the server's line and the statement make three; more lines from the
        // server may stand before the last.
        ASSERT_GE(linhas.size(), 3) << e.Message().toStdString();
        EXPECT_EQ(linhas.first(), c.linha);
        EXPECT_TRUE(linhas.at(1).contains(QStringLiteral("violates foreign key constraint \"fk_filho_pai\"")))
            << e.Message().toStdString();
        EXPECT_TRUE(linhas.at(1).endsWith(QStringLiteral(" (TAVRO_X.FK_FILHO_PAI)"))) << e.Message().toStdString();
        EXPECT_EQ(linhas.last(), QStringLiteral("SQL: ") + QString::fromLatin1(c.sql));
        // The qualified name in brackets is the layer's addition: the server's own first line is
        // the same without it.
        EXPECT_EQ(e.ServerMessage().section(QLatin1Char('\n'), 0, 0) + QStringLiteral(" (TAVRO_X.FK_FILHO_PAI)"), linhas.at(1));
        if (c.transacao) {
            // The layer leaves the failed transaction open. It must be rolled back before the
            // check below, which uses the same connection and would be refused.
            EXPECT_TRUE(db->InTransaction());
            db->Rollback();
        }
        EXPECT_EQ(scalar(host, QStringLiteral("select string_agg(id || ':' || pai, ',') from tavro_x.filho")).toString(),
                  QStringLiteral("1:1"));
        EXPECT_EQ(scalar(host, QStringLiteral("select string_agg(id::text, ',') from tavro_x.pai")).toString(),
                  QStringLiteral("1"));
    }
}

// A deferred key refused at the commit: the layer reads the commit's error from its text alone.
TEST_F(Errors, AForeignKeyRefusedAtTheCommitNamesTheTableReferredTo)
{
    // An initially deferred key is not checked by the insert but at the commit. The constraint's
    // name speaks of filho, yet it refers to pai, and the message must name the table really
    // referred to.
    raw(host, QStringLiteral("create table tavro_x.neto (id integer, filho integer constraint fk_neto_filho references "
                             "tavro_x.pai deferrable initially deferred)"));
    db->StartTransaction();
    db->Execute(QStringLiteral("insert into tavro_x.neto values (1, 7)"));
    try {
        db->Commit();
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Kind(), TDbErrorKind::ForeignKey);
        EXPECT_EQ(e.Constraint(), QStringLiteral("TAVRO_X.FK_NETO_FILHO"));
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral(
            "O registro não pode ser gravado: ele se refere a um registro que não existe na tabela TAVRO_X.PAI.\n")))
            << e.Message().toStdString();
        // The statement shown is the one that failed, the commit, not the insert that stored the
        // bad reference.
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("SQL: COMMIT"))) << e.Message().toStdString();
    }
    // A refused commit has already undone the work on the server, so the layer must count the
    // transaction as over without a rollback.
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(scalar(host, QStringLiteral("select count(*) from tavro_x.neto")).toInt(), 0);
}

TEST_F(Errors, OtherErrorsNameTheStatementsFirstLine)
{
    // The statement opens with an empty line and an indent. The message shows its first line with
    // text, trimmed, and leaves out the where.
    const EDatabaseError e = failure(QStringLiteral("\n  select * from tavro_x.nada\n where 1 = 1"));
    EXPECT_EQ(e.Kind(), TDbErrorKind::Other);
    EXPECT_TRUE(e.Constraint().isEmpty());
    // 42P01 is PostgreSQL's code for a table that does not exist.
    EXPECT_EQ(e.SqlState(), QStringLiteral("42P01"));
    EXPECT_TRUE(e.Message().contains(QStringLiteral("tavro_x.nada"))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral("SQL: select * from tavro_x.nada"))) << e.Message().toStdString();
    EXPECT_FALSE(e.Message().startsWith(QStringLiteral("ERROR")));
}

// A stored value past what the server can hand over as text: 257 MiB of control bytes, each four
// characters in the escape form the driver reads, pass 1 GB. The server says so in English only.
TEST_F(Errors, AValueTooLargeToBeHandedOverIsSaidInPortuguese)
{
    raw(host, QStringLiteral("create table tavro_x.arquivo (id integer, conteudo bytea)"));
    // 257 times 1048576 is 269484032 bytes; at four characters each that is 1077936128, just over
    // the 1073741824 of 1 GB. The stored value itself stays well below the limit, so the insert
    // succeeds and only the read fails.
    raw(host, QStringLiteral("insert into tavro_x.arquivo values (1, convert_to(repeat(repeat(chr(1), 1048576), 257), 'UTF8'))"));
    auto q = query(QStringLiteral("select conteudo from tavro_x.arquivo where id = 1"));
    try {
        q->Open();
        FAIL() << "read";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), QStringLiteral("54000"));
        // Comparing the whole message shows that the Portuguese text replaces the server's instead
        // of standing beside it.
        EXPECT_EQ(e.Message(), QStringLiteral("O valor guardado é grande demais para ser lido: passa de 1 GB na forma em que o "
                                              "servidor o envia.\nSQL: select conteudo from tavro_x.arquivo where id = 1"));
    }
    // A failed Open leaves the query closed.
    EXPECT_FALSE(q->Active());
}

TEST_F(Errors, AnErrorInsideATransactionStillFindsTheConstraint)
{
    db->StartTransaction();
    // The transaction is already aborted when the error is examined, so the qualified name cannot
    // depend on an ordinary query made on this connection afterwards.
    const EDatabaseError e = failure(QStringLiteral("insert into tavro_x.filho values (2, 1, 'a', 1)"));
    EXPECT_EQ(e.Constraint(), QStringLiteral("TAVRO_X.UK_FILHO_NOME"));
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
}

}  // namespace
