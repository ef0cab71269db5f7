#include "edit/EditCommands.h"

#include "edit/CaseMapping.h"
#include "edit/Clipboard.h"
#include "edit/Clock.h"
#include "edit/TagRemoval.h"
#include "files/Insertion.h"
#include "model/Report.h"

namespace nudax {

namespace {

void ChangeSelectionCase(Context& c, LetterCase to) {
  // No error number of its own: a refused step shows nothing, but memory running out is said.
  Quietly(c, [&] {
    Editor& e = c.editor();
    if (e.SelLength() == 0) return;
    const std::string selected = e.SelText();
    const std::string changed = ChangeCase(selected, to, e.encoding());
    // A selection without letters to change is left as it is, and so is the changed flag.
    if (changed == selected)
      e.SetSelStart(e.SelStart() + e.SelLength());
    else
      e.SetSelText(changed);
  });
}

}  // namespace

void SelectAllText(Context& c) {
  Guarded(c, kSiteSelectAllText, [&] {
    c.editor().SetSelStart(0);
    c.editor().SetSelLength(c.editor().Length());
    ShowMessage(c, "");
  });
}

void SelectAllMenu(Context& c) {
  Quietly(c, [&] { c.editor().SendSelectAllKey(); });
}

void CopyText(Context& c) {
  Guarded(c, kSiteCopyText, [&] {
    // Without a selection the clipboard keeps its content, though the status line is still
    // emptied.
    if (c.editor().SelLength() > 0) c.service<Clipboard>().SetClipboardText(c.editor().SelText());
    ShowMessage(c, "");
  });
}

void CutText(Context& c) {
  Guarded(c, kSiteCutText, [&] {
    // The clipboard is filled before the selection is removed, so if that call throws, the text is
    // still in place. There is no check for a selection here; CutMenu makes it first.
    c.service<Clipboard>().SetClipboardText(c.editor().SelText());
    c.editor().SetSelText("");
  });
}

void CutMenu(Context& c) {
  if (c.editor().SelLength() > 0) CutText(c);
}

void CutButton(Context& c) {
  CutMenu(c);
  ShowMessage(c, "");
}

void PasteText(Context& c) {
  Guarded(c, kSitePasteText, [&] {
    const std::string s = c.service<Clipboard>().ClipboardText();
    // With nothing to paste, the text, the changed flag and the status line all stay as they are.
    if (s.empty()) return;
    InsertAtCaret(c.editor(), s);
    c.st.textChanged = true;
    ShowMessage(c, "");
  });
}

void ClearText(Context& c) {
  Quietly(c, [&] { c.editor().SetText(""); });
}

void UppercaseSelection(Context& c) { ChangeSelectionCase(c, LetterCase::Upper); }
void LowercaseSelection(Context& c) { ChangeSelectionCase(c, LetterCase::Lower); }

void InsertDate(Context& c) {
  Guarded(c, kSiteDate, [&] { InsertAtCaret(c.editor(), c.service<Clock>().ShortDate()); });
}

void RemoveHtmlTags(Context& c) {
  Guarded(c, kSiteRemoveTags, [&] {
    // A view, not a copy, so nothing may read it once TakeText has replaced the editor's text.
    const std::string_view text = c.editor().Text();
    if (text.empty()) return;
    BusyPointer busy(c.host);
    // WithoutTags only drops bytes, so an equal size below proves that no tag was found.
    std::string stripped = WithoutTags(text);
    // With no tag in it the text stays as it is; reloading a large text for nothing costs seconds.
    if (stripped.size() == text.size())
      c.editor().SetSelStart(0);
    else
      c.editor().TakeText(std::move(stripped));
    c.st.textChanged = true;
  });
}

void ToggleUnderline(Context& c) {
  c.underline = !c.underline;
  Quietly(c, [&] {
    c.host.SetMenuChecked("UnderlineMenu", c.underline);
    c.editor().SetUnderline(c.underline);
    c.editor().Refresh();
  });
}

}  // namespace nudax
