/*
 * Resolves each plug-in export by name at every call, casts the address to a matching function
 * type and calls it; only DBSync is handed host state.
 */
#include "host/program/host_exports.h"

#include "host/program/host_session.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"

namespace tavro::host {

namespace {

using DBSyncFn = void (*)(void*, TDbHandle*, void*);
using LibExitFn = void (*)();

// Outlives callDBSync, so the pointer DBSync receives stays valid after the call returns; a later
// call rewrites this same handle.
TDbHandle g_handle;

}  // namespace

void callDBSync(const Plugin& plugin, HostSession& session)
{
    g_handle.connectionName = session.database().connectionName();
    auto fn = reinterpret_cast<DBSyncFn>(plugin.symbol(QStringLiteral("DBSync")));
    fn(nullptr, &g_handle, nullptr);
}

void callLibExit(const Plugin& plugin)
{
    auto fn = reinterpret_cast<LibExitFn>(plugin.symbol(QStringLiteral("LibExit")));
    fn();
}

void callEntidades(const Plugin& plugin)
{
    using EntidadesFn = void (*)(void*, bool);
    // The cast checks nothing: the alias must match the export's real signature.
    auto fn = reinterpret_cast<EntidadesFn>(plugin.symbol(QStringLiteral("ex_entidade2")));
    fn(nullptr, true);
}

}  // namespace tavro::host
