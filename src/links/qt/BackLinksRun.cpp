/*
 * Lists the links to a file from a link index that passes back and forth between the interface
 * thread and a worker. Show starts a run through Begin, or leaves a request for later; the worker
 * builds or updates the index, makes the rows and posts them back, and Done fills the pane,
 * reports and starts the waiting request. Only stop_ and the mutex-guarded refreshes_ are shared
 * during a run. The other members, running_ among them, have no lock and belong to the thread this
 * object lives on.
 */
#include "links/qt/BackLinksRun.h"

#include <QCoreApplication>
#include <QTreeView>
#include <algorithm>

#include "base/ThreadStart.h"
#include "base/Utf8.h"
#include "base/qt/TextCodec.h"
#include "files/FileWalk.h"
#include "files/qt/FoundPane.h"
#include "platform/ThreadPriority.h"

namespace nudax {

namespace {

constexpr std::size_t kShown = 160;  // of a long line, the bytes shown from the link on

// Control characters are replaced one for one, so the length stays that of the decoded text and
// RowsOf can measure marks with it.
QString Shown(std::string_view bytes, Encoding e) {
  QString s = DecodeText(bytes, e);
  for (QChar& ch : s)
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) ch = QChar(' ');
  return s;
}

// The rows of the links, each with the line that holds it, read from its file once.
std::vector<FoundRow> RowsOf(const std::vector<BackLink>& links) {
  std::vector<FoundRow> rows;
  std::string buffer, current;
  bool readable = false;
  Encoding e = Encoding::Utf8;
  for (const BackLink& l : links) {
    // The file is read again whenever the source differs from the link before, so one read per
    // file depends on links of the same source being adjacent.
    if (l.source != current) {
      current = l.source;
      readable = ReadWholeFile(current, buffer);
      e = IsValidUtf8(buffer) ? Encoding::Utf8 : Encoding::Latin1;
    }
    // A file deleted or cut short since it was read holds no such link now.
    if (!readable || l.offset + l.length > static_cast<Pos>(buffer.size())) continue;
    const std::string_view t = buffer;
    auto at = static_cast<std::size_t>(l.offset);
    std::size_t from = at, to = at;
    while (from > 0 && t[from - 1] != '\n' && t[from - 1] != '\r') --from;
    while (to < t.size() && t[to] != '\n' && t[to] != '\r') ++to;
    // At most 80 bytes stay before the link: at byte 500 of a 2000-byte line, the row shows bytes
    // 420 to 660.
    if (at - from > kShown / 2) from = at - kShown / 2;
    if (to - at > kShown) to = at + kShown;
    // The cuts may fall inside a UTF-8 character; both ends move inwards to a character boundary,
    // so no broken one is decoded. In Latin-1 each byte is a character.
    if (e == Encoding::Utf8) {
      while (from < at && IsUtf8Continuation(static_cast<unsigned char>(t[from]))) ++from;
      while (to > at && to < t.size() && IsUtf8Continuation(static_cast<unsigned char>(t[to]))) --to;
    }
    // A link that runs over a line end is marked only as far as its row goes, while r.length keeps
    // the full length.
    const std::size_t markEnd = std::min(to, at + static_cast<std::size_t>(l.length));
    FoundRow r;
    r.path = l.source;
    r.line = l.line;
    r.text = Shown(t.substr(from, to - from), e);
    // Marks count QString units, not bytes: "né " before a link is 4 bytes but gives markFrom 3.
    r.markFrom = static_cast<int>(Shown(t.substr(from, at - from), e).size());
    r.markLength = static_cast<int>(Shown(t.substr(at, markEnd - at), e).size());
    r.offset = l.offset;
    r.length = l.length;
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace

BackLinksRun::BackLinksRun(FoundPane& pane, Reported reported, QObject* parent)
    : QObject(parent), pane_(pane), reported_(std::move(reported)) {
  connect(&pane_, &FoundPane::stopRequested, this, [this] { stop_ = true; });
}

BackLinksRun::~BackLinksRun() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void BackLinksRun::Wait() {
  // Done runs only as a posted event, so joining alone would leave running_ set. Done may also
  // begin the waiting request, hence the loop.
  while (running_) {
    if (worker_.joinable()) worker_.join();
    QCoreApplication::sendPostedEvents(this);
  }
}

void BackLinksRun::Show(const std::string& path, const std::string& folder) {
  if (running_) {
    // One request waits at most: if B and then C are asked for while A runs, C replaces B.
    next_ = std::make_unique<Request>(Request{path, folder});
    return;
  }
  Begin({path, folder});
}

void BackLinksRun::Refresh(const std::string& path) {
  if (running_) {
    std::lock_guard lock(mutex_);
    refreshes_.push_back(path);
    return;
  }
  if (index_) index_->Refresh(path);  // one file: read at once
}

void BackLinksRun::Begin(Request request) {
  if (worker_.joinable()) worker_.join();
  running_ = true;
  stop_ = false;
  const unsigned run = ++run_;
  pane_.Start(true);
  const bool build = !index_ || !index_->Covers(request.folder) || !index_->complete();
  pane_.SetProgress(build ? tr("Reading the files of %1 for their links...").arg(ToDisplay(request.folder)) : QString(),
                    0, 0, build);
  // index_ stays null until the posted call puts the index back, which is why Refresh queues its
  // paths during a run.
  std::unique_ptr<LinkIndex> index = std::move(index_);
  auto body = [this, run, request, build, index = index.release()](bool ownThread) mutable {
    // When the body runs on the caller's thread, lowering the priority would slow the interface
    // itself.
    if (ownThread) LowerThisThreadsPriority();
    std::unique_ptr<LinkIndex> kept(index);
    auto* rows = new std::vector<FoundRow>;
    bool complete = false;
    std::size_t files = 0;
    try {
      if (build || !kept) {
        kept = std::make_unique<LinkIndex>();
        kept->Build(request.folder, stop_);
      }
      std::vector<std::string> refreshes;
      {
        std::lock_guard lock(mutex_);
        refreshes.swap(refreshes_);
      }
      // Applied before LinksTo, so the list already reflects files written up to this point.
      for (const std::string& p : refreshes) kept->Refresh(p);
      *rows = RowsOf(kept->LinksTo(request.path, request.folder));
      complete = kept->complete();
      files = kept->files();
    } catch (...) {
      kept.reset();  // a failed allocation: the next use builds it again
    }
    LinkIndex* done = kept.release();
    // Queued even when the body ran on this thread, so Done comes after Begin has returned and
    // worker_ is assigned.
    QMetaObject::invokeMethod(
        this,
        [this, run, rows, request, complete, files, done] {
          std::unique_ptr<std::vector<FoundRow>> owned(rows);
          std::unique_ptr<LinkIndex> index(done);
          if (run != run_) return;
          index_ = std::move(index);
          Done(owned.get(), request, complete, files);
        },
        Qt::QueuedConnection);
  };
  worker_ = StartThreadOrRunHere(body);  // without a thread the window waits for the index
}

void BackLinksRun::Done(std::vector<FoundRow>* rows, Request request, bool complete, std::size_t files) {
  if (worker_.joinable()) worker_.join();
  running_ = false;
  {
    // What arrived after the worker took its refreshes.
    std::vector<std::string> refreshes;
    {
      std::lock_guard lock(mutex_);
      refreshes.swap(refreshes_);
    }
    // After a failed run there is no index, and these paths can be dropped: the next run builds
    // from the files anew.
    if (index_)
      for (const std::string& p : refreshes) index_->Refresh(p);
  }
  // Counted before the rows are moved away. Links that RowsOf left out, such as those of a deleted
  // file, are not in the number reported.
  const std::size_t links = rows->size();
  pane_.model().Append(std::move(*rows));
  if (pane_.model().rowCount() > 0) pane_.view()->setCurrentIndex(pane_.model().index(0, 0));
  pane_.SetProgress(tr("%1 links to %2").arg(links).arg(ToDisplay(request.path)), 0, 0, false);
  if (reported_) reported_(request.path, links, complete, files);
  if (next_) {
    Request again = *next_;
    next_.reset();
    Begin(std::move(again));
  }
}

}  // namespace nudax
