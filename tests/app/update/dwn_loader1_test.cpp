/*
 * Drives the downloader that fetches an address into a file and reports through DownloadProgress,
 * DownloadError and DownloadComplete. The fixture connects all three signals to record their
 * order, bytes and file. Fetch starts a transfer and keeps turning the event loop with
 * runner::Delay until complete arrives or ten seconds pass. A local test server plays good,
 * failing, oversized and slow replies. Each test checks the events, the bytes reported, the file's
 * content, and that the sandbox holds nothing but the target afterwards.
 */
#include "dwn_loader1.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "sandbox.h"
#include "test_http_server.h"
#include "timing.h"

namespace {

// The events of one transfer, in the order they came.
struct Events {
  // A run of progress events is kept as one entry, so the order shows phases rather than how many
  // chunks arrived.
  std::vector<std::string> order;
  qint64 lastCurBytes = 0;
  qint64 lastMaxBytes = 0;
  // Stays -1 unless a complete event arrives.
  qint64 completeBytes = -1;
  std::string savedAs;
};

class Download : public testing::Test {
 protected:
  void SetUp() override {
    QObject::connect(&loader_, &update::dwnLoader1::DownloadProgress,
                     [this](const std::string& file, qint64 cur, qint64 max) {
                       if (events_.order.empty() || events_.order.back() != "progress") {
                         events_.order.push_back("progress");
                       }
                       // Each handler records the file it names, so the tests can check that
                       // events refer to the target.
                       events_.savedAs = file;
                       events_.lastCurBytes = cur;
                       events_.lastMaxBytes = max;
                     });
    QObject::connect(&loader_, &update::dwnLoader1::DownloadError, [this](const std::string& file) {
      events_.order.push_back("error");
      events_.savedAs = file;
    });
    QObject::connect(&loader_, &update::dwnLoader1::DownloadComplete,
                     [this](const std::string& file, qint64 bytes) {
                       events_.order.push_back("complete");
                       events_.savedAs = file;
                       events_.completeBytes = bytes;
                     });
  }

  // Starts the transfer and lets events through until it is complete.
  void Fetch(const std::string& address,
             const updates::TransferLimit& limit = updates::kTransferLimits.runtimeInstaller) {
    // The loop waits for complete rather than error because every outcome in these tests ends with
    // complete. The ten-second bound keeps a hanging transfer from blocking the test.
    loader_.BeginDownload(address, file_, limit);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::find(events_.order.begin(), events_.order.end(), "complete") ==
               events_.order.end() &&
           std::chrono::steady_clock::now() < giveUp) {
      runner::Delay(5);
    }
  }

  // Lists the sandbox's names, so any leftover partial or temporary file shows up next to
  // MVersion.Dat.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox_.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  Sandbox sandbox_;
  // sandbox_ is declared above, so it is built first and file_ can be formed from its path.
  // Reordering the members would read an unconstructed sandbox.
  const std::string file_ = sandbox_ / "MVersion.Dat";
  TestHttpServer server_;
  update::dwnLoader1 loader_;
  Events events_;
};

TEST_F(Download, WritesTheWholeFileAndRaisesProgressThenComplete) {
  const std::string body(300000, 'v');
  server_.Serve("/Performance/VantoraVersion.Dat", body);
  Fetch(server_.Address() + "/Performance/VantoraVersion.Dat");

  EXPECT_EQ(events_.order, (std::vector<std::string>{"progress", "complete"}));
  EXPECT_EQ(events_.savedAs, file_);
  EXPECT_EQ(events_.lastCurBytes, 300000);
  EXPECT_EQ(events_.lastMaxBytes, 300000);
  EXPECT_EQ(events_.completeBytes, 300000);
  EXPECT_EQ(ReadFile(file_), body);
  EXPECT_EQ(Entries(), std::set<std::string>{"MVersion.Dat"});
  // Past every cache on the way.
  const std::vector<TestHttpServer::Request> requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // Header names are looked up in lower case. at() throws when a header is missing, which fails
  // the test.
  EXPECT_EQ(requests[0].headers.at("cache-control"), "no-cache");
  EXPECT_EQ(requests[0].headers.at("pragma"), "no-cache");
}

TEST_F(Download, ATransferThatFailsKeepsTheEarlierFile) {
  const std::string path = "/Performance/VantoraVersion.Dat";
  const std::pair<const char*, TestHttpServer::Reply> cases[] = {
      {"error page", {404, "<html><body>Not Found</body></html>", 0, std::nullopt}},
      {"server error", {500, "<html>Internal error</html>", 0, std::nullopt}},
      {"no bytes", {200, "", 0, std::nullopt}},
      {"connection cut", {200, std::string(100000, 'n'), 0, 50000}},
  };
  for (const auto& [name, reply] : cases) {
    // Each case rewrites the earlier file and clears events_, because a complete left over from
    // the previous case would end Fetch at once.
    WriteFile(file_, "0.10\r\n");
    events_ = {};
    server_.Serve(path, reply);
    Fetch(server_.Address() + path);
    EXPECT_EQ(events_.order.back(), "complete") << name;
    EXPECT_EQ(std::count(events_.order.begin(), events_.order.end(), "error"), 1) << name;
    EXPECT_EQ(ReadFile(file_), "0.10\r\n") << name;
    EXPECT_EQ(Entries(), std::set<std::string>{"MVersion.Dat"}) << name;
  }
}

TEST_F(Download, ATransferPastItsLimitsIsStoppedAndKeepsTheEarlierFile) {
  const std::string path = "/Performance/VantoraVersion.Dat";
  // maxBytes is 4096, so the announced-too-large reply is one byte over.
  const updates::TransferLimit limit{4096, 1000};
  const std::pair<const char*, TestHttpServer::Reply> cases[] = {
      {"endless", TestHttpServer::Endless(std::string(1000, 'e'))},
      {"announced too large", {200, std::string(4097, 'l'), 0, std::nullopt}},
      {"trickling", TestHttpServer::Trickle("0.11\r\n", 400)},
      {"never answering", {200, "0.11\r\n", 8000, std::nullopt}},
  };
  for (const auto& [name, reply] : cases) {
    WriteFile(file_, "0.10\r\n");
    events_ = {};
    server_.Serve(path, reply);
    // Each would end well within the wait for completion, were it not stopped.
    Fetch(server_.Address() + path, limit);
    ASSERT_FALSE(events_.order.empty()) << name;
    EXPECT_EQ(events_.order.back(), "complete") << name;
    EXPECT_EQ(std::count(events_.order.begin(), events_.order.end(), "error"), 1) << name;
    // The bytes reported stay within the limit even for the endless reply.
    EXPECT_LE(events_.lastCurBytes, limit.maxBytes) << name;
    EXPECT_EQ(ReadFile(file_), "0.10\r\n") << name;
    EXPECT_EQ(Entries(), std::set<std::string>{"MVersion.Dat"}) << name;
  }
}

TEST_F(Download, NoServerOrNoFolderRaisesTheErrorAndWritesNothing) {
  // Nothing listens at this address, so the error comes first and complete reports zero bytes.
  Fetch(TestHttpServer::ClosedAddress() + "/Performance/VantoraVersion.Dat");
  EXPECT_EQ(events_.order, (std::vector<std::string>{"error", "complete"}));
  EXPECT_EQ(events_.completeBytes, 0);

  events_ = {};
  server_.Serve("/RuntimeSetup.exe", "installer");
  // The target folder does not exist, so progress comes before the error, and the folder is not
  // created. Fetch always writes to file_, so this case waits on its own for three events.
  loader_.BeginDownload(server_.Address() + "/RuntimeSetup.exe",
                        sandbox_ / "missing/RuntimeSetup.exe",
                        updates::kTransferLimits.runtimeInstaller);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (events_.order.size() < 3 && std::chrono::steady_clock::now() < giveUp) {
    runner::Delay(5);
  }
  EXPECT_EQ(events_.order, (std::vector<std::string>{"progress", "error", "complete"}));
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
