// Bytes to display text and back: valid UTF-8 is shown as UTF-8, anything else as Latin-1.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace nudax {

bool IsValidUtf8(std::string_view bytes);

// Tells whether a text that arrives in pieces is valid UTF-8; a character may be split between pieces.
class Utf8Check {
 public:
  void Feed(std::string_view piece);
  bool Valid() const { return valid_ && pending_.empty(); }

 private:
  bool valid_ = true;
  std::string pending_;  // the start of a character that the next piece completes
};
QString ToDisplay(std::string_view bytes);
// Text typed or pasted by the user, as the bytes of a text shown as UTF-8 or as Latin-1.
std::string FromDisplay(const QString& text, bool utf8);

}  // namespace nudax
