// The generated data: texts with known counts of what the commands look for.
#pragma once

#include <string>

namespace bench {

inline constexpr long long kMB = 1000 * 1000;
// Per MB of text: the lines that hold the search word once each, and the anchors of the Html text.
inline constexpr long long kPerMB = 10 * 1000;
inline constexpr const char* kNeedle = "needle";        // stands once in every line of the plain texts
inline constexpr const char* kMiddle = "middlemarker";  // stands once, in the middle of each single line

struct DataSet {
  std::string dir;
  std::string crlf, lf;        // the plain text with CR LF and with LF line ends
  std::string html;            // the Html text
  std::string bigCrlf, bigLf;  // the large files for the file conversions; bigCrlf is also the large text
  std::string line, longLine;  // single lines of words without a line end, kMiddle in the middle
  // The same sizes of text and single line in words of Arabic, Hebrew and English mixed: lines of
  // either direction, ordered and shaped.
  std::string mixed, mixedLine;
  long long needles = 0;  // occurrences of kNeedle in crlf and in lf
  long long anchors = 0;  // anchors in html, each with a file target
  // The Html text of the link rows, in a folder of its own beside the pages it links to: of each
  // ten anchors seven lead to a page that exists, two to a missing one, one to the web.
  std::string site;
  long long siteAnchors = 0, sitePages = 0;
};

struct DataSizes {
  long long textMB = 100, fileMB = 1000;
  long long lineBytes = 2 * kMB, longLineBytes = 30 * kMB;
  bool commands = true;  // the texts and files of the commands' rows, beyond what the window's rows use
};

// Writes the data into dir; progress goes to standard error. What no row wanted is left out.
DataSet MakeData(const std::string& dir, const DataSizes& sizes);

}  // namespace bench
