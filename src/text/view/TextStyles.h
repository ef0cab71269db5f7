// How the view colours the text it shows: runs of a colour and runs drawn as links, found by a
// styler the control is given (the program's links and Html live above the text control).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Pos.h"

namespace nudax {

// The colour a stretch of markup is drawn in; Plain is the text's own ink.
enum class TextInk : unsigned char { Plain, Tag, AttributeName, AttributeValue, Comment, Entity };

// What a link leads to, for its colour and its underline.
enum class LinkKind : unsigned char {
  File,     // a file target found, or not checked yet
  Visited,  // a file target followed in this run of the program
  Dead,     // a file target that Delete Dead Links would count as missing
  Web,      // a web or mail target: a click follows nothing
};

struct InkRun {
  Pos start = 0;  // bytes [start, end)
  Pos end = 0;
  TextInk ink = TextInk::Plain;
};

// The characters [start, end) drawn as one link. A click on any of them, either half, follows it;
// so does Ctrl+Enter with the caret anywhere from start to end, both included.
struct LinkRun {
  Pos start = 0;
  Pos end = 0;
  LinkKind kind = LinkKind::File;
  std::string where;  // the full path or the web address, for the tooltip and Copy Link Target
  bool Follows(Pos caret) const { return caret >= start && caret <= end; }
  bool Followed() const { return kind != LinkKind::Web; }  // a click on a web link does nothing
};

// Both lists in text order, without overlaps within a list; a link is drawn over the ink below it.
struct TextStyles {
  std::vector<InkRun> inks;
  std::vector<LinkRun> links;
  void Clear() {
    inks.clear();
    links.clear();
  }
  // The link run whose characters include pos, or nullptr.
  const LinkRun* LinkOfChar(Pos pos) const {
    for (const LinkRun& l : links)
      if (pos >= l.start && pos < l.end) return &l;
    return nullptr;
  }
  // The link a click with the caret at pos follows (a web link included), or nullptr.
  const LinkRun* LinkAtCaret(Pos caret) const {
    for (const LinkRun& l : links)
      if (l.Follows(caret)) return &l;
    return nullptr;
  }
};

// Finds the styles of the rows in view from the bytes around them: never the whole text, so a
// paint costs what the view shows.
class TextStyler {
 public:
  virtual ~TextStyler() = default;
  // How many bytes before and after the rows in view the styler reads: a tag, comment or link
  // that begins further above the view, or ends further below it, is not found.
  virtual Pos LookBack() const = 0;
  virtual Pos LookAhead() const = 0;
  // `bytes` are the text from `offset` on; appends the runs that touch [from, to).
  virtual void Style(std::string_view bytes, Pos offset, Pos from, Pos to, TextStyles* out) = 0;
  // The text changed; told before the rows in view are styled again, so that what the styler
  // keeps of the old text (the answers of the link checks) is asked anew.
  virtual void TextChanged() {}
};

}  // namespace nudax
