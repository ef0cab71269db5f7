// The program's answer to what each link leads to.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "links/LinkStatus.h"

namespace nudax {

class LinkChecker : public LinkStatus {
 public:
  LinkTarget TargetOf(const std::string& shownPath, std::string_view target) override;
  void MarkVisited(const std::string& path) override;
  void Forget() override;

 private:
  std::unordered_set<std::string> visited_;
};

}  // namespace nudax
