// View, Html Colours: whether the shown text's markup is coloured. Its links are marked whatever
// the item says, since what a click follows must always show.
#include "links/HtmlScan.h"
#include "links/LinkCommands.h"
#include "model/Report.h"

namespace nudax {

namespace {

// Enough of a text's start to tell an Html document by its first tag.
constexpr Pos kHeadBytes = 1024;

void SetHtmlColours(Context& c, bool on) {
  c.htmlColours = on;
  Quietly(c, [&] {
    c.host.SetMenuChecked("HtmlColoursMenu", on);
    c.editor().SetStyled(true);
    c.editor().Refresh();
  });
}

}  // namespace

void ToggleHtmlColours(Context& c) { SetHtmlColours(c, !c.htmlColours); }

void ChooseHtmlColours(Context& c) {
  bool html = false;
  Quietly(c, [&] { html = IsHtmlText(c.st.shownPath, c.editor().Substr(0, kHeadBytes)); });
  SetHtmlColours(c, html);
}

}  // namespace nudax
