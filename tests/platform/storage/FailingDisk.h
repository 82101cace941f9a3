#pragma once

// A disk that fills up or turns read-only on demand, under every SQLite database the process opens:
// while one lives it is SQLite's default file layer, passing everything through to the real one
// until told to fail. Tests run as root, where a chmod stops no write, so this is how they take
// writing away from the preference store.

namespace testing_support {

class FailingDisk {
 public:
  enum class Mode {
    Works,
    Full,      // writes and growth fail with SQLITE_FULL, as on a disk with no space left
    ReadOnly,  // files open read-only and none is created, as on a file system mounted read-only
  };

  FailingDisk();
  ~FailingDisk();
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  void Set(Mode mode);
  static const char* NameOf(Mode mode);
};

}  // namespace testing_support
