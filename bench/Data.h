// The generated data: texts with known counts of what the commands look for.
#pragma once

#include <string>

namespace bench {

inline constexpr long long kMB = 1000 * 1000;
// Per MB of text: the lines that hold the search word once each, and the anchors of the Html text.
inline constexpr long long kPerMB = 10 * 1000;
inline constexpr const char* kNeedle = "needle";  // stands once in every line of the plain texts

struct DataSet {
  std::string dir;
  std::string crlf, lf;       // the plain text with CR LF and with LF line ends
  std::string html;           // the Html text
  std::string bigCrlf, bigLf; // the large files for the file conversions
  long long needles = 0;      // occurrences of kNeedle in crlf and in lf
  long long anchors = 0;      // anchors in html, each with a file target
};

// Writes the data into dir; progress goes to standard error.
DataSet MakeData(const std::string& dir, long long textMB, long long fileMB);

}  // namespace bench
