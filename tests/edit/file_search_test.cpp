// Find in Files: the search across a folder of pages and the opening of a result, with real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "app/LifecycleCommands.h"
#include "base/Utf8.h"
#include "edit/FileSearch.h"
#include "edit/FindCommands.h"
#include "edit/FindInFiles.h"
#include "files/FileCommands.h"
#include "files/FileWalk.h"
#include "files/MoveCommands.h"
#include "support/FakeHost.h"
#include "support/PageFolder.h"

namespace nudax {
namespace {

using test_support::PageFolder;

// Searches real files in a folder made by PageFolder and checks the matches, the counters and the
// opening of a result in the fake editor. A test fills a FileSearchRequest, usually through
// InFolder, and Search collects what SearchFiles reports into a Found, keyed by path. The map
// makes the order in which files are reported irrelevant, and Keys returns the paths sorted, so
// expected lists are sorted before they are compared. The list test needs the order itself and
// calls SearchFiles directly with one thread. OpenFound then uses such paths and byte offsets to
// open a match.
struct Found {
  std::map<std::string, FileMatches> files;
  FileSearchCounts counts;
};

// The stop flag stays down, so the search runs to its end. The callback takes no lock, so
// SearchFiles must not run it on two threads at once, and its threads must be done when it
// returns, since the tests read out right away. A path reported twice would keep its first entry.
void Search(Found& out, FileSearchRequest r, std::size_t threads = 3) {
  std::atomic<bool> stop{false};
  SearchFiles(
      r, [&](FileMatches&& m) { out.files.emplace(m.path, std::move(m)); }, out.counts, stop, threads);
}

// Sets the fields of a folder search and leaves the rest at their defaults, with which subfolders
// are searched and case is ignored; tests that need otherwise change the request afterwards.
FileSearchRequest InFolder(const std::string& folder, std::string what, std::string patterns = "*") {
  FileSearchRequest r;
  r.what = std::move(what);
  r.folder = folder;
  r.patterns = std::move(patterns);
  return r;
}

std::vector<std::string> Keys(const Found& f) {
  std::vector<std::string> k;
  for (const auto& [path, m] : f.files) k.push_back(path);
  return k;
}

TEST(FileSearch, SearchesTheFolderTreeAndSkipsWhatIsNoText) {
  PageFolder p;
  Found f;
  Search(f, InFolder(p.dir.path(), "notes"));
  // The Latin-1 file is found by its Latin-1 name; the hidden folder is passed over; the binary
  // file and the FIFO are counted as skipped, never searched (the FIFO would block a read).
  std::vector<std::string> expected{p.index, p.notes, p.sub, p.quoted, p.latin1, p.text};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Keys(f), expected);
  // The binary file is one skip, and the FIFO makes it two where the folder has one.
  EXPECT_EQ(f.counts.skipped, p.hasFifo ? 2u : 1u);
  // Skipped files are not part of searched, so the six matching files account for the whole
  // number.
  EXPECT_EQ(f.counts.searched, 6u);
  EXPECT_EQ(f.counts.files, 6u);
  const FileMatches& text = f.files.at(p.text);
  ASSERT_EQ(text.lines.size(), 2u);  // Notes and NOTES: the case rule of Find without Match case
  EXPECT_EQ(text.lines[0].line, 1);
  EXPECT_EQ(text.lines[0].text, "no links here, only Notes and NOTES");
  // markFrom is the match's byte position in the line's text, not in the file.
  EXPECT_EQ(text.lines[0].text.substr(text.lines[0].markFrom, 5), "Notes");
  EXPECT_EQ(f.files.at(p.latin1).encoding, Encoding::Latin1);
  EXPECT_EQ(f.files.at(p.notes).encoding, Encoding::Utf8);
  // Line numbers as the editor counts lines: CR LF, LF and a lone CR each end one.
  Found after;
  Search(after, InFolder(p.dir.path(), "line after"));
  ASSERT_EQ(after.files.count(p.text), 1u);
  EXPECT_EQ(after.files.at(p.text).lines.at(0).line, 2);
  Found deep;
  Search(deep, InFolder(p.dir.path(), "Quoted"));
  ASSERT_EQ(deep.files.count(p.index), 1u);
  EXPECT_EQ(deep.files.at(p.index).lines.at(0).line, 4);
  // The offset counts bytes from the start of the file, as find does on its raw contents;
  // OpenFoundMatch takes its position in the same terms.
  EXPECT_EQ(deep.files.at(p.index).lines.at(0).offset,
            static_cast<Pos>(test_support::ReadFile(p.index).find("Quoted")));
}

TEST(FileSearch, NamePatternsSubfoldersAndMatchCase) {
  PageFolder p;
  struct Case {
    std::string what, patterns;
    bool subfolders, matchCase;
    std::vector<std::string> files;
  };
  // The spaces around " *.txt " do not belong to the pattern, and adding *.bin yields no further
  // result. Turning subfolders off drops p.sub and nothing else.
  const Case cases[] = {
      {"notes", "*.htm", true, false, {p.index, p.notes, p.sub, p.quoted}},
      {"notes", "*.htm", false, false, {p.index, p.notes, p.quoted}},
      {"notes", " *.txt ; *.bin", true, false, {p.latin1, p.text}},
      {"NOTES", "*.txt", true, true, {p.text}},
      {"Deep", "*", true, true, {p.index}},
      {"deep", "*", true, false, {p.index, p.sub}},
  };
  for (const Case& k : cases) {
    FileSearchRequest r = InFolder(p.dir.path(), k.what, k.patterns);
    r.subfolders = k.subfolders;
    r.matchCase = k.matchCase;
    Found f;
    Search(f, r);
    std::vector<std::string> expected = k.files;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Keys(f), expected) << k.what << " in " << k.patterns;
  }
}

TEST(FileSearch, EachFileIsSearchedAsItWouldBeShown) {
  PageFolder p;
  const std::string utf8 = p.dir.Write("utf8.txt", "\xc3\x89T\xc3\x89 here\n");  // ÉTÉ in UTF-8
  struct Case {
    bool matchCase;
    std::vector<std::string> files;
  };
  for (const Case& k : {Case{false, {p.latin1, utf8}}, Case{true, {}}}) {
    FileSearchRequest r = InFolder(p.dir.path(), "\xc3\xa9t\xc3\xa9", "*.txt");  // été
    // The Latin-1 file holds this word in 3 bytes and the UTF-8 file in 5, so each encoding needs
    // its own form of the search text. Both files have it in capitals, hence no result with Match
    // case.
    r.whatLatin1 = "\xe9t\xe9";
    r.matchCase = k.matchCase;
    Found f;
    Search(f, r);
    std::vector<std::string> expected = k.files;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Keys(f), expected) << k.matchCase;
  }
  // A text no Latin-1 file can hold finds only UTF-8 files.
  FileSearchRequest r = InFolder(p.dir.path(), "\xe2\x82\xac", "*.txt");  // €
  // whatLatin1 is left unset, which must not turn into a match in each Latin-1 file.
  Found f;
  Search(f, r);
  EXPECT_TRUE(f.files.empty());
}

TEST(FileSearch, AListIsSearchedInItsOrderAndAStopEndsTheSearch) {
  PageFolder p;
  FileSearchRequest r;
  r.what = "notes";
  // This makes the search take r.files; no folder is given.
  r.inList = true;
  r.files = {p.sub, p.dir / "missing.htm", p.binary, p.notes};
  std::vector<std::string> order;
  FileSearchCounts counts;
  std::atomic<bool> stop{false};
  SearchFiles(
      r, [&](FileMatches&& m) { order.push_back(m.path); }, counts, stop, 1);
  EXPECT_EQ(order, (std::vector<std::string>{p.sub, p.notes}));
  // The total counts all four listed paths, the missing one too: two skipped and two with a match.
  EXPECT_EQ(counts.total, 4u);
  EXPECT_EQ(counts.skipped, 2u);  // missing and binary
  // Raised before the call, so not even the first file may be searched, with two threads as well.
  stop = true;
  FileSearchCounts none;
  SearchFiles(
      r, [&](FileMatches&&) { ADD_FAILURE() << "searched after the stop"; }, none, stop, 2);
  EXPECT_EQ(none.searched, 0u);
}

TEST(FileSearch, ALongLineIsCutAroundItsMatchBetweenCharacters) {
  PageFolder p;
  std::string line;
  // MATCH thus starts at byte 600, with 600 bytes of two-byte letters and spaces on either side.
  for (int k = 0; k < 100; ++k) line += "\xc3\xa9t\xc3\xa9 ";  // 6 bytes a word
  const std::string path = p.dir.Write("long.txt", line + "MATCH" + line + "\n");
  FileSearchRequest r = InFolder(p.dir.path(), "MATCH", "long.txt");
  r.matchCase = true;
  Found f;
  Search(f, r);
  const FoundLine& l = f.files.at(path).lines.at(0);
  // At most kLineContext bytes on each side of the 5 of MATCH.
  EXPECT_LE(l.text.size(), 2 * kLineContext + 5);
  EXPECT_EQ(l.text.substr(l.markFrom, 5), "MATCH");
  // A cut counted in bytes alone could split an accented letter and leave half of it at an end.
  EXPECT_TRUE(IsValidUtf8(l.text));
}

TEST(FileWalk, PatternsSplitOnSemicolons) {
  // The blank piece after the last semicolon gives no pattern, while an empty string as a whole
  // stands for all names.
  EXPECT_EQ(SplitPatterns("*.htm; *.txt ;"), (std::vector<std::string>{"*.htm", "*.txt"}));
  EXPECT_EQ(SplitPatterns(""), (std::vector<std::string>{"*"}));
  EXPECT_TRUE(MatchesAnyPattern({"*.htm", "*.txt"}, "a.txt"));
  // A star does not match the leading dot of a hidden name.
  EXPECT_FALSE(MatchesAnyPattern({"*.htm"}, ".a.htm"));
}

class OpenFound : public ::testing::Test {
 protected:
  PageFolder p;
  test_support::Fixture f;
};

TEST_F(OpenFound, AResultOpensAtItsMatchWithTheFilesFoundAsTheNextLevel) {
  OpenPathList(f.c, {p.index});
  const std::vector<std::string> files{p.notes, p.text, p.sub};
  const std::string text = test_support::ReadFile(p.text);
  const Pos at = static_cast<Pos>(text.find("Notes"));
  f.host.findMatchCase = false;
  // The index counts from 0 and the title from 1, so index 1 shows as file #2 of 3. The index page
  // stays the list of level 0, to which UpOneLevel returns.
  OpenFoundMatch(f.c, files, 1, at, 5);
  EXPECT_EQ(f.c.st.nav.Level(), 1);
  EXPECT_EQ(f.host.title, "Nudax editor - " + p.text + " - file #2 of 3");
  EXPECT_EQ(f.host.ed.selStart, at);
  EXPECT_EQ(f.host.ed.SelText(), "Notes");
  FindNext(f.c);  // F3: the next match in that file, with Find's case rule
  EXPECT_EQ(f.host.ed.selStart, static_cast<Pos>(text.find("NOTES")));
  NextFile(f.c);
  EXPECT_EQ(f.host.title, "Nudax editor - " + p.sub + " - file #3 of 3");
  UpOneLevel(f.c);
  EXPECT_EQ(f.c.st.nav.Level(), 0);
  EXPECT_EQ(f.host.title, "Nudax editor - " + p.index + " - file #1 of 1");
}

TEST_F(OpenFound, TheSaveQuestionComesFirstAndCancelKeepsEverything) {
  OpenPathList(f.c, {p.index});
  f.host.ed.Insert(0, "x");
  f.host.answers = {Answer::Cancel};
  OpenFoundMatch(f.c, {p.notes}, 0, 0, 1);
  EXPECT_EQ(f.c.st.nav.Level(), 0);
  // The x still stands before the first < of the index page, so both the page and its unsaved edit
  // are there.
  EXPECT_EQ(f.host.ed.text.substr(0, 2), "x<");
  EXPECT_EQ(f.host.boxes.size(), 1u);
  // A match past the end of a file changed since it was searched opens the file, selecting nothing.
  f.host.answers = {Answer::No};
  OpenFoundMatch(f.c, {p.notes}, 0, 100000, 5);
  EXPECT_EQ(f.c.st.nav.Level(), 1);
  EXPECT_EQ(f.host.ed.selLength, 0);
}

}  // namespace
}  // namespace nudax
