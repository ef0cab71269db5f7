// The host services on Qt: labels, title, boxes, clipboard, busy pointer, file chooser, dialogs,
// printer, what links lead to.
#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/ProgramEnd.h"
#include "edit/Clipboard.h"
#include "edit/Clock.h"
#include "edit/EditDialogs.h"
#include "edit/FindInFiles.h"
#include "files/FileChooser.h"
#include "files/FileWrites.h"
#include "files/RecentFiles.h"
#include "links/LinkChecker.h"
#include "links/WebBrowser.h"
#include "links/WhatLinksHere.h"
#include "model/Host.h"
#include "printhelp/HelpWindow.h"
#include "printhelp/Printer.h"

namespace nudax {

class MainWindow;

// The one host: every narrow interface of the commands, on the main window.
class QtHost : public Host,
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
  explicit QtHost(MainWindow& window);
  ~QtHost() override;

  Editor& editor() override;
  void SetStatus(std::string_view text) override;
  void SetTitle(std::string_view text) override;
  void SetLevelLabel(std::string_view text) override;
  void SetDndLabel(std::string_view text) override;
  void SetMenuChecked(std::string_view menuName, bool checked) override;
  void Repaint() override;
  void ProcessEvents() override;
  Answer MessageBox(std::string_view prompt, Buttons buttons, std::string_view title) override;
  std::string ClipboardText() override;
  void SetClipboardText(std::string_view text) override;
  void SetBusy(bool busy) override;
  FileChoice ShowFileChooser(const FileChooserRequest& request) override;
  FindDialogResult ShowFindDialog(const std::string& findText) override;
  bool FindDialogMatchCase() override;
  ReplaceDialogResult ShowReplaceDialog(const std::string& findText) override;
  void ShowHelp(const std::string& text) override;
  Pos AskLineNumber(Pos current, Pos lines) override;
  void ChooseTextFont() override;
  std::unique_ptr<PrintJob> OpenPrintJob() override;
  std::string ShortDate() override;
  void EndProgram() override;
  LinkTarget TargetOf(const std::string& shownPath, std::string_view target) override;
  void MarkVisited(const std::string& path) override;
  void Forget() override;
  void NewShowing() override;
  // Recent files and the browser (BrowseServices.cpp).
  std::vector<std::string> LoadRecentFiles() override;
  void SaveRecentFiles(const std::vector<std::string>& paths) override;
  bool OpenAddress(const std::string& address) override;
  std::optional<FileSearchRequest> AskFileSearch(const FileSearchRequest& offered) override;
  void StartFileSearch(const FileSearchRequest& request) override;
  void ShowBackLinks(const std::string& path, const std::string& folder) override;
  void FileWritten(const std::string& path) override;

  // The checker behind TargetOf, for what its checks cost.
  const LinkChecker& linkChecker() const { return *links_; }
  LinkChecker& linkChecker() { return *links_; }
  // Screen size in pixels, for centring dialogs.
  QSize ScreenSize() const;
  QWidget* dialogParent() const;

 private:
  MainWindow& window_;
  int busyDepth_ = 0;
  QString lastFolder_;
  // The dialogs are made on first use and afterwards only hidden; closing one by its close box
  // discards it, so the next use starts afresh.
  QPointer<QWidget> findForm_;
  QPointer<QWidget> replaceForm_;
  QPointer<QWidget> helpForm_;
  QPointer<QWidget> findInFilesForm_;
  std::unique_ptr<LinkChecker> links_;
};

}  // namespace nudax
