#pragma once

namespace platform {

// Keeps the data folder's writes. On the desktop the file system keeps a write once it is synced,
// so there is nothing more to do. In the browser the folder lives in memory and is copied to
// IndexedDB: each write that must survive is followed by a copy.
class StorageSync {
 public:
  // After a write the game counts on: a committed preference transaction, a file renamed into place.
  static void Committed();
  // False where the lasting store is refused (a browser in private mode): this run's data stays in
  // memory.
  static bool isPersistent();
};

}  // namespace platform
