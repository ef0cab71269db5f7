// The desktop's handler of web and mail addresses (a browser, a mail program).
#pragma once

#include <string>

namespace nudax {

class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // False when no program took the address.
  virtual bool OpenAddress(const std::string& address) = 0;
};

}  // namespace nudax
