#pragma once
// The session's private folder for the copies of stored files that are opened with the desktop's
// viewer: one folder per process under the temporary folder, owner only (0700), named
// "tavro-sessao-XXXXXX" and holding a lock file that the process keeps locked while it lives.
// LibExit removes it; a folder whose lock no process holds (left by a crash) is removed at the
// next start. A live session's folder is never touched: its lock is held.

#include <QString>

namespace tavro::frame {

// The folder, created on first use; raises a clear error when it cannot be created.
QString PastaSessao();
// Removes the folder with everything in it (LibExit); the next use creates a new one.
void RemovePastaSessao();
// Removes this user's session folders of the temporary folder whose lock is free (start-up);
// returns how many were removed.
int RemovePastasAbandonadas();

}  // namespace tavro::frame
