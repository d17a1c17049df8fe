/*
 * Wraps SQLite's default VFS so that a failed file operation leaves a readable message with the
 * operation, the file name and the system's error text. Calls are forwarded to the real layer, and
 * failures of open, read, write, truncate, sync, shared-memory mapping and delete are noted on the
 * way back. The message sits in a per-thread string that the next noted failure overwrites, so it
 * must be taken on the thread that ran the SQLite call. IoFailureVfsName registers the wrapper on
 * its first call and returns the name to open databases with.
 */
#include "engine/store/IoFailureVfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

// SQLite reads errno back much later (sqlite3_system_errno) and by then it is often gone, so it
// is taken here, right after the system call failed.
thread_local std::string lastFailure;

// The file object SQLite sees. `base` must stay first, because SQLite passes a pointer to it that
// is cast back to WrappedFile. `name` is the pointer given to xOpen, null for a temporary file;
// SQLite keeps that string valid until the file is closed, so it is not copied.
struct WrappedFile {
  sqlite3_file base;
  sqlite3_file* real;
  const char* name;
};

// A null name asks SQLite for its default VFS. The lookup runs once, before the wrapper is
// registered, so the wrapper cannot find itself.
sqlite3_vfs* Real() {
  static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  return real;
}

sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<WrappedFile*>(file)->real; }

int Note(int code, const char* operation, const char* name) {
  // Copied first, since building the message may change errno.
  int error = errno;
  // A short read is how a file's end looks, and a missing file to delete is no failure either.
  if (code != SQLITE_OK && code != SQLITE_IOERR_SHORT_READ && code != SQLITE_IOERR_DELETE_NOENT) {
    // Reads like "write to 'save.db': No space left on device"; with errno 0 the part after the
    // quoted name is left out. A successful call does not clear an earlier message.
    lastFailure = std::string(operation) + " '" + (name != nullptr ? name : "temporary file") +
                  "'" + (error != 0 ? ": " + std::generic_category().message(error) : "");
  }
  return code;
}

int Noted(sqlite3_file* file, int code, const char* operation) {
  return Note(code, operation, reinterpret_cast<WrappedFile*>(file)->name);
}

// The entries follow the member order of sqlite3_io_methods and cannot be rearranged. Version 3
// tells SQLite that the shared-memory and fetch methods at the end are present. The lambdas
// capture nothing, which is what lets them convert to plain function pointers.
const sqlite3_io_methods kMethods = {
    3,
    [](sqlite3_file* file) {
      sqlite3_file* real = RealOf(file);
      int code = real->pMethods->xClose(real);
      // A null method table marks the file as closed.
      file->pMethods = nullptr;
      return code;
    },
    [](sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
      sqlite3_file* real = RealOf(file);
      return Noted(file, real->pMethods->xRead(real, buffer, amount, offset), "read from");
    },
    [](sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
      sqlite3_file* real = RealOf(file);
      return Noted(file, real->pMethods->xWrite(real, buffer, amount, offset), "write to");
    },
    [](sqlite3_file* file, sqlite3_int64 size) {
      sqlite3_file* real = RealOf(file);
      return Noted(file, real->pMethods->xTruncate(real, size), "truncate");
    },
    [](sqlite3_file* file, int flags) {
      sqlite3_file* real = RealOf(file);
      return Noted(file, real->pMethods->xSync(real, flags), "fsync");
    },
    [](sqlite3_file* file, sqlite3_int64* size) {
      sqlite3_file* real = RealOf(file);
      return real->pMethods->xFileSize(real, size);
    },
    [](sqlite3_file* file, int level) {
      sqlite3_file* real = RealOf(file);
      // Busy is an ordinary answer while another connection holds the lock, so the code goes back
      // without a note.
      return real->pMethods->xLock(real, level);
    },
    [](sqlite3_file* file, int level) {
      sqlite3_file* real = RealOf(file);
      return real->pMethods->xUnlock(real, level);
    },
    [](sqlite3_file* file, int* reserved) {
      sqlite3_file* real = RealOf(file);
      return real->pMethods->xCheckReservedLock(real, reserved);
    },
    [](sqlite3_file* file, int operation, void* argument) {
      sqlite3_file* real = RealOf(file);
      return real->pMethods->xFileControl(real, operation, argument);
    },
    [](sqlite3_file* file) {
      sqlite3_file* real = RealOf(file);
      return real->pMethods->xSectorSize(real);
    },
    [](sqlite3_file* file) {
      sqlite3_file* real = RealOf(file);
      return real->pMethods->xDeviceCharacteristics(real);
    },
    [](sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
      sqlite3_file* real = RealOf(file);
      return Noted(file, real->pMethods->xShmMap(real, region, size, extend, memory),
                   "map the shared memory of");
    },
    [](sqlite3_file* file, int offset, int count, int flags) {
      sqlite3_file* real = RealOf(file);
      return real->pMethods->xShmLock(real, offset, count, flags);
    },
    [](sqlite3_file* file) {
      sqlite3_file* real = RealOf(file);
      real->pMethods->xShmBarrier(real);
    },
    [](sqlite3_file* file, int deleteFlag) {
      sqlite3_file* real = RealOf(file);
      return real->pMethods->xShmUnmap(real, deleteFlag);
    },
    [](sqlite3_file* file, sqlite3_int64 offset, int amount, void** page) {
      sqlite3_file* real = RealOf(file);
      return real->pMethods->xFetch(real, offset, amount, page);
    },
    [](sqlite3_file* file, sqlite3_int64 offset, void* page) {
      sqlite3_file* real = RealOf(file);
      return real->pMethods->xUnfetch(real, offset, page);
    },
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapped = reinterpret_cast<WrappedFile*>(file);
  // The system layer's own file object lives right behind ours (see szOsFile below).
  wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
  wrapped->name = name;
  // The real VFS is passed as the first argument, because its methods expect their own object and
  // not the wrapper.
  int code = Real()->xOpen(Real(), name, wrapped->real, flags, outFlags);
  Note(code, "open", name);
  // SQLite calls xClose only when pMethods is set, so it is set only when the real file is.
  file->pMethods = wrapped->real->pMethods != nullptr ? &kMethods : nullptr;
  return code;
}

sqlite3_vfs MakeVfs() {
  sqlite3_vfs* real = Real();
  // The system layer must offer every method forwarded above.
  if (real == nullptr || real->iVersion < 3) {
    // An empty struct has a null zName, which IoFailureVfsName takes as nothing to register.
    return {};
  }
  sqlite3_vfs vfs{};
  vfs.iVersion = 3;
  // SQLite allocates this many bytes for each file: our struct, then the room the system layer
  // asks for its own.
  vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + real->szOsFile;
  vfs.mxPathname = real->mxPathname;
  vfs.zName = "engine-store-unix";
  vfs.xOpen = Open;
  vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
    return Note(Real()->xDelete(Real(), name, syncDir), "delete", name);
  };
  vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* result) {
    return Real()->xAccess(Real(), name, flags, result);
  };
  vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
    return Real()->xFullPathname(Real(), name, size, out);
  };
  vfs.xDlOpen = [](sqlite3_vfs*, const char* name) { return Real()->xDlOpen(Real(), name); };
  vfs.xDlError = [](sqlite3_vfs*, int size, char* out) { Real()->xDlError(Real(), size, out); };
  vfs.xDlSym = [](sqlite3_vfs*, void* library, const char* symbol) {
    return Real()->xDlSym(Real(), library, symbol);
  };
  vfs.xDlClose = [](sqlite3_vfs*, void* library) { Real()->xDlClose(Real(), library); };
  vfs.xRandomness = [](sqlite3_vfs*, int size, char* out) {
    return Real()->xRandomness(Real(), size, out);
  };
  vfs.xSleep = [](sqlite3_vfs*, int microseconds) { return Real()->xSleep(Real(), microseconds); };
  vfs.xCurrentTime = [](sqlite3_vfs*, double* now) { return Real()->xCurrentTime(Real(), now); };
  vfs.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
    return Real()->xGetLastError(Real(), size, out);
  };
  vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
    return Real()->xCurrentTimeInt64(Real(), now);
  };
  vfs.xSetSystemCall = [](sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
    return Real()->xSetSystemCall(Real(), name, call);
  };
  vfs.xGetSystemCall = [](sqlite3_vfs*, const char* name) {
    return Real()->xGetSystemCall(Real(), name);
  };
  vfs.xNextSystemCall = [](sqlite3_vfs*, const char* name) {
    return Real()->xNextSystemCall(Real(), name);
  };
  return vfs;
}

}  // namespace

const char* IoFailureVfsName() {
  // SQLite keeps the pointer it is given at registration, so the struct must stay in place for as
  // long as SQLite may use it; a static does.
  static sqlite3_vfs vfs = MakeVfs();
  // The 0 leaves the system layer as the default, so only databases opened with this name go
  // through the wrapper.
  static const bool registered = vfs.zName != nullptr && sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  // Without the wrapper the store still works; only the failure messages get vaguer.
  return registered ? vfs.zName : nullptr;
}

std::string TakeIoFailure() {
  // A moved-from string has unspecified contents, so it is cleared explicitly; a second call then
  // returns "" unless another failure was noted in between.
  std::string failure = std::move(lastFailure);
  lastFailure.clear();
  return failure;
}

}  // namespace engine
