#pragma once
// What becomes of a transaction when its connection is lost: the statement log it keeps, the commit
// in doubt asked of the session that takes the lost one's place, and the replay that begins the
// transaction again there where it does what it did, or gives it up whole. Internal to the database
// layer (lost_transaction.cpp); README.md's "A lost connection" says what each does.

#include "platform/db/session_state.h"

class TDatabase;

namespace tavro::db {

// The server itself: its system identifier where the login may read it, else its start time.
#define TAVRO_SERVER_IDENTITY \
    "CASE WHEN pg_catalog.has_function_privilege('pg_catalog.pg_control_system()', 'EXECUTE') " \
    "THEN (SELECT s.system_identifier::text FROM pg_catalog.pg_control_system() s) " \
    "ELSE pg_catalog.pg_postmaster_start_time()::text END"

// The session's settings that change what its statements store or give, but those of the fields
// above or set per transaction (transaction_*, the replay's own lock_timeout), the role's (asked as
// the users) and the proof token of the application role (tavro.prova_role, one a session): those
// the session was given (its login's, its database's, its client's) or set, not at the server's
// default, as a JSON object of each name's value and the server's default, as the server writes
// them ({"extra_float_digits": ["3", "1"]}); empty with none.
#define TAVRO_SESSION_SETTINGS \
    "(SELECT pg_catalog.json_object_agg(s.name, pg_catalog.json_build_array(s.setting, s.boot_val) ORDER BY s.name)::text " \
    "FROM pg_catalog.pg_settings s WHERE s.context IN ('user', 'superuser') AND s.source NOT IN ('default', 'override') " \
    "AND s.setting IS DISTINCT FROM s.boot_val AND s.name NOT IN ('search_path', 'TimeZone', 'DateStyle', " \
    "'IntervalStyle', 'standard_conforming_strings', 'transaction_isolation', 'transaction_read_only', " \
    "'transaction_deferrable', 'role', 'session_authorization', 'lock_timeout', 'tavro.prova_role'))"

// Who a session is, as the server says: session user, role, database, search path, the schemas
// that path resolves to (its temporary schema apart: one a session), the settings that change what
// a statement's text stores (time zone, date and interval styles, standard_conforming_strings), the
// transaction's isolation level, the server itself (its system identifier, else its start time) and
// the session's other settings not at the server's default. In the order of the names otherSession
// gives them.
constexpr const char* kIdentity =
    "session_user::text, current_user::text, pg_catalog.current_database()::text, pg_catalog.current_setting('search_path'), "
    "pg_catalog.array_remove(pg_catalog.current_schemas(true), (SELECT n.nspname FROM pg_catalog.pg_namespace n "
    "WHERE n.oid = pg_catalog.pg_my_temp_schema()))::text, pg_catalog.current_setting('TimeZone'), "
    "pg_catalog.current_setting('DateStyle'), "
    "pg_catalog.current_setting('IntervalStyle'), pg_catalog.current_setting('standard_conforming_strings'), "
    "pg_catalog.current_setting('transaction_isolation'), " TAVRO_SERVER_IDENTITY ", " TAVRO_SESSION_SETTINGS;
constexpr int kIdentityFields = 12;
constexpr int kTimeZoneField = 5;
constexpr int kIsolationField = 9;
constexpr int kServerField = 10;
constexpr int kSettingsField = 11;

// Where the transaction runs, appended to kIdentity (never compared by otherSession: a session
// that takes another's place starts anew): the server's start (its postmaster's start time, and the
// time its shared statistics were last reset, which the reinitialisation after a server process's
// crash does while the postmaster and its start time live on), the session's own start (empty
// where the role may not read it, not asked then: a clerk's session acting as the application's
// role) and the transaction's start, each as seconds since the epoch.
#define TAVRO_SERVER_START \
    "pg_catalog.concat(EXTRACT(epoch FROM pg_catalog.pg_postmaster_start_time())::text, ' ', " \
    "EXTRACT(epoch FROM pg_catalog.pg_stat_get_bgwriter_stat_reset_time())::text)"
#define TAVRO_SESSION_START \
    "COALESCE(CASE WHEN pg_catalog.pg_has_role(current_user, session_user, 'USAGE') OR " \
    "pg_catalog.pg_has_role(current_user, 'pg_read_all_stats', 'USAGE') THEN (SELECT EXTRACT(epoch FROM a.backend_start)::text " \
    "FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a) END, '')"
#define TAVRO_TRANSACTION_START "EXTRACT(epoch FROM pg_catalog.now())::text"
#define TAVRO_STARTS TAVRO_SERVER_START ", " TAVRO_SESSION_START ", " TAVRO_TRANSACTION_START
constexpr int kServerStartField = kIdentityFields;
constexpr int kSessionStartField = kIdentityFields + 1;
constexpr int kTransactionStartField = kIdentityFields + 2;
constexpr int kIdentityColumns = kIdentityFields + 3;

// Where the transaction of a session's identity (kIdentity, then TAVRO_STARTS) runs.
Starts startsOf(const QStringList& identity);

// A statement run in the open transaction, at the depth of the nested save open, with what its
// caller was given (a read's digest, the rows a write touched, the row a dataset's write read, the
// session's identity after the transaction's first statement).
// ownXid: a write's own transaction id (0: not known).
void logStep(SessionState& state, const Statement& statement, const QVariantList& values, int affected, bool wrote,
             const RowsDigest* digest, const ReadRow* readRow, QStringList identity, quint32 ownXid = 0);

// What endOldBackend found of the server process a lost transaction ran on.
enum class OldBackend {
    NotAsked,  // not asked: nothing recorded of it, this very session, or no answer
    None,      // no such process: it ended, or its process id is another session's now
    Ended,     // ended
    Alive,     // still there once the wait was over
};
// Ends the server process that served this login's lost work and waits for it to end (up to 5
// seconds): the one that runs the transaction xid, or, with no id known, the process while it sits
// idle in a transaction (a cable pulled leaves it so, with its locks). Asked as the login itself: a
// clerk's session acts as the application's role, which may neither see nor end the login's
// processes.
OldBackend endOldBackend(pg_conn* pg, int backend, const Starts& starts, const QByteArray& xid);

// Asks the session conn, which took the place of the one a commit's reply was lost with, what became
// of that commit, and raises what the caller is to be told (stored, not known, given up); nothing
// when there is no commit in doubt or the session cannot answer yet.
void settleCommitInDoubt(SessionState& state, const QSqlDatabase& conn);

// The commit of a transaction still lost that held work: reported with the operations to redo; the
// transaction is over.
[[noreturn]] void reportLostTransaction(const QString& connectionName, SessionState& state);
// A COMMIT that failed on conn: refused by the server (undone), or sent on a connection found lost
// at it (in doubt, asked about at the next session).
[[noreturn]] void commitInDoubt(const QSqlDatabase& conn, SessionState& state);

// Begins the transaction lost with the session before on the new one conn, where it was, or gives
// it up whole and raises the report of what to redo.
void beginAgain(TDatabase& db, QSqlDatabase& conn, SessionState& state);

}  // namespace tavro::db
