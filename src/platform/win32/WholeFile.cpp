// A whole file read at once on Windows, through the reader every open of a file uses.
#include "platform/WholeFile.h"

#include "platform/FileSystem.h"

namespace nudax {

Status ReadWholeRegularFile(const std::string& path, std::string& buffer, KnownKind) {
  // The reader looks at what the path names before it opens it, and at what it opened: a folder or
  // a pipe is refused either way, so a listing's word saves nothing here.
  FileReader reader;
  if (Status s = reader.Open(path); !s.ok()) return s;
  const std::int64_t size = reader.Info().size;
  buffer.resize(static_cast<std::size_t>(size > 0 ? size : 0) + 1);  // one more: a file grown since
  std::size_t have = 0;
  for (;;) {
    if (have == buffer.size()) buffer.resize(buffer.size() * 2);
    std::size_t got = 0;
    if (Status s = reader.Read(buffer.data() + have, buffer.size() - have, got); !s.ok()) return s;
    if (got == 0) break;
    have += got;
  }
  buffer.resize(have);
  return {};
}

}  // namespace nudax
