#include "support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "platform/FileSystem.h"
#include "support/PlatformNames.h"

namespace nudax::test_support {

TempDir::TempDir() {
  // Names joined by '/' on every system, as the program and Qt join them.
  std::string templ = (std::filesystem::temp_directory_path() / "nudax-test-XXXXXX").generic_string();
  if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may leave the folder read-only, and nothing in it could then be deleted.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
  const std::string p = *this / name;
  std::ofstream out(StreamPath(p), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p);
  return p;
}

std::string ReadFile(const std::string& path) {
  // Through the program's own reader: a UTF-8 name on every system, and on Windows also a file the
  // program holds with leave to others to read it only.
  FileReader reader;
  if (!reader.Open(path).ok()) return {};
  std::string bytes;
  char piece[1 << 16];
  for (;;) {
    std::size_t got = 0;
    if (!reader.Read(piece, sizeof piece, got).ok() || got == 0) return bytes;
    bytes.append(piece, got);
  }
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // The link itself is looked at, so a dangling symlink counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace nudax::test_support
