// The parts of the editor control that show links and markup: the styler's runs drawn, the
// pointing hand and the tooltip over a link, Ctrl+Enter, and what an edit restyles.
#include <QAccessible>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>

#include "text/EditorMessages.h"
#include "text/qt/TextEditor.h"

namespace nudax {

void TextEditor::SetStyler(TextStyler* styler) {
  painter_.SetStyler(styler);
  viewport()->update();
}

void TextEditor::SetStyled(bool on) {
  const bool was = painter_.Styled();
  painter_.SetStyled(on);
  if (painter_.Styled() == was) return;
  viewport()->update();
  QAccessibleEvent changed(this, QAccessible::TextAttributeChanged);
  if (Listened()) Announce(&changed);
}

void TextEditor::StylesAround(Pos pos, TextStyles* out, Pos* from, Pos* to) {
  pos = std::clamp<Pos>(pos, 0, Length());
  painter_.StylesAround(view_, pos, std::min(Length(), pos + 1), out, from, to);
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

namespace {

// Where a position before an edit stands after it; one inside the removed bytes, at its start.
Pos Moved(Pos pos, const text::Document::Change& c) {
  if (pos <= c.start) return pos;
  if (pos >= c.start + c.removed) return pos + c.inserted - c.removed;
  return c.start;
}

// The same boundary before and after, or one inside the inserted text, whose rows are repainted.
bool Same(Pos was, Pos now, const text::Document::Change& c) {
  const Pos moved = Moved(was, c);
  const auto inside = [&](Pos p) { return p >= c.start && p <= c.start + c.inserted; };
  return moved == now || (inside(moved) && inside(now));
}

}  // namespace

void TextEditor::RestyleAfter(const text::Document::Change& change, const TextStyles& before) {
  // An edit repaints the rows it changed; when it changed the styles elsewhere in view (a "<!--"
  // typed makes the rows below a comment), the whole view is repainted.
  const TextStyles& now = painter_.StylesInView(view_);
  bool same = before.inks.size() == now.inks.size() && before.links.size() == now.links.size();
  for (std::size_t i = 0; same && i < now.inks.size(); ++i) {
    const InkRun &a = before.inks[i], &b = now.inks[i];
    same = a.ink == b.ink && Same(a.start, b.start, change) && Same(a.end, b.end, change);
  }
  for (std::size_t i = 0; same && i < now.links.size(); ++i) {
    const LinkRun &a = before.links[i], &b = now.links[i];
    same = a.kind == b.kind && Same(a.start, b.start, change) && Same(a.end, b.end, change);
  }
  if (!same) viewport()->update();
}

}  // namespace nudax
