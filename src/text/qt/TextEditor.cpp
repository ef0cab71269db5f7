// The editor control's widget: its parts made and kept together, the one edit path, what a change
// of the text repaints and announces, the caret and the selection, scrolling, the caret's blink,
// where each character is on the screen, and the paint. Its events, the Editor interface, the
// reader's aids and the links stand on this, and it on none of them.
#include "text/qt/TextEditor.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "base/Failure.h"
#include "base/qt/TextCodec.h"
#include "text/qt/ControlPictures.h"
#include "text/qt/PlainScrollBar.h"
#include "text/view/EditorMessages.h"

namespace nudax {

namespace {

// Where a position before an edit stands after it; one inside the removed bytes, at its start.
Pos MovedBy(Pos pos, const DocumentChange& c) {
  if (pos <= c.start) return pos;
  if (pos >= c.start + c.removed) return pos + c.inserted - c.removed;
  return c.start;
}

// The same boundary before and after, or one inside the inserted text, whose rows are repainted.
bool Same(Pos was, Pos now, const DocumentChange& c) {
  const Pos moved = MovedBy(was, c);
  const auto inside = [&](Pos p) { return p >= c.start && p <= c.start + c.inserted; };
  return moved == now || (inside(moved) && inside(now));
}

}  // namespace

// ---- the widget

TextEditor::TextEditor(QWidget* parent)
    : QAbstractScrollArea(parent), doc_(std::make_unique<Document>()), view_(doc_.get()) {
  InstallTextEditorAccessibility();
  setObjectName("Text1");
  setAccessibleName("Text");
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  // paintEvent fills all it is asked to paint, so Qt's own fill of the background before it is
  // skipped.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // A scroll bar of plain fills, repainted where it changed.
  setVerticalScrollBar(new PlainScrollBar(Qt::Vertical, this));
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  QFont font("Courier", 10, QFont::Bold);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  setFont(font);
  baseFont_ = font;
  UpdateFont(font);
  view_.SetRowsInView([this] { return static_cast<Pos>(VisibleRows()); });

  menu_ = new QMenu(this);
  menu_->setObjectName("TextMenu");
  undoAction_ = new QAction(QString::fromUtf8(messages::kEditorUndo.data(), messages::kEditorUndo.size()), this);
  undoAction_->setObjectName("TextUndo");
  redoAction_ = new QAction(QString::fromUtf8(messages::kEditorRedo.data(), messages::kEditorRedo.size()), this);
  redoAction_->setObjectName("TextRedo");
  connect(undoAction_, &QAction::triggered, this, [this] { Kept([&] { Undo(); }); });
  connect(redoAction_, &QAction::triggered, this, [this] { Kept([&] { Redo(); }); });
  followAction_ = new QAction(QString::fromUtf8(messages::kFollowLink.data(), messages::kFollowLink.size()), this);
  followAction_->setObjectName("TextFollowLink");
  copyTargetAction_ =
      new QAction(QString::fromUtf8(messages::kCopyLinkTarget.data(), messages::kCopyLinkTarget.size()), this);
  copyTargetAction_->setObjectName("TextCopyLinkTarget");
  connect(followAction_, &QAction::triggered, this, [this] {
    Kept([&] {
      if (menuLinkPos_ < 0) return;
      SetSelection(menuLinkPos_, menuLinkPos_);
      emit followLink();
    });
  });
  connect(copyTargetAction_, &QAction::triggered, this,
          [this] { Kept([&] { QGuiApplication::clipboard()->setText(QString::fromStdString(menuLinkWhere_)); }); });
  browserAction_ =
      new QAction(QString::fromUtf8(messages::kOpenInBrowser.data(), messages::kOpenInBrowser.size()), this);
  browserAction_->setObjectName("TextOpenInBrowser");
  connect(browserAction_, &QAction::triggered, this, [this] { Kept([&] { emit openInBrowser(menuLinkWhere_); }); });
  linkSeparator_ = new QAction(this);
  linkSeparator_->setSeparator(true);
  // The pointer over a link is the pointing hand.
  viewport()->setMouseTracking(true);
  SetContextActions({});

  tripleClick_.setSingleShot(true);
  autoScroll_.setInterval(50);
  connect(&autoScroll_, &QTimer::timeout, this, [this] { Kept([&] { AutoScroll(); }); });
  // The caret blinks while the user works and stands still after a while without input, so an
  // idle editor uses no processor time.
  idle_.setSingleShot(true);
  connect(&idle_, &QTimer::timeout, this, [this] { Kept([&] { IdleTimeout(); }); });
  connect(&blink_, &QTimer::timeout, this, [this] { Kept([&] { BlinkTimeout(); }); });
  Attach();
  view_.Layout(WidthInCells());
  SyncScrollBar();
}

TextEditor::~TextEditor() {
  if (doc_) doc_->RemoveListener(this);
}

// After the view, which added itself when it was given the document: the view's caret has
// followed a change before the widget repaints for it. Among the document's first listeners,
// which cannot fail.
void TextEditor::Attach() { doc_->AddListener(this); }

void TextEditor::UpdateFont(const QFont& font) { painter_.SetFont(font, viewport()); }

// ---- what the program reads of the text and the selection

std::string_view TextEditor::Text() const { return doc_->Text(); }

Pos TextEditor::Length() const { return doc_->Length(); }

Pos TextEditor::SelStart() const { return view_.SelStart(); }

Pos TextEditor::SelLength() const { return view_.SelLength(); }

Encoding TextEditor::encoding() const { return doc_->encoding(); }

// ---- what the window sets

void TextEditor::SetRightMargin(int pixels) {
  if (pixels == rightMargin_) return;
  rightMargin_ = pixels;
  UpdateWidth();
}

void TextEditor::Place(const QRect& geometry, int rightMarginPixels) {
  rightMargin_ = rightMarginPixels;
  setGeometry(geometry);  // a resize rewraps at once, already at the new margin
  UpdateWidth();          // the margin alone changed, or nothing
}

void TextEditor::ReleaseKeys(const std::vector<QKeySequence>& keys) {
  for (const QKeySequence& seq : keys)
    if (!seq.isEmpty()) released_.push_back(seq[0]);
}

void TextEditor::SetContextActions(QList<QAction*> actions) {
  contextActions_ = std::move(actions);
  menu_->clear();
  menu_->addAction(undoAction_);
  menu_->addAction(redoAction_);
  if (!contextActions_.isEmpty()) menu_->addSeparator();
  for (QAction* a : contextActions_) menu_->addAction(a);
}

void TextEditor::SetSavePoint() {
  doc_->SetSavePoint();
  atSavePoint_ = true;
}

bool TextEditor::isUndoAvailable() const { return doc_->CanUndo(); }
bool TextEditor::isRedoAvailable() const { return doc_->CanRedo(); }

void TextEditor::Undo() { UndoOrRedo(true); }

void TextEditor::Redo() { UndoOrRedo(false); }

void TextEditor::UndoOrRedo(bool undo) {
  Pos caret = 0;
  removedKnown_ = false;
  bool done = false;  // a failure leaves the text and its history as they were
  if (!Kept([&] { done = undo ? doc_->Undo(&caret) : doc_->Redo(&caret); }) || !done) return;
  SetSelection(caret, caret);
  ReportSavePoint();
}

void TextEditor::ReportSavePoint() {
  const bool at = doc_->AtSavePoint();
  if (at == atSavePoint_) return;
  atSavePoint_ = at;
  emit savePoint(at);
}

// ---- the edit path

void TextEditor::Status(std::string_view message) { emit status(std::string(message)); }

bool TextEditor::Encode(const QString& text, std::string* bytes) {
  if (EncodeText(text, doc_->encoding(), bytes)) return true;
  Status(messages::kLatin1Refusal);
  return false;
}

bool TextEditor::Edit(Pos start, Pos end, std::string_view bytes, EditKind kind) {
  removedKnown_ = false;
  painter_.KeepShownRows(view_, start);
  if (Listened() && end - start <= kAccessibleChangeLimit) {
    removedText_ = AccessibleText(start, end);
    removedKnown_ = true;
  }
  const bool done = Kept([&] { doc_->Replace(start, end - start, bytes, kind); });
  removedKnown_ = false;
  painter_.ForgetShownRows();
  return done;
}

bool TextEditor::ReplaceRange(Pos start, Pos end, const QString& text, EditKind kind) {
  std::string bytes;
  if (!Encode(text, &bytes)) return false;
  return ReplaceBytes(start, end, bytes, kind);
}

bool TextEditor::ReplaceBytes(Pos start, Pos end, std::string_view bytes, EditKind kind) {
  const Pos length = Length();
  start = std::clamp<Pos>(start, 0, length);
  end = std::clamp<Pos>(end, start, length);
  if (bytes.empty() && start == end) return true;
  if (!Edit(start, end, bytes, kind)) return false;
  const Pos caret = start + static_cast<Pos>(bytes.size());
  PlaceCaret(caret, caret);  // a typing step goes on
  return true;
}

// ---- a change of the text, as the document tells it (text/buffer/DocumentListener.h)

void TextEditor::PrepareEdit(const DocumentEdit&) {
  // What the repaint compares with: the top row and the styles in view before the change.
  topBefore_ = view_.TopRow();
  stylesBefore_ = decorations_.TakeStyles();
}

void TextEditor::CommitEdit() noexcept {}

void TextEditor::AbandonEdit() noexcept { stylesBefore_.Clear(); }

void TextEditor::Changed(const DocumentChange& change) {
  const Pos top = topBefore_;
  const TextStyles stylesBefore = std::move(stylesBefore_);
  stylesBefore_.Clear();
  SyncScrollBar();
  // The change is complete, whatever its repaint needs: when the rows to repaint or the styles to
  // compare cannot be found for want of memory, the whole view is repainted, and a reader is told
  // to read what it shows anew.
  try {
    RepaintChange(change, top, stylesBefore);
  } catch (const std::bad_alloc&) {
    viewport()->update();
  }
  try {
    AnnounceChange(change);
  } catch (const std::bad_alloc&) {
    charCount_ = -1;
  }
  removedKnown_ = false;
  AfterChange(change);

  emit changed();
  if (doc_->TakeDroppedUndoSteps() > 0) Status(messages::kUndoStepsDropped);
  // Leaving the save point is told at once; coming back, only when an undo or redo has ended,
  // since one undo step may be several changes.
  if (atSavePoint_ && !doc_->AtSavePoint()) {
    atSavePoint_ = false;
    emit savePoint(false);
  }
}

void TextEditor::RepaintChange(const DocumentChange& change, Pos top, const TextStyles& stylesBefore) {
  std::vector<QRect> areas;
  painter_.ChangedAreas(view_, top, change, viewport()->size(), &areas);
  for (const QRect& r : areas) viewport()->update(r);
  if (TextStyler* styler = decorations_.Styler()) styler->TextChanged();
  if (decorations_.Styled() && top == view_.TopRow()) RestyleAfter(change, stylesBefore);
}

// Screen readers learn of the change in characters. What a change costs here is what it holds:
// the character offsets are the document's, by blocks.
void TextEditor::AnnounceChange(const DocumentChange& change) {
  if (!Listened()) {
    charCount_ = -1;
    return;
  }
  const Pos count = doc_->CharCount();
  const Pos startChar = doc_->CharIndexOfPos(change.start);
  const Pos inserted = doc_->CharIndexOfPos(change.start + change.inserted) - startChar;
  const Pos removed = inserted - (count - charCount_);
  if (charCount_ >= 0 && doc_->encoding() == shownEncoding_ && removed <= kAccessibleChangeLimit &&
      inserted <= kAccessibleChangeLimit && startChar <= INT_MAX) {
    if (removed > 0) {
      const QString text = removedKnown_ && removedText_.size() == removed
                               ? removedText_
                               : QString(static_cast<qsizetype>(removed), QChar(0xFFFC));
      QAccessibleTextRemoveEvent ev(this, static_cast<int>(startChar), text);
      Announce(&ev);
    }
    if (inserted > 0) {
      QAccessibleTextInsertEvent ev(this, static_cast<int>(startChar),
                                    AccessibleText(change.start, change.start + change.inserted));
      Announce(&ev);
    }
  } else {
    // Too large to announce with its text, shown anew in another encoding, or the first change
    // a reader hears of: the reader asks for what it shows.
    QAccessibleEvent ev(this, QAccessible::VisibleDataChanged);
    Announce(&ev);
  }
  charCount_ = count;
  shownEncoding_ = doc_->encoding();
}

void TextEditor::RestyleAfter(const DocumentChange& change, const TextStyles& before) {
  // An edit repaints the rows it changed; when it changed the styles elsewhere in view (a "<!--"
  // typed makes the rows below a comment), the whole view is repainted.
  const TextStyles& now = decorations_.StylesInView(view_);
  bool same = before.inks.size() == now.inks.size() && before.links.size() == now.links.size();
  for (std::size_t i = 0; same && i < now.inks.size(); ++i) {
    const InkRun &a = before.inks[i], &b = now.inks[i];
    same = a.ink == b.ink && Same(a.start, b.start, change) && Same(a.end, b.end, change);
  }
  for (std::size_t i = 0; same && i < now.links.size(); ++i) {
    const LinkRun &a = before.links[i], &b = now.links[i];
    same = a.kind == b.kind && Same(a.start, b.start, change) && Same(a.end, b.end, change);
  }
  if (!same) viewport()->update();
}

// What the reader's aids keep of the text: the column counted so far, the marks of a search, the
// gutter's width.
void TextEditor::AfterChange(const DocumentChange& change) {
  columns_.Changed(change.start);
  // An edit ends the marks of a search.
  if (decorations_.HasMatchMarks()) MarkMatches(nullptr);
  if (lineNumbers_ && gutterDigits_ != static_cast<int>(std::to_string(doc_->LineCount()).size())) UpdateGutterWidth();
  PositionMoved();
}

void TextEditor::AfterNewDocument() {
  columns_.Forget();
  if (decorations_.HasMatchMarks()) MarkMatches(nullptr);
  if (lineNumbers_) UpdateGutterWidth();
  PositionMoved();
}

void TextEditor::PositionMoved() { emit positionChanged(); }

void TextEditor::MarkMatches(MatchFinder finder) {
  const bool had = decorations_.HasMatchMarks();
  decorations_.SetMatchFinder(std::move(finder));
  if (had || decorations_.HasMatchMarks()) viewport()->update();
}

int TextEditor::GutterWidth() const {
  if (!lineNumbers_) return 0;
  // Room for the digits of the last line (three at least) and a cell either side.
  return painter_.GutterWidth(gutterDigits_);
}

void TextEditor::UpdateGutterWidth() {
  gutterDigits_ = static_cast<int>(std::to_string(doc_->LineCount()).size());
  const int width = GutterWidth();
  // The viewport's place changes, which resizes it and so rewraps the text at its new width.
  setViewportMargins(width, 0, 0, 0);
  if (gutter_) {
    const QRect r = viewport()->geometry();
    gutter_->setGeometry(QRect(r.left() - width, r.top(), width, r.height()));
    gutter_->update();
  }
  UpdateWidth();
}

QString TextEditor::DisplayText(Pos start, Pos end) const {
  if (end <= start) return {};
  return DecodeText(doc_->Substr(start, end - start), doc_->encoding());
}

QString TextEditor::AccessibleText(Pos start, Pos end) const { return WithControlPictures(DisplayText(start, end)); }

// ---- the selection and the caret

void TextEditor::SetSelection(Pos anchor, Pos caret) {
  // A place from outside (a command, a remembered place, a screen reader) may fall inside a
  // character, where the next key would split it.
  Shown(view_.SetSelection(doc_->NearestCharBoundary(anchor), doc_->NearestCharBoundary(caret)));
}

void TextEditor::PlaceCaret(Pos anchor, Pos caret) { Shown(view_.PlaceCaret(anchor, caret)); }

void TextEditor::Shown(const TextView::Moved& moved) {
  Scrolled(moved.scrolled);
  // Without a selection before or after, only the caret's old and new places change (a scroll
  // repaints everything already).
  if (moved.hadSelection || view_.HasSelection() || !preedit_.isEmpty())
    viewport()->update();
  else if (!moved.scrolled)
    UpdateCaretArea();
  NotifyCaret();
}

std::function<void(QAccessibleEvent*)>& TextEditor::AccessibilityObserver() {
  static std::function<void(QAccessibleEvent*)> observer;
  return observer;
}

bool TextEditor::Listened() { return QAccessible::isActive() || AccessibilityObserver(); }

void TextEditor::Announce(QAccessibleEvent* e) {
  if (AccessibilityObserver()) AccessibilityObserver()(e);
  QAccessible::updateAccessibility(e);
}

void TextEditor::NotifyCaret() {
  PositionMoved();
  // An input method's candidate window follows the caret.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
  if (!Listened()) return;
  const Pos caret = std::min<Pos>(doc_->CharIndexOfPos(Caret()), INT_MAX);
  if (view_.HasSelection()) {
    const Pos a = std::min<Pos>(doc_->CharIndexOfPos(SelStart()), INT_MAX);
    const Pos b = std::min<Pos>(doc_->CharIndexOfPos(SelStart() + SelLength()), INT_MAX);
    QAccessibleTextSelectionEvent sel(this, static_cast<int>(a), static_cast<int>(b));
    sel.setCursorPosition(static_cast<int>(caret));
    Announce(&sel);
  } else {
    QAccessibleTextCursorEvent ev(this, static_cast<int>(caret));
    Announce(&ev);
  }
}

Pos TextEditor::CaretRow() const { return view_.CaretRow(); }

int TextEditor::VisibleRows() const { return std::max(1, viewport()->height() / painter_.LineHeight()); }

void TextEditor::Scrolled(bool scrolled) {
  if (!scrolled) return;
  SyncScrollBar();
  if (scrolled) viewport()->update();
}

void TextEditor::EnsureCaretVisible() { Scrolled(view_.EnsureCaretVisible()); }

void TextEditor::ScrollToPos(Pos pos) {
  if (view_.ScrollToPos(pos)) Scrolled(true);
}

void TextEditor::SetTopRow(Pos row) { Scrolled(view_.SetTopRow(row)); }

void TextEditor::SyncScrollBar() {
  view_.ClampTopRow();
  const Pos maxTop = view_.MaxTopRow();
  // A scroll bar counts in ints: past that many rows one step stands for several.
  rowsPerStep_ = maxTop / INT_MAX + 1;
  QScrollBar* bar = verticalScrollBar();
  syncingBar_ = true;
  bar->setRange(0, static_cast<int>(maxTop / rowsPerStep_));
  bar->setPageStep(std::max(1, static_cast<int>(VisibleRows() / rowsPerStep_)));
  bar->setSingleStep(1);
  bar->setValue(static_cast<int>(view_.TopRow() / rowsPerStep_));
  syncingBar_ = false;
}

void TextEditor::scrollContentsBy(int, int) {
  Kept([&] { ScrolledByBar(); });
}

void TextEditor::ScrolledByBar() {
  if (syncingBar_) return;
  view_.SetTopRow(static_cast<Pos>(verticalScrollBar()->value()) * rowsPerStep_);
  viewport()->update();
}

int TextEditor::WidthInCells() const {
  int pixels = viewport()->width();
  if (rightMargin_ > 0) pixels = std::min(pixels, rightMargin_ - GutterWidth());
  return std::max(1, static_cast<int>(pixels / painter_.CellWidth()));
}

void TextEditor::UpdateWidth() {
  const bool repaint = view_.Layout(WidthInCells());
  SyncScrollBar();
  if (repaint) viewport()->update();
}

void TextEditor::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateWidth();
}

namespace {

// How long is left of a wait of `period` ms that began `since` ms ago, or 0 when it is over. A
// coarse timer may run out up to a twentieth of its interval early: that counts as over.
qint64 LeftOf(qint64 period, qint64 since) {
  const qint64 left = period - since;
  return left > period / 20 ? left : 0;
}

}  // namespace

void TextEditor::KeepBlinking() {
  // The timers are not started again on each key or click (a start takes a timer from the event
  // dispatcher and gives the old one back): when one runs out it waits for what is left after the
  // last input, so the caret still stays on a whole half period after it.
  lastInput_.start();
  const bool wasOn = caretOn_;
  caretOn_ = true;
  if (hasFocus()) {
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0 && !blink_.isActive()) blink_.start(flash / 2);
    if (blink_.isActive() && !idle_.isActive()) idle_.start(kBlinkSeconds * 1000);
  }
  // A caret that was on is drawn where it is; a move repaints its old and new places itself.
  if (!wasOn) UpdateCaretArea();
}

void TextEditor::BlinkTimeout() {
  const int half = QApplication::cursorFlashTime() / 2;
  if (half <= 0) {
    // Blinking was turned off meanwhile: the caret stands, on.
    blink_.stop();
    idle_.stop();
    caretOn_ = true;
    UpdateCaretArea();
    return;
  }
  if (const qint64 left = LeftOf(half, lastInput_.elapsed())) {
    blink_.start(static_cast<int>(left));
    return;
  }
  if (blink_.interval() != half) blink_.start(half);
  caretOn_ = !caretOn_;
  UpdateCaretArea();
}

void TextEditor::IdleTimeout() {
  if (const qint64 left = LeftOf(kBlinkSeconds * 1000, lastInput_.elapsed())) {
    idle_.start(static_cast<int>(left));
    return;
  }
  blink_.stop();
  caretOn_ = true;
  UpdateCaretArea();
}

void TextEditor::UpdateCaretArea() {
  // Where the caret was drawn and where it is now: a blink or a move repaints a few pixels.
  if (!painter_.CaretDrawn().isNull()) viewport()->update(painter_.CaretDrawn());
  const Pos row = CaretRow() - view_.TopRow();
  if (row < 0 || row > VisibleRows()) return;
  const int top = static_cast<int>(row) * painter_.LineHeight();
  if (!preedit_.isEmpty()) {
    viewport()->update(QRect(0, top, viewport()->width(), painter_.LineHeight()));
    return;
  }
  const qreal x = painter_.CaretX(view_, view_.RowAt(CaretRow()), Caret());
  viewport()->update(painter_.CaretBox(x, top, viewport()->size()));
}

// ---- geometry

Pos TextEditor::RowAtY(qreal y) const {
  const Pos rows = view_.RowCount();
  const Pos row = view_.TopRow() + static_cast<Pos>(std::floor(y / painter_.LineHeight()));
  return std::clamp<Pos>(row, 0, std::max<Pos>(0, rows - 1));
}

Pos TextEditor::BoundaryAtPoint(QPointF point, bool* atEnd) const {
  const Row row = view_.RowAt(RowAtY(point.y()));
  // The nearer edge of the character under the point, where it is drawn.
  const Pos pos = painter_.BoundaryAtX(view_, row, point.x());
  if (atEnd) *atEnd = pos == row.end && !row.lastOfLine && row.end > row.start;
  return pos;
}

QRectF TextEditor::CharRect(Pos pos) const {
  pos = std::clamp<Pos>(pos, 0, Length());
  const Pos rowIndex = view_.RowOfPos(pos);
  const Row row = view_.RowAt(rowIndex);
  const qreal y = static_cast<qreal>(rowIndex - view_.TopRow()) * painter_.LineHeight();
  if (pos >= row.end) {
    // A line end: the cell after the row; the LF of a CR LF takes no room of its own.
    const qreal x = painter_.LineEndX(view_, row);
    const bool secondOfPair = pos > row.end;
    return QRectF(x + (secondOfPair ? painter_.CellWidth() : 0), y,
                  secondOfPair || pos >= Length() ? 0 : painter_.CellWidth(), painter_.LineHeight());
  }
  // Every position inside a character (a mark, a joiner, the second half of a flag) has the
  // character's extent, where it is drawn.
  qreal x0 = 0, x1 = 0;
  if (!painter_.CharExtent(view_, row, pos, &x0, &x1)) return QRectF();
  return QRectF(x0, y, x1 - x0, painter_.LineHeight());
}

Pos TextEditor::CharAtPoint(QPointF point) const {
  if (point.x() < 0) return -1;
  const Pos rows = view_.RowCount();
  const Pos rowIndex = view_.TopRow() + static_cast<Pos>(std::floor(point.y() / painter_.LineHeight()));
  if (rowIndex < 0 || rowIndex >= rows) return -1;
  const Row row = view_.RowAt(rowIndex);
  const Pos found = painter_.CharAtX(view_, row, point.x());
  if (found >= 0) return found;
  const qreal end = painter_.LineEndX(view_, row);
  if (row.lastOfLine && row.end < Length() && point.x() >= end && point.x() < end + painter_.CellWidth())
    return row.end;
  return -1;
}

// ---- painting

TextPainter::Frame TextEditor::PaintFrame() {
  TextPainter::Frame f;
  f.palette = &palette();
  f.size = viewport()->size();
  f.underline = underline_;
  f.focus = hasFocus();
  f.caretOn = caretOn_;
  f.preedit = preedit_;
  f.preeditCursor = preeditCursor_;
  f.decorations = &decorations_;
  return f;
}

void TextEditor::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  painter_.PaintRows(p, e->region(), e->rect(), view_, PaintFrame());
}

}  // namespace nudax
