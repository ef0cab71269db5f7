// Open in Browser: a web or mail link's address handed to the desktop, which a page may not steer.
#include <string_view>

#include "links/LinkCommands.h"
#include "links/WebBrowser.h"
#include "model/Report.h"

namespace nudax {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view lowerPrefix) {
  if (s.size() < lowerPrefix.size()) return false;
  for (std::size_t k = 0; k < lowerPrefix.size(); ++k) {
    const char ch = (s[k] >= 'A' && s[k] <= 'Z') ? static_cast<char>(s[k] + ('a' - 'A')) : s[k];
    if (ch != lowerPrefix[k]) return false;
  }
  return true;
}

// A page names any scheme it likes; the desktop would run the handler of each ("javascript:",
// "smb:", a program's own). Only what a browser or a mail program is for leaves the editor.
bool IsBrowsable(std::string_view address) {
  for (std::string_view scheme : {"http://", "https://", "mailto:"})
    if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
  return false;
}

}  // namespace

void OpenInBrowser(Context& c, const std::string& address) {
  Guarded(c, kSiteOpenInBrowser, [&] {
    if (!IsBrowsable(address) || address.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos) {
      ShowMessage(c, messages::NotOpenedInBrowser(address));
      return;
    }
    if (!c.service<WebBrowser>().OpenAddress(address)) {
      ShowMessage(c, messages::NoBrowser(address));
      return;
    }
    ShowMessage(c, "");
  });
}

}  // namespace nudax
