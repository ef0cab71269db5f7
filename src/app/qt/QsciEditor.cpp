#include "app/qt/QsciEditor.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QMouseEvent>
#include <cstring>
#include <stdexcept>

#include "app/qt/FileDrops.h"
#include "app/qt/TextCodec.h"

namespace nudax {

QsciEditor::QsciEditor(QWidget* parent) : QsciScintilla(parent) {
  // A document without style bytes: the text is shown in one style, and a style byte per character
  // would double the memory a large text takes.
  if (void* doc = reinterpret_cast<void*>(
          SendScintilla(SCI_CREATEDOCUMENT, 0UL, static_cast<long>(SC_DOCUMENTOPTION_STYLES_NONE)))) {
    SendScintilla(SCI_SETDOCPOINTER, 0UL, doc);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, doc);
  }
  setObjectName("Text1");
  setAccessibleName("Text");
  QFont font("Courier", 10, QFont::Bold);
  font.setStyleHint(QFont::TypeWriter);
  setFont(font);
  for (int margin = 0; margin < 5; ++margin) setMarginWidth(margin, 0);
  setUtf8(true);
  setEolVisibility(false);
  setWrapMode(WrapNone);
  setAutoIndent(false);
  Send(SCI_SETMARGINRIGHT, 0, kRightMarginPixels);
  // Changes are learnt from leaving the save point, which is set again at once: the control's
  // per-change notifications make its accessibility layer count the characters up to the change,
  // which costs a keystroke near the end of a 100 MB text a fifth of a second. They stay on only
  // for texts small enough for that to cost nothing.
  connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] {
    Send(SCI_SETSAVEPOINT);
    Changed();
  });
  UpdateEventMask();
  setAcceptDrops(true);
  blinkTimeout_.setSingleShot(true);
  blinkTimeout_.setInterval(kBlinkSeconds * 1000);
  connect(&blinkTimeout_, &QTimer::timeout, this, [this] { Send(SCI_SETCARETPERIOD, 0); });
  KeepBlinking();
}

void QsciEditor::KeepBlinking() {
  const int period = std::max(QApplication::cursorFlashTime() / 2, 0);
  if (Send(SCI_GETCARETPERIOD) != period) Send(SCI_SETCARETPERIOD, static_cast<unsigned long>(period));
  blinkTimeout_.start();
}

void QsciEditor::keyPressEvent(QKeyEvent* e) {
  KeepBlinking();
  QsciScintilla::keyPressEvent(e);
}

void QsciEditor::focusInEvent(QFocusEvent* e) {
  KeepBlinking();
  QsciScintilla::focusInEvent(e);
}

long QsciEditor::Send(unsigned int msg, unsigned long w, long l) const {
  return SendScintilla(msg, w, l);
}

std::string_view QsciEditor::Text() const {
  const auto length = static_cast<size_t>(Send(SCI_GETLENGTH));
  if (length == 0) return {};
  const auto* p = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  return {p, length};
}

Pos QsciEditor::Length() const { return Send(SCI_GETLENGTH); }

void QsciEditor::AdaptTo(std::string_view text) {
  ShowAs(IsValidUtf8(text), text.find("\r\n") != std::string_view::npos,
         text.find('\n') != std::string_view::npos);
}

void QsciEditor::ShowAs(bool utf8, bool hasCrLf, bool hasLf) {
  utf8_ = utf8;
  Send(SCI_SETCODEPAGE, utf8 ? SC_CP_UTF8 : 0);
  // Enter follows the text: LF in a text whose line ends are LF only, CR LF otherwise.
  Send(SCI_SETEOLMODE, (!hasCrLf && hasLf) ? SC_EOL_LF : SC_EOL_CRLF);
}

void QsciEditor::Changed() {
  UpdateEventMask();
  if (onChanged) onChanged();
}

void QsciEditor::UpdateEventMask() {
  const long mask = Length() <= kNotifyLimit ? (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT) : 0;
  if (Send(SCI_GETMODEVENTMASK) != mask) Send(SCI_SETMODEVENTMASK, static_cast<unsigned long>(mask));
}

void QsciEditor::SetText(std::string_view text) {
  const bool changes = Length() > 0 || !text.empty();
  Send(SCI_SETMODEVENTMASK, 0);
  Send(SCI_SETWRAPMODE, SC_WRAP_NONE);
  AdaptTo(text);
  // Recording a large text twice for undo costs more time and memory than the command itself:
  // such a replacement starts a new history instead.
  const bool undoable = text.size() <= static_cast<size_t>(kUndoLimit) && Length() <= kUndoLimit;
  if (!undoable) Send(SCI_SETUNDOCOLLECTION, 0);
  Send(SCI_BEGINUNDOACTION);
  Send(SCI_CLEARALL);
  // No SCI_ALLOCATE: the cleared buffer keeps its room, and one insertion grows it at most once.
  if (!text.empty()) SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.data());
  Send(SCI_ENDUNDOACTION);
  if (!undoable) {
    Send(SCI_EMPTYUNDOBUFFER);
    Send(SCI_SETUNDOCOLLECTION, 1);
  }
  Send(SCI_SETSAVEPOINT);
  Send(SCI_GOTOPOS, 0);
  ApplyWrap();
  if (changes) Changed();
  else UpdateEventMask();
}

namespace {

// Fills a document of its own through a control that is never shown; the editor takes the document
// over on Commit, and a load dropped before that leaves the editor's text alone.
class QsciLoad : public TextLoad {
 public:
  QsciLoad(QsciEditor& editor, Pos size) : editor_(editor) {
    void* doc = reinterpret_cast<void*>(loader_.SendScintilla(
        QsciScintillaBase::SCI_CREATEDOCUMENT, static_cast<unsigned long>(size + 1),
        static_cast<long>(QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE)));
    if (!doc) throw std::runtime_error("The editor cannot make a new document");
    loader_.SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, doc);
    loader_.SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, doc);
    loader_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    loader_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    loader_.SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(size + 1));
  }

  void Append(std::string_view piece) override {
    if (piece.empty()) return;
    utf8_.Feed(piece);
    // Line ends are told apart across pieces too: a CR at the end of one and an LF at the next.
    if (!hasCrLf_) {
      if (lastWasCr_ && piece.front() == '\n') hasCrLf_ = true;
      else if (piece.find("\r\n") != std::string_view::npos) hasCrLf_ = true;
    }
    if (!hasLf_ && piece.find('\n') != std::string_view::npos) hasLf_ = true;
    lastWasCr_ = piece.back() == '\r';
    loader_.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(piece.size()),
                          piece.data());
  }

  void Commit() override {
    void* doc = reinterpret_cast<void*>(loader_.SendScintilla(QsciScintillaBase::SCI_GETDOCPOINTER));
    editor_.TakeDocument(doc, utf8_.Valid(), hasCrLf_, hasLf_);
  }

 private:
  QsciEditor& editor_;
  QsciScintillaBase loader_;
  Utf8Check utf8_;
  bool hasCrLf_ = false, hasLf_ = false, lastWasCr_ = false;
};

}  // namespace

std::unique_ptr<TextLoad> QsciEditor::NewLoad(Pos size) { return std::make_unique<QsciLoad>(*this, size); }

void QsciEditor::TakeDocument(void* doc, bool utf8, bool hasCrLf, bool hasLf) {
  Send(SCI_SETMODEVENTMASK, 0);
  Send(SCI_SETWRAPMODE, SC_WRAP_NONE);
  SendScintilla(SCI_SETDOCPOINTER, 0UL, doc);  // the old document goes when nothing holds it
  ShowAs(utf8, hasCrLf, hasLf);
  Send(SCI_EMPTYUNDOBUFFER);
  Send(SCI_SETUNDOCOLLECTION, 1);
  Send(SCI_SETSAVEPOINT);
  Send(SCI_GOTOPOS, 0);
  SetUnderline(underline_);
  ApplyWrap();
  Changed();
}

Pos QsciEditor::SelStart() const { return Send(SCI_GETSELECTIONSTART); }

void QsciEditor::SetSelStart(Pos pos) {
  Send(SCI_GOTOPOS, static_cast<unsigned long>(std::clamp<Pos>(pos, 0, Length())));
}

Pos QsciEditor::SelLength() const { return Send(SCI_GETSELECTIONEND) - Send(SCI_GETSELECTIONSTART); }

void QsciEditor::SetSelLength(Pos length) {
  const Pos start = SelStart();
  const Pos end = std::clamp<Pos>(start + length, start, Length());
  Send(SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(end));
}

std::string QsciEditor::SelText() const {
  const Pos start = SelStart(), end = start + SelLength();
  if (end <= start) return {};
  const auto* p = static_cast<const char*>(
      reinterpret_cast<void*>(SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start),
                                            static_cast<long>(end - start))));
  return std::string(p, static_cast<size_t>(end - start));
}

void QsciEditor::SetSelText(std::string_view text) {
  const Pos start = SelStart();
  Send(SCI_BEGINUNDOACTION);
  Send(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), static_cast<long>(start + SelLength()));
  SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.data());
  Send(SCI_ENDUNDOACTION);
  Send(SCI_GOTOPOS, static_cast<unsigned long>(start + static_cast<Pos>(text.size())));
}

void QsciEditor::Insert(Pos pos, std::string_view text) {
  if (text.empty()) return;
  // SCI_INSERTTEXT stops at a NUL; a target replacement takes an explicit length.
  Send(SCI_SETTARGETRANGE, static_cast<unsigned long>(pos), static_cast<long>(pos));
  SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.data());
  if (Length() <= kWrapLimit) ApplyWrap();
}

void QsciEditor::SetFocus() { setFocus(Qt::OtherFocusReason); }

void QsciEditor::SendSelectAllKey() {
  setFocus(Qt::OtherFocusReason);
  Send(SCI_SELECTALL);
}

void QsciEditor::Refresh() { viewport()->repaint(); }

void QsciEditor::SetUnderline(bool on) {
  underline_ = on;
  Send(SCI_STYLESETUNDERLINE, STYLE_DEFAULT, on);
  Send(SCI_STYLESETUNDERLINE, 0, on);
}

bool QsciEditor::IsUtf8() const { return utf8_; }

void QsciEditor::SetRightMargin(int pixels) {
  wrapWanted_ = true;
  wrapWidth_ = std::max(pixels, 0);
  ApplyWrapWidth();
  ApplyWrap();
}

void QsciEditor::ApplyWrapWidth() {
  // Lines wrap at the text area's right edge: what lies beyond the wanted width becomes blank margin.
  const int beyond = wrapWidth_ > 0 ? std::max(width() - wrapWidth_, 0) : 0;
  const long margin = kRightMarginPixels + beyond;
  if (Send(SCI_GETMARGINRIGHT) != margin) Send(SCI_SETMARGINRIGHT, 0, margin);
}

void QsciEditor::resizeEvent(QResizeEvent* e) {
  QsciScintilla::resizeEvent(e);
  ApplyWrapWidth();
}

void QsciEditor::ApplyWrap() {
  const int mode = (wrapWanted_ && Length() <= kWrapLimit) ? SC_WRAP_WORD : SC_WRAP_NONE;
  if (Send(SCI_GETWRAPMODE) != mode) Send(SCI_SETWRAPMODE, mode);
}

void QsciEditor::ReleaseKeys(const std::vector<QKeySequence>& keys) {
  // QScintilla's command keys are Qt key codes combined with Qt's modifiers.
  for (const QKeySequence& seq : keys) {
    if (seq.isEmpty()) continue;
    const int key = seq[0].toCombined();
    for (QsciCommand* cmd : standardCommands()->commands()) {
      if (cmd->key() == key) cmd->setKey(0);
      if (cmd->alternateKey() == key) cmd->setAlternateKey(0);
    }
  }
}

void QsciEditor::mousePressEvent(QMouseEvent* e) {
  KeepBlinking();
  pressWasDouble_ = false;
  QsciScintilla::mousePressEvent(e);
}

void QsciEditor::mouseDoubleClickEvent(QMouseEvent* e) {
  // The release of a double click is a mouse-up, but no second click.
  pressWasDouble_ = true;
  QsciScintilla::mouseDoubleClickEvent(e);
}

void QsciEditor::mouseReleaseEvent(QMouseEvent* e) {
  QsciScintilla::mouseReleaseEvent(e);
  const bool click = e->button() == Qt::LeftButton && !pressWasDouble_;
  pressWasDouble_ = false;
  if (onMouseUp) onMouseUp();
  if (click && onClick) onClick();
}

// Files go to the drop queue; the control never inserts them as text, and keeps other drags as its own.
void QsciEditor::dragEnterEvent(QDragEnterEvent* e) {
  if (!TakeFileDrag(e, onDropFiles)) QsciScintilla::dragEnterEvent(e);
}

void QsciEditor::dragMoveEvent(QDragMoveEvent* e) {
  if (!TakeFileDrag(e, onDropFiles)) QsciScintilla::dragMoveEvent(e);
}

void QsciEditor::dropEvent(QDropEvent* e) {
  if (!TakeFileDrag(e, onDropFiles)) QsciScintilla::dropEvent(e);
}

}  // namespace nudax
