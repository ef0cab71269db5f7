// A host without a window for the command tests: an in-memory editor, recorded reports and
// scripted answers for the boxes and the file chooser.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ProgramEnd.h"
#include "edit/Clipboard.h"
#include "edit/Clock.h"
#include "edit/EditDialogs.h"
#include "edit/FindInFiles.h"
#include "files/FileChooser.h"
#include "files/FileWrites.h"
#include "files/RecentFiles.h"
#include "links/LinkCheck.h"
#include "links/LinkStatus.h"
#include "links/WebBrowser.h"
#include "links/WhatLinksHere.h"
#include "model/Context.h"
#include "printhelp/HelpWindow.h"
#include "printhelp/Printer.h"
#include "text/buffer/CharMoves.h"

namespace nudax::test_support {

// Positions move as the control moves them: to the nearest character boundary when given from
// outside, and with their text when an edit is made before them (tests/support/EditorContract.h
// holds both to the same table).
class FakeEditor : public Editor {
 public:
  std::string text;
  Pos selStart = 0, selLength = 0;
  bool focused = false, underline = false, utf8 = true;
  Pos firstVisible = 0;  // the first byte in view; a new text starts at the top
  Pos linesInView = 20;  // a view without wrapping: this many lines from firstVisible's
  int refreshes = 0;
  int savePoints = 0;
  bool lineNumbers = false, styled = false;
  // The matches the last MarkMatches found in view; empty after MarkMatches(nullptr).
  std::vector<std::pair<Pos, Pos>> marks;

  std::string_view Text() const override { return text; }
  void SetText(std::string_view t) override {
    Replace(0, static_cast<Pos>(text.size()), t);
    selStart = 0;
    selLength = 0;
    firstVisible = 0;
  }
  std::unique_ptr<TextLoad> NewLoad(Pos) override {
    struct Load : TextLoad {
      FakeEditor& ed;
      std::string text;
      explicit Load(FakeEditor& e) : ed(e) {}
      void Append(std::string_view piece) override { text += piece; }
      void Commit() override { ed.SetText(text); }
    };
    ++loads;
    return std::make_unique<Load>(*this);
  }
  int loads = 0;
  Pos Length() const override { return static_cast<Pos>(text.size()); }
  Pos SelStart() const override { return selStart; }
  void SetSelStart(Pos p) override {
    selStart = Boundary(p);
    selLength = 0;
  }
  Pos NextCharPos(Pos p) const override { return nudax::NextCharPos(Ref(), p); }
  Pos SelLength() const override { return selLength; }
  void SetSelLength(Pos n) override {
    selLength = Boundary(selStart + std::clamp<Pos>(n, 0, Length() - selStart)) - selStart;
  }
  std::string SelText() const override { return text.substr(selStart, selLength); }
  void SetSelText(std::string_view t) override {
    Replace(selStart, selLength, t);
    selStart += static_cast<Pos>(t.size());
    selLength = 0;
  }
  void Insert(Pos pos, std::string_view t) override {
    if (t.empty()) return;
    pos = Boundary(pos);
    Replace(pos, 0, t);
    // A place after the insertion moves with its text; one at the insertion stays before it.
    const auto moved = [&](Pos p) { return p > pos ? p + static_cast<Pos>(t.size()) : p; };
    const Pos end = moved(selStart + selLength);
    selStart = moved(selStart);
    selLength = end - selStart;
  }
  Pos FirstVisiblePos() const override { return firstVisible; }
  void ScrollToShow(Pos pos) override { firstVisible = std::clamp<Pos>(pos, 0, Length()); }
  void SetFocus() override { focused = true; }
  void SendSelectAllKey() override {
    focused = true;
    selStart = 0;
    selLength = Length();
  }
  void Refresh() override { ++refreshes; }
  void SetUnderline(bool on) override { underline = on; }
  Encoding encoding() const override { return utf8 ? Encoding::Utf8 : Encoding::Latin1; }
  void SetSavePoint() override { ++savePoints; }
  bool InView(Pos pos) const override {
    const Pos top = LineOfPos(firstVisible), line = LineOfPos(std::clamp<Pos>(pos, 0, Length()));
    return line >= top && line < top + linesInView;
  }
  Pos middle = -1;  // where ShowInMiddle last put the view
  void ShowInMiddle(Pos pos) override {
    middle = pos;
    const Pos last = std::max<Pos>(0, LineCount() - linesInView);
    firstVisible = LineStart(std::clamp<Pos>(LineOfPos(std::clamp<Pos>(pos, 0, Length())) - linesInView / 2, 0, last));
  }
  void MarkMatches(MatchFinder finder) override {
    marks.clear();
    if (!finder) return;
    const Pos from = firstVisible, to = LineStart(LineOfPos(firstVisible) + linesInView);
    finder(std::string_view(text).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)), from, &marks);
  }
  void SetLineNumbers(bool on) override { lineNumbers = on; }
  void SetStyled(bool on) override { styled = on; }

  // Called after every change of the text, as the window hears of the control's.
  std::function<void()> onChanged;

 private:
  nudax::TextRef Ref() const {
    nudax::ByteView v;
    v.lo = v.hi = reinterpret_cast<const unsigned char*>(text.data());
    v.loLen = v.length = static_cast<Pos>(text.size());
    return {v, encoding()};
  }
  Pos Boundary(Pos p) const { return nudax::NearestCharBoundary(Ref(), std::clamp<Pos>(p, 0, Length())); }
  void Replace(Pos at, Pos n, std::string_view t) {
    if (n == 0 && t.empty()) return;
    text.replace(static_cast<size_t>(at), static_cast<size_t>(n), t);
    if (onChanged) onChanged();
  }
};

// Holds its own copies of the texts, because the views passed to MessageBox may end with the call.
struct BoxCall {
  std::string prompt;
  Buttons buttons;
  std::string title;
};

class FakeHost : public Host,
                 public FileChooser,
                 public EditDialogs,
                 public Clipboard,
                 public Clock,
                 public Printer,
                 public HelpWindow,
                 public LinkStatus,
                 public ProgramEnd,
                 public RecentFileStore,
                 public WebBrowser,
                 public FileSearchHost,
                 public BackLinksHost,
                 public FileWrites {
 public:
  FakeEditor ed;
  std::string status, title, levelLabel = "0", dndLabel = "DnD = Open Files";
  // Gets an entry for each SetStatus call, so messages that were soon overwritten can still be
  // checked. A test that assigns status directly adds none.
  std::vector<std::string> statusHistory;
  // Holds the names that were set at least once. std::less<> allows lookup by string_view without
  // building a string.
  std::map<std::string, bool, std::less<>> checked;
  std::string clipboard = "something";
  int busyDepth = 0, maxBusyDepth = 0, repaints = 0, processed = 0;
  bool ended = false;

  std::deque<Answer> answers;      // the next boxes' answers, in order
  std::vector<BoxCall> boxes;      // every box shown
  std::deque<FileChoice> choices;  // the next file chooser results
  std::vector<FileChooserRequest> dialogs;
  std::deque<FindDialogResult> findResults;
  std::deque<ReplaceDialogResult> replaceResults;
  std::vector<std::string> findDialogInputs, replaceDialogInputs;
  bool findMatchCase = false;
  std::vector<std::string> helpTexts;
  std::string date = "20/12/2026";
  std::function<std::unique_ptr<PrintJob>()> printJobFactory;

  Editor& editor() override { return ed; }
  void SetStatus(std::string_view t) override {
    status = t;
    statusHistory.emplace_back(t);
  }
  void SetTitle(std::string_view t) override { title = t; }
  void SetLevelLabel(std::string_view t) override { levelLabel = t; }
  void SetDndLabel(std::string_view t) override { dndLabel = t; }
  void SetMenuChecked(std::string_view name, bool on) override { checked[std::string(name)] = on; }
  void Repaint() override { ++repaints; }
  // What arrives while a command lets events run: a click, a drop, a report of the file watch.
  std::function<void()> onProcessEvents;
  void ProcessEvents() override {
    ++processed;
    if (onProcessEvents) onProcessEvents();
  }
  Answer MessageBox(std::string_view prompt, Buttons buttons, std::string_view t) override {
    boxes.push_back({std::string(prompt), buttons, std::string(t)});
    if (answers.empty()) throw std::logic_error("unexpected box: " + std::string(prompt));
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::string ClipboardText() override { return clipboard; }
  void SetClipboardText(std::string_view t) override { clipboard = t; }
  void SetBusy(bool busy) override {
    busyDepth += busy ? 1 : -1;
    maxBusyDepth = std::max(maxBusyDepth, busyDepth);
  }
  FileChoice ShowFileChooser(const FileChooserRequest& r) override {
    dialogs.push_back(r);
    if (choices.empty()) throw std::logic_error("unexpected file dialog: " + r.title);
    FileChoice c = choices.front();
    choices.pop_front();
    return c;
  }
  FindDialogResult ShowFindDialog(const std::string& findText) override {
    findDialogInputs.push_back(findText);
    if (findResults.empty()) throw std::logic_error("unexpected Find dialog");
    auto r = findResults.front();
    findResults.pop_front();
    findMatchCase = r.matchCase;
    return r;
  }
  bool FindDialogMatchCase() override { return findMatchCase; }
  ReplaceDialogResult ShowReplaceDialog(const std::string& findText) override {
    replaceDialogInputs.push_back(findText);
    if (replaceResults.empty()) throw std::logic_error("unexpected Replace dialog");
    auto r = replaceResults.front();
    replaceResults.pop_front();
    return r;
  }
  void ShowHelp(const std::string& text) override { helpTexts.push_back(text); }
  std::deque<Pos> lineAnswers;                // the Go to Line box's next answers
  std::vector<std::pair<Pos, Pos>> lineAsks;  // (offered, line count) of every Go to Line box
  Pos AskLineNumber(Pos current, Pos lines) override {
    lineAsks.emplace_back(current, lines);
    if (lineAnswers.empty()) throw std::logic_error("unexpected Go to Line box");
    const Pos a = lineAnswers.front();
    lineAnswers.pop_front();
    return a;
  }
  std::unique_ptr<PrintJob> OpenPrintJob() override {
    if (!printJobFactory) throw std::runtime_error("No default printer");
    return printJobFactory();
  }
  std::string ShortDate() override { return date; }
  void EndProgram() override { ended = true; }
  // What links lead to, checked at once on the disk; the followed paths and Forget calls recorded.
  std::vector<std::string> visited;
  int forgets = 0;
  LinkTarget TargetOf(const std::string& shownPath, std::string_view target) override {
    FileFinder finder;
    LinkTarget t = CheckedTarget(LinkLookup(shownPath), target, finder);
    if (t.kind == LinkKind::File && std::find(visited.begin(), visited.end(), t.where) != visited.end())
      t.kind = LinkKind::Visited;
    return t;
  }
  void MarkVisited(const std::string& path) override { visited.push_back(path); }
  void Forget() override { ++forgets; }
  int newShowings = 0;
  void NewShowing() override { ++newShowings; }

  // The recent files as the settings file keeps them, and the addresses handed to the browser.
  std::vector<std::string> recent;
  std::vector<std::string> addresses;
  bool browserTakes = true;
  std::vector<std::string> LoadRecentFiles() override { return recent; }
  void SaveRecentFiles(const std::vector<std::string>& paths) override { recent = paths; }
  bool OpenAddress(const std::string& address) override {
    addresses.push_back(address);
    return browserTakes;
  }

  // The Find in Files dialog's next answers (nothing: cancelled), and the searches started.
  std::deque<std::optional<FileSearchRequest>> searchAnswers;
  std::vector<FileSearchRequest> searches;
  std::optional<FileSearchRequest> AskFileSearch(const FileSearchRequest&) override {
    if (searchAnswers.empty()) throw std::logic_error("unexpected Find in Files dialog");
    auto a = searchAnswers.front();
    searchAnswers.pop_front();
    return a;
  }
  void StartFileSearch(const FileSearchRequest& request) override { searches.push_back(request); }

  // What What Links Here asked for (path, folder), and the files the program wrote.
  std::vector<std::pair<std::string, std::string>> backLinksAsked;
  std::vector<std::string> written;
  void ShowBackLinks(const std::string& path, const std::string& folder) override {
    backLinksAsked.emplace_back(path, folder);
  }
  void FileWritten(const std::string& path) override { written.push_back(path); }
};

// A chooser result of one or several names in a folder.
inline FileChoice Chosen(std::string folder, std::vector<std::string> names) {
  FileChoice c;
  c.chosen = true;
  c.folder = std::move(folder);
  c.names = std::move(names);
  return c;
}
inline FileChoice Cancelled() { return FileChoice{}; }

// A context on a fake host whose editor marks the text changed, as the window does.
struct Fixture {
  // The context is built on the host, so the host has to be declared first: it is then made before
  // the context and destroyed after it.
  FakeHost host;
  Context c{host};
  Fixture() {
    // The hook captures this, so a fixture must stay where it was built; in a copy it would still
    // set the flag of the original.
    host.ed.onChanged = [this] { c.st.textChanged = true; };
  }
};

}  // namespace nudax::test_support
