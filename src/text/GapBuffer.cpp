// The bytes of a text in one allocation with a gap at the last edit.
#include "text/GapBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace nudax::text {

namespace {

// An empty buffer has no storage: copying nothing from or to it is no call at all.
void CopyBytes(void* to, const void* from, std::size_t n) {
  if (n) std::memcpy(to, from, n);
}
void MoveBytes(void* to, const void* from, std::size_t n) {
  if (n) std::memmove(to, from, n);
}

// Room left for typing after a whole-text set or a growth.
constexpr Pos kMinGap = 4096;

}  // namespace

ByteView GapBuffer::View() const {
  const auto* base = reinterpret_cast<const unsigned char*>(data_.get());
  return {base, gapStart_, base + gapLen_, Length()};
}

std::string_view GapBuffer::Text() {
  MoveGap(Length());
  return {data_.get(), std::size_t(Length())};
}

void GapBuffer::CopyOut(Pos start, Pos length, char* out) const {
  const Pos end = start + length;
  if (start < gapStart_) {
    const Pos n = std::min(end, gapStart_) - start;
    CopyBytes(out, data_.get() + start, std::size_t(n));
    out += n;
    start += n;
  }
  if (start < end) CopyBytes(out, data_.get() + start + gapLen_, std::size_t(end - start));
}

std::string GapBuffer::Substr(Pos start, Pos length) const {
  start = std::clamp<Pos>(start, 0, Length());
  length = std::clamp<Pos>(length, 0, Length() - start);
  std::string out(std::size_t(length), '\0');
  CopyOut(start, length, out.data());
  return out;
}

void GapBuffer::MoveGap(Pos to) {
  if (to == gapStart_) return;
  char* d = data_.get();
  if (to < gapStart_) {
    // The bytes [to, gapStart) move up behind the gap.
    MoveBytes(d + to + gapLen_, d + to, std::size_t(gapStart_ - to));
  } else {
    MoveBytes(d + gapStart_, d + gapStart_ + gapLen_, std::size_t(to - gapStart_));
  }
  gapStart_ = to;
}

void GapBuffer::EnsureGap(Pos needed) {
  if (gapLen_ >= needed) return;
  const Pos length = Length();
  const Pos capacity = std::max(length + needed + kMinGap, length + length / 2);
  std::unique_ptr<char[]> fresh(new char[std::size_t(capacity)]);
  const Pos after = length - gapStart_;
  CopyBytes(fresh.get(), data_.get(), std::size_t(gapStart_));
  CopyBytes(fresh.get() + capacity - after, data_.get() + gapStart_ + gapLen_, std::size_t(after));
  data_ = std::move(fresh);
  gapLen_ = capacity - length;
  capacity_ = capacity;
}

void GapBuffer::Assign(std::string_view text) {
  const Pos n = Pos(text.size());
  if (capacity_ < n || capacity_ > 2 * (n + kMinGap)) {
    // A fresh allocation: no move of the old bytes, and a large old buffer goes back. Made before
    // the old one is let go, so that when memory runs out the old text stays as it was.
    std::unique_ptr<char[]> fresh(new char[std::size_t(n + kMinGap)]);
    data_ = std::move(fresh);
    capacity_ = n + kMinGap;
  }
  CopyBytes(data_.get(), text.data(), text.size());
  gapStart_ = n;
  gapLen_ = capacity_ - n;
}

void GapBuffer::Append(std::string_view text) {
  MoveGap(Length());
  EnsureGap(Pos(text.size()));
  CopyBytes(data_.get() + gapStart_, text.data(), text.size());
  gapStart_ += Pos(text.size());
  gapLen_ -= Pos(text.size());
}

void GapBuffer::Reserve(Pos size) {
  if (size > Length()) EnsureGap(size - Length());
}

void GapBuffer::Replace(Pos start, Pos length, std::string_view text) {
  const Pos n = Pos(text.size());
  if (length == 0 && n == 0) return;
  if (n > length) EnsureGap(n - length);
  // Put the gap right after the removed bytes, then let it swallow them and fill its start.
  MoveGap(start + length);
  gapStart_ = start;
  gapLen_ += length;
  CopyBytes(data_.get() + gapStart_, text.data(), text.size());
  gapStart_ += n;
  gapLen_ -= n;
}

void GapBuffer::Clear() {
  data_.reset();
  capacity_ = gapStart_ = gapLen_ = 0;
}

}  // namespace nudax::text
