#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace hopscape {

namespace {
std::string Why(const char* step) { return std::string(step) + ": " + std::strerror(errno); }
}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, std::span<const std::byte> bytes) {
  if (file.empty() || !file.has_filename()) return "no file name";
  struct stat info {};
  // Renaming over a device or a FIFO would replace it rather than write to it.
  if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return "it is not a regular file";
  std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return Why("cannot create a file in its folder");
  const auto fail = [&](std::string why) {
    ::unlink(name.data());
    return why;
  };
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string why = n < 0 ? Why("write") : std::string("write: nothing written");
      ::close(fd);
      return fail(why);
    }
    done += static_cast<std::size_t>(n);
  }
  // mkstemp makes it readable by its owner alone; a screenshot or export is for others too.
  ::fchmod(fd, 0644);
  if (::fsync(fd) != 0) {
    std::string why = Why("sync");
    ::close(fd);
    return fail(why);
  }
  if (::close(fd) != 0) return fail(Why("close"));
  if (::rename(name.data(), file.c_str()) != 0) return fail(Why("rename"));
  return {};
}

}  // namespace hopscape
