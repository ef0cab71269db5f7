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

#include "core/Texts.h"
#include "text/qt/ControlPictures.h"
#include "text/qt/FileDrops.h"
#include "text/qt/TextAccessible.h"
#include "text/qt/TextCodec.h"

namespace nudax {

using text::Document;
using text::EditKind;

// ---- the keys

enum class TextEditor::Key {
  Left, Right, WordLeft, WordRight, Up, Down, Home, End, PageUp, PageDown, DocStart, DocEnd,
  Backspace, WordBackspace, Delete, WordDelete, Enter, Tab,
  SelectAll, Copy, Paste, Undo, Redo,
  ZoomIn, ZoomOut, ZoomReset, Escape,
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
    {Qt::Key_Left, kNone, K::Left, true},          {Qt::Key_Right, kNone, K::Right, true},
    {Qt::Key_Left, kCtrl, K::WordLeft, true},      {Qt::Key_Right, kCtrl, K::WordRight, true},
    {Qt::Key_Up, kNone, K::Up, true},              {Qt::Key_Down, kNone, K::Down, true},
    {Qt::Key_Home, kNone, K::Home, true},          {Qt::Key_End, kNone, K::End, true},
    {Qt::Key_PageUp, kNone, K::PageUp, true},      {Qt::Key_PageDown, kNone, K::PageDown, true},
    {Qt::Key_Home, kCtrl, K::DocStart, true},      {Qt::Key_End, kCtrl, K::DocEnd, true},
    {Qt::Key_Backspace, kNone, K::Backspace, true}, {Qt::Key_Backspace, kCtrl, K::WordBackspace, false},
    {Qt::Key_Delete, kNone, K::Delete, true},      {Qt::Key_Delete, kCtrl, K::WordDelete, false},
    {Qt::Key_Return, kNone, K::Enter, true},       {Qt::Key_Enter, kNone, K::Enter, true},
    {Qt::Key_Tab, kNone, K::Tab, false},
    {Qt::Key_A, kCtrl, K::SelectAll, false},
    {Qt::Key_C, kCtrl, K::Copy, false},            {Qt::Key_Insert, kCtrl, K::Copy, false},
    {Qt::Key_V, kCtrl, K::Paste, false},           {Qt::Key_Insert, kShift, K::Paste, false},
    {Qt::Key_Z, kCtrl, K::Undo, false},            {Qt::Key_Z, kCtrl | kShift, K::Redo, false},
    // Ctrl+Plus is Ctrl+Shift+= on many keyboards, and Ctrl+= without Shift.
    {Qt::Key_Plus, kCtrl, K::ZoomIn, true},        {Qt::Key_Equal, kCtrl, K::ZoomIn, true},
    {Qt::Key_Minus, kCtrl, K::ZoomOut, false},     {Qt::Key_0, kCtrl, K::ZoomReset, false},
    {Qt::Key_Escape, kNone, K::Escape, false},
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
  QVariant retrieveData(const QString& mime, QMetaType type) const override {
    Q_UNUSED(type);
    if (!editor_ || mime != QLatin1String("text/plain")) return {};
    const Pos a = std::min(editor_->Anchor(), editor_->Caret());
    const Pos b = std::max(editor_->Anchor(), editor_->Caret());
    return editor_->DisplayText(a, b);
  }

 private:
  QPointer<TextEditor> editor_;
};

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// A pause this long ends a typing group of the undo history.
constexpr qint64 kTypingPauseMs = 1000;

bool IsMark(char32_t cp) {
  const QChar::Category k = QChar::category(static_cast<char32_t>(cp));
  return k == QChar::Mark_NonSpacing || k == QChar::Mark_Enclosing;
}

QString FromUcs4(char32_t cp) {
  const char32_t one[1] = {cp};
  return QString::fromUcs4(one, 1);
}

}  // namespace

// ---- loading a new document

// Fills a document of its own; the editor takes it over on Commit, so a load that fails
// half-way (a file that cannot be read, a text larger than memory) leaves the shown text alone.
class DocumentLoad : public TextLoad {
 public:
  DocumentLoad(TextEditor& editor, Pos size) : editor_(editor) {
    Guard([&] {
      doc_ = std::make_unique<Document>();
      // The layout is made once, when the load ends, at the width it is shown at.
      doc_->SetWidth(editor_.WidthInCells());
      if (size > 0) doc_->Reserve(size);
    });
  }
  void Append(std::string_view piece) override {
    if (!doc_) throw std::logic_error(std::string(texts::kInternalError));
    Guard([&] { doc_->Append(piece); });
  }
  char* Room(std::size_t n) override {
    if (!doc_) throw std::logic_error(std::string(texts::kInternalError));
    char* room = nullptr;
    Guard([&] { room = doc_->LoadRoom(Pos(n)); });
    return room;
  }
  void Added(std::size_t got) override {
    if (!doc_) throw std::logic_error(std::string(texts::kInternalError));
    doc_->LoadAdded(Pos(got));
  }
  void Commit() override {
    if (!doc_) throw std::logic_error(std::string(texts::kInternalError));
    Guard([&] { doc_->FinishLoad(); });
    editor_.TakeDocument(std::move(doc_));
  }

 private:
  template <typename Fn>
  void Guard(Fn fn) {
    try {
      fn();
    } catch (const std::bad_alloc&) {
      doc_.reset();  // gives the memory back at once
      throw std::runtime_error(std::string(texts::kTooLargeForMemory));
    } catch (const std::length_error&) {
      doc_.reset();
      throw std::runtime_error(std::string(texts::kTooLargeForMemory));
    }
  }

  TextEditor& editor_;
  std::unique_ptr<Document> doc_;
};

// ---- the widget

TextEditor::TextEditor(QWidget* parent) : QAbstractScrollArea(parent), doc_(std::make_unique<Document>()) {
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
  font_ = QFont("Courier", 10, QFont::Bold);
  font_.setStyleHint(QFont::TypeWriter);
  font_.setFixedPitch(true);
  setFont(font_);
  baseFont_ = font_;
  UpdateFont();

  menu_ = new QMenu(this);
  menu_->setObjectName("TextMenu");
  undoAction_ = new QAction(QString::fromUtf8(texts::kEditorUndo.data(), texts::kEditorUndo.size()), this);
  undoAction_->setObjectName("TextUndo");
  redoAction_ = new QAction(QString::fromUtf8(texts::kEditorRedo.data(), texts::kEditorRedo.size()), this);
  redoAction_->setObjectName("TextRedo");
  connect(undoAction_, &QAction::triggered, this, [this] { Undo(); });
  connect(redoAction_, &QAction::triggered, this, [this] { Redo(); });
  SetContextActions({});

  tripleClick_.setSingleShot(true);
  autoScroll_.setInterval(50);
  connect(&autoScroll_, &QTimer::timeout, this, [this] { AutoScroll(); });
  // The caret blinks while the user works and stands still after a while without input, so an
  // idle editor uses no processor time.
  idle_.setSingleShot(true);
  idle_.setInterval(kBlinkSeconds * 1000);
  connect(&idle_, &QTimer::timeout, this, [this] {
    blink_.stop();
    caretOn_ = true;
    UpdateCaretArea();
  });
  connect(&blink_, &QTimer::timeout, this, [this] {
    caretOn_ = !caretOn_;
    UpdateCaretArea();
  });
  Attach();
  doc_->SetWidth(WidthInCells());
  SyncScrollBar();
  shownRows_ = VisibleRows();
}

TextEditor::~TextEditor() {
  if (doc_) doc_->SetChangeListener(nullptr);
}

void TextEditor::Attach() {
  doc_->SetChangeListener([this](const Document::Change& change) { OnChange(change); });
}

void TextEditor::UpdateFont() {
  QFont f = font_;
  f.setUnderline(false);
  const QFontMetricsF fm(f, viewport());
  cellW_ = std::max<qreal>(1, fm.horizontalAdvance(QLatin1Char('M')));
  lineH_ = std::max(1, static_cast<int>(std::ceil(fm.height())));
  ascent_ = static_cast<int>(std::round(fm.ascent()));
  // Runs of characters are drawn in one call when every glyph is a cell wide; a font that is not
  // quite fixed-pitch is drawn character by character, so the grid holds either way.
  fixedPitch_ = true;
  for (char16_t ch = 0x21; ch < 0x7F && fixedPitch_; ++ch)
    if (std::abs(fm.horizontalAdvance(QChar(ch)) - cellW_) > 0.01) fixedPitch_ = false;
  raw_ = QRawFont::fromFont(font_);
  // Emoji in the colour font where there is one, at the text's size; it has no bold.
  emojiFont_ = font_;
  emojiFont_.setFamilies({QStringLiteral("Noto Color Emoji"), QStringLiteral("emoji")});
  emojiFont_.setBold(false);
  emojiFont_.setUnderline(false);
  shaped_[0].clear();
  shaped_[1].clear();
  fontHas_.clear();
  markCentre_.clear();
  glyphOf_.clear();
  // The primary font's glyphs go straight onto the grid when the raw font is the one a painter
  // would draw with (same size, so its 'M' as wide as a cell); otherwise runs are drawn as text.
  gridGlyphs_ = false;
  if (fixedPitch_ && raw_.isValid()) {
    const quint32 m = GlyphOf(U'M');
    const QList<QPointF> advance = m ? raw_.advancesForGlyphIndexes(QList<quint32>{m}) : QList<QPointF>();
    gridGlyphs_ = advance.size() == 1 && std::abs(advance.front().x() - cellW_) < 0.01;
  }
}

// The primary font's glyph of a character, 0 where it has none; looked up once per character.
quint32 TextEditor::GlyphOf(char32_t cp) const {
  auto it = glyphOf_.find(cp);
  if (it != glyphOf_.end()) return it->second;
  quint32 glyph = 0;
  if (raw_.isValid()) {
    const QList<quint32> glyphs = raw_.glyphIndexesForString(FromUcs4(cp));
    if (glyphs.size() == 1) glyph = glyphs.front();
  }
  glyphOf_.emplace(cp, glyph);
  return glyph;
}

// Whether the primary font draws a character itself; a character it lacks is drawn one by one
// by a fallback font inside its cells, or as a box when no font has it.
bool TextEditor::FontHas(char32_t cp) const {
  auto it = fontHas_.find(cp);
  if (it != fontHas_.end()) return it->second;
  const bool has = raw_.isValid() && raw_.supportsCharacter(static_cast<uint>(cp));
  fontHas_.emplace(cp, has);
  return has;
}

// A character of several code points shaped as one string (with the colour emoji font first for
// an emoji), so a ZWJ sequence or a flag becomes the one glyph the font has for it; kept, since
// the rows in view show the same few again and again.
const TextEditor::ShapedText& TextEditor::Shaped(const QString& text, bool emoji) const {
  auto& cache = shaped_[emoji ? 1 : 0];
  auto it = cache.find(text);
  if (it != cache.end()) return it->second;
  if (cache.size() >= 4096) cache.clear();
  QTextLayout layout(text, emoji ? emojiFont_ : font_);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  ShapedText shaped;
  shaped.runs = layout.glyphRuns();
  // A character no font has is a box, not the fonts' stand-ins for missing glyphs.
  if (std::any_of(shaped.runs.begin(), shaped.runs.end(),
                  [](const QGlyphRun& run) { return run.glyphIndexes().contains(0); }))
    shaped.runs.clear();
  shaped.width = line.isValid() ? line.naturalTextWidth() : 0;
  shaped.ascent = line.isValid() ? line.ascent() : 0;
  return cache.emplace(text, std::move(shaped)).first->second;
}

// Where a combining mark's ink lies from its origin, in whichever font draws it: the font
// metrics give no ink for a mark on its own, the glyph of the font that shapes it does.
qreal TextEditor::MarkInkCentre(char32_t mark) const {
  auto it = markCentre_.find(mark);
  if (it != markCentre_.end()) return it->second;
  QTextLayout layout(FromUcs4(mark), font_);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  qreal centre = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (run.glyphIndexes().isEmpty()) continue;
    const QRectF ink = run.rawFont().boundingRect(run.glyphIndexes().front());
    centre = run.positions().front().x() + ink.center().x();
    break;
  }
  markCentre_.emplace(mark, centre);
  return centre;
}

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
  try {
    set();
  } catch (const std::bad_alloc&) {
    throw std::runtime_error(std::string(texts::kTooLargeForMemory));
  } catch (const std::length_error&) {
    throw std::runtime_error(std::string(texts::kTooLargeForMemory));
  }
  topRow_ = 0;
  SetSelection(0, 0);
}

std::unique_ptr<TextLoad> TextEditor::NewLoad(Pos size) { return std::make_unique<DocumentLoad>(*this, size); }

void TextEditor::TakeDocument(std::unique_ptr<Document> doc) {
  doc_->SetChangeListener(nullptr);
  doc_ = std::move(doc);
  Attach();
  caret_ = anchor_ = 0;
  caretAtEnd_ = false;
  goalCell_ = -1;
  topRow_ = 0;
  preedit_.clear();
  doc_->SetWidth(WidthInCells());
  SyncScrollBar();
  viewport()->update();
  charCount_ = -1;
  if (Listened()) {
    charCount_ = doc_->CharCount();
    shownEncoding_ = doc_->encoding();
    QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
    Announce(&changed);
    NotifyCaret();
  }
  if (onChanged) onChanged();
  const bool wasAt = atSavePoint_;
  atSavePoint_ = true;
  if (!wasAt && onSavePoint) onSavePoint(true);
  AfterNewDocument();
}

Pos TextEditor::SelStart() const { return std::min(anchor_, caret_); }

Pos TextEditor::SelLength() const { return std::abs(caret_ - anchor_); }

void TextEditor::SetSelStart(Pos pos) {
  pos = std::clamp<Pos>(pos, 0, Length());
  SetSelection(pos, pos);
}

void TextEditor::SetSelLength(Pos length) {
  const Pos start = SelStart();
  SetSelection(start, std::clamp<Pos>(start + length, start, Length()));
}

std::string TextEditor::SelText() const { return doc_->Substr(SelStart(), SelLength()); }

void TextEditor::SetSelText(std::string_view text) {
  const Pos start = SelStart();
  removedKnown_ = false;
  try {
    doc_->CloseUndoGroup();
    doc_->Replace(start, SelLength(), text, EditKind::Command);
  } catch (const std::bad_alloc&) {
    throw std::runtime_error(std::string(texts::kTooLargeForMemory));
  } catch (const std::length_error&) {
    throw std::runtime_error(std::string(texts::kTooLargeForMemory));
  }
  const Pos end = start + static_cast<Pos>(text.size());
  SetSelection(end, end);
}

void TextEditor::Insert(Pos pos, std::string_view text) {
  if (text.empty()) return;
  pos = std::clamp<Pos>(pos, 0, Length());
  removedKnown_ = false;
  try {
    doc_->CloseUndoGroup();
    doc_->Replace(pos, 0, text, EditKind::Command);
  } catch (const std::bad_alloc&) {
    throw std::runtime_error(std::string(texts::kTooLargeForMemory));
  } catch (const std::length_error&) {
    throw std::runtime_error(std::string(texts::kTooLargeForMemory));
  }
  viewport()->update();
}

Pos TextEditor::FirstVisiblePos() const { return doc_->RowAt(topRow_).start; }

void TextEditor::ScrollToShow(Pos firstVisible) {
  SetTopRow(doc_->RowOfPos(std::clamp<Pos>(firstVisible, 0, Length())));
}

void TextEditor::SetFocus() { setFocus(Qt::OtherFocusReason); }

void TextEditor::SendSelectAllKey() {
  setFocus(Qt::OtherFocusReason);
  RunKey(Key::SelectAll, false);
}

void TextEditor::Refresh() { viewport()->repaint(); }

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
  try {
    if (!(undo ? doc_->Undo(&caret) : doc_->Redo(&caret))) return;
  } catch (const std::bad_alloc&) {
    Status(texts::kTooLargeForMemory);  // the text and its history are as they were
    return;
  } catch (const std::length_error&) {
    Status(texts::kTooLargeForMemory);
    return;
  }
  SetSelection(caret, caret);
  ReportSavePoint();
}

void TextEditor::ReportSavePoint() {
  const bool at = doc_->AtSavePoint();
  if (at == atSavePoint_) return;
  atSavePoint_ = at;
  if (onSavePoint) onSavePoint(at);
}

// ---- the edit path

void TextEditor::Status(std::string_view message) {
  if (onStatus) onStatus(std::string(message));
}

bool TextEditor::Encode(const QString& text, std::string* bytes) {
  if (EncodeText(text, doc_->encoding(), bytes)) return true;
  Status(texts::kLatin1Refusal);
  return false;
}

bool TextEditor::Edit(Pos start, Pos end, std::string_view bytes, EditKind kind) {
  removedKnown_ = false;
  KeepShownRows(start);
  if (Listened() && end - start <= kAccessibleChangeLimit) {
    removedText_ = AccessibleText(start, end);
    removedKnown_ = true;
  }
  try {
    doc_->Replace(start, end - start, bytes, kind);
  } catch (const std::bad_alloc&) {
    removedKnown_ = false;
    keptRows_.clear();
    Status(texts::kTooLargeForMemory);
    return false;
  } catch (const std::length_error&) {
    removedKnown_ = false;
    keptRows_.clear();
    Status(texts::kTooLargeForMemory);
    return false;
  }
  removedKnown_ = false;
  keptRows_.clear();
  return true;
}

bool TextEditor::ReplaceRange(Pos start, Pos end, const QString& text, EditKind kind) {
  const Pos length = Length();
  start = std::clamp<Pos>(start, 0, length);
  end = std::clamp<Pos>(end, start, length);
  std::string bytes;
  if (!Encode(text, &bytes)) return false;
  if (bytes.empty() && start == end) return true;
  if (!Edit(start, end, bytes, kind)) return false;
  const Pos caret = start + static_cast<Pos>(bytes.size());
  PlaceCaret(caret, caret);  // a typing step goes on
  return true;
}

void TextEditor::OnChange(const Document::Change& change) {
  // Positions after the change move with their text; positions inside the removed bytes go to
  // its start.
  auto moved = [&](Pos p) {
    if (p <= change.start) return p;
    if (p >= change.start + change.removed) return p - change.removed + change.inserted;
    return change.start;
  };
  caret_ = moved(caret_);
  anchor_ = moved(anchor_);
  const Pos top = topRow_;
  SyncScrollBar();
  // The rows above the change stay as they were, but for the one before it, which a word may
  // now fit into.
  const Pos first = doc_->RowOfPos(change.start) - 1;
  if (topRow_ == top && keptTop_ == topRow_ && !keptRows_.empty()) {
    UpdateChangedRows(change);
  } else if (topRow_ != top || first <= topRow_) {
    viewport()->update();
  } else if (first - topRow_ <= VisibleRows()) {
    const int y = static_cast<int>(first - topRow_) * lineH_;
    viewport()->update(QRect(0, y, viewport()->width(), viewport()->height() - y));
  }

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

  if (onChanged) onChanged();
  // Leaving the save point is told at once; coming back, only when an undo or redo has ended,
  // since one undo step may be several changes.
  if (atSavePoint_ && !doc_->AtSavePoint()) {
    atSavePoint_ = false;
    if (onSavePoint) onSavePoint(false);
  }
}

void TextEditor::KeepShownRows(Pos start) {
  // The shown rows from the edit's row (and the one before it) down, so that afterwards only
  // the rows whose text or place changed are repainted: in a long line a typed key moves the
  // breaks of a row or two, not every row below it.
  keptRows_.clear();
  const Pos rows = doc_->RowCount();
  const Pos row = doc_->RowOfPos(start);
  const Pos last = std::min(topRow_ + VisibleRows(), rows - 1);
  if (row < topRow_ || row > last) return;
  keptTop_ = topRow_;
  keptFirst_ = std::max(topRow_, row - 1);
  for (Pos r = keptFirst_; r <= last; ++r) keptRows_.push_back(doc_->RowAt(r));
}

void TextEditor::UpdateChangedRows(const Document::Change& change) {
  const Pos end = change.start + change.removed;
  const Pos delta = change.inserted - change.removed;
  const Pos rows = doc_->RowCount();
  const int width = viewport()->width();
  for (size_t i = 0; i < keptRows_.size(); ++i) {
    const Pos r = keptFirst_ + static_cast<Pos>(i);
    const int y = static_cast<int>(r - topRow_) * lineH_;
    if (r >= rows) {
      viewport()->update(QRect(0, y, width, viewport()->height() - y));
      break;
    }
    const text::Row& was = keptRows_[i];
    const text::Row now = doc_->RowAt(r);
    const bool before = was.end < change.start;
    const bool after = was.start >= end;
    if ((before || after) && now.lastOfLine == was.lastOfLine && now.start == was.start + (after ? delta : 0) &&
        now.end == was.end + (after ? delta : 0))
      continue;  // the same characters in the same cells
    if (now.start == was.start && change.start >= now.start && change.start <= now.end) {
      // The row's characters before the change and before its old end keep their cells: repaint
      // from the character before the first of them (a mark typed after it changes how it is
      // drawn; a wide one takes two cells). Characters pulled back from the next row come after
      // the old end even where the change lies beyond it.
      const int cell = std::max(0, doc_->CellOfPos(now, std::min(was.end, change.start)) - 2);
      const int x = static_cast<int>(std::floor(cell * cellW_));
      viewport()->update(QRect(x, y, width - x, lineH_));
    } else {
      viewport()->update(QRect(0, y, width, lineH_));
    }
  }
  // Rows the change added below the text's former end.
  const Pos next = keptFirst_ + static_cast<Pos>(keptRows_.size());
  if (next < rows && next <= topRow_ + VisibleRows()) {
    const int y = static_cast<int>(next - topRow_) * lineH_;
    viewport()->update(QRect(0, y, width, viewport()->height() - y));
  }
  keptRows_.clear();
}

QString TextEditor::DisplayText(Pos start, Pos end) const {
  if (end <= start) return {};
  return DecodeText(doc_->Substr(start, end - start), doc_->encoding());
}

QString TextEditor::AccessibleText(Pos start, Pos end) const { return WithControlPictures(DisplayText(start, end)); }

// ---- the selection and the caret

void TextEditor::SetSelection(Pos anchor, Pos caret) {
  doc_->CloseUndoGroup();
  PlaceCaret(anchor, caret);
}

void TextEditor::PlaceCaret(Pos anchor, Pos caret) {
  const Pos length = Length();
  const Pos oldRow = CaretRow();
  const bool hadSelection = caret_ != anchor_;
  anchor_ = std::clamp<Pos>(anchor, 0, length);
  caret_ = std::clamp<Pos>(caret, 0, length);
  caretAtEnd_ = false;
  goalCell_ = -1;
  EnsureCaretVisible();
  UpdateAfterMove(oldRow, hadSelection);
  NotifyCaret();
}

void TextEditor::UpdateAfterMove(Pos oldRow, bool hadSelection) {
  // Without a selection before or after, only the caret's old and new rows change.
  if (hadSelection || caret_ != anchor_ || !preedit_.isEmpty()) {
    viewport()->update();
    return;
  }
  Q_UNUSED(oldRow);
  UpdateCaretArea();
}

void TextEditor::MoveCaret(Pos pos, bool extend, bool atEnd, bool keepGoal) {
  pos = std::clamp<Pos>(pos, 0, Length());
  const bool hadSelection = caret_ != anchor_;
  const Pos oldRow = CaretRow();
  caret_ = pos;
  if (!extend) anchor_ = pos;
  caretAtEnd_ = atEnd;
  if (!keepGoal) goalCell_ = -1;
  doc_->CloseUndoGroup();
  EnsureCaretVisible();
  UpdateAfterMove(oldRow, hadSelection);
  KeepBlinking();
  NotifyCaret();
  if (extend || hadSelection) OfferPrimarySelection();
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
  const Pos caret = std::min<Pos>(doc_->CharIndexOfPos(caret_), INT_MAX);
  if (caret_ != anchor_) {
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

Pos TextEditor::CaretRow() const { return doc_->RowOfPos(caret_, caretAtEnd_); }

int TextEditor::VisibleRows() const { return std::max(1, viewport()->height() / lineH_); }

void TextEditor::EnsureCaretVisible() {
  const Pos row = CaretRow();
  const Pos rows = VisibleRows();
  if (row < topRow_) SetTopRow(row);
  else if (row >= topRow_ + rows) SetTopRow(row - rows + 1);
}

void TextEditor::ScrollToPos(Pos pos) {
  const Pos row = doc_->RowOfPos(std::clamp<Pos>(pos, 0, Length()));
  if (row < topRow_ || row >= topRow_ + VisibleRows()) SetTopRow(row);
}

void TextEditor::SetTopRow(Pos row) {
  const Pos old = topRow_;
  topRow_ = row;
  SyncScrollBar();
  if (topRow_ != old) viewport()->update();
}

void TextEditor::SyncScrollBar() {
  const Pos rows = doc_->RowCount();
  const Pos maxTop = std::max<Pos>(0, rows - VisibleRows());
  topRow_ = std::clamp<Pos>(topRow_, 0, maxTop);
  // A scroll bar counts in ints: past that many rows one step stands for several.
  rowsPerStep_ = maxTop / INT_MAX + 1;
  QScrollBar* bar = verticalScrollBar();
  syncingBar_ = true;
  bar->setRange(0, static_cast<int>(maxTop / rowsPerStep_));
  bar->setPageStep(std::max(1, static_cast<int>(VisibleRows() / rowsPerStep_)));
  bar->setSingleStep(1);
  bar->setValue(static_cast<int>(topRow_ / rowsPerStep_));
  syncingBar_ = false;
}

void TextEditor::scrollContentsBy(int, int) {
  if (syncingBar_) return;
  const Pos rows = doc_->RowCount();
  const Pos maxTop = std::max<Pos>(0, rows - VisibleRows());
  topRow_ = std::clamp<Pos>(static_cast<Pos>(verticalScrollBar()->value()) * rowsPerStep_, 0, maxTop);
  viewport()->update();
}

int TextEditor::WidthInCells() const {
  int pixels = viewport()->width();
  if (rightMargin_ > 0) pixels = std::min(pixels, rightMargin_ - GutterWidth());
  return std::max(1, static_cast<int>(pixels / cellW_));
}

void TextEditor::UpdateWidth() {
  // A caret in view before a resize or a new margin stays in view after it; one the user has
  // scrolled away from does not pull the view back.
  const Pos caretRow = CaretRow();
  const bool caretShown = caretRow >= topRow_ && caretRow < topRow_ + shownRows_;
  const int cells = WidthInCells();
  if (cells != doc_->Width()) {
    // The row at the top stays at the top: its first character keeps its place.
    const Pos top = doc_->RowCount() > 0 ? doc_->RowAt(topRow_).start : 0;
    doc_->SetWidth(cells);
    topRow_ = doc_->RowOfPos(top);
    viewport()->update();
  }
  SyncScrollBar();
  shownRows_ = VisibleRows();
  if (caretShown) EnsureCaretVisible();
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
  if (!caretDrawn_.isNull()) viewport()->update(caretDrawn_);
  const Pos row = CaretRow() - topRow_;
  if (row < 0 || row > VisibleRows()) return;
  const int top = static_cast<int>(row) * lineH_;
  if (!preedit_.isEmpty()) {
    viewport()->update(QRect(0, top, viewport()->width(), lineH_));
    return;
  }
  const qreal x = doc_->CellOfPos(doc_->RowAt(CaretRow()), caret_) * cellW_;
  viewport()->update(CaretBox(x, top));
}

QRect TextEditor::CaretBox(qreal x, int top) const {
  // Spaces hang past the end of a full row: the caret among them stays at the edge.
  const qreal at = std::clamp<qreal>(x - 1, 0, viewport()->width() - 2);
  const int left = static_cast<int>(std::floor(at));
  return QRect(left - 1, top, 4, lineH_).intersected(viewport()->rect());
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
  const Pos rows = doc_->RowCount();
  const Pos row = topRow_ + static_cast<Pos>(std::floor(y / lineH_));
  return std::clamp<Pos>(row, 0, std::max<Pos>(0, rows - 1));
}

Pos TextEditor::BoundaryAtPoint(QPointF point, bool* atEnd) const {
  const text::Row row = doc_->RowAt(RowAtY(point.y()));
  // The boundary before a character up to its middle, after it from there: a wide character or a
  // TAB as much as a narrow one.
  const qreal x = point.x() / cellW_;
  Pos pos = row.end;
  doc_->ForEachCell(row, [&](const text::Cell& c) {
    if (x < c.cell + c.cells / 2.0) {
      pos = c.pos;
      return false;
    }
    return true;
  });
  if (atEnd) *atEnd = pos == row.end && !row.lastOfLine && row.end > row.start;
  return pos;
}

QRectF TextEditor::CharRect(Pos pos) const {
  pos = std::clamp<Pos>(pos, 0, Length());
  const Pos rowIndex = doc_->RowOfPos(pos);
  const text::Row row = doc_->RowAt(rowIndex);
  const qreal y = static_cast<qreal>(rowIndex - topRow_) * lineH_;
  if (pos >= row.end) {
    // A line end: the cell after the row; the LF of a CR LF takes no room of its own.
    const int cell = doc_->CellOfPos(row, row.end);
    const bool secondOfPair = pos > row.end;
    return QRectF(cell * cellW_ + (secondOfPair ? cellW_ : 0), y, secondOfPair || pos >= Length() ? 0 : cellW_,
                  lineH_);
  }
  // Every position inside a character (a mark, a joiner, the second half of a flag) has the
  // character's cells.
  QRectF found;
  doc_->ForEachCell(row, [&](const text::Cell& c) {
    if (pos >= c.pos && pos < c.pos + c.bytes) {
      found = QRectF(c.cell * cellW_, y, c.cells * cellW_, lineH_);
      return false;
    }
    return true;
  });
  return found;
}

Pos TextEditor::CharAtPoint(QPointF point) const {
  if (point.x() < 0) return -1;
  const Pos rows = doc_->RowCount();
  const Pos rowIndex = topRow_ + static_cast<Pos>(std::floor(point.y() / lineH_));
  if (rowIndex < 0 || rowIndex >= rows) return -1;
  const text::Row row = doc_->RowAt(rowIndex);
  const int cell = static_cast<int>(std::floor(point.x() / cellW_));
  Pos found = -1;
  doc_->ForEachCell(row, [&](const text::Cell& c) {
    if (cell >= c.cell && cell < c.cell + c.cells) {
      found = c.pos;
      return false;
    }
    return true;
  });
  if (found >= 0) return found;
  if (row.lastOfLine && row.end < Length() && cell == doc_->CellOfPos(row, row.end)) return row.end;
  return -1;
}

// ---- painting

void TextEditor::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  const QRect area = e->rect();
  const QRegion& region = e->region();
  if (region.contains(caretDrawn_)) caretDrawn_ = QRect();  // painted over; set again below if drawn
  const QPalette& pal = palette();
  p.fillRect(area, pal.color(QPalette::Base));
  p.setFont(font_);
  const QColor ink = pal.color(QPalette::Text);
  const QColor inkSelected = pal.color(QPalette::HighlightedText);
  const QColor highlight = pal.color(QPalette::Highlight);
  QColor muted = ink;
  muted.setAlphaF(0.45f);
  const QFontMetricsF fm(font_, viewport());
  const Pos selA = SelStart(), selB = SelStart() + SelLength();
  const Pos rows = doc_->RowCount();
  const Pos length = Length();
  const int first = std::max(0, area.top() / lineH_);
  const int last = area.bottom() / lineH_;

  for (int i = first; i <= last; ++i) {
    const Pos r = topRow_ + i;
    if (r >= rows) break;
    const text::Row row = doc_->RowAt(r);
    const qreal top = static_cast<qreal>(i) * lineH_;
    // The cells of the row that the exposed region touches, one more each side for ink that
    // overhangs its cell: a caret's blink or a typed key draws a few characters, not the row.
    int left = INT_MAX, right = INT_MIN;
    for (const QRect& r : region) {
      if (r.bottom() < i * lineH_ || r.top() >= (i + 1) * lineH_) continue;
      left = std::min(left, r.left());
      right = std::max(right, r.right());
    }
    if (left > right) continue;
    const int firstCell = std::max(0, static_cast<int>(std::floor(left / cellW_)) - 1);
    const int lastCell = static_cast<int>(std::ceil((right + 1) / cellW_)) + 1;
    const qreal baseline = top + ascent_;
    const int endCell = doc_->CellOfPos(row, row.end);

    PaintMarks(p, row, top);
    // The selection's background, with one cell for a selected line end.
    if (selB > selA && selA <= row.end && selB > row.start) {
      const int a = selA <= row.start ? 0 : doc_->CellOfPos(row, selA);
      int b = selB >= row.end ? endCell : doc_->CellOfPos(row, selB);
      if (row.lastOfLine && selB > row.end && row.end < length) b = endCell + 1;
      if (b > a) p.fillRect(QRectF(a * cellW_, top, (b - a) * cellW_, lineH_), highlight);
    }

    // Runs of ordinary characters are drawn in one call, as glyphs of the primary font placed on
    // the grid (no shaping: each is a cell wide); the others one by one in their cells.
    QString run;                // the run as text, where the font's glyphs cannot be placed
    runGlyphs_.clear();
    runPositions_.clear();
    int runCell = 0, runEnd = 0;
    bool runSelected = false;
    auto flushRun = [&] {
      if (run.isEmpty() && runGlyphs_.isEmpty()) return;
      p.setPen(runSelected ? inkSelected : ink);
      if (!runGlyphs_.isEmpty()) {
        QGlyphRun glyphs;
        glyphs.setRawFont(raw_);
        glyphs.setGlyphIndexes(runGlyphs_);
        glyphs.setPositions(runPositions_);
        p.drawGlyphRun(QPointF(0, 0), glyphs);
        runGlyphs_.clear();
        runPositions_.clear();
      } else {
        p.drawText(QPointF(runCell * cellW_, baseline), run);
        run.clear();
      }
    };
    // Each character in its cells: an ordinary one into the run, the others drawn one by one.
    auto drawCell = [&](const text::Cell& c) {
      const bool selected = c.pos >= selA && c.pos < selB;
      const QRectF cellRect(c.cell * cellW_, top, c.cells * cellW_, lineH_);
      const char32_t first = c.codePoint;
      if (first == '\t') {
        flushRun();
        return;
      }
      if (c.count == 1 && text::DrawnAsSymbol(first)) {
        flushRun();
        // Control characters, NUL and invisible format characters as visible symbols in a muted
        // colour: the control pictures where the font has them, else the hex digits in a box.
        const QColor col = selected ? inkSelected : muted;
        const char32_t picture = ControlPicture(first);
        p.setPen(col);
        if (picture && FontHas(picture)) {
          p.drawText(cellRect, Qt::AlignCenter, FromUcs4(picture));
        } else {
          p.drawRect(cellRect.adjusted(0.5, 1.5, -0.5, -1.5));
          const QString hex = QString::asprintf(first > 0xFFFF ? "%06X" : first > 0xFF ? "%04X" : "%02X",
                                                static_cast<unsigned>(first));
          const qsizetype half = hex.size() / 2;
          QFont small = font_;
          small.setPixelSize(std::max(4, std::min(lineH_ / 2 - 1, static_cast<int>(cellW_ / (0.62 * half)))));
          small.setUnderline(false);
          p.setFont(small);
          p.drawText(QRectF(cellRect.left(), top + 1, cellRect.width(), lineH_ / 2.0 - 1), Qt::AlignCenter, hex.left(half));
          p.drawText(QRectF(cellRect.left(), top + lineH_ / 2.0, cellRect.width(), lineH_ / 2.0 - 1), Qt::AlignCenter,
                     hex.mid(half));
          p.setFont(font_);
        }
        return;
      }
      // A letter with combining marks is drawn as its composed form where there is one, so that
      // the font places the marks; otherwise each mark is centred over its letter (a lone mark over
      // a dotted circle), since a mark from a fallback font would be set beside it. Any other
      // character of several code points (an emoji sequence, a flag, a syllable of a script that
      // the font shapes) is shaped as one string, so the font draws it as one glyph where it can.
      char32_t base = first;
      QString marks;
      bool shaped = c.emoji;
      if (!shaped && (c.count > 1 || IsMark(first))) {
        QString all;
        for (int i = 0; i < c.count; ++i) all += FromUcs4(c.points[i]);
        const QList<uint> composed = all.normalized(QString::NormalizationForm_C).toUcs4();
        if (composed.size() == 1 && !IsMark(composed[0])) {
          base = composed[0];
        } else {
          const int from = IsMark(first) ? 0 : 1;
          bool onlyMarks = true;
          for (int i = from; i < c.count && onlyMarks; ++i) onlyMarks = IsMark(c.points[i]);
          if (onlyMarks) {
            if (from == 0) base = 0x25CC;
            for (int i = from; i < c.count; ++i) marks += FromUcs4(c.points[i]);
          } else {
            shaped = true;
          }
        }
      }
      if (!shaped && marks.isEmpty() && fixedPitch_ && c.cells == 1 && FontHas(base)) {
        if (runSelected != selected || runEnd != c.cell) flushRun();
        if (run.isEmpty() && runGlyphs_.isEmpty()) {
          runCell = c.cell;
          runSelected = selected;
        }
        if (const quint32 glyph = gridGlyphs_ ? GlyphOf(base) : 0) {
          runGlyphs_.push_back(glyph);
          runPositions_.push_back(QPointF(c.cell * cellW_, baseline));
        } else {
          run += FromUcs4(base);
        }
        runEnd = c.cell + 1;
        return;
      }
      flushRun();
      p.setPen(selected ? inkSelected : ink);
      if (shaped) {
        // VS16 only asks for the emoji font, which an emoji is drawn with anyway; left in, a font
        // without it would take it and split the sequence the emoji font joins into one glyph.
        QString all;
        for (int i = 0; i < c.count; ++i)
          if (!c.emoji || c.points[i] != 0xFE0F) all += FromUcs4(c.points[i]);
        const ShapedText& t = Shaped(all, c.emoji);
        if (t.runs.isEmpty() || (!FontHas(first) && !fm.inFontUcs4(static_cast<uint>(first)))) {
          // No font has it: a box, never nothing.
          p.setPen(selected ? inkSelected : muted);
          p.drawRect(cellRect.adjusted(1.5, 2.5, -1.5, -2.5));
          return;
        }
        // Centred in its cells, and squeezed into them when the font's glyph is wider.
        p.save();
        const qreal scale = t.width > cellRect.width() + 0.5 ? cellRect.width() / t.width : 1;
        p.translate(cellRect.left() + (cellRect.width() - t.width * scale) / 2, baseline - t.ascent);
        p.scale(scale, 1);
        for (const QGlyphRun& glyphs : t.runs) p.drawGlyphRun(QPointF(0, 0), glyphs);
        p.restore();
        return;
      }
      const QString shown = FromUcs4(base);
      if (!FontHas(base) && !fm.inFontUcs4(static_cast<uint>(base))) {
        // No font has it: a box, never nothing.
        p.setPen(selected ? inkSelected : muted);
        p.drawRect(cellRect.adjusted(1.5, 2.5, -1.5, -2.5));
      } else {
        const qreal natural = fm.horizontalAdvance(shown);
        if (natural > cellRect.width() + 0.5) {
          // A fallback glyph wider than its cells is squeezed into them.
          p.save();
          p.translate(cellRect.left(), baseline);
          p.scale(cellRect.width() / natural, 1);
          p.drawText(QPointF(0, 0), shown);
          p.restore();
        } else {
          p.drawText(QPointF(cellRect.left() + (cellRect.width() - natural) / 2, baseline), shown);
        }
      }
      p.setPen(selected ? inkSelected : ink);
      for (uint mark : marks.toUcs4())
        p.drawText(QPointF(cellRect.center().x() - MarkInkCentre(mark), baseline), FromUcs4(mark));
    };
    doc_->ForEachCell(row, [&](const text::Cell& c) {
      if (c.cell > lastCell) return false;
      if (c.cell + c.cells > firstCell) drawCell(c);
      return true;
    });
    flushRun();

    if (underline_ && endCell > 0) {
      const qreal y = baseline + std::max<qreal>(1, fm.underlinePos());
      p.fillRect(QRectF(0, y, endCell * cellW_, std::max<qreal>(1, fm.lineWidth())), ink);
    }
  }

  // The caret, or the text an input method is composing at it.
  const Pos caretRow = CaretRow() - topRow_;
  if (caretRow >= 0 && caretRow <= VisibleRows() && caretRow < rows - topRow_) {
    const text::Row row = doc_->RowAt(topRow_ + caretRow);
    const qreal x = doc_->CellOfPos(row, caret_) * cellW_;
    const qreal top = static_cast<qreal>(caretRow) * lineH_;
    if (!preedit_.isEmpty()) {
      const qreal w = fm.horizontalAdvance(preedit_);
      p.fillRect(QRectF(x, top, w, lineH_), pal.color(QPalette::Base));
      p.setPen(ink);
      p.drawText(QPointF(x, top + ascent_), preedit_);
      p.drawLine(QPointF(x, top + lineH_ - 1), QPointF(x + w, top + lineH_ - 1));
      if (hasFocus()) {
        const qreal cx = x + fm.horizontalAdvance(preedit_.left(preeditCursor_));
        p.fillRect(QRectF(cx, top, 2, lineH_), ink);
      }
    } else if (hasFocus() && caretOn_) {
      // Spaces hang past the end of a full row: the caret among them stays at the edge.
      const qreal at = std::clamp<qreal>(x - 1, 0, viewport()->width() - 2);
      p.fillRect(QRectF(at, top, 2, lineH_), ink);
      const QRect box = CaretBox(x, static_cast<int>(top));
      if (region.intersects(box)) caretDrawn_ = caretDrawn_.isNull() ? box : caretDrawn_.united(box);
    }
  }
}

// ---- keys

bool TextEditor::IsReleased(const QKeyEvent* e) const {
  const QKeyCombination combo(KeyModifiers(e), Qt::Key(e->key()));
  if (std::find(released_.begin(), released_.end(), combo) != released_.end()) return true;
  // A key that an action of the window owns is the action's.
  const QKeySequence seq(combo);
  for (const QAction* a : window()->findChildren<QAction*>()) {
    if (a->isEnabled() && a->shortcuts().contains(seq)) return true;
  }
  return false;
}

bool TextEditor::event(QEvent* e) {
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
  const bool same = seen.key != 0 && seen.timestamp == e->timestamp() && seen.key == e->key() &&
                    seen.modifiers == KeyModifiers(e);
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
  if (now - lastTypingMs_ > kTypingPauseMs || caret_ != anchor_) doc_->CloseUndoGroup();
  lastTypingMs_ = now;
  ReplaceRange(SelStart(), SelStart() + SelLength(), typed, EditKind::Typing);
  e->accept();
}

void TextEditor::RunKey(Key key, bool extend) {
  const Pos selA = SelStart(), selB = SelStart() + SelLength();
  const bool selection = selB > selA;
  switch (key) {
    case Key::Left:
      MoveCaret(selection && !extend ? selA : doc_->PrevCharPos(caret_), extend);
      break;
    case Key::Right:
      MoveCaret(selection && !extend ? selB : doc_->NextCharPos(caret_), extend);
      break;
    case Key::WordLeft: MoveCaret(doc_->PrevWordPos(caret_), extend); break;
    case Key::WordRight: MoveCaret(doc_->NextWordPos(caret_), extend); break;
    case Key::Up: MoveByRows(-1, extend); break;
    case Key::Down: MoveByRows(1, extend); break;
    case Key::PageUp:
    case Key::PageDown: {
      const Pos page = std::max(1, VisibleRows() - 1);
      const Pos rows = key == Key::PageUp ? -page : page;
      SetTopRow(topRow_ + rows);
      MoveByRows(rows, extend);
      break;
    }
    case Key::Home: {
      const text::Row row = doc_->RowAt(CaretRow());
      MoveCaret(row.start, extend);
      break;
    }
    case Key::End: {
      const text::Row row = doc_->RowAt(CaretRow());
      MoveCaret(row.end, extend, !row.lastOfLine && row.end > row.start);
      break;
    }
    case Key::DocStart: MoveCaret(0, extend); break;
    case Key::DocEnd: MoveCaret(Length(), extend); break;
    case Key::Backspace: DeleteBack(false); break;
    case Key::WordBackspace: DeleteBack(true); break;
    case Key::Delete: DeleteForward(false); break;
    case Key::WordDelete: DeleteForward(true); break;
    case Key::Enter: InsertLineEnd(); break;
    case Key::Tab: ReplaceRange(selA, selB, QStringLiteral("\t"), EditKind::Typing); break;
    case Key::SelectAll:
      SetSelection(0, Length());
      OfferPrimarySelection();
      break;
    case Key::Copy: CopyToClipboard(); break;
    case Key::Paste: PasteFrom(QGuiApplication::clipboard()->text()); break;
    case Key::Undo: Undo(); break;
    case Key::Redo: Redo(); break;
    case Key::ZoomIn: ZoomBy(1); break;
    case Key::ZoomOut: ZoomBy(-1); break;
    case Key::ZoomReset: ZoomBy(-zoom_); break;
    case Key::Escape: MarkMatches(nullptr); break;
  }
}

void TextEditor::MoveByRows(Pos delta, bool extend) {
  const Pos rows = doc_->RowCount();
  const Pos current = CaretRow();
  const text::Row row = doc_->RowAt(current);
  if (goalCell_ < 0) goalCell_ = doc_->CellOfPos(row, caret_);
  const Pos target = std::clamp<Pos>(current + delta, 0, rows - 1);
  if (target == current) {
    // Up in the first row goes to the start, Down in the last row to the end.
    MoveCaret(delta < 0 ? 0 : Length(), extend, false, true);
    return;
  }
  const text::Row t = doc_->RowAt(target);
  const Pos pos = doc_->PosOfCell(t, goalCell_);
  MoveCaret(pos, extend, pos == t.end && !t.lastOfLine && t.end > t.start, true);
}

void TextEditor::DeleteBack(bool word) {
  if (caret_ != anchor_) {
    doc_->CloseUndoGroup();
    ReplaceRange(SelStart(), SelStart() + SelLength(), {}, EditKind::Command);
    return;
  }
  if (caret_ == 0) return;
  const Pos from = word ? doc_->PrevWordPos(caret_) : doc_->PrevCharPos(caret_);
  ReplaceRange(from, caret_, {}, EditKind::Typing);
}

void TextEditor::DeleteForward(bool word) {
  if (caret_ != anchor_) {
    doc_->CloseUndoGroup();
    ReplaceRange(SelStart(), SelStart() + SelLength(), {}, EditKind::Command);
    return;
  }
  if (caret_ >= Length()) return;
  const Pos to = word ? doc_->NextWordPos(caret_) : doc_->NextCharPos(caret_);
  ReplaceRange(caret_, to, {}, EditKind::Typing);
}

void TextEditor::InsertLineEnd() {
  // Enter follows the text: LF in a text whose line ends are LF only, CR LF otherwise.
  const bool lf = !doc_->HasCrLf() && doc_->HasLoneLf();
  ReplaceRange(SelStart(), SelStart() + SelLength(), lf ? QStringLiteral("\n") : QStringLiteral("\r\n"),
               EditKind::Typing);
}

// ---- the clipboard

void TextEditor::CopyToClipboard() {
  if (caret_ == anchor_) return;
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
  if (caret_ == anchor_ || !clipboard->supportsSelection()) return;
  clipboard->setMimeData(new SelectionMime(this), QClipboard::Selection);
}

// ---- input methods

void TextEditor::inputMethodEvent(QInputMethodEvent* e) {
  KeepBlinking();
  const QString commit = e->commitString();
  if (!commit.isEmpty() || e->replacementLength() > 0) {
    Pos start = SelStart(), end = SelStart() + SelLength();
    if (e->replacementLength() > 0 || e->replacementStart() != 0) {
      // The replaced characters are counted from the caret.
      const Pos caret = doc_->CharIndexOfPos(caret_);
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
    if (a.type == QInputMethodEvent::Cursor) preeditCursor_ = std::clamp<int>(a.start, 0, static_cast<int>(preedit_.size()));
  viewport()->update();
  e->accept();
}

QVariant TextEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  const text::Row row = doc_->RowAt(CaretRow());
  // The surrounding text is the caret's row: an input method never needs more, and a row costs
  // what it holds even in a line of many MB.
  auto inRow = [&](Pos pos) {
    pos = std::clamp<Pos>(pos, row.start, row.end);
    return static_cast<int>(doc_->CharIndexOfPos(pos) - doc_->CharIndexOfPos(row.start));
  };
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImFont: return font_;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
      const qreal x = doc_->CellOfPos(row, caret_) * cellW_;
      const qreal y = static_cast<qreal>(CaretRow() - topRow_) * lineH_;
      return QRectF(x, y, 1, lineH_).translated(viewport()->pos());
    }
    case Qt::ImCursorPosition: return inRow(caret_);
    case Qt::ImAnchorPosition: return inRow(anchor_);
    case Qt::ImAbsolutePosition: return static_cast<qlonglong>(doc_->CharIndexOfPos(caret_));
    case Qt::ImSurroundingText: return DisplayText(row.start, row.end);
    case Qt::ImCurrentSelection:
      return SelLength() <= kAccessibleChangeLimit ? DisplayText(SelStart(), SelStart() + SelLength()) : QString();
    case Qt::ImTextBeforeCursor: return DisplayText(row.start, std::clamp<Pos>(caret_, row.start, row.end));
    case Qt::ImTextAfterCursor: return DisplayText(std::clamp<Pos>(caret_, row.start, row.end), row.end);
    default: return QAbstractScrollArea::inputMethodQuery(query);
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
  if (onDblClick) onDblClick();
}

void TextEditor::SelectLineAt(Pos pos) {
  const Pos line = doc_->LineOfPos(pos);
  const Pos end = line + 1 < doc_->LineCount() ? doc_->LineStart(line + 1) : Length();
  SetSelection(doc_->LineStart(line), end);
  OfferPrimarySelection();
}

void TextEditor::mouseMoveEvent(QMouseEvent* e) {
  if (!leftDown_ || !(e->buttons() & Qt::LeftButton)) return;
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
  if (pos == caret_ && atEnd == caretAtEnd_) return;
  caret_ = pos;
  caretAtEnd_ = atEnd;
  goalCell_ = -1;
  EnsureCaretVisible();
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
  const bool click = e->button() == Qt::LeftButton && leftDown_ && !dragged_ && !multiClick_;
  if (e->button() == Qt::LeftButton) {
    if (leftDown_ && dragged_) OfferPrimarySelection();
    leftDown_ = false;
  }
  // The handlers may load another text: nothing of this one is used after them.
  QPointer<TextEditor> self(this);
  if (onMouseUp) onMouseUp();
  if (self && click && onClick) onClick();
  if (self && e->button() == Qt::RightButton) ShowContextMenu(e->globalPosition().toPoint());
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
  if (notches != 0) SetTopRow(topRow_ - static_cast<Pos>(notches) * QApplication::wheelScrollLines());
  e->accept();
}

void TextEditor::contextMenuEvent(QContextMenuEvent* e) {
  // A right click opens the menu on its release, after MouseUp; the menu key opens it at the caret.
  e->accept();
  if (e->reason() == QContextMenuEvent::Mouse) return;
  const QRectF caret = CharRect(caret_);
  ShowContextMenu(viewport()->mapToGlobal(caret.bottomLeft().toPoint()));
}

void TextEditor::ShowContextMenu(QPoint globalPos) {
  undoAction_->setEnabled(doc_->CanUndo());
  redoAction_->setEnabled(doc_->CanRedo());
  menu_->popup(globalPos);
}

// ---- files dropped on the control

// Files go to the drop queue; the control never inserts them as text, and takes no other drag.
void TextEditor::dragEnterEvent(QDragEnterEvent* e) {
  if (!TakeFileDrag(e, onDropFiles)) e->ignore();
}

void TextEditor::dragMoveEvent(QDragMoveEvent* e) {
  if (!TakeFileDrag(e, onDropFiles)) e->ignore();
}

void TextEditor::dropEvent(QDropEvent* e) {
  if (!TakeFileDrag(e, onDropFiles)) e->ignore();
}

}  // namespace nudax
