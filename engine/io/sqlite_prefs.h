#pragma once
// The preference store in a file.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/pref_store.h"

namespace vx {

// SQLite file at `path` (its folder is made when missing). Reads come from
// memory; writes reach the file on flush (the engine flushes at the end of every
// frame that wrote something) and when the store is destroyed. Only a file SQLite
// reports as not a database, or that fails its check, is moved to
// "<path>.corrupt-<time>" (with a log line) and the store starts empty. Every
// other file is left as it is, with one log line: a store another program holds
// locked plays on an in-memory copy, a read-only one plays with what it holds,
// and neither keeps changes; when no file can be opened at all the store works
// in memory. `written`, when given, is called after each flush that reached the
// file (the browser copies the file to its own storage then).
std::unique_ptr<PrefStore> openSqlitePrefs(const std::string& path, std::function<void()> written = {});

}  // namespace vx
