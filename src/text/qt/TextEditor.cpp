#include "text/qt/TextEditor.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCommonStyle>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRawFont>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <stdexcept>

#include "base/Failure.h"
#include "base/qt/TextCodec.h"
#include "platform/qt/FileDrops.h"
#include "text/EditorMessages.h"
#include "text/qt/ControlPictures.h"
#include "text/qt/TextAccessible.h"

namespace nudax {

using text::Document;
using text::EditKind;

// ---- the keys

enum class TextEditor::Key {
  Left,
  Right,
  WordLeft,
  WordRight,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  DocStart,
  DocEnd,
  Backspace,
  WordBackspace,
  Delete,
  WordDelete,
  Enter,
  Tab,
  SelectAll,
  Copy,
  Paste,
  Undo,
  Redo,
  ZoomIn,
  ZoomOut,
  ZoomReset,
  Escape,
  FollowLink,
};

namespace {

struct Binding {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  TextEditor::Key action;
  bool shiftExtends;  // with Shift the move extends the selection (or Shift is simply allowed)
};

using K = TextEditor::Key;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// The control's own keys. Ctrl+Y and Ctrl+X are the menus' (file conversion and Cut).
const Binding kBindings[] = {
    {Qt::Key_Left, kNone, K::Left, true},
    {Qt::Key_Right, kNone, K::Right, true},
    {Qt::Key_Left, kCtrl, K::WordLeft, true},
    {Qt::Key_Right, kCtrl, K::WordRight, true},
    {Qt::Key_Up, kNone, K::Up, true},
    {Qt::Key_Down, kNone, K::Down, true},
    {Qt::Key_Home, kNone, K::Home, true},
    {Qt::Key_End, kNone, K::End, true},
    {Qt::Key_PageUp, kNone, K::PageUp, true},
    {Qt::Key_PageDown, kNone, K::PageDown, true},
    {Qt::Key_Home, kCtrl, K::DocStart, true},
    {Qt::Key_End, kCtrl, K::DocEnd, true},
    {Qt::Key_Backspace, kNone, K::Backspace, true},
    {Qt::Key_Backspace, kCtrl, K::WordBackspace, false},
    {Qt::Key_Delete, kNone, K::Delete, true},
    {Qt::Key_Delete, kCtrl, K::WordDelete, false},
    {Qt::Key_Return, kNone, K::Enter, true},
    {Qt::Key_Enter, kNone, K::Enter, true},
    {Qt::Key_Tab, kNone, K::Tab, false},
    {Qt::Key_A, kCtrl, K::SelectAll, false},
    {Qt::Key_C, kCtrl, K::Copy, false},
    {Qt::Key_Insert, kCtrl, K::Copy, false},
    {Qt::Key_V, kCtrl, K::Paste, false},
    {Qt::Key_Insert, kShift, K::Paste, false},
    {Qt::Key_Z, kCtrl, K::Undo, false},
    {Qt::Key_Z, kCtrl | kShift, K::Redo, false},
    // Ctrl+Plus is Ctrl+Shift+= on many keyboards, and Ctrl+= without Shift.
    {Qt::Key_Plus, kCtrl, K::ZoomIn, true},
    {Qt::Key_Equal, kCtrl, K::ZoomIn, true},
    {Qt::Key_Minus, kCtrl, K::ZoomOut, false},
    {Qt::Key_0, kCtrl, K::ZoomReset, false},
    {Qt::Key_Escape, kNone, K::Escape, false},
    {Qt::Key_Return, kCtrl, K::FollowLink, false},
    {Qt::Key_Enter, kCtrl, K::FollowLink, false},
};

Qt::KeyboardModifiers KeyModifiers(const QKeyEvent* e) {
  return e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

const Binding* FindBinding(const QKeyEvent* e, bool* extend) {
  const Qt::KeyboardModifiers mods = KeyModifiers(e);
  for (const Binding& b : kBindings) {
    if (b.key != e->key()) continue;
    if (mods == b.modifiers) {
      *extend = false;
      return &b;
    }
    if (b.shiftExtends && mods == (b.modifiers | Qt::ShiftModifier)) {
      *extend = true;
      return &b;
    }
  }
  return nullptr;
}

// The text a key types, or "" when it types none (a control character, or a Ctrl or Alt chord;
// Ctrl+Alt is AltGr on some keyboards).
QString TypedText(const QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = KeyModifiers(e);
  const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
  if ((ctrl || alt || (mods & Qt::MetaModifier)) && !(ctrl && alt)) return {};
  const QString t = e->text();
  if (t.isEmpty()) return {};
  for (QChar ch : t) {
    const ushort u = ch.unicode();
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) return {};
  }
  return t;
}

// Offers the control's selection to other programs as the X11 primary selection, read only when
// one asks for it: a selection of many MB costs nothing until it is pasted.
class SelectionMime : public QMimeData {
 public:
  explicit SelectionMime(TextEditor* editor) : editor_(editor) {}
  QStringList formats() const override { return {QStringLiteral("text/plain")}; }
  bool hasFormat(const QString& mime) const override { return mime == QLatin1String("text/plain"); }

 protected:
  // Plain text is the one format offered, so the type asked for changes nothing.
  // Another program asks for it at any time: a selection too large to copy now gives nothing.
  QVariant retrieveData(const QString& mime, QMetaType) const override {
    if (!editor_ || mime != QLatin1String("text/plain")) return {};
    QVariant text;
    editor_->Kept([&] {
      const Pos a = std::min(editor_->Anchor(), editor_->Caret());
      const Pos b = std::max(editor_->Anchor(), editor_->Caret());
      text = editor_->DisplayText(a, b);
    });
    return text;
  }

 private:
  QPointer<TextEditor> editor_;
};

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// A pause this long ends a typing group of the undo history.
constexpr qint64 kTypingPauseMs = 1000;

}  // namespace

// ---- loading a new document

// Fills a document of its own; the editor takes it over on Commit, so a load that fails
// half-way (a file that cannot be read, a text larger than memory) leaves the shown text alone.
class DocumentLoad : public TextLoad {
 public:
  DocumentLoad(TextEditor& editor, Pos size) : editor_(editor) {
    Guard([&] {
      doc_ = std::make_unique<Document>();
      if (size > 0) doc_->Reserve(size);
    });
  }
  void Append(std::string_view piece) override {
    if (!doc_) throw std::logic_error(std::string(messages::kInternalError));
    Guard([&] { doc_->Append(piece); });
  }
  char* Room(std::size_t n) override {
    if (!doc_) throw std::logic_error(std::string(messages::kInternalError));
    char* room = nullptr;
    Guard([&] { room = doc_->LoadRoom(Pos(n)); });
    return room;
  }
  void Added(std::size_t got) override {
    if (!doc_) throw std::logic_error(std::string(messages::kInternalError));
    doc_->LoadAdded(Pos(got));
  }
  void Commit() override {
    if (!doc_) throw std::logic_error(std::string(messages::kInternalError));
    Guard([&] { doc_->FinishLoad(); });
    // The rows are made once, when the view takes the loaded text, at the width it is shown at.
    editor_.TakeDocument(std::move(doc_));
  }

 private:
  template <typename Fn>
  void Guard(Fn fn) {
    try {
      fn();
    } catch (...) {
      doc_.reset();  // gives the memory back at once
      throw;
    }
  }

  TextEditor& editor_;
  std::unique_ptr<Document> doc_;
};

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
  // A scroll bar of plain fills: the gradients of the default style are blended row by row, which
  // Qt's raster engine hands to its thread pool on every page the text scrolls.
  auto* plainStyle = new QCommonStyle;
  plainStyle->setParent(this);
  verticalScrollBar()->setStyle(plainStyle);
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
      SetSelStart(menuLinkPos_);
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
  idle_.setInterval(kBlinkSeconds * 1000);
  connect(&idle_, &QTimer::timeout, this, [this] {
    Kept([&] {
      blink_.stop();
      caretOn_ = true;
      UpdateCaretArea();
    });
  });
  connect(&blink_, &QTimer::timeout, this, [this] {
    Kept([&] {
      caretOn_ = !caretOn_;
      UpdateCaretArea();
    });
  });
  Attach();
  view_.Layout(WidthInCells());
  SyncScrollBar();
}

TextEditor::~TextEditor() {
  if (doc_) doc_->SetChangeListener(nullptr);
}

void TextEditor::Attach() {
  doc_->SetChangeListener([this](const Document::Change& change) { OnChange(change); });
}

void TextEditor::UpdateFont(const QFont& font) { painter_.SetFont(font, viewport()); }

// ---- Editor

std::string_view TextEditor::Text() const { return doc_->Text(); }

Pos TextEditor::Length() const { return doc_->Length(); }

void TextEditor::SetText(std::string_view text) {
  SetWholeText(text.empty(), [&] { doc_->SetText(text); });
}

void TextEditor::TakeText(std::string&& text) {
  SetWholeText(text.empty(), [&] { doc_->TakeText(std::move(text)); });
}

void TextEditor::SetWholeText(bool empty, const std::function<void()>& set) {
  if (empty && doc_->Length() == 0) {
    SetSelection(0, 0);
    return;
  }
  removedKnown_ = false;
  set();
  view_.SetTopRow(0);
  SetSelection(0, 0);
}

std::unique_ptr<TextLoad> TextEditor::NewLoad(Pos size) { return std::make_unique<DocumentLoad>(*this, size); }

void TextEditor::TakeDocument(std::unique_ptr<Document> doc) {
  // The view's rows of the new text first: when they cannot be made, the shown text stays, and
  // the new one is let go at once.
  view_.SetDocument(doc.get());
  doc_->SetChangeListener(nullptr);
  doc_ = std::move(doc);
  Attach();
  preedit_.clear();
  view_.SetWidth(WidthInCells());
  SyncScrollBar();
  viewport()->update();
  charCount_ = -1;
  painter_.ForgetStyles();
  if (Listened()) {
    charCount_ = doc_->CharCount();
    shownEncoding_ = doc_->encoding();
    QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
    Announce(&changed);
    NotifyCaret();
  }
  emit changed();
  const bool wasAt = atSavePoint_;
  atSavePoint_ = true;
  if (!wasAt) emit savePoint(true);
  AfterNewDocument();
  emit documentShown();
}

Pos TextEditor::SelStart() const { return view_.SelStart(); }

Pos TextEditor::SelLength() const { return view_.SelLength(); }

void TextEditor::SetSelStart(Pos pos) { SetSelection(pos, pos); }

void TextEditor::SetSelLength(Pos length) {
  const Pos start = SelStart();
  SetSelection(start, start + std::clamp<Pos>(length, 0, Length() - start));
}

std::string TextEditor::SelText() const { return doc_->Substr(SelStart(), SelLength()); }

void TextEditor::SetSelText(std::string_view text) {
  const Pos start = SelStart();
  removedKnown_ = false;
  doc_->CloseUndoGroup();
  doc_->Replace(start, SelLength(), text, EditKind::Command);
  const Pos end = start + static_cast<Pos>(text.size());
  SetSelection(end, end);
}

void TextEditor::Insert(Pos pos, std::string_view text) {
  if (text.empty()) return;
  pos = doc_->NearestCharBoundary(pos);
  removedKnown_ = false;
  doc_->CloseUndoGroup();
  doc_->Replace(pos, 0, text, EditKind::Command);
  viewport()->update();
}

Pos TextEditor::FirstVisiblePos() const { return view_.RowAt(view_.TopRow()).start; }

void TextEditor::ScrollToShow(Pos firstVisible) {
  SetTopRow(view_.RowOfPos(std::clamp<Pos>(firstVisible, 0, Length())));
}

void TextEditor::SetFocus() { setFocus(Qt::OtherFocusReason); }

void TextEditor::SendSelectAllKey() {
  setFocus(Qt::OtherFocusReason);
  RunKey(Key::SelectAll, false);
}

void TextEditor::Refresh() {
  // What the styler answers may have changed (a link found dead), so the styles are found anew.
  painter_.ForgetStyles();
  viewport()->repaint();
}

void TextEditor::SetUnderline(bool on) {
  underline_ = on;
  viewport()->update();
}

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

void TextEditor::OnChange(const Document::Change& change) {
  const Pos top = view_.TopRow();
  const TextStyles stylesBefore = painter_.TakeStyles();
  view_.OnChange(change);
  SyncScrollBar();
  std::vector<QRect> areas;
  painter_.ChangedAreas(view_, top, change, viewport()->size(), &areas);
  for (const QRect& r : areas) viewport()->update(r);
  if (TextStyler* styler = painter_.Styler()) styler->TextChanged();
  if (painter_.Styled() && top == view_.TopRow()) RestyleAfter(change, stylesBefore);

  // Screen readers learn of the change in characters. What a change costs here is what it
  // holds: the character offsets are the document's, by blocks.
  if (Listened()) {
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
  } else {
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

void TextEditor::Shown(const text::TextView::Moved& moved) {
  Scrolled(moved.scrolled);
  // Without a selection before or after, only the caret's old and new places change.
  if (moved.hadSelection || view_.HasSelection() || !preedit_.isEmpty())
    viewport()->update();
  else
    UpdateCaretArea();
  NotifyCaret();
}

void TextEditor::MoveCaret(Pos pos, bool extend, bool atEnd) { Moved(view_.MoveCaret(pos, extend, atEnd), extend); }

void TextEditor::Moved(const text::TextView::Moved& moved, bool extend) {
  Scrolled(moved.scrolled);
  if (moved.hadSelection || view_.HasSelection() || !preedit_.isEmpty())
    viewport()->update();
  else
    UpdateCaretArea();
  KeepBlinking();
  NotifyCaret();
  if (extend || moved.hadSelection) OfferPrimarySelection();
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

void TextEditor::KeepBlinking() {
  caretOn_ = true;
  const int flash = QApplication::cursorFlashTime();
  if (flash > 0 && hasFocus()) blink_.start(flash / 2);
  if (hasFocus()) idle_.start();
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

void TextEditor::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  KeepBlinking();
}

void TextEditor::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  blink_.stop();
  idle_.stop();
  UpdateCaretArea();
}

// ---- geometry

Pos TextEditor::RowAtY(qreal y) const {
  const Pos rows = view_.RowCount();
  const Pos row = view_.TopRow() + static_cast<Pos>(std::floor(y / painter_.LineHeight()));
  return std::clamp<Pos>(row, 0, std::max<Pos>(0, rows - 1));
}

Pos TextEditor::BoundaryAtPoint(QPointF point, bool* atEnd) const {
  const text::Row row = view_.RowAt(RowAtY(point.y()));
  // The nearer edge of the character under the point, where it is drawn.
  const Pos pos = painter_.BoundaryAtX(view_, row, point.x());
  if (atEnd) *atEnd = pos == row.end && !row.lastOfLine && row.end > row.start;
  return pos;
}

QRectF TextEditor::CharRect(Pos pos) const {
  pos = std::clamp<Pos>(pos, 0, Length());
  const Pos rowIndex = view_.RowOfPos(pos);
  const text::Row row = view_.RowAt(rowIndex);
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
  const text::Row row = view_.RowAt(rowIndex);
  const Pos found = painter_.CharAtX(view_, row, point.x());
  if (found >= 0) return found;
  const qreal end = painter_.LineEndX(view_, row);
  if (row.lastOfLine && row.end < Length() && point.x() >= end && point.x() < end + painter_.CellWidth())
    return row.end;
  return -1;
}

// ---- painting

TextPainter::Frame TextEditor::PaintFrame() const {
  TextPainter::Frame f;
  f.palette = &palette();
  f.size = viewport()->size();
  f.underline = underline_;
  f.focus = hasFocus();
  f.caretOn = caretOn_;
  f.preedit = preedit_;
  f.preeditCursor = preeditCursor_;
  return f;
}

void TextEditor::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  painter_.PaintRows(p, e->region(), e->rect(), view_, PaintFrame());
}

// ---- keys

bool TextEditor::IsReleased(const QKeyEvent* e) {
  const QKeyCombination combo(KeyModifiers(e), Qt::Key(e->key()));
  if (std::find(released_.begin(), released_.end(), combo) != released_.end()) return true;
  // A key that an action of the window owns is the action's.
  return windowKeys_.Owns(window(), combo);
}

bool TextEditor::event(QEvent* e) {
  bool handled = true;
  if (!Kept([&] { handled = HandleEvent(e); })) e->accept();
  return handled;
}

bool TextEditor::HandleEvent(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    // A menu's key runs the menu's command; the control's own keys and typed text stay its own.
    auto* ke = static_cast<QKeyEvent*>(e);
    bool extend = false;
    const bool released = IsReleased(ke);
    // The key press that follows is the same key: it need not look through the window's actions
    // again.
    overrideKey_ = {ke->timestamp(), ke->key(), KeyModifiers(ke), released};
    if (!released && (FindBinding(ke, &extend) || !TypedText(ke).isEmpty())) {
      e->accept();
      return true;
    }
    e->ignore();
    return false;
  }
  if (e->type() == QEvent::KeyPress) {
    // Tab types a TAB instead of moving the focus.
    auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->key() == Qt::Key_Tab && KeyModifiers(ke) == Qt::NoModifier) {
      keyPressEvent(ke);
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

void TextEditor::keyPressEvent(QKeyEvent* e) {
  KeepBlinking();
  const OverrideKey seen = overrideKey_;
  overrideKey_ = {};
  const bool same =
      seen.key != 0 && seen.timestamp == e->timestamp() && seen.key == e->key() && seen.modifiers == KeyModifiers(e);
  if (same ? seen.released : IsReleased(e)) {
    e->ignore();
    return;
  }
  bool extend = false;
  if (const Binding* b = FindBinding(e, &extend)) {
    RunKey(b->action, extend);
    e->accept();
    return;
  }
  const QString typed = TypedText(e);
  if (typed.isEmpty()) {
    e->ignore();
    return;
  }
  const qint64 now = NowMs();
  if (now - lastTypingMs_ > kTypingPauseMs || view_.HasSelection()) doc_->CloseUndoGroup();
  lastTypingMs_ = now;
  ReplaceRange(SelStart(), SelStart() + SelLength(), typed, EditKind::Typing);
  e->accept();
}

void TextEditor::RunKey(Key key, bool extend) {
  using Move = text::TextView::Move;
  switch (key) {
    case Key::Left:
      Moved(view_.RunMove(Move::Left, extend), extend);
      break;
    case Key::Right:
      Moved(view_.RunMove(Move::Right, extend), extend);
      break;
    case Key::WordLeft:
      Moved(view_.RunMove(Move::WordLeft, extend), extend);
      break;
    case Key::WordRight:
      Moved(view_.RunMove(Move::WordRight, extend), extend);
      break;
    case Key::Up:
      Moved(view_.RunMove(Move::Up, extend), extend);
      break;
    case Key::Down:
      Moved(view_.RunMove(Move::Down, extend), extend);
      break;
    case Key::PageUp:
      Moved(view_.RunMove(Move::PageUp, extend), extend);
      break;
    case Key::PageDown:
      Moved(view_.RunMove(Move::PageDown, extend), extend);
      break;
    case Key::Home:
      Moved(view_.RunMove(Move::Home, extend), extend);
      break;
    case Key::End:
      Moved(view_.RunMove(Move::End, extend), extend);
      break;
    case Key::DocStart:
      Moved(view_.RunMove(Move::DocStart, extend), extend);
      break;
    case Key::DocEnd:
      Moved(view_.RunMove(Move::DocEnd, extend), extend);
      break;
    case Key::Backspace:
      RunEdit(view_.DeleteBack(false));
      break;
    case Key::WordBackspace:
      RunEdit(view_.DeleteBack(true));
      break;
    case Key::Delete:
      RunEdit(view_.DeleteForward(false));
      break;
    case Key::WordDelete:
      RunEdit(view_.DeleteForward(true));
      break;
    case Key::Enter:
      RunEdit(view_.LineEnd());
      break;
    case Key::Tab:
      RunEdit(view_.Typed("\t"));
      break;
    case Key::SelectAll:
      Shown(view_.SelectAll());
      OfferPrimarySelection();
      break;
    case Key::Copy:
      CopyToClipboard();
      break;
    case Key::Paste:
      PasteFrom(QGuiApplication::clipboard()->text());
      break;
    case Key::Undo:
      Undo();
      break;
    case Key::Redo:
      Redo();
      break;
    case Key::ZoomIn:
      ZoomBy(1);
      break;
    case Key::ZoomOut:
      ZoomBy(-1);
      break;
    case Key::ZoomReset:
      ZoomBy(-zoom_);
      break;
    case Key::Escape:
      MarkMatches(nullptr);
      break;
    case Key::FollowLink:
      FollowLinkKey();
      break;
  }
}

void TextEditor::RunEdit(const text::TextView::Edit& edit) {
  if (!edit.any) return;
  if (edit.closeGroup) doc_->CloseUndoGroup();
  ReplaceBytes(edit.start, edit.end, edit.bytes, edit.kind);
}

// ---- the clipboard

void TextEditor::CopyToClipboard() {
  if (!view_.HasSelection()) return;
  // The characters as shown: a Latin-1 text gives its Latin-1 characters, whatever the bytes.
  QGuiApplication::clipboard()->setText(DisplayText(SelStart(), SelStart() + SelLength()));
}

void TextEditor::PasteFrom(const QString& text) {
  if (text.isEmpty()) return;
  // The clipboard's text goes in as it is: its line ends are never converted.
  doc_->CloseUndoGroup();
  if (ReplaceRange(SelStart(), SelStart() + SelLength(), text, EditKind::Command)) doc_->CloseUndoGroup();
}

void TextEditor::PastePrimary(QPointF at) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) return;
  const QString text = clipboard->text(QClipboard::Selection);
  const Pos pos = BoundaryAtPoint(at);
  if (text.isEmpty()) return;
  doc_->CloseUndoGroup();
  if (ReplaceRange(pos, pos, text, EditKind::Command)) doc_->CloseUndoGroup();
}

void TextEditor::OfferPrimarySelection() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!view_.HasSelection() || !clipboard->supportsSelection()) return;
  clipboard->setMimeData(SelectionData(), QClipboard::Selection);
}

QMimeData* TextEditor::SelectionData() { return new SelectionMime(this); }

// ---- input methods

void TextEditor::inputMethodEvent(QInputMethodEvent* e) {
  KeepBlinking();
  const QString commit = e->commitString();
  if (!commit.isEmpty() || e->replacementLength() > 0) {
    Pos start = SelStart(), end = SelStart() + SelLength();
    if (e->replacementLength() > 0 || e->replacementStart() != 0) {
      // The replaced characters are counted from the caret.
      const Pos caret = doc_->CharIndexOfPos(Caret());
      const Pos count = doc_->CharCount();
      const Pos from = std::clamp<Pos>(caret + e->replacementStart(), 0, count);
      const Pos to = std::clamp<Pos>(from + e->replacementLength(), from, count);
      start = doc_->PosOfCharIndex(from);
      end = doc_->PosOfCharIndex(to);
    }
    ReplaceRange(start, end, commit, EditKind::Typing);
  }
  preedit_ = e->preeditString();
  preeditCursor_ = static_cast<int>(preedit_.size());
  for (const QInputMethodEvent::Attribute& a : e->attributes())
    if (a.type == QInputMethodEvent::Cursor)
      preeditCursor_ = std::clamp<int>(a.start, 0, static_cast<int>(preedit_.size()));
  viewport()->update();
  e->accept();
}

QVariant TextEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  QVariant answer;
  Kept([&] { answer = InputMethodAnswer(query); });
  return answer;
}

QVariant TextEditor::InputMethodAnswer(Qt::InputMethodQuery query) const {
  const text::Row row = view_.RowAt(CaretRow());
  // The surrounding text is the caret's row: an input method never needs more, and a row costs
  // what it holds even in a line of many MB.
  auto inRow = [&](Pos pos) {
    pos = std::clamp<Pos>(pos, row.start, row.end);
    return static_cast<int>(doc_->CharIndexOfPos(pos) - doc_->CharIndexOfPos(row.start));
  };
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImFont:
      return painter_.font();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
      const qreal x = painter_.CaretX(view_, row, Caret());
      const qreal y = static_cast<qreal>(CaretRow() - view_.TopRow()) * painter_.LineHeight();
      return QRectF(x, y, 1, painter_.LineHeight()).translated(viewport()->pos());
    }
    case Qt::ImCursorPosition:
      return inRow(Caret());
    case Qt::ImAnchorPosition:
      return inRow(Anchor());
    case Qt::ImAbsolutePosition:
      return static_cast<qlonglong>(doc_->CharIndexOfPos(Caret()));
    case Qt::ImSurroundingText:
      return DisplayText(row.start, row.end);
    case Qt::ImCurrentSelection:
      return SelLength() <= kAccessibleChangeLimit ? DisplayText(SelStart(), SelStart() + SelLength()) : QString();
    case Qt::ImTextBeforeCursor:
      return DisplayText(row.start, std::clamp<Pos>(Caret(), row.start, row.end));
    case Qt::ImTextAfterCursor:
      return DisplayText(std::clamp<Pos>(Caret(), row.start, row.end), row.end);
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// ---- the mouse

void TextEditor::mousePressEvent(QMouseEvent* e) {
  KeepBlinking();
  const QPointF at = e->position();
  if (e->button() == Qt::LeftButton) {
    leftDown_ = true;
    dragged_ = false;
    pressPoint_ = at;
    const int near = QApplication::startDragDistance();
    if (tripleClick_.isActive() && (at - doublePoint_).manhattanLength() < near) {
      multiClick_ = true;
      tripleClick_.stop();
      SelectLineAt(BoundaryAtPoint(at));
      return;
    }
    multiClick_ = false;
    ctrlClick_ = e->modifiers() & Qt::ControlModifier;
    bool atEnd = false;
    const Pos pos = BoundaryAtPoint(at, &atEnd);
    MoveCaret(pos, e->modifiers() & Qt::ShiftModifier, atEnd);
  } else if (e->button() == Qt::MiddleButton) {
    PastePrimary(at);
  }
}

void TextEditor::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    mousePressEvent(e);
    return;
  }
  KeepBlinking();
  leftDown_ = true;
  dragged_ = false;
  multiClick_ = true;  // its release raises MouseUp but no second Click
  // The word of the character under the pointer, the right half of a wide one as much as its
  // left; past a row's end, the word before it.
  Pos start = 0, end = 0;
  const Pos hit = CharAtPoint(e->position());
  doc_->WordAt(hit >= 0 ? hit : BoundaryAtPoint(e->position()), &start, &end);
  SetSelection(start, end);
  OfferPrimarySelection();
  doublePoint_ = e->position();
  tripleClick_.start(QApplication::doubleClickInterval());
  emit doubleClicked();
}

void TextEditor::SelectLineAt(Pos pos) {
  const Pos line = doc_->LineOfPos(pos);
  const Pos end = line + 1 < doc_->LineCount() ? doc_->LineStart(line + 1) : Length();
  SetSelection(doc_->LineStart(line), end);
  OfferPrimarySelection();
}

void TextEditor::mouseMoveEvent(QMouseEvent* e) {
  if (!leftDown_ || !(e->buttons() & Qt::LeftButton)) {
    if (e->buttons() == Qt::NoButton) HoverAt(e->position());
    return;
  }
  const QPointF at = e->position();
  if (!dragged_ && (at - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) dragged_ = true;
  if (!dragged_ || multiClick_) return;
  dragPoint_ = at;
  ExtendDragTo(at);
  const bool outside = at.y() < 0 || at.y() >= viewport()->height();
  if (outside && !autoScroll_.isActive()) autoScroll_.start();
  if (!outside) autoScroll_.stop();
}

void TextEditor::ExtendDragTo(QPointF point) {
  bool atEnd = false;
  const Pos pos = BoundaryAtPoint(point, &atEnd);
  const Pos top = view_.TopRow();
  if (!view_.DragCaretTo(pos, atEnd)) return;
  if (view_.TopRow() != top) SyncScrollBar();
  viewport()->update();
  NotifyCaret();
}

void TextEditor::AutoScroll() {
  // The pointer above or below the rows while selecting: the selection follows it a row or more
  // a tick, as far as the pointer is out.
  if (!leftDown_) {
    autoScroll_.stop();
    return;
  }
  ExtendDragTo(dragPoint_);
}

void TextEditor::mouseReleaseEvent(QMouseEvent* e) {
  autoScroll_.stop();
  // A click with Ctrl held only places the caret, so a link's words can be edited.
  const bool click = e->button() == Qt::LeftButton && leftDown_ && !dragged_ && !multiClick_ && !ctrlClick_;
  if (e->button() == Qt::LeftButton) {
    if (leftDown_ && dragged_) OfferPrimarySelection();
    leftDown_ = false;
  }
  // The handlers may load another text: nothing of this one is used after them.
  const Pos hit = click ? CharAtPoint(e->position()) : -1;
  QPointer<TextEditor> self(this);
  emit mouseUp();
  if (self && click) emit clicked(hit);
  if (self && e->button() == Qt::RightButton)
    ShowContextMenu(e->globalPosition().toPoint(), CharAtPoint(e->position()), false);
}

void TextEditor::wheelEvent(QWheelEvent* e) {
  if (e->modifiers() & Qt::ControlModifier) {
    // Ctrl with the wheel zooms, a notch a point.
    wheelRest_ += e->angleDelta().y();
    const int notches = wheelRest_ / 120;
    wheelRest_ -= notches * 120;
    if (notches != 0) ZoomBy(notches);
    e->accept();
    return;
  }
  wheelRest_ += e->angleDelta().y();
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  if (notches != 0) SetTopRow(view_.TopRow() - static_cast<Pos>(notches) * QApplication::wheelScrollLines());
  e->accept();
}

void TextEditor::contextMenuEvent(QContextMenuEvent* e) {
  // A right click opens the menu on its release, after MouseUp; the menu key opens it at the caret.
  e->accept();
  if (e->reason() == QContextMenuEvent::Mouse) return;
  const QRectF caret = CharRect(Caret());
  ShowContextMenu(viewport()->mapToGlobal(caret.bottomLeft().toPoint()), Caret(), true);
}

void TextEditor::ShowContextMenu(QPoint globalPos, Pos linkPos, bool atCaret) {
  // Over a link (a file or a web link alike), the menu offers to follow it and to copy its target.
  LinkRun link;
  const bool over = linkPos >= 0 && (atCaret ? LinkAtCaret(linkPos, &link) : LinkOfChar(linkPos, &link));
  menuLinkPos_ = over && link.Followed() ? linkPos : -1;
  menuLinkWhere_ = over ? link.where : std::string();
  // The link's entries lead the menu only while it opens over a link.
  menu_->removeAction(followAction_);
  menu_->removeAction(copyTargetAction_);
  menu_->removeAction(browserAction_);
  menu_->removeAction(linkSeparator_);
  if (over) {
    menu_->insertActions(undoAction_, {followAction_, copyTargetAction_});
    if (link.kind == LinkKind::Web) menu_->insertAction(undoAction_, browserAction_);
    menu_->insertAction(undoAction_, linkSeparator_);
    followAction_->setEnabled(menuLinkPos_ >= 0);
  }
  undoAction_->setEnabled(doc_->CanUndo());
  redoAction_->setEnabled(doc_->CanRedo());
  menu_->popup(globalPos);
}

// ---- files dropped on the control

// Files go to the drop queue; the control never inserts them as text, and takes no other drag.
void TextEditor::dragEnterEvent(QDragEnterEvent* e) {
  if (!TakeFileDrag(e, [this](std::vector<std::string> paths) { emit filesDropped(std::move(paths)); })) e->ignore();
}

void TextEditor::dragMoveEvent(QDragMoveEvent* e) {
  if (!TakeFileDrag(e, [this](std::vector<std::string> paths) { emit filesDropped(std::move(paths)); })) e->ignore();
}

void TextEditor::dropEvent(QDropEvent* e) {
  if (!TakeFileDrag(e, [this](std::vector<std::string> paths) { emit filesDropped(std::move(paths)); })) e->ignore();
}

}  // namespace nudax
