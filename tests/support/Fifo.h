#pragma once
// A FIFO in place of a file the game writes, and a check that writing to it does not wait for a
// reader that never comes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

namespace hopscape::testing {

inline bool MakeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

/// Runs `write` on a thread; true when it returns by itself. One still waiting after a few
/// seconds is released by opening the FIFO to read, and counts as false.
inline bool ReturnsWithoutAReader(const std::filesystem::path& fifo, std::function<void()> write) {
  std::promise<void> done;
  auto finished = done.get_future();
  std::thread writer([&] {
    write();
    done.set_value();
  });
  const bool returned = finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  int reader = -1;
  if (!returned) reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  if (reader >= 0) ::close(reader);
  return returned;
}

}  // namespace hopscape::testing
