// Files the fuzz harnesses write for each input.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz_files {

// Writes a file's bytes in place. Neither truncated to nothing first nor replaced by a new file:
// on the usual Linux file system the first makes it write the text out at close and discard the
// old blocks, the second makes it search for a free inode past the recently deleted ones, and
// either costs a harness more than the code it feeds.
inline void Put(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) abort();
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = pwrite(fd, bytes.data() + at, bytes.size() - at, off_t(at));
    if (n <= 0) abort();
    at += size_t(n);
  }
  if (ftruncate(fd, off_t(bytes.size())) != 0) abort();
  close(fd);
}

}  // namespace fuzz_files
