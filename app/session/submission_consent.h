#pragma once

#include <string>

namespace session {

// Whether Full Tests may go to a results server. Nothing is sent without the user's yes, given
// for the address shown to them.
enum class Consent { Ask, Send, DontSend };

// The decision from what the settings hold: the user's answer when it was given for `address`;
// Ask when none was given, the answer is unreadable, or it was given for another address.
Consent ConsentFor(const std::string& storedAddress, const std::string& storedAnswer,
                   const std::string& address);

// The program's settings file, "Settings.ini" in the user's settings folder; empty when there is
// no such folder.
std::string SettingsFile();

// The decision the settings file holds for `address` (Ask for a missing or unreadable file).
Consent StoredConsent(const std::string& settingsFile, const std::string& address);

// Keeps the user's answer for `address`; false when it could not be written.
bool RememberConsent(const std::string& settingsFile, const std::string& address, bool send);

// The message when an answer could not be kept (the question then comes again next time).
std::string NotKeptText(const std::string& settingsFile);

}  // namespace session
