// Everything a command works on: the host services, the editor state and the queued drops.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/Host.h"
#include "model/DropModes.h"
#include "model/EditorState.h"
#include "model/FileStamp.h"

namespace nudax {

struct Context {
  explicit Context(Host& h) : host(h) {}
  Host& host;
  EditorState st;
  DropMode dropMode = DropMode::OpenFiles;
  bool underline = false;
  bool lineNumbers = false;
  // Drops queued by the window, each the full paths in the order given; LookForFiles takes them.
  std::deque<std::vector<std::string>> drops;
  FileStamp lastSeen;

  Editor& editor() { return host.editor(); }
  // A service a feature declares in its own folder, from the same host.
  template <class Service>
  Service& service() {
    return Provided<Service>(host);
  }
};

}  // namespace nudax
