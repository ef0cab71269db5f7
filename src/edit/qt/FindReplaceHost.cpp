// The Find and Replace dialogs as host services: made on first use, hidden between uses, and
// discarded when closed by their close box.
#include "app/qt/QtHost.h"
#include "app/qt/TextCodec.h"
#include "edit/qt/FindForm.h"
#include "edit/qt/ReplaceForm.h"

namespace nudax {

namespace {

// A search text as the user sees it in the editor's current encoding; bytes that are not valid
// UTF-8 are shown as Latin-1, as the editor would show them.
QString Shown(std::string_view bytes, bool utf8) {
  return utf8 ? ToDisplay(bytes) : QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

template <typename Form>
Form* MadeOnFirstUse(QPointer<QWidget>& slot, QWidget* parent) {
  auto* form = qobject_cast<Form*>(slot.data());
  if (!form) {
    form = new Form(parent);
    slot = form;
  }
  return form;
}

}  // namespace

FindDialogResult QtHost::ShowFindDialog(const std::string& findText) {
  const bool utf8 = editor().IsUtf8();
  auto* form = MadeOnFirstUse<FindForm>(findForm_, dialogParent());
  FindDialogResult r;
  r.button = form->Run(Shown(findText, utf8), ScreenSize());
  r.findText = FromDisplay(form->FindText(), utf8);
  r.matchCase = form->MatchCase();
  if (r.button == FindDialogResult::Button::Closed) delete form;
  return r;
}

bool QtHost::FindDialogMatchCase() {
  auto* form = qobject_cast<FindForm*>(findForm_.data());
  return form && form->MatchCase();
}

ReplaceDialogResult QtHost::ShowReplaceDialog(const std::string& findText) {
  const bool utf8 = editor().IsUtf8();
  auto* form = MadeOnFirstUse<ReplaceForm>(replaceForm_, dialogParent());
  ReplaceDialogResult r;
  r.button = form->Run(Shown(findText, utf8), ScreenSize());
  r.findText = FromDisplay(form->FindText(), utf8);
  r.replaceText = FromDisplay(form->ReplaceText(), utf8);
  r.matchCase = form->MatchCase();
  if (r.button == ReplaceDialogResult::Button::Closed) delete form;
  return r;
}

}  // namespace nudax
