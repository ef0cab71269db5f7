/*
 * Moves the reader through per-level file lists by changing the indexes of the current and last
 * entries, while the paths stay in FileLists. A link is followed by StartLinks, AddLink for each
 * link, then ChooseLink, all acting on the level below; SetLevel afterwards makes that level the
 * current one. Places are kept by level and index along with the path, so an entry that has come
 * to name another file does not get an old place.
 */
#include "model/NavigationHistory.h"

#include <stdexcept>

#include "model/Messages.h"

namespace nudax {

namespace {

[[noreturn]] void OutOfRange() { throw std::out_of_range(std::string(messages::kListIndexOutOfRange)); }

}  // namespace

const std::string& FileLists::At(int level, long index) const {
  static const std::string empty;
  const auto& list = levels_.at(level);
  if (index < 0 || index > size_) OutOfRange();
  return index < static_cast<long>(list.size()) ? list[index] : empty;
}

void FileLists::Set(int level, long index, std::string path) {
  auto& list = levels_.at(level);
  if (index < 0 || index > size_) OutOfRange();
  if (index >= static_cast<long>(list.size())) list.resize(index + 1);
  list[index] = std::move(path);
}

void NavigationHistory::SetLevel(int level) {
  if (level < 0 || level > kDeepestLevel) OutOfRange();
  level_ = level;
}

void NavigationHistory::SetList(int level, const std::vector<std::string>& paths) {
  ForgetPlacesFrom(level);
  const long n = static_cast<long>(paths.size());
  // Growing comes first because Set rejects an index beyond the size. Older paths past the new end
  // stay stored but lie after the last entry.
  lists_.GrowTo(n);
  for (long i = 0; i < n; ++i) lists_.Set(level, i, paths[static_cast<std::size_t>(i)]);
  current_.at(level) = 0;
  last_.at(level) = n - 1;
}

void NavigationHistory::StartLinks() {
  const int below = level_ + 1;
  ForgetPlacesFrom(below);
  last_.at(below) = -1;
  current_.at(below) = -1;
}

long NavigationHistory::AddLink(std::string path) {
  const int below = level_ + 1;
  // StartLinks left the last index at -1, so the first link added becomes entry 0.
  const long entry = ++last_.at(below);
  if (entry >= lists_.Size()) lists_.GrowTo(entry + 1);
  lists_.Set(below, entry, std::move(path));
  return entry;
}

void NavigationHistory::SetLink(long entry, std::string path) {
  if (entry < 0 || entry > last_.at(level_ + 1)) OutOfRange();
  lists_.Set(level_ + 1, entry, std::move(path));
}

void NavigationHistory::ChooseLink(long entry) {
  if (entry < -1 || entry > last_.at(level_ + 1)) OutOfRange();
  current_.at(level_ + 1) = entry;
}

bool NavigationHistory::Previous() {
  if (!HasPrevious()) return false;
  --current_[level_];
  return true;
}

bool NavigationHistory::Next() {
  if (!HasNext()) return false;
  ++current_[level_];
  return true;
}

void NavigationHistory::MoveTo(long entry) {
  if (entry < 0 || entry > Last()) OutOfRange();
  current_[level_] = entry;
}

void NavigationHistory::RemoveCurrent() {
  long& current = current_[level_];
  long& last = last_[level_];
  // The only entry is not taken out: it loses its path and both indexes stay at 0.
  if (last == 0) {
    lists_.Set(level_, current, "");
    return;
  }
  if (current == last) {
    --current;
  } else {
    // With current 1 and last 3, entries 2 and 3 move to 1 and 2 and last becomes 2; current stays
    // 1 and now names what was entry 2.
    for (long i = current; i < last; ++i) lists_.Set(level_, i, lists_.At(level_, i + 1));
  }
  --last;
}

void NavigationHistory::RenameCurrent(std::string path) { lists_.Set(level_, Current(), std::move(path)); }

void NavigationHistory::StartEmpty() {
  current_[level_] = 0;
  lists_.Set(level_, 0, "");
  last_[level_] = 0;
}

void NavigationHistory::Clear() { *this = NavigationHistory{}; }

void NavigationHistory::RememberPlace(ReadingPlace place) {
  const std::string& path = CurrentPath();
  if (path.empty()) return;
  places_[{level_, Current()}] = Place{path, place};
}

std::optional<ReadingPlace> NavigationHistory::PlaceToReturnTo() const {
  const auto it = places_.find({level_, Current()});
  if (it == places_.end() || it->second.path != CurrentPath()) return std::nullopt;
  return it->second.place;
}

void NavigationHistory::ForgetPlacesFrom(int level) { places_.erase(places_.lower_bound({level, -1}), places_.end()); }

}  // namespace nudax
