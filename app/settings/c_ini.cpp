/*
 * Forwards each call to the profile store using the path, section and key set beforehand, so
 * callers must set those first. Each write records its outcome in lastReturnCode_ as 1 or 0.
 */
#include "c_ini.h"

#include <algorithm>

#include "profile_store.h"

namespace settings {
namespace {

constexpr std::size_t kValueBuffer = 1024;
constexpr std::size_t kSectionBuffer = 255;

}  // namespace

std::string cINI::Value() const {
  return ReadProfileString(path_, section_, key_, default_, kValueBuffer);
}

void cINI::SetValue(std::string_view text) {
  std::string value(text);
  // The read side stops at the first NUL, so a NUL left in would hide everything after it.
  value.erase(std::remove(value.begin(), value.end(), '\0'), value.end());
  lastReturnCode_ = WriteProfileString(path_, section_, key_, value, newFileMode_) ? 1 : 0;
}

void cINI::DeleteValue() {
  lastReturnCode_ = WriteProfileString(path_, section_, key_, "", newFileMode_) ? 1 : 0;
}

void cINI::DeleteSection() { lastReturnCode_ = RemoveProfileSection(path_, section_) ? 1 : 0; }

std::string cINI::INISection() const {
  return ReadProfileKeyNames(path_, section_, kSectionBuffer);
}

void cINI::SetINISection(std::string_view) { DeleteSection(); }

}  // namespace settings
