// Line ends between the Dos form (CR LF) and the Unix form (LF): of a whole text and of a stream.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace nudax {

enum class Direction { UnixToDos, DosToUnix };

// Copies n bytes leaving out every CR; gives the bytes written (at most n). out may equal in.
std::size_t DropCarriageReturns(const char* in, std::size_t n, char* out);

// What AddCarriageReturns gives when it meets an LF directly after a CR.
inline constexpr std::size_t kAlreadyDos = static_cast<std::size_t>(-1);

// Copies n bytes writing each LF as CR LF (a lone CR is copied as it is); out holds 2n bytes.
// prev is the byte before in, carried from one block to the next; gives the bytes written,
// or kAlreadyDos at the first LF directly after a CR.
std::size_t AddCarriageReturns(const char* in, std::size_t n, char* out, char& prev);

bool HasCrLf(std::string_view text);
// Every LF written as CR LF; the caller has made sure the text holds no CR LF.
std::string WithCrLf(std::string_view text);
// Every CR left out, wherever it stands.
std::string WithoutCr(std::string_view text);

// True when the bytes show they are not text: a NUL, or a control byte that text does not hold
// (text holds TAB, LF, VT, FF, CR, BS, ESC and the Dos end-of-file mark Ctrl+Z; bytes from 0x7F up
// may be any encoding's letters).
bool LooksBinary(std::string_view bytes);

enum class StreamOutcome { Converted, AlreadyDos };

inline constexpr std::size_t kStreamBlock = std::size_t{1} << 20;

// Gives at most n bytes of the input into `to`, 0 at its end; throws when it cannot read.
using BlockReader = std::function<std::size_t(char* to, std::size_t n)>;
// Takes the next converted bytes; throws when it cannot write them.
using BlockWriter = std::function<void(std::string_view bytes)>;

// Converts the whole input, block by block. AlreadyDos (Unix to Dos only) means the input holds a
// CR LF; what was written by then is to be thrown away.
StreamOutcome ConvertStream(const BlockReader& read, const BlockWriter& write, Direction direction,
                            std::size_t blockSize = kStreamBlock);

}  // namespace nudax
