#include "files/Insertion.h"

#include <stdexcept>

namespace nudax {

void CheckFits(Pos length) {
  if (length > kMaxTextLength) throw std::length_error("The text would be larger than the editor holds");
}

Pos InsertAtCaret(Editor& e, std::string_view text) {
  CheckFits(e.Length() + static_cast<Pos>(text.size()));
  const Pos at = e.SelStart();
  e.Insert(at, text);
  e.SetSelStart(at + static_cast<Pos>(text.size()));
  return at;
}

}  // namespace nudax
