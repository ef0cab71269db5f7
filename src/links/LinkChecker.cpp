#include "links/LinkChecker.h"

#include "links/LinkCheck.h"

namespace nudax {

LinkTarget LinkChecker::TargetOf(const std::string& shownPath, std::string_view target) {
  try {
    FileFinder finder;
    LinkTarget answer = CheckedTarget(LinkLookup(shownPath), target, finder);
    if (answer.kind == LinkKind::File && visited_.contains(answer.where)) answer.kind = LinkKind::Visited;
    return answer;
  } catch (...) {
    return {};
  }
}

void LinkChecker::MarkVisited(const std::string& path) {
  try { visited_.insert(path); } catch (...) {}
}

void LinkChecker::Forget() {}

}  // namespace nudax
