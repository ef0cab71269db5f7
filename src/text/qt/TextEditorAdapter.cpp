// The editor control as the commands see it (text/view/Editor.h): loading a new document, the
// whole text set at once, the selection and its text, an insertion, the view on request.
#include <QAccessible>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "text/qt/TextEditor.h"
#include "text/view/EditorMessages.h"

namespace nudax {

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

// ---- the Editor interface the commands see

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
  doc_->RemoveListener(this);
  doc_ = std::move(doc);
  Attach();
  preedit_.clear();
  view_.SetWidth(WidthInCells());
  SyncScrollBar();
  viewport()->update();
  charCount_ = -1;
  decorations_.ForgetStyles();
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

void TextEditor::Refresh() {
  // What the styler answers may have changed (a link found dead), so the styles are found anew.
  decorations_.ForgetStyles();
  viewport()->repaint();
}

void TextEditor::SetUnderline(bool on) {
  underline_ = on;
  viewport()->update();
}

}  // namespace nudax
