/*
 * Checks the help text line by line and the About text against it. The help text is cut at its CR
 * LFs, and the pieces are compared with the expected lines by number. The About text must begin
 * with the same notice line that the help text carries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "printhelp/HelpText.h"

namespace nudax {
namespace {

// Splits at CR LF pairs and leaves a lone CR or LF inside its line, where a later check can find
// it. Text after the last pair is not returned but fails the expectation below: "a\r\nb" gives one
// line and start 3, while the size is 4.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the text ends with the CR LF of its last line";
  return lines;
}

TEST(HelpText, HasItsFiftyTwoLinesEachEndingInCrLf) {
  const std::string text = HelpText();
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
  }
}

TEST(HelpText, HoldsTheHeadingNoticeAndClosingLines) {
  const std::vector<std::string> lines = Lines(HelpText());
  ASSERT_EQ(lines.size(), 52u);
  const std::pair<int, std::string> want[] = {
      {1, std::string(53, ' ') + "Nudax"},
      {2, ""},
      {3, std::string(kMakersNotice)},
      {4, ""},
      {5, std::string(53, '=')},
      {7, "Instructions:"},
      {9, "Nudax is a text editor with some of the capabilities of an Html browser."},
      {31, "The \"File->Dir\" menu allows you to insert filenames into your text."},
      {48, ""},
      {49, "You can do \"drag and drop\" of files into the Nudax editor. Use this operation to:"},
      {50, "    open and delete file(s),"},
      {51, "    insert files and Html links,"},
      {52, "    to convert Dos and Unix files."},
  };
  // The numbers in the table count from 1, the vector from 0.
  for (const auto& [number, line] : want) EXPECT_EQ(lines[number - 1], line) << "line " << number;
  for (int even = 2; even <= 48; even += 2) {
    if (even == 12) continue;
    EXPECT_EQ(lines[even - 1], "") << "line " << even;
  }
}

TEST(AboutText, IsTheHelpTextsNoticeLineThenAContactLine) {
  const std::string about = AboutText();
  const size_t crlf = about.find("\r\n");
  ASSERT_NE(crlf, std::string::npos);
  EXPECT_EQ(about.substr(0, crlf), Lines(HelpText())[2]);
  EXPECT_NE(about.substr(0, crlf).find("2026"), std::string::npos);
  const std::string contact = about.substr(crlf + 2);
  EXPECT_FALSE(contact.empty());
  EXPECT_EQ(contact.find_first_of("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace nudax
