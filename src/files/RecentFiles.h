// File, Recent Files: the last files opened or saved, newest first, kept between runs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/Context.h"

namespace nudax {

inline constexpr std::size_t kRecentFiles = 10;

// Where the list is kept between runs (the settings file).
class RecentFileStore {
 public:
  virtual ~RecentFileStore() = default;
  virtual std::vector<std::string> LoadRecentFiles() = 0;
  virtual void SaveRecentFiles(const std::vector<std::string>& paths) = 0;
};

// The list with path first: once only, at most kRecentFiles entries; a relative path as a full one.
std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& path);
std::vector<std::string> WithoutRecentFile(std::vector<std::string> list, const std::string& path);

// A file was opened or saved: it heads the list.
void NoteRecentFile(Context& c, const std::string& path);
// A file of the list chosen: opened as Open File(s) opens one, after the save question. One that
// no longer exists leaves the list, and the status line says so.
void OpenRecentFile(Context& c, const std::string& path);

}  // namespace nudax
