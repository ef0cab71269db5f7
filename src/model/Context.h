// Everything a command works on: the host services and the editor state.
#pragma once

#include "model/EditorState.h"
#include "model/FileStamp.h"
#include "model/Host.h"

namespace nudax {

struct Context {
  explicit Context(Host& h) : host(h) {}
  Host& host;
  EditorState st;
  bool underline = false;
  bool lineNumbers = false;
  bool htmlColours = false;  // the shown text's markup coloured (its links are always marked)
  FileStamp lastSeen;
  OwnChange ownChange;

  Editor& editor() { return host.editor(); }
  // A service a feature declares in its own folder, from the same host.
  template <class Service>
  Service& service() {
    return Provided<Service>(host);
  }
};

}  // namespace nudax
