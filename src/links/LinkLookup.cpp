#include "links/LinkLookup.h"

#include <dirent.h>
#include <glob.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace nudax {

namespace {

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

std::string WorkingFolder() {
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  if (ec || cwd.empty()) return "";  // the system resolves a relative path itself then
  if (cwd.back() != '/') cwd += '/';
  return cwd;
}

bool HiddenName(std::string_view path) {
  const auto slash = path.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  return start < path.size() && path[start] == '.';
}

bool StatIsOrdinaryFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only '*' and '?' are wildcards: '[' and '\' are taken as themselves.
std::string GlobPattern(const std::string& path) {
  std::string pattern;
  pattern.reserve(path.size() + 4);
  for (char ch : path) {
    if (ch == '[' || ch == '\\') pattern += '\\';
    pattern += ch;
  }
  return pattern;
}

bool Lists(const std::string& form, FileFinder& finder) {
  if (form.find_first_of("*?") == std::string::npos) return finder.IsOrdinaryFile(form) && !HiddenName(form);
  if (form.find('\0') != std::string::npos) return false;
  glob_t found{};
  bool any = false;
  if (::glob(GlobPattern(form).c_str(), 0, nullptr, &found) == 0) {
    for (std::size_t k = 0; k < found.gl_pathc && !any; ++k) {
      const std::string match(found.gl_pathv[k]);
      any = StatIsOrdinaryFile(match) && !HiddenName(match);
    }
  }
  ::globfree(&found);
  return any;
}

}  // namespace

std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '%' && k + 2 < text.size() && HexValue(text[k + 1]) >= 0 && HexValue(text[k + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[k + 1]) * 16 + HexValue(text[k + 2]));
      k += 2;
    } else {
      out += text[k];
    }
  }
  return out;
}

bool MayNeedFallback(std::string_view target) { return target.find_first_of("#?%") != std::string_view::npos; }

bool FileFinder::IsOrdinaryFile(std::string_view path) {
  if (path.empty() || path.back() == '/' || path.find('\0') != std::string_view::npos) return false;
  const auto slash = path.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? "." : path.substr(0, slash + 1);
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const Listing& listing = ListingOf(folder);
  if (!listing.readable) return StatIsOrdinaryFile(std::string(path));  // a folder we may pass but not list
  const auto it = listing.types.find(name);
  if (it == listing.types.end()) return false;
  if (it->second == DT_REG) return true;
  // A symbolic link counts by what it names; some file systems give no type at all.
  return (it->second == DT_LNK || it->second == DT_UNKNOWN) && StatIsOrdinaryFile(std::string(path));
}

const FileFinder::Listing& FileFinder::ListingOf(std::string_view folder) {
  if (last_ && folder == lastFolder_) return *last_;  // the links of a page mostly share a folder
  auto it = folders_.find(folder);
  if (it == folders_.end()) {
    it = folders_.emplace(std::string(folder), Listing{}).first;
    Listing& listing = it->second;
    if (DIR* d = ::opendir(it->first.c_str())) {
      listing.readable = true;
      while (const dirent* e = ::readdir(d)) listing.types.emplace(e->d_name, e->d_type);
      ::closedir(d);
    }
  }
  lastFolder_ = folder;
  last_ = &it->second;
  return *last_;
}

LinkLookup::LinkLookup(std::string shownPath) : shown_(std::move(shownPath)) {
  const auto slash = shown_.rfind('/');
  folder_ = slash == std::string::npos ? WorkingFolder() : shown_.substr(0, slash + 1);
}

std::string LinkLookup::Joined(std::string_view target) const {
  if (target.empty() || target.front() == '/') return std::string(target);
  std::string path;
  path.reserve(folder_.size() + target.size());
  path += folder_;
  path += target;
  return path;
}

bool LinkLookup::AnyForm(std::string_view target, const std::function<bool(std::string&)>& found) const {
  std::string form = Joined(target);
  if (found(form)) return true;
  const std::string_view bare = target.substr(0, target.find_first_of("#?"));
  if (bare.size() != target.size()) {
    form = bare.empty() ? shown_ : Joined(bare);
    if (found(form)) return true;
  }
  if (bare.find('%') != std::string_view::npos) {
    const std::string decoded = PercentDecoded(bare);
    if (decoded != bare) {
      form = Joined(decoded);
      if (found(form)) return true;
    }
  }
  return false;
}

std::vector<std::string> LinkLookup::Forms(std::string_view target) const {
  std::vector<std::string> forms;
  AnyForm(target, [&](std::string& form) {
    forms.push_back(form);
    return false;
  });
  return forms;
}

std::string LinkLookup::FileToOpen(std::string_view target, FileFinder& finder) const {
  std::string file;
  if (AnyForm(target, [&](std::string& form) {
        if (!finder.IsOrdinaryFile(form)) return false;
        file = std::move(form);
        return true;
      }))
    return file;
  return Joined(target);
}

bool LinkLookup::Present(std::string_view target, FileFinder& finder) const {
  return AnyForm(target, [&](std::string& form) { return Lists(form, finder); });
}

}  // namespace nudax
