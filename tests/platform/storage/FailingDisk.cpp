#include "platform/storage/FailingDisk.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace testing_support {
namespace {

using Mode = FailingDisk::Mode;

Mode mode = Mode::Works;
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim{};

// Our file, with the real layer's file right behind it in the same allocation.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->inner; }
const sqlite3_io_methods& Real(sqlite3_file* file) { return *Inner(file)->pMethods; }

int Close(sqlite3_file* f) { return Real(f).xClose(Inner(f)); }
int Read(sqlite3_file* f, void* to, int n, sqlite3_int64 at) { return Real(f).xRead(Inner(f), to, n, at); }
int Write(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
  if (mode == Mode::Full) return SQLITE_FULL;
  if (mode == Mode::ReadOnly) return SQLITE_IOERR_WRITE;
  return Real(f).xWrite(Inner(f), from, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  sqlite3_int64 now = 0;
  if (mode != Mode::Works && (Real(f).xFileSize(Inner(f), &now) != SQLITE_OK || size > now)) {
    return mode == Mode::Full ? SQLITE_FULL : SQLITE_IOERR_TRUNCATE;
  }
  return Real(f).xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f).xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f).xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f).xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f).xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f).xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f).xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f).xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f).xDeviceCharacteristics(Inner(f)); }
// The -shm beside a WAL database: a read-only file system cannot hold one, a full disk cannot grow one.
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** to) {
  if (mode == Mode::ReadOnly) return SQLITE_CANTOPEN;
  if (mode == Mode::Full && extend != 0) {
    const int rc = Real(f).xShmMap(Inner(f), page, pageSize, 0, to);
    return rc == SQLITE_OK && *to == nullptr ? SQLITE_IOERR_SHMSIZE : rc;
  }
  return Real(f).xShmMap(Inner(f), page, pageSize, extend, to);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f).xShmLock(Inner(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f).xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f).xShmUnmap(Inner(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** to) { return Real(f).xFetch(Inner(f), at, n, to); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* page) { return Real(f).xUnfetch(Inner(f), at, page); }

const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<ShimFile*>(file);
  ours->base.pMethods = nullptr;
  ours->inner = reinterpret_cast<sqlite3_file*>(ours + 1);
  ours->inner->pMethods = nullptr;
  if (mode == Mode::ReadOnly && name != nullptr && (flags & SQLITE_OPEN_READWRITE) != 0) {
    struct stat info {};
    if (::stat(name, &info) != 0) return SQLITE_CANTOPEN;  // nothing can be made there
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = real->xOpen(real, name, ours->inner, flags, outFlags);
  // SQLite closes a file whose methods are set, even after a failed open.
  if (ours->inner->pMethods != nullptr) ours->base.pMethods = &kMethods;
  return rc;
}
int Delete(sqlite3_vfs* /*vfs*/, const char* name, int syncDir) {
  if (mode == Mode::ReadOnly) return SQLITE_IOERR_DELETE;
  return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real->xFullPathname(real, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { real->xDlError(real, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return real->xDlSym(real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { real->xDlClose(real, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return real->xSleep(real, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return real->xGetLastError(real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

}  // namespace

FailingDisk::FailingDisk() {
  mode = Mode::Works;
  real = sqlite3_vfs_find(nullptr);
  shim = sqlite3_vfs{2,
                     static_cast<int>(sizeof(ShimFile)) + real->szOsFile,
                     real->mxPathname,
                     nullptr,
                     "zb-failing-disk",
                     nullptr,
                     Open,
                     Delete,
                     Access,
                     FullPathname,
                     DlOpen,
                     DlError,
                     DlSym,
                     DlClose,
                     Randomness,
                     Sleep,
                     CurrentTime,
                     GetLastError,
                     CurrentTimeInt64,
                     nullptr,
                     nullptr,
                     nullptr};
  sqlite3_vfs_register(&shim, 1);
}

FailingDisk::~FailingDisk() {
  sqlite3_vfs_unregister(&shim);
  sqlite3_vfs_register(real, 1);
  mode = Mode::Works;
}

void FailingDisk::Set(Mode newMode) { mode = newMode; }

const char* FailingDisk::NameOf(Mode m) {
  switch (m) {
    case Mode::Works: return "works";
    case Mode::Full: return "full";
    case Mode::ReadOnly: return "read-only";
  }
  return "?";
}

}  // namespace testing_support
