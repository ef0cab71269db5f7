// Converting one file on disk through "nudax.tmp" in the working directory, replacing the source
// atomically so that its path never names a missing or half-written file.
#include <stdexcept>

#include "core/Texts.h"
#include "filetools/FileToolCommands.h"
#include "filetools/LineEnds.h"
#include "core/Report.h"
#include "platform/FileSystem.h"

namespace nudax {

namespace {

constexpr const char* kTempName = "nudax.tmp";

void Check(const Status& s) {
  if (!s.ok()) throw std::runtime_error(s.Description());
}

// Converts path into place; false when it needed no change (a Unix to Dos source that holds CR LF).
bool ConvertIntoPlace(const std::string& path, Direction direction) {
  // Told before anything is opened, so that a device or a pipe is never read.
  FileInfo source;
  Check(Stat(path, source));
  if (source.kind == FileKind::Folder) Check(Status::Folder());
  if (source.kind != FileKind::Regular) throw std::runtime_error(std::string(texts::kNotRegularFile));

  FileReader in;
  Check(in.Open(path));
  FileReplacement out;
  Check(out.Begin(path, {.tempPath = kTempName}));
  const auto read = [&](char* to, std::size_t n) {
    std::size_t got = 0;
    Check(in.Read(to, n, got));
    return got;
  };
  const auto write = [&](std::string_view bytes) { Check(out.Write(bytes)); };
  if (ConvertStream(read, write, direction) == StreamOutcome::AlreadyDos) return false;
  Check(out.Commit());
  return true;
}

}  // namespace

bool ConvertOneFile(Context& c, const std::string& path, Direction direction) {
  bool success = false;
  Guarded(c, kSiteConvertOneFile, [&] {
    if (NameExists(kTempName)) {
      c.host.MessageBox(texts::kTempFileExists, Buttons::OkOnly);
      return;
    }
    bool converted = false;
    {
      BusyPointer busy(c.host);
      converted = ConvertIntoPlace(path, direction);
    }
    success = true;
    if (converted) ShowMessage(c, texts::Converted(path));
  });
  return success;
}

}  // namespace nudax
