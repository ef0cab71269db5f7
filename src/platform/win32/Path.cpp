// Paths on Windows: '\' and '/' both separate names, a drive letter or a network share is a root,
// and names compare without regard to case or trailing dots and spaces.
#include "platform/Path.h"

#include <utf8proc.h>

namespace nudax {

namespace {

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

bool IsDriveLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// "C:" at the start of a path.
bool HasDrive(std::string_view path) { return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':'; }

}  // namespace

PathParts SplitPath(std::string_view path) {
  auto slash = path.find_last_of("\\/");
  // "C:name" is a name in the drive's working folder: "C:" is its folder part.
  if (slash == std::string_view::npos && HasDrive(path)) slash = 1;
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  const bool drive = path.size() == 2 && HasDrive(path);
  if (path.empty() || (!IsSeparator(path.back()) && !drive)) path += '/';
  path += name;
  return path;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (!name.empty() && name.front() == '.' && (pattern.empty() || pattern.front() != '.')) return false;
  // Both in the form Windows compares names in; '*' and '?' have no case.
  const std::string p = NameKey(pattern), n = NameKey(name);
  std::size_t i = 0, j = 0, starP = std::string::npos, starN = 0;
  while (j < n.size()) {
    if (i < p.size() && (p[i] == '?' || p[i] == n[j])) {
      // '?' stands for one character, not one byte.
      if (p[i] == '?')
        while (j + 1 < n.size() && (static_cast<unsigned char>(n[j + 1]) & 0xC0) == 0x80) ++j;
      ++i;
      ++j;
    } else if (i < p.size() && p[i] == '*') {
      starP = i++;
      starN = j;
    } else if (starP != std::string::npos) {
      i = starP + 1;
      j = ++starN;
    } else {
      return false;
    }
  }
  while (i < p.size() && p[i] == '*') ++i;
  return i == p.size();
}

bool IsHiddenName(std::string_view path) {
  const std::string_view name = SplitPath(path).name;
  return !name.empty() && name.front() == '.';
}

bool IsAbsolutePath(std::string_view path) {
  // "\\server\share", "\\?\...", and "\x", the root of the working folder's drive: none of them
  // is found beside a page.
  if (!path.empty() && IsSeparator(path[0])) return true;
  return path.size() >= 3 && HasDrive(path) && IsSeparator(path[2]);
}

std::string NameKey(std::string_view name) {
  std::size_t end = name.size();
  while (end > 0 && (name[end - 1] == '.' || name[end - 1] == ' ')) --end;
  if (end == 0) end = name.size();  // "." and ".." stay themselves
  std::string key;
  key.reserve(end);
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(name.data());
  for (std::size_t k = 0; k < end;) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t len = utf8proc_iterate(bytes + k, static_cast<utf8proc_ssize_t>(end - k), &cp);
    if (len <= 0) {  // a byte that begins no character stands for itself
      key += name[k++];
      continue;
    }
    utf8proc_uint8_t out[4];
    const utf8proc_ssize_t n = utf8proc_encode_char(utf8proc_toupper(cp), out);
    key.append(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
    k += static_cast<std::size_t>(len);
  }
  return key;
}

std::string LocalFileUrl(std::string_view path) {
  std::string url = "file://";
  if (HasDrive(path)) url += '/';  // file:///C:/...
  for (const char ch : path) url += ch == '\\' ? '/' : ch;
  return url;
}

std::string_view PathOfFileUrl(std::string_view target) {
  if (!target.starts_with("file:///")) return target;
  const std::string_view rest = target.substr(8);
  if (HasDrive(rest)) return rest;
  return target.substr(7);
}

}  // namespace nudax
