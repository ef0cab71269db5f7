// The drop modes: what a file dropped on the window does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nudax {

struct Context;

enum class DropMode { OpenFiles, DeleteFiles, InsertFiles, InsertLinks, UnixToDos, DosToUnix };

// One row of the drop-mode table: its DragNDrop menu entry, what the drop-mode label shows, and what a drop
// does in it.
struct DropModeRow {
  DropMode mode;
  std::string_view menuName;  // the DragNDrop menu entry
  std::string_view caption;   // its caption
  std::string_view label;     // what the drop-mode label shows
  int site;                   // a failure outside the operations called is reported as this command's
  void (*act)(Context& c, const std::vector<std::string>& paths);
};

}  // namespace nudax
