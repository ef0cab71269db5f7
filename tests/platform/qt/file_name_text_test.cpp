// A file name's bytes and the Qt string that shows it: every name comes back byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/FileNameText.h"

namespace nudax {
namespace {

TEST(FileNameText, EveryNameComesBackWithItsOwnBytes) {
  const struct {
    std::string bytes;
    QString shown;
  } cases[] = {
      {"plain.txt", "plain.txt"},
      {"caf\xC3\xA9.txt", QString::fromUtf8("caf\xC3\xA9.txt")},  // UTF-8 shows as its characters
      {"caf\xE9.txt", QString("caf") + QChar(0xDCE9) + ".txt"},   // a byte that starts no character
      {"\xFF\xFE", QString(QChar(0xDCFF)) + QChar(0xDCFE)},
      {"\xC3", QString(QChar(0xDCC3))},                                          // a character cut short
      {"\xED\xB3\xA9", QString(QChar(0xDCED)) + QChar(0xDCB3) + QChar(0xDCA9)},  // an encoded surrogate
      {"\xF0\x9F\x98\x80 \xE9", QString::fromUtf8("\xF0\x9F\x98\x80 ") + QChar(0xDCE9)},
      {"", ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.bytes);
    EXPECT_EQ(FileNameToQt(k.bytes), k.shown);
    EXPECT_EQ(FileNameFromQt(FileNameToQt(k.bytes)), k.bytes);
  }
  // Every byte value alone and after a lead byte.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b)), two = std::string("\xC3") + static_cast<char>(b);
    EXPECT_EQ(FileNameFromQt(FileNameToQt(one)), one) << b;
    EXPECT_EQ(FileNameFromQt(FileNameToQt(two)), two) << b;
  }
}

}  // namespace
}  // namespace nudax
