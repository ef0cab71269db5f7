// The fake host with the services of browsing a folder of pages: a kept list of recent files and a
// browser that records what it was handed.
#pragma once

#include <string>
#include <vector>

#include "files/RecentFiles.h"
#include "links/WebBrowser.h"
#include "support/FakeHost.h"

namespace nudax::test_support {

class BrowseHost : public FakeHost, public RecentFileStore, public WebBrowser {
 public:
  std::vector<std::string> recent;  // as the settings file keeps it
  std::vector<std::string> addresses;
  bool browserTakes = true;

  std::vector<std::string> LoadRecentFiles() override { return recent; }
  void SaveRecentFiles(const std::vector<std::string>& paths) override { recent = paths; }
  bool OpenAddress(const std::string& address) override {
    addresses.push_back(address);
    return browserTakes;
  }
};

struct BrowseFixture {
  BrowseHost host;
  Context c{host};
  BrowseFixture() {
    host.ed.onChanged = [this] { c.st.textChanged = true; };
  }
};

}  // namespace nudax::test_support
