// Saves a text over a file as the editor does and stops in the middle of writing the file's bytes,
// for a test to kill it there:   killed_save_helper TARGET SIZE
// Prints "writing" once the first megabyte is out (into the target itself when it is written in
// place, else into the replacement's temporary copy), then waits to be killed.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/TextFile.h"
#include "platform/Path.h"
#include "platform/SystemCalls.h"

namespace {

// Whether fd is the target or a replacement's hidden copy of it, ".NAME.nudax-XXXXXX".
bool WritesTheSave(int fd, const struct stat& target, const std::string& copyPrefix) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  if (st.st_dev == target.st_dev && st.st_ino == target.st_ino) return true;
  char buf[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
  if (n <= 0) return false;
  const std::string name(nudax::SplitPath(std::string_view(buf, static_cast<std::size_t>(n))).name);
  return name.size() == copyPrefix.size() + 6 && name.compare(0, copyPrefix.size(), copyPrefix) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string target = argv[1];
  const std::size_t size = std::strtoull(argv[2], nullptr, 10);
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) return 2;
  const std::string copyPrefix = "." + std::string(nudax::SplitPath(target).name) + ".nudax-";
  std::string text(size, ' ');
  for (std::size_t k = 0; k < size; ++k) text[k] = static_cast<char>('A' + k % 26);
  nudax::platform::Calls().write = [&](nudax::platform::OpenFile fd, const void* data, std::size_t n,
                                       std::size_t& written) {
    const auto& real = nudax::platform::RealCalls();
    if (!WritesTheSave(static_cast<int>(fd), st, copyPrefix)) return real.write(fd, data, n, written);
    const int error = real.write(fd, data, std::min<std::size_t>(n, 1 << 20), written);
    if (error == 0 && written > 0) {
      std::puts("writing");
      std::fflush(stdout);
      for (;;) ::pause();
    }
    return error;
  };
  (void)nudax::WriteTextFile(text, target);
  return 3;  // the save ended before it was killed
}
