#include "files/Insertion.h"

#include <stdexcept>
#include <string>

#include "core/Texts.h"

namespace nudax {

void CheckFits(Pos length) {
  if (length > kMaxTextLength) throw std::length_error(std::string(texts::kTooLargeForEditor));
}

Pos InsertAtCaret(Editor& e, std::string_view text) {
  CheckFits(e.Length() + static_cast<Pos>(text.size()));
  const Pos at = e.SelStart();
  e.Insert(at, text);
  e.SetSelStart(at + static_cast<Pos>(text.size()));
  return at;
}

}  // namespace nudax
