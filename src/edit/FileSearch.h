// Find in Files: a text searched for in many files, each as the editor would show it (UTF-8 or
// Latin-1) and with the case rule of Find, on worker threads, its matches handed over file by file.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Encoding.h"
#include "base/Pos.h"
#include "edit/Search.h"

namespace nudax {

// What to search for and where: the listed files, or the files of a folder whose names match.
struct FileSearchRequest {
  std::string what;        // as UTF-8, for the files shown as UTF-8
  std::string whatLatin1;  // the same characters as Latin-1, for the others; "" when it has none

  bool matchCase = false;
  bool inList = false;             // the files of `files`, in order
  std::vector<std::string> files;  // the current level's list
  std::string folder;              // otherwise the files of this folder
  std::string patterns = "*";      // "*.htm;*.txt"
  bool subfolders = true;
};

// One match: where it is in its file and the line that holds it, cut to a length worth showing.
struct FoundLine {
  Pos offset = 0;  // of the match in the file
  Pos length = 0;
  Pos line = 0;      // from 1
  std::string text;  // the line, or the part of a long one around the match
  Pos markFrom = 0;  // the match within text
  Pos markLength = 0;
};

struct FileMatches {
  std::string path;
  Encoding encoding = Encoding::Utf8;
  std::vector<FoundLine> lines;
};

// Counters the interface reads while the search runs.
struct FileSearchCounts {
  std::atomic<std::uint64_t> searched{0};  // files read and searched
  std::atomic<std::uint64_t> skipped{0};   // binary, pipes, devices, unreadable
  std::atomic<std::uint64_t> files{0};     // files with matches
  std::atomic<std::uint64_t> matches{0};
  std::atomic<std::uint64_t> bytes{0};
  std::atomic<std::uint64_t> total{0};  // the files of a list, known at once; 0 for a folder
};

// The matches of one file; at most this many matches of a file are kept.
inline constexpr std::size_t kMatchesPerFile = 10000;
// Of a long line, the bytes shown before and after its match.
inline constexpr std::size_t kLineContext = 120;

// The searches of a request: one for each way a file may be shown.
class FileSearchers {
 public:
  explicit FileSearchers(const FileSearchRequest& request);
  // Whether bytes may hold a match, by one search that needs no look at the encoding.
  bool MayMatch(std::string_view bytes) const;
  // The matches in bytes (the whole of a file), as the editor would show that file.
  FileMatches MatchesIn(std::string_view bytes) const;

 private:
  Searcher utf8_, latin1_;
  bool ascii_;     // the same bytes in both encodings
  bool noLatin1_;  // no Latin-1 text can hold the characters
};

// Runs the search on the calling thread and up to `threads` - 1 helpers (0: as many as the machine
// has, at most 12); found is called, from any of them and one call at a time, for each file with a
// match. Returns when every file was searched or once stop is set. Memory: one file's bytes per
// thread and the listing of one folder per level of depth, whatever the tree's size.
void SearchFiles(const FileSearchRequest& request, const std::function<void(FileMatches&&)>& found,
                 FileSearchCounts& counts, const std::atomic<bool>& stop, std::size_t threads = 0);

}  // namespace nudax
