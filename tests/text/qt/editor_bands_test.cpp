// A screen of rows drawn in bands on threads at once gives the pixels of the serial paint exactly,
// in the light and the dark palette; rows the bands cannot draw, and a paint without threads, are
// drawn serially.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <functional>
#include <string>
#include <system_error>

#include "EditorFixture.h"
#include "base/ThreadStart.h"

namespace nudax {
namespace {

// Marks every "file" as a link to a page that is there and every "dead" as one to a missing page.
struct LinkStyler : TextStyler {
  Pos LookBack() const override { return 16; }
  Pos LookAhead() const override { return 16; }
  void Style(std::string_view bytes, Pos offset, Pos, Pos, TextStyles* out) override {
    for (std::size_t at = 0; at < bytes.size(); ++at)
      for (auto [word, kind] : {std::pair{std::string_view("file"), LinkKind::File}, {"dead", LinkKind::Dead}})
        if (bytes.substr(at, word.size()) == word) {
          const Pos start = offset + static_cast<Pos>(at);
          out->links.push_back({start, start + 4, kind, "/d/" + std::string(word)});
        }
  }
};

QPalette Dark() {
  QPalette p;
  p.setColor(QPalette::Base, QColor(30, 30, 34));
  p.setColor(QPalette::Text, QColor(220, 220, 214));
  p.setColor(QPalette::Highlight, QColor(60, 90, 160));
  p.setColor(QPalette::HighlightedText, QColor(250, 250, 250));
  p.setColor(QPalette::Link, QColor(120, 170, 255));
  return p;
}

std::string Lines(const std::string& line, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::to_string(i) + ": " + line + "\n";
  return s;
}

class EditorBands : public test_support::EditorFixture {
 protected:
  LinkStyler styler;
  // What the window shows of the control after a full repaint, as the screen has it.
  QImage Painted(bool bands) {
    ed->SetBandPainting(bands);
    ed->viewport()->repaint();
    const auto* image = dynamic_cast<QImage*>(top->backingStore()->paintDevice());
    EXPECT_NE(image, nullptr);
    if (!image) return QImage();
    const QRect r(ed->viewport()->mapTo(top.get(), QPoint(0, 0)), ed->viewport()->size());
    return image->copy(r);
  }
};

TEST_F(EditorBands, TheBandsDrawThePixelsOfTheSerialPaint) {
  struct Case {
    const char* name;
    std::string text;
    std::function<void(TextEditor*, LinkStyler*)> setUp;
    bool banded;  // whether the rows are ones the bands draw
  };
  const std::string plain = Lines("the quick brown fox jumps over the lazy dog, {[(|)]} ~ 0123456789", 80);
  const Case cases[] = {
      {"plain", plain, [](TextEditor*, LinkStyler*) {}, true},
      {"selected across rows and a line end", plain, [](TextEditor* e, LinkStyler*) { e->SetSelection(30, 700); },
       true},
      {"underlined", plain, [](TextEditor* e, LinkStyler*) { e->SetUnderline(true); }, true},
      {"wrapped", Lines(std::string(300, 'w') + " and words that wrap at the width", 20),
       [](TextEditor* e, LinkStyler*) { e->SetSelection(100, 900); }, true},
      {"links to pages that are there", Lines("see the file here, and that file there", 60),
       [](TextEditor* e, LinkStyler* s) {
         e->SetStyler(s);
         e->SetStyled(true);
         e->SetSelection(20, 200);
       },
       true},
      {"a dead link", Lines("a file, and a dead one", 60),
       [](TextEditor* e, LinkStyler* s) {
         e->SetStyler(s);
         e->SetStyled(true);
       },
       false},
      {"right-to-left rows", Lines("abc \u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 def", 60),
       [](TextEditor* e, LinkStyler*) { e->SetSelection(3, 40); }, false},
      {"a control character", Lines("tab\there and a \x01 among the words", 60), [](TextEditor*, LinkStyler*) {},
       false},
  };
  const QPalette light = ed->palette();
  for (const Case& c : cases) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (dark ? ", dark" : ", light"));
      ed->clearFocus();  // no caret, whose blink would differ between the two paints
      ed->SetStyler(nullptr);
      ed->SetStyled(false);
      ed->SetUnderline(false);
      ed->setPalette(dark ? Dark() : light);
      ed->SetText(c.text);
      c.setUp(ed, &styler);
      const QImage serial = Painted(false);
      const std::uint64_t before = ed->BandPaints();
      const QImage banded = Painted(true);
      EXPECT_EQ(ed->BandPaints() > before, c.banded);
      ASSERT_EQ(banded.size(), serial.size());
      for (int y = 0; y < serial.height(); ++y)
        ASSERT_EQ(0, std::memcmp(banded.constScanLine(y), serial.constScanLine(y),
                                 static_cast<std::size_t>(serial.width()) * 4))
            << "the row of pixels at y " << y;
    }
  }
}

TEST(EditorBandsWithoutThreads, APaintWithoutThreadsIsDrawnSerially) {
  const ThreadStarter previous = SetThreadStarter([](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  });
  {
    QWidget top;
    top.resize(480, 320);
    auto* ed = new TextEditor(&top);
    ed->setGeometry(0, 0, 480, 320);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    ed->SetText(Lines("words on a row of their own", 60));
    ed->viewport()->repaint();
    EXPECT_EQ(ed->BandPaints(), 0u);
    EXPECT_EQ(ed->Text(), Lines("words on a row of their own", 60));
  }
  SetThreadStarter(previous);
}

}  // namespace
}  // namespace nudax
