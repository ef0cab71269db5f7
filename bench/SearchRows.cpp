// Find in Files on a generated folder tree, beside ripgrep on the same tree and text: the whole
// search with warm caches, the first result in the window's list, and the memory the search takes
// on the whole tree and on a tenth of it.
#include <QCoreApplication>
#include <QTreeView>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>

#include "Bench.h"
#include "edit/FileSearch.h"
#include "edit/qt/FileSearchRun.h"
#include "files/qt/FoundPane.h"

namespace bench {

namespace {

constexpr const char* kSought = "quarterly";
constexpr long long kFileBytes = 20 * 1024;  // 1 GB in 50,000 files

// Text of English-like words in lines of about 70 bytes; every 100th file holds the needle once.
std::string FileText(long long n, bool needle) {
  static const char* const words[] = {"the",  "notes", "of",  "a",    "page",  "link",  "folder", "with",
                                      "some", "text",  "and", "more", "words", "index", "day",    "list"};
  std::string s;
  s.reserve(static_cast<std::size_t>(kFileBytes) + 80);
  unsigned x = static_cast<unsigned>(n) * 2654435761u + 1;
  std::size_t col = 0;
  while (static_cast<long long>(s.size()) < kFileBytes) {
    x = x * 1103515245u + 12345u;
    s += words[(x >> 16) % 16];
    col += 5;
    if (col > 64) {
      s += '\n';
      col = 0;
    } else {
      s += ' ';
    }
  }
  if (needle) s.insert(s.size() / 2, std::string(" ") + kSought + " ");
  return s;
}

// dir/dNN/eN/fNNNNN.txt, 100 files a folder; the first file of the walk holds the needle.
long long MakeTree(const std::string& dir, long long files) {
  long long withNeedle = 0;
  for (long long n = 0; n < files; ++n) {
    const std::string folder = dir + "/d" + std::to_string(n / 1000) + "/e" + std::to_string(n / 100 % 10);
    if (n % 100 == 0) std::filesystem::create_directories(folder);
    const bool needle = n % 100 == 0;
    withNeedle += needle;
    std::ofstream(folder + "/f" + std::to_string(n) + ".txt", std::ios::binary) << FileText(n, needle);
  }
  return withNeedle;
}

long long SearchInProcess(const std::string& folder, bool matchCase) {
  nudax::FileSearchRequest r;
  r.what = kSought;
  r.matchCase = matchCase;
  r.folder = folder;
  std::atomic<bool> stop{false};
  nudax::FileSearchCounts counts;
  nudax::SearchFiles(
      r, [](nudax::FileMatches&&) {}, counts, stop);
  return static_cast<long long>(counts.files);
}

}  // namespace

void RunSearchRows(Bench& b, std::vector<Row>& rows) {
  const std::string name = "Find in Files";
  if (!Wanted(b.opt, name)) return;
  const long long files = std::max<long long>(1000, 50000 * b.opt.fileMB / 1000);
  std::cerr << "  " << name << ": making a tree of " << files << " files" << std::endl;
  const std::string tree = b.data.dir + "/tree";
  const long long expected = MakeTree(tree, files);
  const std::string rg = FindProgram({"rg"});

  for (const bool matchCase : {false, true}) {
    Row row;
    row.operation = std::string("Find in Files, ") + std::to_string(files * kFileBytes / kMB) + " MB in " +
                    std::to_string(files) + " files, warm caches" + (matchCase ? ", Match case" : "");
    row.target = "≤ 1.5× ripgrep";
    row.maxPeerRatio = 1.5;
    row.maxFloorRatio = std::numeric_limits<double>::infinity();
    long long found = 0;
    SearchInProcess(tree, matchCase);  // the caches warm
    const Sample s = Measure(b.opt.runs, {nullptr, [&] { found = SearchInProcess(tree, matchCase); }, nullptr});
    row.value = s.median;
    row.peak = s.peak;
    if (found != expected) row.note = "found " + std::to_string(found) + " files of " + std::to_string(expected);
    if (!rg.empty()) {
      std::vector<std::string> argv{rg, "--no-ignore", "--files-with-matches"};
      if (!matchCase) argv.push_back("--ignore-case");
      argv.push_back(kSought);
      argv.push_back(tree);
      bool ok = false;
      RunChild({argv, "/dev/null"});
      const Sample p = MeasureChild(b.opt.runs, nullptr, {argv, b.data.dir + "/rg.out"}, &ok);
      row.peers.push_back({"rg", ok ? p.median : kNone, p.peak, false});
    }
    if (row.note.empty())
      row.note = std::string("`SearchFiles` as the window runs it (") + (matchCase ? "" : "not ") +
                 "matching case, each file's encoding told, binary files skipped) against `rg --no-ignore "
                 "--files-with-matches" +
                 (matchCase ? "" : " --ignore-case") + "` on the same tree; every 100th file holds the text";
    rows.push_back(row);
  }

  {
    // Memory: what the search adds at its peak, on the whole tree and on a tenth of it.
    auto added = [&](const std::string& folder) {
      ResetPeak();
      const long long before = ProcessMemory(0).rss;
      SearchInProcess(folder, false);
      return ProcessMemory(0).hwm - before;
    };
    const long long tenth = added(tree + "/d0");
    const long long whole = added(tree);
    Row row;
    row.operation = "Find in Files, memory the search adds, the whole tree against a tenth of it";
    row.unit = Unit::Bytes;
    row.value = static_cast<double>(whole);
    row.floor = static_cast<double>(tenth);
    row.floorName = "a tenth of the tree";
    row.maxFloorRatio = std::numeric_limits<double>::infinity();
    row.limit = static_cast<double>(tenth + 4 * kMB);  // the threads' buffers may land otherwise
    row.beatPeers = false;
    row.target = "independent of the tree's size (≤ a tenth's + 4 MB)";
    row.note = "VmHWM over VmRSS before the search; the floor is the same on one folder of a tenth of the files";
    rows.push_back(row);
  }

  {
    // The first result in the window's list: the first file of the walk holds a match.
    Row row;
    row.operation = "Find in Files, the first result in the window's list from the start of the search";
    row.limit = 0.1;
    row.beatPeers = false;
    row.maxFloorRatio = std::numeric_limits<double>::infinity();
    row.target = "≤ 100 ms";
    std::vector<double> times;
    for (int run = 0; run < b.opt.runs; ++run) {
      nudax::FileSearchRequest r;
      r.what = kSought;
      r.folder = tree;
      const auto start = Clock::now();
      b.window->StartFileSearch(r);
      nudax::FoundPane* pane = b.window->findPane();
      while (pane->model().rowCount() == 0 && b.window->fileSearch()->Running() && SecondsSince(start) < 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      times.push_back(SecondsSince(start));
      b.window->fileSearch()->Stop();
      b.window->fileSearch()->Wait();
    }
    row.value = Median(times);
    row.note =
        "from `StartFileSearch` in the shown window to the first row of its list, the first file of the "
        "walk holding a match; the list, the dialog's search and the thread are those of the program";
    rows.push_back(row);
  }
  std::filesystem::remove_all(tree);
}

}  // namespace bench
