// Emoji are drawn in the platform's own colour font: a font named for another platform is not found
// there, and every emoji would fall back to a black-and-white glyph or a box.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>

#include "support/PlatformNames.h"
#include "text/qt/TextPainter.h"

namespace nudax {
namespace {

TEST(EmojiFont, IsThePlatformsColourFontAtTheTextsSizeWithoutItsBoldOrUnderline) {
  QImage device(16, 16, QImage::Format_RGB32);
  for (const qreal size : {9.0, 17.5}) {
    QFont text(QStringLiteral("monospace"));
    text.setPointSizeF(size);
    text.setBold(true);
    text.setUnderline(true);
    TextPainter painter;
    painter.SetFont(text, &device);
    const QFont& emoji = painter.emojiFont();
    ASSERT_FALSE(emoji.families().isEmpty());
    EXPECT_EQ(emoji.families().front().toStdString(), test_support::EmojiFontFamily());
    EXPECT_EQ(emoji.pointSizeF(), size);
    EXPECT_FALSE(emoji.bold());  // a colour font has no bold
    EXPECT_FALSE(emoji.underline());
  }
}

}  // namespace
}  // namespace nudax
