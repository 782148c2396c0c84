#pragma once
// DataFolderLock: one copy of the game per data folder. An exclusive OS lock (flock) on a lock
// file in the folder, held for the lock's life; the kernel drops it when the process ends, even
// by a crash, so a stale lock file never keeps the game from starting.

#include <filesystem>
#include <string>

namespace hopscape {

class DataFolderLock {
 public:
  /// Name of the lock file inside the data folder.
  static constexpr const char* FILE_NAME = "hopscape.lock";

  enum class State {
    Held,    ///< this object holds the folder
    InUse,   ///< another process holds it
    Failed,  ///< no lock could be taken (see Error()); nothing is known about other copies
  };

  /// Tries, without waiting, to take the lock of `folder` (which must exist). A folder that cannot
  /// be written (no lock file can be made) is locked through the folder itself.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State GetState() const { return _state; }
  /// Why the lock failed, for the log; empty otherwise.
  const std::string& Error() const { return _error; }

 private:
  int _fd = -1;
  State _state = State::Failed;
  std::string _error;
};

}  // namespace hopscape
