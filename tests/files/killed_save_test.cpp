// A save killed (kill -9) in the middle of writing a large file: a replacement leaves the old file
// whole and only its hidden copy, which the next start removes; a write in place leaves a file that
// is neither old nor new, and the next start offers back the whole text that was being saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "files/SaveJournal.h"
#include "files/UnfinishedSaves.h"
#include "support/FakeHost.h"
#include "support/FileSupport.h"
#include "support/StateHome.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Fixture;
using test_support::ReadFile;
using test_support::TempDir;

constexpr std::size_t kOldSize = 4 << 20, kNewSize = 6 << 20;

// The text the helper saves.
std::string HelperText(std::size_t size) {
  std::string s(size, ' ');
  for (std::size_t k = 0; k < size; ++k) s[k] = static_cast<char>('A' + k % 26);
  return s;
}

// Starts the helper's save of path and kills it (SIGKILL) once it is writing the file's bytes.
// Gives whether it was killed there.
::testing::AssertionResult KillInTheMiddleOfASave(const std::string& path) {
  int out[2];
  if (::pipe(out) != 0) return ::testing::AssertionFailure() << "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    const std::string size = std::to_string(kNewSize);
    ::execl(NUDAX_KILLED_SAVE_HELPER, "killed_save_helper", path.c_str(), size.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  std::string said;
  char c;
  while (said.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1) said += c;
  ::close(out[0]);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (said != "writing\n") return ::testing::AssertionFailure() << "the helper said \"" << said << "\"";
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
    return ::testing::AssertionFailure() << "the helper ended by itself";
  return ::testing::AssertionSuccess();
}

TEST(KilledSave, AReplacementLeavesTheOldFileAndTheNextStartRemovesItsCopy) {
  test_support::ScopedStateHome state;
  TempDir dir;
  const std::string old(kOldSize, 'o');
  const std::string path = dir.Write("big.txt", old);
  ASSERT_TRUE(KillInTheMiddleOfASave(path));
  EXPECT_TRUE(ReadFile(path) == old);
  ASSERT_NE(test_support::Listing(dir.path()), "big.txt;") << "the kill left no copy to find";
  EXPECT_TRUE(FindUnfinishedSaves().empty());
  EXPECT_EQ(test_support::Listing(dir.path()), "big.txt;");
  EXPECT_EQ(test_support::Listing(state.folder()), "");
}

TEST(KilledSave, AWriteInPlaceIsOfferedBackWholeAtTheNextStart) {
  test_support::ScopedStateHome state;
  TempDir dir;
  const std::string old(kOldSize, 'o'), text = HelperText(kNewSize);
  const std::string path = dir.Write("big.txt", old);
  ASSERT_EQ(::link(path.c_str(), (dir / "other name.txt").c_str()), 0);  // so it is written in place
  ASSERT_TRUE(KillInTheMiddleOfASave(path));
  const std::string left = ReadFile(path);
  EXPECT_TRUE(left != old && left != text) << "the kill came too late to leave a mix";

  Fixture f;
  f.host.ed.SetText("what the editor showed");
  f.host.answers = {Answer::Yes};
  OfferUnfinishedSaves(f.c);
  ASSERT_EQ(f.host.boxes.size(), 1u);
  EXPECT_EQ(f.host.boxes[0].prompt, "A save of \"" + path + "\" did not finish. Open the text that was being saved?");
  EXPECT_TRUE(f.host.ed.Text() == text);
  EXPECT_EQ(f.c.st.shownPath, path);
  EXPECT_TRUE(f.c.st.textChanged);
  EXPECT_EQ(f.host.status,
            "Opened the text that was being saved to \"" + path + "\" (" + std::to_string(kNewSize) + " bytes)");
  // Taken into the editor, the copy and its record are gone.
  EXPECT_EQ(test_support::Listing(dir.path()), "big.txt;other name.txt;");
  EXPECT_EQ(test_support::Listing(state.folder()), "");
}

}  // namespace
}  // namespace nudax
