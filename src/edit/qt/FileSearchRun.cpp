/*
 * Runs one Find in Files search at a time on a worker thread and hands its matches to the found
 * list in the window's thread. The worker adds to pending_ under mutex_ and posts Flush(), which
 * takes the batch and appends it as rows; its last act posts Finish(), which joins it and emits
 * finished(). Stop() only raises flags, so a search counts as running until Finish().
 */
#include "edit/qt/FileSearchRun.h"

#include <QTreeView>

#include "base/ThreadStart.h"
#include "base/qt/TextCodec.h"
#include "files/qt/FoundPane.h"
#include "model/Messages.h"
#include "platform/ThreadPriority.h"

namespace nudax {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A line as the list shows it: its control characters (a TAB among them) as spaces.
QString Shown(std::string_view bytes, Encoding e) {
  QString s = DecodeText(bytes, e);
  for (QChar& ch : s)
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) ch = QChar(' ');
  return s;
}

std::vector<FoundRow> RowsOf(FileMatches&& m) {
  std::vector<FoundRow> rows;
  rows.reserve(m.lines.size());
  for (FoundLine& l : m.lines) {
    FoundRow r;
    r.path = m.path;
    r.line = l.line;
    const std::string_view text = l.text;
    const auto from = static_cast<std::size_t>(l.markFrom), n = static_cast<std::size_t>(l.markLength);
    r.text = Shown(text, m.encoding);
    // The mark is given in bytes but shown in characters, so the text before it and the text in it
    // are decoded for their lengths: in UTF-8 "é=x" a mark at byte 3 becomes character 2. Shown()
    // replaces characters one for one, so these lengths fit r.text.
    r.markFrom = static_cast<int>(Shown(text.substr(0, from), m.encoding).size());
    r.markLength = static_cast<int>(Shown(text.substr(from, n), m.encoding).size());
    r.offset = l.offset;
    r.length = l.length;
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace

FileSearchRun::FileSearchRun(FoundPane& pane, QObject* parent) : QObject(parent), pane_(pane) {
  tick_.setInterval(200);
  connect(&tick_, &QTimer::timeout, this, [this] { ShowCounts(); });
  connect(&pane_, &FoundPane::stopRequested, this, [this] { Stop(); });
}

FileSearchRun::~FileSearchRun() {
  // The worker uses this object and counts_, so it must have ended before they go.
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void FileSearchRun::Wait() {
  if (worker_.joinable()) worker_.join();
  if (running_) Finish();
}

void FileSearchRun::Stop() {
  if (!running_) return;
  stop_ = true;
  stopped_ = true;
}

void FileSearchRun::Start(const FileSearchRequest& request) {
  stop_ = true;
  // The old worker must be gone before stop_ is lowered, or it could run on, and before counts_ is
  // replaced, since it holds a bare pointer to it. A search replaced while running emits no
  // finished().
  if (worker_.joinable()) worker_.join();
  {
    std::lock_guard lock(mutex_);
    pending_.clear();
    flushPosted_ = false;
  }
  stop_ = false;
  stopped_ = false;
  running_ = true;
  const unsigned run = ++run_;
  counts_ = std::make_unique<FileSearchCounts>();
  pane_.Start(true);
  ShowCounts();
  tick_.start();
  auto body = [this, request, run, counts = counts_.get()](bool ownThread) {
    if (ownThread) LowerThisThreadsPriority();
    try {
      SearchFiles(
          request,
          [this](FileMatches&& m) {
            std::lock_guard lock(mutex_);
            pending_.push_back(std::move(m));
            // The first results of a burst are shown at once; the rest join them in that turn.
            if (!flushPosted_) {
              flushPosted_ = true;
              QMetaObject::invokeMethod(
                  this, [this] { Flush(); }, Qt::QueuedConnection);
            }
          },
          *counts, stop_);
    } catch (...) {
      stopped_ = true;  // a failed allocation ends the search with what it found
    }
    // The end of an earlier search, still queued when this one started, must not wait for this one.
    QMetaObject::invokeMethod(
        this,
        [this, run] {
          if (run == run_) Finish();
        },
        Qt::QueuedConnection);
  };
  worker_ = StartThreadOrRunHere(body);  // without a thread the window waits for the search
}

void FileSearchRun::Flush() {
  std::vector<FileMatches> taken;
  {
    std::lock_guard lock(mutex_);
    // Taking the batch and lowering the flag under one lock strands no match: one added later
    // posts a Flush() of its own. The rows are built after the lock is released, so the worker
    // need not wait for them.
    taken.swap(pending_);
    flushPosted_ = false;
  }
  std::vector<FoundRow> rows;
  for (FileMatches& m : taken) {
    std::vector<FoundRow> more = RowsOf(std::move(m));
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  pane_.model().Append(std::move(rows));
  if (pane_.model().rowCount() > 0 && !pane_.view()->currentIndex().isValid())
    pane_.view()->setCurrentIndex(pane_.model().index(0, 0));
  ShowCounts();
}

void FileSearchRun::Finish() {
  if (worker_.joinable()) worker_.join();
  // After Wait() the queued end of the same run still arrives, finds running_ false and does
  // nothing.
  if (!running_) return;
  // Lowered before the last Flush(), so that its ShowCounts() gives the final state.
  running_ = false;
  tick_.stop();
  Flush();
  emit finished();
}

void FileSearchRun::ShowCounts() {
  if (!counts_) return;
  const FileSearchCounts& k = *counts_;
  const std::string_view state = running_ ? messages::kSearching : (stopped_ ? messages::kSearchStopped : "");
  pane_.SetProgress(Q(messages::FoundInFiles(k.matches, k.files, k.searched, k.skipped, state)),
                    static_cast<qint64>(k.searched + k.skipped), static_cast<qint64>(k.total), running_);
}

}  // namespace nudax
