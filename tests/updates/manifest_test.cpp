/*
 * Checks that ParseManifest reads Key=Value text into a Manifest, that ManifestText writes text it
 * reads back, and that it refuses malformed text. A refusal is checked by finding a short reason
 * inside the error string, not by the full wording. Each read yields a ManifestRead whose manifest
 * is empty exactly when error says why.
 */
#include "manifest.h"

#include <gtest/gtest.h>

namespace {

// Sixty-four hex digits, the length the parser requires of the SHA256 value.
const std::string kDigest(64, 'a');

const std::string kChoice = "Edition=Vantora\nVersion=0.11\n";

TEST(Manifest, ReadsItsFieldsInEitherLineEndAndAnyKeyCase) {
  // The first text uses CR LF line ends and an upper-case digest. The second has a ';' comment
  // line, a blank line, spaces around keys and '=', keys in mixed case, an extra Size key and
  // another field order.
  for (const std::string& text :
       {"Edition=Vantora\r\nVersion=0.11\r\nPackage=vantora-0.11.pkg\r\nSHA256=" +
            std::string(64, 'A') + "\r\n",
        "; the current version\n\n  package = vantora-0.11.pkg\nsha256=" + kDigest +
            "\nSize=12\nVERSION=0.11\nedition = Vantora\n"}) {
    const updates::ManifestRead read = updates::ParseManifest(text);
    ASSERT_TRUE(read.manifest) << read.error;
    EXPECT_EQ(read.manifest->edition, "Vantora");
    EXPECT_EQ(read.manifest->version, "0.11");
    EXPECT_EQ(read.manifest->package, "vantora-0.11.pkg");
    // The first text's digest is upper-case 'A's, yet it equals kDigest, so the parser stores the
    // digest in lower case.
    EXPECT_EQ(read.manifest->sha256, kDigest);
  }
}

TEST(Manifest, WrittenTextReadsBack) {
  const updates::Manifest manifest{"Pellisto", "1.02", "pellisto-1.02.pkg", kDigest};
  const updates::ManifestRead read = updates::ParseManifest(updates::ManifestText(manifest));
  ASSERT_TRUE(read.manifest);
  EXPECT_EQ(read.manifest->edition, manifest.edition);
  EXPECT_EQ(read.manifest->version, manifest.version);
  EXPECT_EQ(read.manifest->package, manifest.package);
  EXPECT_EQ(read.manifest->sha256, manifest.sha256);
}

// Each case pairs a text with a fragment its error must contain. The cases show that an empty
// Edition counts as none, "11" is not a Version, a repeated key is refused as "twice", and a
// Package with a path, a leading slash or a leading dot is not a plain file name.
TEST(Manifest, RefusesWhatIsNotOne) {
  const std::string digestLine = "SHA256=" + kDigest + "\n";
  const std::string packageLine = "Package=vantora-0.11.pkg\n";
  const std::pair<std::string, const char*> cases[] = {
      {"", "no Edition"},
      {"<html><body>Not Found</body></html>", "Key=Value"},
      {packageLine + digestLine, "no Edition"},
      {"Edition=\nVersion=0.11\n" + packageLine + digestLine, "no Edition"},
      {"Edition=Vantora\n" + packageLine + digestLine, "no Version"},
      {"Edition=Vantora\nVersion=11\n" + packageLine + digestLine, "no Version"},
      {"Edition=Vantora\nVersion=0.11\nVersion=0.12\n" + packageLine + digestLine, "twice"},
      {kChoice + digestLine, "no Package"},
      {kChoice + packageLine, "no SHA256"},
      {kChoice + packageLine + "SHA256=12ab\n", "64 hexadecimal"},
      {kChoice + packageLine + "SHA256=" + std::string(64, 'g') + "\n", "64 hexadecimal"},
      {kChoice + "Package=../vantora\n" + digestLine, "plain file name"},
      {kChoice + "Package=/etc/passwd\n" + digestLine, "plain file name"},
      {kChoice + "Package=.hidden\n" + digestLine, "plain file name"},
      {kChoice + "Package=a.pkg\nPackage=b.pkg\n" + digestLine, "twice"},
  };
  for (const auto& [text, reason] : cases) {
    const updates::ManifestRead read = updates::ParseManifest(text);
    EXPECT_FALSE(read.manifest) << text;
    EXPECT_NE(read.error.find(reason), std::string::npos) << text << ": " << read.error;
  }
}

}  // namespace
