// The editor control Text1: a view of one Document on a fixed-pitch cell grid, with the keys, the
// mouse, the clipboard, input methods and an accessibility interface of its own.
#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Failure.h"
#include "text/buffer/Document.h"
#include "text/buffer/DocumentListener.h"
#include "text/layout/Columns.h"
#include "text/qt/ShortcutSet.h"
#include "text/qt/TextPainter.h"
#include "text/view/Editor.h"
#include "text/view/TextStyles.h"
#include "text/view/TextView.h"
#include "text/view/ViewDecorations.h"

class QAccessibleEvent;
class QHelpEvent;
class QAction;
class QMenu;
class QMimeData;
class QPainter;

namespace nudax {

// Makes the editor control answer screen readers with its own interface (text/qt/TextAccessible.h,
// which stands on the control); safe to call more than once.
void InstallTextEditorAccessibility();

class TextEditor : public QAbstractScrollArea, public Editor, private DocumentListener {
  Q_OBJECT
 public:
  explicit TextEditor(QWidget* parent = nullptr);
  ~TextEditor() override;

  // ---- Editor
  std::string_view Text() const override;
  void SetText(std::string_view text) override;
  void TakeText(std::string&& text) override;
  std::unique_ptr<TextLoad> NewLoad(Pos size) override;
  Pos Length() const override;
  Pos SelStart() const override;
  void SetSelStart(Pos pos) override;
  Pos NextCharPos(Pos pos) const override { return doc_->NextCharPos(pos); }
  Pos SelLength() const override;
  void SetSelLength(Pos length) override;
  std::string SelText() const override;
  void SetSelText(std::string_view text) override;
  void Insert(Pos pos, std::string_view text) override;
  Pos FirstVisiblePos() const override;
  void ScrollToShow(Pos firstVisible) override;
  void SetFocus() override;
  void SendSelectAllKey() override;
  void Refresh() override;
  void SetUnderline(bool on) override;
  Encoding encoding() const override;
  std::string Substr(Pos start, Pos length) const override { return doc_->Substr(start, length); }
  void SetStyled(bool on) override;

  // ---- links and markup: the styler that finds them for the rows in view (the window's, which
  // outlives the control; nullptr: none). Whatever it answers about links shows at the next paint.
  void SetStyler(TextStyler* styler);
  bool Styled() const { return decorations_.Styled(); }
  // The link drawn over the character at pos, or the link a click with the caret at pos follows;
  // false where there is none.
  bool LinkOfChar(Pos pos, LinkRun* out);
  bool LinkAtCaret(Pos caret, LinkRun* out);
  // The styles the rows in view are drawn with, for the accessibility interface and the tests.
  const TextStyles& StylesInView() { return decorations_.StylesInView(view_); }
  // The styles of the bytes around pos (from `*from` to `*to` on return) and the links there.
  void StylesAround(Pos pos, TextStyles* out, Pos* from, Pos* to);

  // The control's own key commands.
  enum class Key;

  // ---- what the window sets
  // The width at which lines wrap, in pixels; the text never wraps wider than the control shows.
  void SetRightMargin(int pixels);
  // The control's place and its right margin at once, as the window's layout gives them, so that
  // a resize wraps the text once, at the width both allow, not first at the old margin.
  void Place(const QRect& geometry, int rightMarginPixels);
  // Keys the control never takes, so that a shortcut of them runs; the keys of the window's own
  // actions are left alone without this.
  void ReleaseKeys(const std::vector<QKeySequence>& keys);
  // The window's Cut, Copy, Paste, Clear and Select All, shown in the context menu after the
  // control's own Undo and Redo.
  void SetContextActions(QList<QAction*> actions);
  // Marks the shown text as saved: undo or redo coming back to it signals savePoint(true).
  void SetSavePoint() override;

  bool isUndoAvailable() const;
  bool isRedoAvailable() const;
  void Undo();
  void Redo();

  // A change of more characters than this is announced to screen readers without its text.
  static constexpr Pos kAccessibleChangeLimit = 1 << 20;
  static constexpr int kBlinkSeconds = 10;

  // ---- for the accessibility interface and the tests
  const Document& document() const { return *doc_; }
  // The document's rows as this control wraps them, with the caret and the rows in view.
  const TextView& view() const { return view_; }
  Pos Anchor() const { return view_.Anchor(); }
  Pos Caret() const { return view_.Caret(); }
  // Selects [anchor, caret) or (caret, anchor]: the caret is where keys move on from.
  void SetSelection(Pos anchor, Pos caret);
  // The edit path of typing, input methods and the accessibility interface: replaces the bytes
  // [start, end) by the text in this text's encoding, caret after it. False when refused.
  bool ReplaceRange(Pos start, Pos end, const QString& text, EditKind kind);
  // The bytes [start, end) as shown.
  QString DisplayText(Pos start, Pos end) const;
  // The same for a screen reader: a control character as the symbol the view draws for it.
  QString AccessibleText(Pos start, Pos end) const;
  // The cell rectangle of the character at pos in viewport coordinates (a line end's is the cell
  // after its row); the position of the character under a viewport point, -1 where there is none.
  QRectF CharRect(Pos pos) const;
  Pos CharAtPoint(QPointF point) const;
  // The character boundary nearest to a viewport point, as a click places the caret.
  Pos BoundaryAtPoint(QPointF point, bool* atEnd = nullptr) const;
  Pos TopRow() const { return view_.TopRow(); }
  // Scrolls so that the row showing pos is in view.
  void ScrollToPos(Pos pos);
  int VisibleRows() const;
  QSizeF CellSize() const { return {painter_.CellWidth(), static_cast<qreal>(painter_.LineHeight())}; }
  bool CaretShown() const { return caretOn_; }
  bool CaretBlinking() const { return blink_.isActive(); }
  QMenu* ContextMenu() const { return menu_; }
  // The selection as other programs read it (the primary selection): its text is made only when
  // one asks for it. The caller owns it.
  QMimeData* SelectionData();
  QString Preedit() const { return preedit_; }
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // A reader inside the program, told of every accessibility event the control sends; the
  // control announces only while a reader listens, there or through the platform.
  static std::function<void(QAccessibleEvent*)>& AccessibilityObserver();

  // ---- where the reader is, for the window's position indicator
  Pos CaretLine() const { return doc_->LineOfPos(Caret()); }  // from 0
  Pos CaretColumn() const;                                    // the characters before the caret in its line
  Pos SelectedChars() const;                                  // the characters selected
  enum class LineEnds { None, CrLf, Lf, Cr, Mixed };
  LineEnds LineEndKind() const;
  Pos LineCount() const override { return doc_->LineCount(); }
  Pos LineStart(Pos line) const override;
  Pos LineOfPos(Pos pos) const override { return doc_->LineOfPos(std::clamp<Pos>(pos, 0, Length())); }
  bool InView(Pos pos) const override;
  void ShowInMiddle(Pos pos) override;
  void MarkMatches(MatchFinder finder) override;
  bool HasMatchMarks() const { return decorations_.HasMatchMarks(); }
  // ---- line numbers: a gutter left of the text, the text's width shrunk by it
  void SetLineNumbers(bool on) override;
  bool LineNumbers() const { return lineNumbers_; }
  QWidget* GutterWidget() const;
  int GutterWidth() const;
  // ---- the font: a base font and a zoom in points over it (Ctrl+Plus, Ctrl+Minus, Ctrl+0,
  // Ctrl with the wheel); a change rewraps with the caret's line kept in view.
  void SetBaseFont(const QFont& font);
  QFont BaseFont() const { return baseFont_; }
  void SetZoom(int points);
  int Zoom() const { return zoom_; }
  QFont TextFont() const { return painter_.font(); }
  static constexpr int kMinPoints = 4, kMaxPoints = 96;

  // Runs an entry from Qt (an event, a timer, an action, another program's read of the selection)
  // so that no failure leaves it: edits are all or nothing, so the text stays as it was, and the
  // status line says what failed, running out of memory in the program's words.
  template <typename Fn>
  bool Kept(Fn&& fn) const {
    auto* self = const_cast<TextEditor*>(this);  // a failure is told from a const query too
    return KeepFailure(std::forward<Fn>(fn), [self](const std::string& message) { self->Status(message); });
  }

 signals:
  // A mouse button released over the control (any button); a click (the left button pressed and
  // released without a drag, after mouseUp, with the caret already at the clicked place, and the
  // character under the pointer, -1 past a row's end or below the text); a double click (after the
  // word is selected).
  void mouseUp();
  // After every change of the text, by the user or by a command.
  void changed();
  void clicked(nudax::Pos character);
  void doubleClicked();
  void filesDropped(std::vector<std::string> paths);
  // A message for the status line (a refused character, a text too large for memory).
  void status(const std::string& message);
  // After a change when the text arrives at the save point (true: the text is again as last
  // loaded or saved) or leaves it (false).
  void savePoint(bool atSavePoint);
  // Whenever the caret, the selection or the text may have changed.
  void positionChanged();
  // After the keys or the wheel have zoomed, so the window can remember it.
  void zoomed();
  // Ctrl+Enter with the caret in a link a click follows, or Follow Link of the context menu (the
  // caret placed in the link first): the window follows it as it does a click.
  void followLink();
  // Open in Browser, chosen over a web or mail link: its address as written.
  void openInBrowser(const std::string& address);
  // A new document is shown (loaded, or emptied as new).
  void documentShown();

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  bool HandleEvent(QEvent* e);
  QVariant InputMethodAnswer(Qt::InputMethodQuery query) const;
  bool HandleViewportEvent(QEvent* e);
  void ScrolledByBar();
  // The link a TextStyles lookup (LinkOfChar or LinkAtCaret) finds around pos.
  bool LinkAround(Pos pos, const LinkRun* (TextStyles::*find)(Pos) const, LinkRun* out);
  class Gutter;
  void PositionMoved();
  void AfterChange(const DocumentChange& change);
  void AfterNewDocument();
  void ZoomBy(int points);
  void ApplyFont();
  void PaintGutter(QPainter& p, const QRect& area);
  void UpdateGutterWidth();
  friend class DocumentLoad;
  void TakeDocument(std::unique_ptr<Document> doc);
  // A whole-text set by `set`, which throws std::bad_alloc when memory runs out.
  void SetWholeText(bool empty, const std::function<void()>& set);
  void Attach();
  // DocumentListener: after the view, every change of the shown document.
  void PrepareEdit(const DocumentEdit& edit) override;
  void CommitEdit() noexcept override;
  void AbandonEdit() noexcept override;
  void Changed(const DocumentChange& change) override;
  void DocumentGone() noexcept override {}  // the control owns its document
  void RepaintChange(const DocumentChange& change, Pos top, const TextStyles& stylesBefore);
  void AnnounceChange(const DocumentChange& change);
  bool Edit(Pos start, Pos end, std::string_view bytes, EditKind kind);
  bool Encode(const QString& text, std::string* bytes);
  void Status(std::string_view message);
  void UndoOrRedo(bool undo);
  void ReportSavePoint();
  void RunKey(Key key, bool extend);
  bool IsReleased(const QKeyEvent* e);
  bool ReplaceBytes(Pos start, Pos end, std::string_view bytes, EditKind kind);
  void RunEdit(const TextView::Edit& edit);
  void PlaceCaret(Pos anchor, Pos caret);
  void Shown(const TextView::Moved& moved);
  void MoveCaret(Pos pos, bool extend, bool atEnd = false);
  void Moved(const TextView::Moved& moved, bool extend);
  void CopyToClipboard();
  void PasteFrom(const QString& text);
  void PastePrimary(QPointF at);
  void OfferPrimarySelection();
  void ShowContextMenu(QPoint globalPos, Pos linkPos, bool atCaret);
  void FollowLinkKey();
  void HoverAt(QPointF point);
  bool LinkToolTip(QHelpEvent* e);
  void RestyleAfter(const DocumentChange& change, const TextStyles& before);
  void SelectLineAt(Pos pos);
  void ExtendDragTo(QPointF point);
  void AutoScroll();
  void EnsureCaretVisible();
  void SetTopRow(Pos row);
  void Scrolled(bool scrolled);
  void SyncScrollBar();
  void UpdateWidth();
  int WidthInCells() const;
  void UpdateFont(const QFont& font);
  TextPainter::Frame PaintFrame();
  void KeepBlinking();
  void BlinkTimeout();
  void IdleTimeout();
  void UpdateCaretArea();
  Pos CaretRow() const;
  Pos RowAtY(qreal y) const;
  void NotifyCaret();
  static bool Listened();
  void Announce(QAccessibleEvent* e);

  std::unique_ptr<Document> doc_;
  TextView view_;
  ViewDecorations decorations_;
  TextPainter painter_;
  Pos rowsPerStep_ = 1;  // rows a scroll bar step stands for, when the rows outgrow an int
  bool syncingBar_ = false;
  int rightMargin_ = -1;  // pixels; -1 until the window sets it
  bool underline_ = false;
  bool atSavePoint_ = true;
  Pos charCount_ = -1;  // the accessible character count before a change; -1: not counted
  Encoding shownEncoding_ = Encoding::Utf8;
  QString removedText_;  // the text a change removes, when the edit path knew it
  bool removedKnown_ = false;
  Pos topBefore_ = 0;  // the top row and the styles in view before the change being made
  TextStyles stylesBefore_;

  std::vector<QKeyCombination> released_;
  ShortcutSet windowKeys_;  // the keys the window's actions own
  struct OverrideKey {
    quint64 timestamp = 0;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool released = false;
  } overrideKey_;  // the last key asked about before its press
  QList<QAction*> contextActions_;
  QMenu* menu_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QAction* followAction_ = nullptr;
  QAction* copyTargetAction_ = nullptr;
  QAction* linkSeparator_ = nullptr;
  QAction* browserAction_ = nullptr;
  Pos menuLinkPos_ = -1;  // where the context menu's Follow Link puts the caret
  std::string menuLinkWhere_;
  bool overLink_ = false;  // the pointer is the pointing hand

  // the mouse
  QPointF pressPoint_;
  bool leftDown_ = false;
  bool dragged_ = false;
  bool multiClick_ = false;  // the press belongs to a double or triple click: no Click
  bool ctrlClick_ = false;   // pressed with Ctrl: the caret goes there, no link is followed
  QTimer tripleClick_;
  QPointF doublePoint_;
  QPointF dragPoint_;
  QTimer autoScroll_;
  int wheelRest_ = 0;

  // the caret and typing
  QTimer blink_;
  QTimer idle_;
  QElapsedTimer lastInput_;  // since the last key, click or input method's event
  bool caretOn_ = true;
  qint64 lastTypingMs_ = 0;
  QString preedit_;
  int preeditCursor_ = 0;

  // where the reader is
  mutable ColumnCounter columns_;
  QWidget* gutter_ = nullptr;  // a Gutter
  bool lineNumbers_ = false;
  int gutterDigits_ = 0;
  QFont baseFont_;
  int zoom_ = 0;
};

}  // namespace nudax
