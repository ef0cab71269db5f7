// Files that outlast a run on Windows: the state folder in the user's local application data, and
// held files, told from those a killed process left by the share mode of the holder's handle,
// which the system closes when the process ends.
#include <windows.h>

#include <cstdlib>
#include <random>

#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/win32/Replace.h"
#include "platform/win32/Wide.h"

namespace nudax {

namespace {

using win32::Handle;
using win32::LastError;
using win32::SystemPath;

}  // namespace

std::string StateFolder() {
  // The process's environment, which a change through the C library's putenv reaches as well.
  std::wstring local(32768, L'\0');
  const DWORD n = ::GetEnvironmentVariableW(L"LOCALAPPDATA", local.data(), static_cast<DWORD>(local.size()));
  if (n == 0 || n >= local.size()) return {};
  local.resize(n);
  std::string folder = win32::Utf8(local);
  for (char& ch : folder)
    if (ch == '\\') ch = '/';
  // Only an absolute folder counts: a relative one would move with the working folder.
  if (!IsAbsolutePath(folder)) return {};
  if (folder.back() != '/') folder += '/';
  folder += "nudax";
  if (!::CreateDirectoryW(SystemPath(folder).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) return {};
  return folder + "/";
}

struct HeldFile::State {
  Handle file;
  std::string path;
};

HeldFile::HeldFile() : s_(std::make_unique<State>()) {}

HeldFile::~HeldFile() = default;

const std::string& HeldFile::Path() const { return s_->path; }

Status HeldFile::Create(const std::string& folder, std::string_view prefix, std::string_view suffix,
                        std::string_view bytes) {
  Remove();
  static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string path;
  Handle h;
  for (int tries = 0; tries < 100 && !h.valid(); ++tries) {
    path = folder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    path += std::string(prefix);
    for (int k = 0; k < 6; ++k) path += kChars[random() % kChars.size()];
    path += std::string(suffix);
    // Nobody else may delete it while we hold it: that is what tells it from a file left behind.
    h.Reset(::CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid() && ::GetLastError() != ERROR_FILE_EXISTS) return LastError();
  }
  if (!h.valid()) return Status::Failed(ERROR_FILE_EXISTS);
  Status s = win32::WriteAll(h.get(), bytes);
  if (s.ok()) s = win32::Sync(h.get());
  if (!s.ok()) {
    FILE_DISPOSITION_INFO gone{TRUE};
    (void)::SetFileInformationByHandle(h.get(), FileDispositionInfo, &gone, sizeof gone);
    return s;
  }
  s_->file.Reset(h.get());
  (void)h.Release();
  s_->path = std::move(path);
  return {};
}

void HeldFile::Remove() {
  if (s_->file.valid()) {
    FILE_DISPOSITION_INFO gone{TRUE};
    (void)::SetFileInformationByHandle(s_->file.get(), FileDispositionInfo, &gone, sizeof gone);
  }
  s_->file.Reset();
  s_->path.clear();
}

bool IsHeld(const std::string& path) {
  Handle h(::CreateFileW(SystemPath(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return !h.valid() && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace nudax
