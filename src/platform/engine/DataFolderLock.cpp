/*
 * Takes the folder's lock in the constructor and keeps the descriptor open only while the lock is
 * held; closing it in the destructor releases the lock.
 */
#include "platform/engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hopscape {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / FILE_NAME;
  _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // flock needs no write access, so a read-only descriptor serves as well.
  if (_fd < 0) _fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (_fd < 0) _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (_fd < 0) {
    _error = "cannot open '" + file.string() + "' (" + std::strerror(errno) + ")";
    return;
  }
  int rc = 0;
  // A signal may interrupt the call before it has an answer, so only EINTR is retried.
  do {
    rc = ::flock(_fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    _state = State::Held;
  } else if (errno == EWOULDBLOCK) {
    _state = State::InUse;
  } else {
    _error = "cannot lock '" + file.string() + "' (" + std::strerror(errno) + ")";
  }
  // The error text is already built here, so close may change errno.
  if (_state != State::Held) {
    ::close(_fd);
    _fd = -1;
  }
}

DataFolderLock::~DataFolderLock() {
  if (_fd >= 0) ::close(_fd);
}

}  // namespace hopscape
