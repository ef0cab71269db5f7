// The record of a save under way, kept in the program's state folder while the save runs, so that
// the next start knows of a save that a kill or a power loss stopped. A replacement can leave only
// its hidden temporary copy beside the file, which the next start removes; a write in place can
// leave a file that is neither the old text nor the new, so its new text is first kept whole
// elsewhere, and the next start offers it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"
#include "platform/FileSystem.h"

namespace nudax {

struct SaveRecord {
  enum class Kind { Replacement, InPlace };
  Kind kind = Kind::Replacement;
  std::string target;  // the file saved (the file its symbolic links name)
  std::string copy;    // the whole new text of a write in place; "" for a replacement

  bool operator==(const SaveRecord&) const = default;
};

// A record's bytes: a header line, the kind's line, then the two paths each ended by a NUL, which no
// path holds.
std::string FormatSaveRecord(const SaveRecord& record);
// Nothing when the bytes are no whole record (a record cut short by a power loss among them).
std::optional<SaveRecord> ParseSaveRecord(std::string_view bytes);

// One save's record and copy, removed when the save ends, well or not: only a kill or a power loss
// leaves them.
class SaveJournal {
 public:
  SaveJournal() = default;
  ~SaveJournal();
  SaveJournal(const SaveJournal&) = delete;
  SaveJournal& operator=(const SaveJournal&) = delete;

  // Records a replacement of target. Without a state folder the save goes on unrecorded: a kill can
  // cost only a hidden copy, which the next save of that file removes.
  void RecordReplacement(const std::string& target);
  // Before target is written in place: the new text kept whole and on disk, beside target where its
  // folder lets us, else in the state folder, then the record naming both. A failure means that the
  // write in place must not begin.
  Status KeepForInPlace(const std::string& target, std::string_view text);
  // The copy kept, "" when none.
  const std::string& CopyPath() const { return copy_.Path(); }

 private:
  HeldFile copy_, record_;
};

// A write in place that did not finish, with the text that was being saved.
struct UnfinishedSave {
  std::string record, target, copy;
};

// The writes in place that did not finish and that no running editor holds, oldest record name
// first. On the way it clears what is no longer worth a question: what a kill left of replacements,
// records cut short or whose copy is gone, and saves whose file holds the copy's text after all.
std::vector<UnfinishedSave> FindUnfinishedSaves();
// Removes an unfinished save's copy, then its record.
void ForgetUnfinishedSave(const UnfinishedSave& save);

}  // namespace nudax
