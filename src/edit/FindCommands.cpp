#include "edit/FindCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "edit/EditCommands.h"
#include "edit/EditDialogs.h"
#include "edit/Search.h"
#include "edit/SearchText.h"
#include "model/Messages.h"
#include "model/Report.h"

namespace nudax {

namespace {

// FindStart is 1-based: the character after caret offset p is at position p + 1.
constexpr Pos kOneBased = 1;

MatchCase ModeOf(bool matchCase) { return matchCase ? MatchCase::Yes : MatchCase::No; }

void TakeSelectionAsFindString(Context& c) {
  if (c.editor().SelLength() > 0) c.st.findString = SearchCharacters(c.editor().SelText(), c.editor().encoding());
}

// The replacements one Verify has made, [start, end) in the text as it now stands, in text order:
// an occurrence that overlaps one is never offered, so a replacement that holds the search text
// is not replaced again, however often the search wraps round.
class Replacements {
 public:
  // The end of the replacement that [start, start + length) overlaps; -1 when there is none.
  Pos Overlapped(Pos start, Pos length) const {
    const auto it = std::upper_bound(spans_.begin(), spans_.end(), start,
                                     [](Pos pos, const std::pair<Pos, Pos>& s) { return pos < s.second; });
    return it != spans_.end() && it->first < start + length ? it->second : -1;
  }
  // `removed` bytes at start, which overlap no replacement, became `inserted` ones.
  void Add(Pos start, Pos removed, Pos inserted) {
    auto at = spans_.begin();
    while (at != spans_.end() && at->second <= start) ++at;
    for (auto it = at; it != spans_.end(); ++it) {
      it->first += inserted - removed;
      it->second += inserted - removed;
    }
    if (inserted > 0) spans_.insert(at, {start, start + inserted});
  }

 private:
  std::vector<std::pair<Pos, Pos>> spans_;
};

// FindString from FindStart to the end, then once more from the start, passing over occurrences
// that overlap a replacement made; the 0-based offset or kNotFound. `length` gets the bytes a
// match covers in this text.
Pos WrappedSearch(Context& c, bool matchCase, Pos* length, const Replacements* made = nullptr) {
  c.editor().MarkMatches(nullptr);  // the marks of the last search end with the next one
  std::string sought;
  if (!SearchBytes(c.st.findString, c.editor().encoding(), &sought)) return kNotFound;
  const std::string_view text = c.editor().Text();
  const Searcher searcher(sought, ModeOf(matchCase), c.editor().encoding());
  *length = searcher.Length();
  const auto next = [&](Pos from) {
    Pos pos = searcher.Next(text, from);
    for (Pos end; pos != kNotFound && made && (end = made->Overlapped(pos, searcher.Length())) >= 0;)
      pos = searcher.Next(text, end);
    return pos;
  };
  const Pos pos = next(c.st.findStart - kOneBased);
  return pos != kNotFound ? pos : next(0);
}

// Selects the match; one outside the view comes to the middle of it, not to its last row, and
// the other matches in view are marked until the next edit, search or Escape.
void SelectMatch(Context& c, Pos offset, Pos length, bool matchCase) {
  Editor& e = c.editor();
  const bool shown = e.InView(offset);
  e.SetSelStart(offset);
  e.SetSelLength(length);
  if (!shown) e.ShowInMiddle(offset);
  std::string sought;
  if (!SearchBytes(c.st.findString, e.encoding(), &sought)) return;
  auto searcher = std::make_shared<const Searcher>(sought, ModeOf(matchCase), e.encoding());
  e.MarkMatches([searcher](std::string_view bytes, Pos base, std::vector<std::pair<Pos, Pos>>* out) {
    for (Pos p = searcher->Next(bytes, 0); p != kNotFound; p = searcher->Next(bytes, p + searcher->Length()))
      out->emplace_back(base + p, base + p + searcher->Length());
  });
}

// The OK button of the Find dialog.
void SearchOnce(Context& c, const FindDialogResult& r) {
  Guarded(c, kSiteSearchOnce, [&] {
    c.st.findString = r.findText;
    if (c.st.findString.empty()) return;
    // One character past the caret, so the current selection is passed over on the first try.
    c.st.findStart = c.editor().SelStart() + 1 + kOneBased;
    Pos length = 0;
    const Pos pos = WrappedSearch(c, r.matchCase, &length);
    if (pos == kNotFound) {
      ShowMessage(c, messages::StringNotFound(c.st.findString));
      return;
    }
    SelectMatch(c, pos, length, r.matchCase);
    c.editor().SetFocus();
  });
}

// The Verify button: offers each occurrence in turn, starting with one at the caret.
void Verify(Context& c, const ReplaceDialogResult& r) {
  Guarded(c, kSiteVerify, [&] {
    c.st.findString = r.findText;
    if (c.st.findString.empty()) return;
    c.st.findStart = c.editor().SelStart() + kOneBased;
    Replacements made;
    for (;;) {
      Pos length = 0;
      const Pos pos = WrappedSearch(c, r.matchCase, &length, &made);
      if (pos == kNotFound) {
        ShowMessage(c, messages::kStringNotFound);
        return;
      }
      SelectMatch(c, pos, length, r.matchCase);
      switch (c.host.MessageBox(messages::kReplaceQuestion, Buttons::YesNoCancelQuestion, messages::kVerifyTitle)) {
        case Answer::Yes: {
          // The search goes on after the inserted text, and never offers an occurrence inside it:
          // Yes to every question replaces each occurrence once.
          const Pos before = c.editor().Length();
          c.editor().SetSelText(r.replaceText);
          const Pos inserted = c.editor().Length() - before + length;
          made.Add(pos, length, inserted);
          c.st.findStart = pos + inserted + kOneBased;
          break;
        }
        case Answer::No:
          c.st.findStart = pos + kOneBased + 1;
          break;
        default:
          return;
      }
    }
  });
}

}  // namespace

void OpenFindDialog(Context& c) {
  Guarded(c, kSiteOpenFindDialog, [&] {
    TakeSelectionAsFindString(c);
    const FindDialogResult r = c.service<EditDialogs>().ShowFindDialog(c.st.findString);
    switch (r.button) {
      case FindDialogResult::Button::Ok:
        SearchOnce(c, r);
        break;
      case FindDialogResult::Button::Cancel:
        c.editor().SetFocus();
        break;
      case FindDialogResult::Button::Closed:
        break;
    }
  });
}

void FindNext(Context& c) {
  Guarded(c, kSiteFindNext, [&] {
    TakeSelectionAsFindString(c);
    if (c.st.findString.empty()) return;
    c.st.findStart = c.editor().SelStart() + 1 + kOneBased;
    const bool matchCase = c.service<EditDialogs>().FindDialogMatchCase();
    Pos length = 0;
    const Pos pos = WrappedSearch(c, matchCase, &length);
    if (pos == kNotFound) {
      ShowMessage(c, messages::kStringNotFound);
      return;
    }
    SelectMatch(c, pos, length, matchCase);
  });
}

void OpenReplaceDialog(Context& c) {
  Guarded(c, kSiteOpenReplaceDialog, [&] {
    TakeSelectionAsFindString(c);
    const ReplaceDialogResult r = c.service<EditDialogs>().ShowReplaceDialog(c.st.findString);
    switch (r.button) {
      case ReplaceDialogResult::Button::Verify:
        Verify(c, r);
        break;
      case ReplaceDialogResult::Button::ReplaceAll:
        c.st.findString = r.findText;
        ReplaceAll(c, r.findText, r.replaceText, ModeOf(r.matchCase));
        break;
      case ReplaceDialogResult::Button::Cancel:
        c.editor().SetFocus();
        break;
      case ReplaceDialogResult::Button::Closed:
        break;
    }
  });
}

void ReplaceAll(Context& c, const std::string& find, const std::string& replacement, MatchCase matchCase) {
  Guarded(c, kSiteReplaceAll, [&] {
    if (find.empty()) return;
    Editor& e = c.editor();
    const std::string_view text = e.Text();
    std::string sought;
    const bool held = SearchBytes(find, e.encoding(), &sought);
    const Searcher searcher(sought, matchCase, e.encoding());
    Pos pos = held ? searcher.Next(text, 0) : kNotFound;
    if (pos == kNotFound) {
      ShowMessage(c, messages::kStringNotFound);
      return;
    }
    // Each occurrence of the text as it stands is replaced once, left to right; the search goes on
    // after the replaced occurrence, so text inserted by a replacement is never searched again.
    std::string out;
    // Room for the result and for typing after it: the editor takes the string over as it is.
    out.reserve(text.size() + (replacement.size() > find.size() ? text.size() / 8 : 0) + 4096);
    Pos copied = 0, caret = 0;
    while (pos != kNotFound) {
      out.append(text, static_cast<std::size_t>(copied), static_cast<std::size_t>(pos - copied));
      out.append(replacement);
      caret = static_cast<Pos>(out.size());
      copied = pos + searcher.Length();
      pos = searcher.Next(text, copied);
    }
    out.append(text, static_cast<std::size_t>(copied));
    e.TakeText(std::move(out));
    e.SetSelStart(caret);
  });
}

}  // namespace nudax
