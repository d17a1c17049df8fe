#pragma once
/// An SQLite file layer over the system one that remembers the last file operation the system
/// refused, so a failed save can say "write to prefs.db-wal: No space left on device" rather
/// than SQLite's bare "disk I/O error".

#include <string>

namespace engine {

/// Name to pass to sqlite3_open_v2 as the VFS; registered (not as default) on first call.
const char* IoFailureVfsName();

/// The last refused operation on this thread, e.g. "write to '/x/prefs.db-wal': File too
/// large", and forgets it; empty when none since the last call.
std::string TakeIoFailure();

}  // namespace engine
