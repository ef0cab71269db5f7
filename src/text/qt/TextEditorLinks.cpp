// The parts of the editor control that show links and markup: the styler's runs drawn, the
// pointing hand and the tooltip over a link, Ctrl+Enter, and what an edit restyles.
#include <QAccessible>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>

#include "text/qt/TextEditor.h"
#include "text/view/EditorMessages.h"

namespace nudax {

void TextEditor::SetStyler(TextStyler* styler) {
  decorations_.SetStyler(styler);
  viewport()->update();
}

void TextEditor::SetStyled(bool on) {
  const bool was = decorations_.Styled();
  decorations_.SetStyled(on);
  if (decorations_.Styled() == was) return;
  viewport()->update();
  QAccessibleEvent changed(this, QAccessible::TextAttributeChanged);
  if (Listened()) Announce(&changed);
}

void TextEditor::StylesAround(Pos pos, TextStyles* out, Pos* from, Pos* to) {
  pos = std::clamp<Pos>(pos, 0, Length());
  decorations_.StylesAround(view_, pos, std::min(Length(), pos + 1), out, from, to);
}

bool TextEditor::LinkAround(Pos pos, const LinkRun* (TextStyles::*find)(Pos) const, LinkRun* out) {
  TextStyles styles;
  Pos from = 0, to = 0;
  StylesAround(pos, &styles, &from, &to);
  const LinkRun* link = (styles.*find)(pos);
  if (link) *out = *link;
  return link != nullptr;
}

bool TextEditor::LinkOfChar(Pos pos, LinkRun* out) {
  return pos >= 0 && pos < Length() && LinkAround(pos, &TextStyles::LinkOfChar, out);
}

bool TextEditor::LinkAtCaret(Pos caret, LinkRun* out) { return LinkAround(caret, &TextStyles::LinkAtCaret, out); }

void TextEditor::FollowLinkKey() {
  // What a click with the caret here does; a web link, like a click on it, follows nothing.
  LinkRun link;
  if (LinkAtCaret(Caret(), &link) && link.Followed()) emit followLink();
}

void TextEditor::HoverAt(QPointF point) {
  LinkRun link;
  const bool over = LinkOfChar(CharAtPoint(point), &link);
  if (over == overLink_) return;
  overLink_ = over;
  viewport()->setCursor(over ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

bool TextEditor::LinkToolTip(QHelpEvent* e) {
  // After a rest over a link: where it leads, and whether that is missing. Nothing of it goes to
  // the status line, which keeps the outcomes of the commands.
  LinkRun link;
  if (!LinkOfChar(CharAtPoint(e->pos()), &link)) {
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  QString tip = QString::fromStdString(link.where);
  if (link.kind == LinkKind::Dead)
    tip += QStringLiteral(" (") + QString::fromUtf8(messages::kMissing.data(), messages::kMissing.size()) + ')';
  QToolTip::showText(e->globalPos(), tip, viewport());
  return true;
}

}  // namespace nudax
