// The services of the host that features declare in their own folders (their dialogs, the file
// chooser, the clipboard, the clock, the printer, ...), held as one typed table. The table names
// each service by a declaration alone: no folder here includes or links anything of the folders
// above, yet a host that lacks one of them, the real one or a test's, does not compile, and asking
// for a service the table does not hold does not compile either.
#pragma once

#include <tuple>
#include <type_traits>

namespace nudax {

// edit/
class Clipboard;
class Clock;
class EditDialogs;
class FileSearchHost;
// files/
class FileChooser;
class FileWrites;
class RecentFileStore;
// links/
class BackLinksHost;
class LinkStatus;
class WebBrowser;
// printhelp/
class HelpWindow;
class Printer;
// app/
class ProgramEnd;

template <class... Service>
class ServiceTable {
 public:
  // The host is bound to every service at once, where its class is complete (the window, a
  // test), so each service it lacks is refused there.
  template <class Host>
  explicit ServiceTable(Host& host) : services_(Bound<Service>(host)...) {}

  template <class S>
  S& Get() const {
    static_assert((std::is_same_v<S, Service> || ...), "not a service of the host: add it to Services");
    return *std::get<S*>(services_);
  }

 private:
  // An implicit conversion, so a host that does not implement S is refused (a cast would not be).
  template <class S, class Host>
  static S* Bound(Host& host) {
    return &host;
  }

  std::tuple<Service*...> services_;
};

using Services = ServiceTable<Clipboard, Clock, EditDialogs, FileSearchHost, FileChooser, FileWrites, RecentFileStore,
                              BackLinksHost, LinkStatus, WebBrowser, HelpWindow, Printer, ProgramEnd>;

}  // namespace nudax
