// Commands that run out of memory say so in the program's words, keep the text as it was and
// never end the program: those with an error number as "Error(N): ...", Uppercase and Lowercase,
// which have none, as the sentence alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "edit/EditCommands.h"
#include "edit/EditFixture.h"
#include "filetools/FileToolCommands.h"
#include "model/Report.h"
#include "support/FailingAllocation.h"

namespace nudax {
namespace {

using test_support::FailingAllocation;

class OutOfMemory : public ::testing::Test, public test_support::EditFixture {};

TEST_F(OutOfMemory, ACommandThatRunsOutOfMemorySaysSoAndKeepsTheText) {
  const std::string tooLarge(messages::kTooLargeForMemory);
  constexpr unsigned long kLarge = 1 << 20;  // from here every allocation fails
  const std::string text = "<b>" + std::string(2 * kLarge, 'a') + "</b>\nbb\n";
  struct Case {
    const char* name;
    std::function<void(Context&)> command;
    std::string status;
  } cases[] = {
      {"Unix to Dos of the text", TextUnixToDos, ErrorText(kSiteTextUnixToDos, tooLarge)},
      {"Paste", PasteText, ErrorText(kSitePasteText, tooLarge)},
      {"Remove Html Tags", RemoveHtmlTags, ErrorText(kSiteRemoveTags, tooLarge)},
      {"Uppercase (F5)", UppercaseSelection, tooLarge},
      {"Lowercase (F6)", LowercaseSelection, tooLarge},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Given(text, 0, static_cast<Pos>(text.size()));
    host.clipboard = text;
    host.status = "before";
    {
      FailingAllocation failing(FailingAllocation::AtLeast{kLarge});
      k.command(c);
      EXPECT_TRUE(FailingAllocation::Happened());
    }
    EXPECT_EQ(host.status, k.status);
    EXPECT_EQ(ed().text, text);
    EXPECT_FALSE(c.st.textChanged);
  }
}

}  // namespace
}  // namespace nudax
