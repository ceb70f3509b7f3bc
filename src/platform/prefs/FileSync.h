#pragma once
// Files the game has just committed must reach lasting storage. On the desktop a committed write is
// already on disk, so this does nothing; in the browser the data folder is a copy in memory that the
// page writes back to IndexedDB, and this asks it to (requests close together share one write-back,
// and one asked for during a write-back runs after it).

namespace hh {

void RequestFileSync();

}  // namespace hh
