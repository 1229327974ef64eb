/*
 * Keeps and reads the user's answer on sending Full Tests, tied to the server address it was given
 * for, in the Results Service section of the settings file. StoredConsent reads both keys and lets
 * ConsentFor decide; RememberConsent writes them.
 */
#include "submission_consent.h"

#include "folders.h"
#include "profile_store.h"

namespace session {
namespace {

constexpr const char* kSection = "Results Service";
constexpr const char* kAddressKey = "Address";
constexpr const char* kSendKey = "Send";
constexpr std::size_t kValueSize = 4096;

}  // namespace

Consent ConsentFor(const std::string& storedAddress, const std::string& storedAnswer,
                   const std::string& address) {
  // A stored answer counts only for the address stored with it, so a changed address asks again.
  if (storedAddress != address) {
    return Consent::Ask;
  }
  if (storedAnswer == "Yes") {
    return Consent::Send;
  }
  return storedAnswer == "No" ? Consent::DontSend : Consent::Ask;
}

std::string SettingsFile() {
  const platform::FolderResult folder = platform::UserConfigFolder();
  return folder.ok() ? folder.path + "/Settings.ini" : std::string();
}

Consent StoredConsent(const std::string& settingsFile, const std::string& address) {
  if (settingsFile.empty()) {
    return Consent::Ask;
  }
  const settings::ProfileSnapshot file(settingsFile);
  return ConsentFor(file.Value(kSection, kAddressKey, "", kValueSize),
                    file.Value(kSection, kSendKey, "", kValueSize), address);
}

// Send is emptied before the address is written, so a failure at any later write leaves no answer,
// which ConsentFor reads as Ask; the chain stops at the first failed write.
bool RememberConsent(const std::string& settingsFile, const std::string& address, bool send) {
  // The address first: an answer never stands for an address it was not given for, even when the
  // second write fails.
  return !settingsFile.empty() &&
         settings::WriteProfileString(settingsFile, kSection, kSendKey, "", 0600) &&
         settings::WriteProfileString(settingsFile, kSection, kAddressKey, address, 0600) &&
         settings::WriteProfileString(settingsFile, kSection, kSendKey, send ? "Yes" : "No", 0600);
}

std::string NotKeptText(const std::string& settingsFile) {
  return "The answer could not be kept in\r\n" +
         (settingsFile.empty() ? std::string("a settings file: the home folder is unknown")
                               : settingsFile);
}

}  // namespace session
