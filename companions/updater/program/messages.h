/*
 * Declares one message function for each thing the updater must tell the user; each takes the
 * edition and the names or reasons to put in. UpdateFlow picks one for each way an update can end
 * badly and passes its text on in Finished; RunUpdater shows UsageMessage for wrong arguments.
 */
#pragma once

#include <string>

#include "editions.h"

namespace updater {

// The updater's messages. Each says what happened and, for a failure, that the installed program
// is unchanged.

std::string UsageMessage();
// `folder` is the current folder, where the program was looked for.
std::string NoProgramMessage(const updates::Edition& edition, const std::string& folder);
std::string NoPermissionMessage(const updates::Edition& edition, const std::string& folder);
std::string NoSiteMessage(const updates::Edition& edition);
// `reason` is the error text from the failed transfer.
std::string NoNetworkMessage(const updates::Edition& edition, const std::string& site,
                             const std::string& reason);
std::string SiteErrorMessage(const updates::Edition& edition, const std::string& file,
                             const std::string& reason);
std::string InterruptedMessage(const updates::Edition& edition, const std::string& file,
                               const std::string& reason);
// Passed to FailTransfer as the message for a manifest the site reports as not found.
std::string MissingManifestMessage(const updates::Edition& edition, const std::string& site,
                                   const std::string& manifest);
std::string MalformedManifestMessage(const updates::Edition& edition, const std::string& manifest,
                                     const std::string& error);
std::string BadManifestSignatureMessage(const updates::Edition& edition,
                                        const std::string& manifest);
std::string MissingPackageMessage(const updates::Edition& edition, const std::string& package);
std::string DamagedPackageMessage(const updates::Edition& edition, const std::string& package);
std::string BadSignatureMessage(const updates::Edition& edition, const std::string& package);
std::string MalformedPackageMessage(const updates::Edition& edition, const std::string& package,
                                    const std::string& error);
std::string NotNewerMessage(const updates::Edition& edition, const std::string& offered,
                            const std::string& installed);
// `detail` is what the file replacement reports about its failure.
std::string ReplaceFailedMessage(const updates::Edition& edition, const std::string& detail);
std::string NotStartedMessage(const updates::Edition& edition, const std::string& version);

}  // namespace updater
