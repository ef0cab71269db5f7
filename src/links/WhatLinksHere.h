// View, What Links Here: the links, in the shown file's folder and its subfolders, whose click
// opens the shown file, listed by the window from the link index it keeps.
#pragma once

#include <cstddef>
#include <string>

#include "model/Context.h"

namespace nudax {

class BackLinksHost {
 public:
  virtual ~BackLinksHost() = default;
  // Lists the links to path from the files under folder (ending in '/'); the index is read, or
  // built away from the interface thread on first use, and ReportBackLinks follows.
  virtual void ShowBackLinks(const std::string& path, const std::string& folder) = 0;
};

void WhatLinksHere(Context& c);
// The list is made: a file without back-links, or an index cut short at its bound, is said in the
// status line.
void ReportBackLinks(Context& c, const std::string& path, std::size_t links, bool complete, std::size_t files);

}  // namespace nudax
