#include "files/Insertion.h"

#include <stdexcept>
#include <string>

#include "model/Messages.h"
#include "platform/Memory.h"

namespace nudax {

Pos LargestTextToHold() {
  // A quarter stays free for the line index and layout (about a tenth of the text) and for the
  // buffer a growing text moves into.
  const Pos free = static_cast<Pos>(MemoryAvailable()) / 4 * 3;
  return free < kMaxTextLength ? free : kMaxTextLength;
}

void CheckFits(Pos length) {
  if (length > kMaxTextLength) throw std::runtime_error(std::string(messages::kTooLargeForEditor));
}

Pos InsertAtCaret(Editor& e, std::string_view text) {
  CheckFits(e.Length() + static_cast<Pos>(text.size()));
  const Pos at = e.SelStart();
  e.Insert(at, text);
  e.SetSelStart(at + static_cast<Pos>(text.size()));
  return at;
}

}  // namespace nudax
