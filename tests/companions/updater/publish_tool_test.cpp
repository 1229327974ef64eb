// A maker's publication made with ambrel-pack, served as made, installs; what the tool refuses.

#include <QProcess>

#include "download_site.h"
#include "program_fixture.h"
#include "signature.h"

namespace {

namespace fs = std::filesystem;

// Adds runs of the ambrel-pack tool to the program folder fixture, plus a way to serve the tool's
// output as it was written.
class PublishTool : public ProgramFolderTest {
 protected:
  // Runs ambrel-pack; standard error when it failed.
  int Pack(const QStringList& arguments, std::string* errors = nullptr) {
    // The exit code is -1 when the tool did not exit normally; with errors given, its standard
    // error is kept for the reason checks.
    QProcess process;
    process.start(AMBREL_PACK, arguments);
    process.waitForFinished(30000);
    if (errors != nullptr) {
      *errors = process.readAllStandardError().toStdString();
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  // A file in the sandbox as a tool argument.
  QString Path(const std::string& name) const { return QString::fromStdString(sandbox_ / name); }

  // Serves every file of the folder under the site's "/Performance/".
  void ServeFolder(const std::string& folder) {
    // Every file is served under its own name, so the site matches the tool's output folder
    // exactly.
    for (const auto& entry : fs::directory_iterator(folder)) {
      server_.Serve("/Performance/" + entry.path().filename().string(),
                    ReadFile(entry.path().string()));
    }
  }
};

TEST_F(PublishTool, APublishedVersionInstalls) {
  // keygen must leave the private key readable by its owner only, mode 0600.
  ASSERT_EQ(Pack({"keygen", Path("maker-private.pem"), Path("maker-public.pem")}), 0);
  struct stat privateKey {};
  ::stat((sandbox_ / "maker-private.pem").c_str(), &privateKey);
  EXPECT_EQ(privateKey.st_mode & 0777, 0600u);

  fs::create_directory(sandbox_ / "release");
  WriteProgram(sandbox_ / "release/vantora", "0.11");
  WriteFile(sandbox_ / "release/notes.txt", "what is new");
  ASSERT_EQ(
      Pack({"package", "--key", Path("maker-private.pem"), "--edition", "vantora", "--version",
            "0.11", "--out", Path("site"), Path("release/vantora"), Path("release/notes.txt")}),
      0);
  // The version file holds the version with a CRLF ending.
  EXPECT_EQ(ReadFile(sandbox_ / "site/VantoraVersion.Dat"), "0.11\r\n");
  ServeFolder(sandbox_ / "site");

  // The updater is given the maker's public key from keygen rather than the fixture key, so only
  // signatures made with the generated key can pass.
  const Run run = RunUpdater(AMBREL_UNDER_TEST, "-U", server_.Address(),
                             ReadFile(sandbox_ / "maker-public.pem"));
  EXPECT_EQ(run.exitCode, 0) << run.messages;
  EXPECT_EQ(ReadFile(folder_ + "/vantora"), Program("0.11"));
  EXPECT_EQ(ReadFile(folder_ + "/notes.txt"), "what is new");
  // The updater starts the new program, which leaves its "started-0.11" marker in the program
  // folder.
  EXPECT_EQ(Awaited("started-0.11"), "0.11\n");
}

TEST_F(PublishTool, SignsTheRuntimeInstaller) {
  // Signing with the fixture's private key lets the result be checked against key_.Public(); sign
  // writes its ".sig" beside the file.
  WriteFile(sandbox_ / "maker-private.pem", key_.PrivatePem());
  WriteFile(sandbox_ / updates::kRuntimeInstallerName, "installer bytes");
  ASSERT_EQ(
      Pack({"sign", "--key", Path("maker-private.pem"), Path(updates::kRuntimeInstallerName)}), 0);
  const std::string installer = ReadFile(sandbox_ / updates::kRuntimeInstallerName);
  const std::string signature =
      ReadFile(sandbox_ / (std::string(updates::kRuntimeInstallerName) + ".sig"));
  EXPECT_TRUE(updates::VerifySignature(key_.Public(), installer, signature));
}

// "program/vantora" exists from SetUp. The cases leave out the program, give a bad version, pass a
// public key as --key, and name an unknown edition.
TEST_F(PublishTool, RefusesWhatWouldNotInstall) {
  WriteFile(sandbox_ / "maker-private.pem", key_.PrivatePem());
  WriteFile(sandbox_ / "public.pem", key_.PublicPem());
  WriteFile(sandbox_ / "notes.txt", "notes");
  const QStringList common{"--edition", "Vantora", "--out", Path("site")};
  const std::pair<QStringList, const char*> cases[] = {
      {QStringList{"package", "--key", Path("maker-private.pem"), "--version", "0.11",
                   Path("notes.txt")} +
           common,
       "must hold \"vantora\""},
      {QStringList{"package", "--key", Path("maker-private.pem"), "--version", "11",
                   Path("program/vantora")} +
           common,
       "not of the form 0.11"},
      {QStringList{"package", "--key", Path("public.pem"), "--version", "0.11",
                   Path("program/vantora")} +
           common,
       "no Ed25519 private key"},
      {QStringList{"package", "--key", Path("maker-private.pem"), "--version", "0.11", "--edition",
                   "Other", "--out", Path("site"), Path("program/vantora")},
       "Vantora or Pellisto"},
  };
  for (const auto& [arguments, reason] : cases) {
    std::string errors;
    // Each refusal exits with 2 and names its reason on standard error.
    EXPECT_EQ(Pack(arguments, &errors), 2) << arguments.join(' ').toStdString();
    EXPECT_NE(errors.find(reason), std::string::npos) << errors;
  }
  // No refused package leaves an update file on the site.
  EXPECT_FALSE(fs::exists(sandbox_ / "site/VantoraUpdate.Dat"));
}

}  // namespace
