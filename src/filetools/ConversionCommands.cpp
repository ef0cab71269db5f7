// Converting one file on disk through "nudax.tmp" in the working directory, replacing the source
// atomically so that its path never names a missing or half-written file.
#include <stdexcept>

#include "files/OwnChanges.h"
#include "filetools/FileToolCommands.h"
#include "filetools/LineEnds.h"
#include "model/Messages.h"
#include "model/Report.h"
#include "platform/FileSystem.h"

namespace nudax {

namespace {

constexpr const char* kTempName = "nudax.tmp";

void Check(const Status& s) {
  if (!s.ok()) throw std::runtime_error(s.Description());
}

// Thrown at the first block that shows the source is no text; the source has not been touched.
struct NotText {};

enum class Outcome { Converted, NotNeeded };

// Converts path into place; NotNeeded for a Unix to Dos source that holds CR LF.
Outcome ConvertIntoPlace(const std::string& path, Direction direction) {
  // Told before anything is opened, so that a device or a pipe is never read.
  FileInfo source;
  Check(Stat(path, source));
  if (source.kind == FileKind::Folder) Check(FolderStatus());
  if (source.kind != FileKind::Regular) Check(NotRegularFileStatus());

  FileReader in;
  Check(in.Open(path));
  FileReplacement out;
  Check(out.Begin(path, {.tempPath = kTempName}));
  const auto read = [&](char* to, std::size_t n) {
    std::size_t got = 0;
    Check(in.Read(to, n, got));
    if (LooksBinary(std::string_view(to, got))) throw NotText{};
    return got;
  };
  const auto write = [&](std::string_view bytes) { Check(out.Write(bytes)); };
  if (ConvertStream(read, write, direction) == StreamOutcome::AlreadyDos) return Outcome::NotNeeded;
  Check(out.Commit());
  return Outcome::Converted;
}

}  // namespace

FileConversion ConvertOneFile(Context& c, const std::string& path, Direction direction) {
  FileConversion result = FileConversion::Failed;
  Guarded(c, kSiteConvertOneFile, [&] {
    if (NameExists(kTempName)) {
      c.host.MessageBox(messages::kTempFileExists, Buttons::OkOnly);
      return;
    }
    Outcome outcome = Outcome::NotNeeded;
    const bool shown = NamesShownFile(c, path);
    try {
      BusyPointer busy(c.host);
      outcome = ConvertIntoPlace(path, direction);
      if (outcome == Outcome::Converted && shown) NoteOwnChange(c);
    } catch (const NotText&) {
      result = FileConversion::Skipped;
      ShowMessage(c, messages::SkippedBinary(path));
      return;
    }
    result = FileConversion::Done;
    if (outcome == Outcome::Converted) ShowMessage(c, messages::Converted(path));
  });
  return result;
}

}  // namespace nudax
