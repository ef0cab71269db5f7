/*
 * Inserts text at the selection's start, with the size check ahead of the first change.
 */
#include "files/Insertion.h"

#include "files/TextLimits.h"

namespace nudax {

Pos InsertAtCaret(Editor& e, std::string_view text) {
  CheckFits(e.Length() + static_cast<Pos>(text.size()));
  const Pos at = e.SelStart();
  e.Insert(at, text);
  e.SetSelStart(at + static_cast<Pos>(text.size()));
  return at;
}

}  // namespace nudax
