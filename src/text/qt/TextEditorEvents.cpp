// The editor control's events: the keys and their table, typed text, the clipboard and the
// primary selection, input methods, the mouse and the wheel, the context menu, files dropped,
// and the focus.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "platform/qt/FileDrops.h"
#include "text/qt/TextEditor.h"

namespace nudax {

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

void TextEditor::SendSelectAllKey() {
  setFocus(Qt::OtherFocusReason);
  RunKey(Key::SelectAll, false);
}

void TextEditor::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  KeepBlinking();
  UpdateCaretArea();  // the caret is drawn only while the control has the focus
}

void TextEditor::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  blink_.stop();
  idle_.stop();
  UpdateCaretArea();
}

// ---- a caret move of a key or a click

void TextEditor::MoveCaret(Pos pos, bool extend, bool atEnd) { Moved(view_.MoveCaret(pos, extend, atEnd), extend); }

void TextEditor::Moved(const TextView::Moved& moved, bool extend) {
  Scrolled(moved.scrolled);
  if (moved.hadSelection || view_.HasSelection() || !preedit_.isEmpty())
    viewport()->update();
  else if (!moved.scrolled)
    UpdateCaretArea();
  KeepBlinking();
  NotifyCaret();
  if (extend || moved.hadSelection) OfferPrimarySelection();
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
  using Move = TextView::Move;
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

void TextEditor::RunEdit(const TextView::Edit& edit) {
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
  const Row row = view_.RowAt(CaretRow());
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
