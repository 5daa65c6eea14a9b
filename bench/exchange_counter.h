#pragma once
// The statements and exchanges (round trips) a connection sends, counted from libpq's trace of it
// (PQtrace with PQTRACE_SUPPRESS_TIMESTAMPS): a statement is a simple query message or an
// extended-protocol parse (what the server's log shows as one statement each with log_statement =
// all), an exchange a simple query or a sync.

#include <cstdio>
#include <cstring>
#include <libpq-fe.h>

struct ExchangeCounts {
    int statements = 0;
    int exchanges = 0;
};

// The frontend messages of a trace: "F\t<length>\t<type>...".
inline ExchangeCounts countTrace(std::FILE* trace)
{
    ExchangeCounts c;
    std::rewind(trace);
    char line[8192];
    while (std::fgets(line, sizeof line, trace)) {
        if (std::strncmp(line, "F\t", 2) != 0)
            continue;
        const char* type = std::strchr(line + 2, '\t');
        if (!type)
            continue;
        ++type;
        const bool query = std::strncmp(type, "Query", 5) == 0;
        if (query || std::strncmp(type, "Parse", 5) == 0)
            ++c.statements;
        if (query || std::strncmp(type, "Sync", 4) == 0)
            ++c.exchanges;
    }
    return c;
}

// What pg sends while work runs.
template <typename Work> ExchangeCounts countExchanges(PGconn* pg, Work&& work)
{
    std::FILE* trace = std::tmpfile();
    if (!trace)
        return {};
    PQtrace(pg, trace);
    PQsetTraceFlags(pg, PQTRACE_SUPPRESS_TIMESTAMPS);
    work();
    std::fflush(trace);
    PQuntrace(pg);
    const ExchangeCounts c = countTrace(trace);
    std::fclose(trace);
    return c;
}
