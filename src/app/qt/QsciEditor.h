// The editor control on QScintilla: exact bytes in, exact bytes out.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QKeySequence>
#include <QTimer>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/Editor.h"

namespace nudax {

class QsciEditor : public QsciScintilla, public Editor {
  Q_OBJECT
 public:
  explicit QsciEditor(QWidget* parent = nullptr);

  std::string_view Text() const override;
  void SetText(std::string_view text) override;
  std::unique_ptr<TextLoad> NewLoad(Pos size) override;
  // Shows a document filled by a load, as the new text of the editor.
  void TakeDocument(void* doc, bool utf8, bool hasCrLf, bool hasLf);
  Pos Length() const override;
  Pos SelStart() const override;
  void SetSelStart(Pos pos) override;
  Pos SelLength() const override;
  void SetSelLength(Pos length) override;
  std::string SelText() const override;
  void SetSelText(std::string_view text) override;
  void Insert(Pos pos, std::string_view text) override;
  void SetFocus() override;
  void SendSelectAllKey() override;
  void Refresh() override;
  void SetUnderline(bool on) override;
  bool IsUtf8() const override;

  // Lines wrap at this many pixels from the control's left edge (or at its width, when that is
  // less); large texts are shown unwrapped, since wrapping them costs minutes.
  void SetRightMargin(int pixels);
  // Keys of the program's menus, taken away from the control's own bindings.
  void ReleaseKeys(const std::vector<QKeySequence>& keys);

  std::function<void()> onMouseUp;
  std::function<void()> onClick;
  std::function<void(std::vector<std::string>)> onDropFiles;

  // Texts up to this size are wrapped at the window's width.
  static constexpr Pos kWrapLimit = 2 * 1024 * 1024;
  // A whole new text up to this size can be undone with the control's own undo key.
  static constexpr Pos kUndoLimit = 8 * 1024 * 1024;
  // Texts up to this size send the control's per-change notifications (for screen readers).
  static constexpr Pos kNotifyLimit = 1024 * 1024;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ApplyWrapWidth();
  void AdaptTo(std::string_view text);
  // The code page and the line end Enter inserts, from what the text holds.
  void ShowAs(bool utf8, bool hasCrLf, bool hasLf);
  // The caret blinks while the user works and stands still after a while without input, so an
  // idle editor uses no processor time.
  void KeepBlinking();
  void Changed();
  void UpdateEventMask();
  void ApplyWrap();
  long Send(unsigned int msg, unsigned long w = 0, long l = 0) const;

  bool utf8_ = true;
  bool underline_ = false;
  bool wrapWanted_ = false;
  int wrapWidth_ = 0;  // 0: the control's width
  static constexpr long kRightMarginPixels = 1;  // the control's own blank strip at the right
  bool pressWasDouble_ = false;
  QTimer blinkTimeout_;
  static constexpr int kBlinkSeconds = 10;
};

}  // namespace nudax
