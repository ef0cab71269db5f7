// A fake host and context with a text and selection set up in one call, for the edit tests.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "support/FakeHost.h"

namespace nudax::test_support {

template <typename HostType>
struct EditFixtureOn {
  HostType host;
  Context c{host};
  EditFixtureOn() {
    host.ed.onChanged = [this] { c.st.textChanged = true; };
  }

  // The editor holds text with length bytes selected from start; the changed flag is False.
  void Given(std::string text, Pos start = 0, Pos length = 0) {
    host.ed.text = std::move(text);
    host.ed.selStart = start;
    host.ed.selLength = length;
    c.st.textChanged = false;
  }
  FakeEditor& ed() { return host.ed; }
};

using EditFixture = EditFixtureOn<FakeHost>;

// Records the selection each box was shown with: the occurrence a Verify question offers.
class OfferRecordingHost : public FakeHost {
 public:
  std::vector<std::pair<Pos, Pos>> offered;
  Answer MessageBox(std::string_view prompt, Buttons buttons, std::string_view t) override {
    offered.emplace_back(ed.selStart, ed.selLength);
    return FakeHost::MessageBox(prompt, buttons, t);
  }
};

// A host whose clipboard and date fail, for the failure reports.
class FailingHost : public FakeHost {
 public:
  std::string ClipboardText() override { throw std::runtime_error("Clipboard busy"); }
  void SetClipboardText(std::string_view) override { throw std::runtime_error("Clipboard busy"); }
  std::string ShortDate() override { throw std::runtime_error("No date"); }
};

}  // namespace nudax::test_support
