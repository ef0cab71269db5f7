// The bytes of a text in one allocation with a gap at the last edit.
#include "text/buffer/GapBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace nudax {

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
  const auto* base = reinterpret_cast<const unsigned char*>(data_);
  return {base, gapStart_, base + gapLen_, Length()};
}

std::string_view GapBuffer::Text() {
  MoveGap(Length());
  return {data_, std::size_t(Length())};
}

void GapBuffer::CopyOut(Pos start, Pos length, char* out) const {
  const Pos end = start + length;
  if (start < gapStart_) {
    const Pos n = std::min(end, gapStart_) - start;
    CopyBytes(out, data_ + start, std::size_t(n));
    out += n;
    start += n;
  }
  if (start < end) CopyBytes(out, data_ + start + gapLen_, std::size_t(end - start));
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
  char* d = data_;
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
  CopyBytes(fresh.get(), data_, std::size_t(gapStart_));
  CopyBytes(fresh.get() + capacity - after, data_ + gapStart_ + gapLen_, std::size_t(after));
  Own(std::move(fresh), capacity);
  gapLen_ = capacity - length;
}

void GapBuffer::Own(std::unique_ptr<char[]> fresh, Pos capacity) noexcept {
  owned_ = std::move(fresh);
  std::string().swap(adopted_);
  data_ = owned_.get();
  capacity_ = capacity;
}

void GapBuffer::Assign(std::string_view text) {
  const Pos n = Pos(text.size());
  if (capacity_ < n || capacity_ > 2 * (n + kMinGap)) {
    // A fresh allocation: no move of the old bytes, and a large old buffer goes back. Made before
    // the old one is let go, so that when memory runs out the old text stays as it was.
    std::unique_ptr<char[]> fresh(new char[std::size_t(n + kMinGap)]);
    Own(std::move(fresh), n + kMinGap);
  }
  CopyBytes(data_, text.data(), text.size());
  gapStart_ = n;
  gapLen_ = capacity_ - n;
}

void GapBuffer::Adopt(std::string&& text) noexcept {
  const Pos n = Pos(text.size());
  owned_.reset();
  adopted_ = std::move(text);
  // Growing within the string's capacity allocates nothing; only the bytes grown are written.
  adopted_.resize(std::size_t(n + std::min<Pos>(Pos(adopted_.capacity()) - n, kMinGap)));
  data_ = adopted_.data();
  capacity_ = Pos(adopted_.size());
  gapStart_ = n;
  gapLen_ = capacity_ - n;
}

std::string GapBuffer::Release() {
  MoveGap(Length());
  std::string out;
  if (!owned_) {
    out = std::move(adopted_);
    out.resize(std::size_t(Length()));
  } else {
    out.assign(data_, std::size_t(Length()));
  }
  Clear();
  return out;
}

void GapBuffer::Append(std::string_view text) {
  MoveGap(Length());
  EnsureGap(Pos(text.size()));
  CopyBytes(data_ + gapStart_, text.data(), text.size());
  gapStart_ += Pos(text.size());
  gapLen_ -= Pos(text.size());
}

char* GapBuffer::AppendRoom(Pos n) {
  MoveGap(Length());
  EnsureGap(n);
  return data_ + gapStart_;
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
  CopyBytes(data_ + gapStart_, text.data(), text.size());
  gapStart_ += n;
  gapLen_ -= n;
}

void GapBuffer::Clear() {
  owned_.reset();
  std::string().swap(adopted_);
  data_ = nullptr;
  capacity_ = gapStart_ = gapLen_ = 0;
}

}  // namespace nudax
