/*
 * Checks how update addresses are built. The environment variable sets the site, and trailing
 * slashes are removed from it. Version and manifest files go under "/Performance/" with the
 * edition's name, and the runtime installer sits at the site's root. Editions are found by index,
 * where index 7 has edition 0's name, or by switch. A switch differing only in case finds no
 * edition.
 */
#include "download_site.h"

#include <gtest/gtest.h>

#include "editions.h"
#include "sandbox.h"

namespace {

TEST(DownloadSite, EnvironmentNamesTheSiteWithoutTrailingSlashes) {
  ScopedEnvironment site("VANTORA_DOWNLOAD_SITE", "https://updates.example.org/vantora//");
  EXPECT_EQ(updates::DownloadSite(), "https://updates.example.org/vantora");
}

TEST(DownloadSite, AddressesOfTheSiteFiles) {
  const std::string site = "http://127.0.0.1:8080";
  EXPECT_EQ(updates::PerformanceAddress(site, updates::VersionFileName(updates::EditionOf(0))),
            "http://127.0.0.1:8080/Performance/VantoraVersion.Dat");
  EXPECT_EQ(updates::PerformanceAddress(site, updates::ManifestFileName(updates::EditionOf(1))),
            "http://127.0.0.1:8080/Performance/PellistoUpdate.Dat");
  EXPECT_EQ(updates::RuntimeInstallerAddress(site), "http://127.0.0.1:8080/RuntimeSetup.exe");
}

TEST(Editions, NamesSwitchesAndCopies) {
  EXPECT_STREQ(updates::EditionOf(0).updaterSwitch, "-U");
  EXPECT_STREQ(updates::EditionOf(1).updaterSwitch, "-R");
  EXPECT_EQ(updates::EditionOf(7).name, updates::EditionOf(0).name);
  EXPECT_EQ(updates::EditionBySwitch("-R"), &updates::EditionOf(1));
  EXPECT_EQ(updates::EditionBySwitch("-u"), nullptr);
  EXPECT_EQ(updates::VersionedProgramName(updates::EditionOf(1), "0.10"), "pellisto0.10");
}

}  // namespace
