// Ambrel against a download site on 127.0.0.1, trusting a key made in the test.

#include <functional>

#include "cut_off_replacement.h"
#include "digest.h"
#include "manifest.h"
#include "program_fixture.h"

namespace {

// Tests below use kVantora as the default program and kPellisto only where the folder is given a
// pellisto entry and the updater is run with -R.
const updates::Edition& kVantora = updates::EditionOf(0);
const updates::Edition& kPellisto = updates::EditionOf(1);

// Adds nothing to ProgramFolderTest; it only gives the single-case tests their suite name.
class UpdaterProgram : public ProgramFolderTest {};

TEST_F(UpdaterProgram, InstallsASignedVersionAndStartsIt) {
  const updates::Publication publication = Publish(kVantora, "0.11");
  Serve(publication, kVantora);

  // Publish signs 0.11 with the fixture's key and Serve puts it on the local site, so -U should
  // install it, start it (Awaited reads the file the new program writes) and record its version
  // with a CRLF ending.
  const Run run = RunUpdater("-U");
  EXPECT_EQ(run.exitCode, 0) << run.messages;
  EXPECT_EQ(run.messages.find("MESSAGE"), std::string::npos) << run.messages;
  EXPECT_EQ(ReadFile(folder_ + "/vantora"), Program("0.11"));
  EXPECT_EQ(ReadFile(folder_ + "/notes.txt"), "what is new in 0.11");
  EXPECT_EQ(Awaited("started-0.11"), "0.11\n");
  // The exact set of entries also proves that the install left no hidden or temporary file behind.
  EXPECT_EQ(Entries(),
            (std::set<std::string>{"vantora", "notes.txt", ".VantoraVersion.Dat", "started-0.11"}));
  EXPECT_EQ(ReadFile(folder_ + "/.VantoraVersion.Dat"), "0.11\r\n");
  // Every transfer went past any cache.
  for (const TestHttpServer::Request& request : server_.Requests()) {
    // headers.at throws when a request has no cache-control header, so a missing header fails the
    // test instead of being skipped.
    EXPECT_EQ(request.headers.at("cache-control"), "no-cache") << request.path;
  }
  // Exactly one request for the package: it was downloaded once, with no second fetch.
  EXPECT_EQ(server_.RequestsFor("/Performance/" + publication.packageName), 1);
}

TEST_F(UpdaterProgram, UpdatesThePellistoEditionWithR) {
  // The pellisto entry starts as a symlink to the 0.10 vantora program.
  std::filesystem::create_symlink("vantora", folder_ + "/pellisto");
  Serve(Publish(kPellisto, "0.11"), kPellisto);

  const Run run = RunUpdater("-R");
  EXPECT_EQ(run.exitCode, 0) << run.messages;
  EXPECT_EQ(ReadFile(folder_ + "/pellisto"), Program("0.11"));
  EXPECT_EQ(Awaited("started-0.11"), "0.11\n");
  // vantora still holds 0.10, so the install replaced the pellisto link itself rather than writing
  // through it to its target.
  EXPECT_EQ(ReadFile(folder_ + "/vantora"), Program("0.10"));
  // Each edition keeps its own version record, named after the edition.
  EXPECT_EQ(ReadFile(folder_ + "/.PellistoVersion.Dat"), "0.11\r\n");
}

TEST_F(UpdaterProgram, WithoutItsProgramInTheFolderOrASwitchItChangesNothing) {
  Serve(Publish(kPellisto, "0.11"), kPellisto);
  // With no pellisto entry, -R exits 1 with a message; an unknown switch exits 2 and points to -U.
  Run run = RunUpdater("-R");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.messages.find("There is no Pellisto program"), std::string::npos) << run.messages;

  run = RunUpdater("-x");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.messages.find("with -U"), std::string::npos) << run.messages;
  // Neither run contacted the site: both refusals happen before any transfer.
  EXPECT_TRUE(server_.Requests().empty());
  ExpectOldProgram();
}

// A download site that goes wrong in one way, and the message that says so.
struct Failure {
  // Also the parameterized test's name, through PrintTo and the name function of the
  // instantiation, so it may hold only letters, digits and underscores.
  const char* name;
  // Called after the good publication is served; it may overwrite or remove served paths, sign
  // with the trusted key, or replace the site address the updater is given.
  std::function<void(TestHttpServer& server, const updates::SigningKey& key,
                     const updates::Publication& publication, std::string& site)>
      breakSite;
  // A substring the updater's messages must contain.
  const char* message;
  // Passed to RunUpdater as its last argument.
  bool withoutWriteRight = false;
  int timeLimitMilliSeconds = 0;  // of every transfer, when not 0
  const char* notSaid = nullptr;  // a message that would be wrong here
};

// Lets gtest print a Failure parameter as its name instead of its raw bytes.
void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

// These paths fit only a publication of Vantora 0.11, which is what the failure test always
// publishes.
const std::string kPackagePath = "/Performance/vantora-0.11.pkg";
const std::string kManifestPath = "/Performance/VantoraUpdate.Dat";
const char kManifestNotSigned[] =
    "VantoraUpdate.Dat on the download site is not signed by the maker of Vantora";

const Failure kFailures[] = {
    {"BadSignature",
     [](TestHttpServer& server, auto&, const updates::Publication& publication, std::string&) {
       // A signature over the genuine package, made with a fresh key the updater does not trust.
       server.Serve(kPackagePath + ".sig",
                    updates::SigningKey::Generate().Sign(publication.package));
     },
     "is not signed by the maker of Vantora"},
    {"NoSignature",
     [](TestHttpServer& server, auto&, const updates::Publication&, std::string&) {
       server.Remove(kPackagePath + ".sig");
     },
     "is not signed by the maker of Vantora"},
    {"TamperedPackageWithItsDigest",
     [](TestHttpServer& server, auto&, const updates::Publication& publication, std::string&) {
       // A byte near the end is changed and a manifest with the matching digest is served, but
       // that manifest is not re-signed, so its check fails before the package's.
       std::string package = publication.package;
       package[package.size() - 2] = 'X';
       server.Serve(kPackagePath, package);
       server.Serve(kManifestPath,
                    updates::ManifestText(
                        {"Vantora", "0.11", publication.packageName, updates::Sha256Hex(package)}));
     },
     kManifestNotSigned},
    {"EditedManifest",
     [](TestHttpServer& server, auto&, const updates::Publication& publication, std::string&) {
       std::string manifest = publication.manifest;
       // Only the first "0.11" in the text becomes "0.12"; the served signature was made over the
       // original text.
       manifest.replace(manifest.find("0.11"), 4, "0.12");
       server.Serve(kManifestPath, manifest);
     },
     kManifestNotSigned},
    {"NoManifestSignature",
     [](TestHttpServer& server, auto&, const updates::Publication&, std::string&) {
       server.Remove(kManifestPath + ".sig");
     },
     kManifestNotSigned},
    {"ManifestSignedWithAnotherKey",
     [](TestHttpServer& server, auto&, const updates::Publication& publication, std::string&) {
       server.Serve(kManifestPath + ".sig",
                    updates::SigningKey::Generate().Sign(publication.manifest));
     },
     kManifestNotSigned},
    {"PackageOfAnotherVersionThanItsManifest",
     [](TestHttpServer& server, const updates::SigningKey& key, const updates::Publication&,
        std::string&) {
       // Package, package signature and manifest signature are all genuine under the trusted key,
       // so only the version inside the package (0.12) disagrees with the manifest's 0.11.
       const updates::Publication newer =
           updates::Publish(key, kVantora, "0.12", {{"vantora", 0755, "#!/bin/sh\n"}});
       server.Serve(kPackagePath, newer.package);
       server.Serve(kPackagePath + ".sig", newer.signature);
       const std::string manifest = updates::ManifestText(
           {"Vantora", "0.11", "vantora-0.11.pkg", updates::Sha256Hex(newer.package)});
       server.Serve(kManifestPath, manifest);
       server.Serve(kManifestPath + ".sig", key.Sign(manifest));
     },
     "it holds version 0.12, not 0.11"},
    {"TruncatedPackage",
     [](TestHttpServer& server, auto&, const updates::Publication& publication, std::string&) {
       // The last 40 bytes are dropped while the manifest and both signatures stay as published.
       server.Serve(kPackagePath, publication.package.substr(0, publication.package.size() - 40));
     },
     "is incomplete or damaged"},
    {"ConnectionDropped",
     [](TestHttpServer& server, auto&, const updates::Publication& publication, std::string&) {
       // The response is described with the whole package but half its size in the last field; the
       // updater must report this as a transfer that broke off.
       server.Serve(kPackagePath, {200, publication.package, 0, publication.package.size() / 2});
     },
     "broke off"},
    {"NoNetwork",
     [](TestHttpServer&, auto&, const updates::Publication&, std::string& site) {
       // The server is left untouched; the updater is pointed at an address nothing answers on.
       site = TestHttpServer::ClosedAddress();
     },
     "cannot be reached"},
    {"MissingManifest",
     [](TestHttpServer& server, auto&, const updates::Publication&, std::string&) {
       server.Remove(kManifestPath);
     },
     "offers no update for Vantora: its VantoraUpdate.Dat is missing"},
    {"MalformedManifest",
     [](TestHttpServer& server, auto&, const updates::Publication&, std::string&) {
       // The served signature still belongs to the original manifest, yet the expected message is
       // "malformed", not "not signed".
       server.Serve(kManifestPath, "<html><body>Moved</body></html>");
     },
     "VantoraUpdate.Dat on the download site is malformed"},
    {"MissingPackage",
     [](TestHttpServer& server, auto&, const updates::Publication&, std::string&) {
       server.Remove(kPackagePath);
     },
     "is missing on the download site"},
    {"PackageOfTheOtherEdition",
     [](TestHttpServer& server, const updates::SigningKey& key, const updates::Publication&,
        std::string&) {
       // A genuine Pellisto 0.11 publication under the trusted key, served under its own package
       // name and behind Vantora's manifest path; every signature holds, so only the edition check
       // can refuse it.
       const updates::Publication other = updates::Publish(
           key, kPellisto, "0.11", {{"vantora", 0755, "#!/bin/sh\n"}, {"pellisto", 0755, ""}});
       server.Serve("/Performance/" + other.packageName, other.package);
       server.Serve("/Performance/" + other.packageName + ".sig", other.signature);
       server.Serve(kManifestPath, other.manifest);
       server.Serve(kManifestPath + ".sig", other.manifestSignature);
     },
     "it is meant for Pellisto"},
    {"ReadOnlyProgramFolder",
     [](TestHttpServer&, auto&, const updates::Publication&, std::string&) {},
     "may not change the program folder", true},
    {"EndlessManifest",
     [](TestHttpServer& server, auto&, const updates::Publication& publication, std::string&) {
       // An endless body starting from the manifest; the updater has to stop reading at its
       // 16384-byte limit.
       server.Serve(kManifestPath, TestHttpServer::Endless(publication.manifest));
     },
     "could not deliver VantoraUpdate.Dat (it is larger than the 16384 bytes"},
    {"EndlessSignature",
     [](TestHttpServer& server, auto&, const updates::Publication& publication, std::string&) {
       server.Serve(kPackagePath + ".sig", TestHttpServer::Endless(publication.signature));
     },
     "could not deliver vantora-0.11.pkg.sig (it is larger than the 64 bytes"},
    {"OversizedSignature",
     [](TestHttpServer& server, auto&, const updates::Publication& publication, std::string&) {
       // A single byte past the genuine signature gets the same message as an endless one.
       server.Serve(kPackagePath + ".sig", publication.signature + "x");
     },
     "could not deliver vantora-0.11.pkg.sig (it is larger than the 64 bytes"},
    {"TricklingPackage",
     [](TestHttpServer& server, auto&, const updates::Publication& publication, std::string&) {
       // The package trickles out slowly; with the 1500 ms limit of this case the transfer has to
       // be abandoned.
       server.Serve(kPackagePath, TestHttpServer::Trickle(publication.package, 100));
     },
     "The download of vantora-0.11.pkg broke off (it did not end within 2 seconds)", false, 1500},
    {"ManifestNeverAnswered",
     [](TestHttpServer& server, auto&, const updates::Publication& publication, std::string&) {
       // The answer is held by the 10000 in its third field, far past the 1500 ms limit of this
       // case.
       server.Serve(kManifestPath, {200, publication.manifest, 10000, std::nullopt});
     },
     "The download of VantoraUpdate.Dat broke off (it did not end within 2 seconds)", false, 1500},
    {"ResetOnTheSignature",
     [](TestHttpServer& server, auto&, const updates::Publication&, std::string&) {
       // notSaid checks that a reset mid-transfer is not reported as an unreachable site.
       server.Serve(kPackagePath + ".sig", TestHttpServer::Reset());
     },
     "The download of vantora-0.11.pkg.sig broke off", false, 0, "cannot be reached"},
};

class UpdaterFailure : public ProgramFolderTest, public testing::WithParamInterface<Failure> {};

TEST_P(UpdaterFailure, LeavesTheOldProgramByteIdenticalAndWorking) {
  const updates::Publication publication = Publish(kVantora, "0.11");
  Serve(publication, kVantora);
  std::string site = server_.Address();
  // breakSite runs after the good publication is served, so it only changes what it must, and it
  // may swap the site address before the updater is started.
  GetParam().breakSite(server_, key_, publication, site);
  // Set before RunUpdater, which is where the fixture uses it; 0 leaves transfers without a limit.
  timeLimitMilliSeconds_ = GetParam().timeLimitMilliSeconds;

  // The explicit overload: the test-built updater, the possibly replaced site and the trusted
  // key's public PEM.
  const Run run =
      RunUpdater(AMBREL_UNDER_TEST, "-U", site, key_.PublicPem(), GetParam().withoutWriteRight);
  EXPECT_EQ(run.exitCode, 1) << run.messages;
  EXPECT_NE(run.messages.find(GetParam().message), std::string::npos) << run.messages;
  // Every failure must also say the installed program is unchanged, and ExpectOldProgram checks
  // the folder agrees.
  EXPECT_NE(run.messages.find("The installed Vantora is unchanged."), std::string::npos);
  if (GetParam().notSaid != nullptr) {
    EXPECT_EQ(run.messages.find(GetParam().notSaid), std::string::npos) << run.messages;
  }
  ExpectOldProgram();
}

// Each case's name becomes its test name, e.g.
// Site/UpdaterFailure.LeavesTheOldProgramByteIdenticalAndWorking/BadSignature.
INSTANTIATE_TEST_SUITE_P(Site, UpdaterFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<Failure>& info) {
                           return std::string(info.param.name);
                         });

// A signed version offered over an installed one: the newer of the folder's record and the
// updater's own version is what is installed.
struct Offer {
  const char* name;
  const char* recorded;  // the record's content; nullptr: no record
  const char* offered;
  const char* message;  // nullptr: installed
};

void PrintTo(const Offer& offer, std::ostream* out) { *out << offer.name; }

// No record and 0.10 offered is refused against the updater's own 0.10; a record of "0.12\r\n"
// refuses 0.11; an unreadable "<html>" record is passed over, so 0.11 installs over the own 0.10.
const Offer kOffers[] = {
    {"SameAsItsOwnVersion", nullptr, "0.10",
     "offers Vantora 0.10, which is not newer than the installed 0.10"},
    {"OlderThanTheRecordedVersion", "0.12\r\n", "0.11",
     "offers Vantora 0.11, which is not newer than the installed 0.12"},
    {"TheRecordedVersionReplayed", "0.11\r\n", "0.11",
     "offers Vantora 0.11, which is not newer than the installed 0.11"},
    {"NewerThanAnOlderRecord", "0.09\r\n", "0.11", nullptr},
    {"NewerThanAnUnreadableRecord", "<html>", "0.11", nullptr},
};

class UpdaterOffer : public ProgramFolderTest, public testing::WithParamInterface<Offer> {};

TEST_P(UpdaterOffer, InstallsOnlyAVersionNewerThanTheInstalledOne) {
  const Offer& offer = GetParam();
  const std::string record = folder_ + "/.VantoraVersion.Dat";
  if (offer.recorded != nullptr) {
    WriteFile(record, offer.recorded);
  }
  const updates::Publication publication = Publish(kVantora, offer.offered);
  Serve(publication, kVantora);

  const Run run = RunUpdater("-U");
  if (offer.message == nullptr) {
    EXPECT_EQ(run.exitCode, 0) << run.messages;
    EXPECT_EQ(ReadFile(folder_ + "/vantora"), Program(offer.offered));
    // The record is rewritten with the offered version and a CRLF, replacing an older or
    // unreadable one.
    EXPECT_EQ(ReadFile(record), std::string(offer.offered) + "\r\n");
    return;
  }
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.messages.find(offer.message), std::string::npos) << run.messages;
  // Refused on the signed manifest: the package was never fetched.
  EXPECT_EQ(server_.RequestsFor("/Performance/" + publication.packageName), 0);
  // A record written by the case must still be there and untouched; otherwise the folder holds
  // only the program.
  ExpectOldProgram(offer.recorded != nullptr
                       ? std::set<std::string>{"vantora", ".VantoraVersion.Dat"}
                       : std::set<std::string>{"vantora"});
}

INSTANTIATE_TEST_SUITE_P(Installed, UpdaterOffer, testing::ValuesIn(kOffers),
                         [](const testing::TestParamInfo<Offer>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(UpdaterProgram, AnUpdateCutOffHalfWayIsFinishedAtItsNextStart) {
  // The install of 0.11 killed after its first file, as the updater writes it.
  const updates::Publication publication = Publish(kVantora, "0.11");
  // The package's files plus the version record as last file are what the updater writes; the
  // cut-off helper stops after the first of them.
  std::vector<updates::PackageFile> files =
      updates::ParsePackage(publication.package).package->files;
  files.push_back({".VantoraVersion.Dat", 0644, "0.11\r\n"});
  ASSERT_TRUE(ReplaceFilesCutOffAfter(folder_, files, 1));
  // The interrupted install must have left hidden entries, or the next run would have nothing to
  // finish.
  ASSERT_FALSE(HiddenEntries(Entries()).empty());

  // Started again, with no site to reach: what was cut off is finished all the same.
  const Run run =
      RunUpdater(AMBREL_UNDER_TEST, "-U", TestHttpServer::ClosedAddress(), key_.PublicPem());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.messages.find("cannot be reached"), std::string::npos) << run.messages;
  EXPECT_EQ(Entries(), (std::set<std::string>{"vantora", "notes.txt", ".VantoraVersion.Dat"}));
  EXPECT_EQ(ReadFile(folder_ + "/vantora"), Program("0.11"));
  EXPECT_EQ(ReadFile(folder_ + "/.VantoraVersion.Dat"), "0.11\r\n");

  // And 0.11 counts as installed.
  Serve(publication, kVantora);
  // With the site back, the finished install counts as 0.11, so the same publication is refused as
  // not newer.
  const Run again = RunUpdater("-U");
  EXPECT_NE(again.messages.find("not newer than the installed 0.11"), std::string::npos)
      << again.messages;
}

TEST_F(UpdaterProgram, TheShippedUpdaterTrustsNoKeyButTheMakers) {
  // A package signed with the test's key, as a forger with a key of his own would sign it.
  Serve(Publish(kVantora, "0.11"), kVantora);
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("VANTORA_DOWNLOAD_SITE", QString::fromStdString(server_.Address()));
  // The test key is offered through the environment; the shipped build must not trust it, so the
  // genuine-looking signatures are refused.
  environment.insert("AMBREL_TEST_PUBLIC_KEY", QString::fromStdString(key_.PublicPem()));
  // Lets the program create its message box without a display.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(QString::fromStdString(folder_));
  process.start(SHIPPED_AMBREL, {"-U"});
  // Its message box waits for a person; the message is on standard error as well.
  std::string messages;
  // Reads standard error until the message appears, the process ends or 30 seconds pass; waiting
  // for exit would hang because the box waits for a person.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (messages.find("not signed") == std::string::npos &&
         process.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < giveUp) {
    process.waitForReadyRead(100);
    messages += process.readAllStandardError().toStdString();
  }
  // The message box keeps the process alive, so it is killed once the message is read.
  process.kill();
  process.waitForFinished();
  EXPECT_NE(messages.find("is not signed by the maker of Vantora"), std::string::npos) << messages;
  ExpectOldProgram();
}

}  // namespace
