// Copy, paste and another program's read of the selection when memory runs short: the control
// keeps the failure inside its event, the text stays as it was, and the status line says why.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <memory>

#include "EditorFixture.h"
#include "support/FailingAllocation.h"
#include "text/view/EditorMessages.h"

namespace nudax {
namespace {

using test_support::FailingAllocation;

class Memory : public test_support::EditorFixture {
 protected:
  static constexpr unsigned long kLarge = 1 << 20;  // from here every allocation fails
  const std::string large = std::string(2 * kLarge, 'a') + "\n";
  std::string LastStatus() const { return statuses.empty() ? "" : statuses.back(); }
};

TEST_F(Memory, CopyPasteAndAReadOfTheSelectionTooLargeForMemoryKeepTextAndProgram) {
  const std::string tooLarge(messages::kTooLargeForMemory);
  struct Case {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      {"Ctrl+C", [&] { QTest::keyClick(ed, Qt::Key_C, Qt::ControlModifier); }},
      {"Ctrl+Insert", [&] { QTest::keyClick(ed, Qt::Key_Insert, Qt::ControlModifier); }},
      {"Ctrl+V",
       [&] {
         QGuiApplication::clipboard()->setText(QString::fromStdString(large));
         QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
       }},
      {"the primary selection read",
       [&] {
         std::unique_ptr<QMimeData> offered(ed->SelectionData());
         EXPECT_EQ(offered->text(), QString());  // nothing rather than an end
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Load(large);
    Select(0, static_cast<Pos>(large.size()) - 1);
    QGuiApplication::clipboard()->setText("before");
    statuses.clear();
    {
      FailingAllocation failing(FailingAllocation::AtLeast{kLarge});
      k.act();
      EXPECT_TRUE(FailingAllocation::Happened());
    }
    EXPECT_EQ(Text(), large);
    EXPECT_EQ(ed->SelLength(), static_cast<Pos>(large.size()) - 1);
    EXPECT_EQ(LastStatus(), tooLarge);
    if (std::string(k.name) != "Ctrl+V") EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  }
  // With the memory back, the same copy works.
  QTest::keyClick(ed, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().size(), static_cast<qsizetype>(large.size()) - 1);
}

}  // namespace
}  // namespace nudax
