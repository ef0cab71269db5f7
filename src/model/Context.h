// Everything a command works on: the host services and the editor state.
#pragma once

#include "model/EditorState.h"
#include "model/FileStamp.h"
#include "model/Host.h"
#include "model/Services.h"

namespace nudax {

struct Context {
  // The host implements Host and every service of Services, or this does not compile.
  template <class AHost>
  explicit Context(AHost& h) : host(h), services_(h) {}
  Host& host;
  EditorState st;
  bool underline = false;
  bool lineNumbers = false;
  bool htmlColours = false;  // the shown text's markup coloured (its links are always marked)
  FileStamp lastSeen;
  OwnChange ownChange;

  Editor& editor() { return host.editor(); }
  // A service a feature declares in its own folder, from the same host; include its header.
  template <class Service>
  Service& service() {
    return services_.Get<Service>();
  }

 private:
  Services services_;
};

}  // namespace nudax
