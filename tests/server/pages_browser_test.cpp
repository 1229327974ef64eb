// The web pages in a real browser: Debian's headless Chromium, driven through chromedriver,
// loads the list, a result, a comparison and a ranking from a server seeded with fixtures and
// checks what a person sees, and that nothing went wrong on the way (no console errors). With
// VANTORA_PAGE_SHOTS set to a folder, the pages' screenshots are saved there (the README's come
// from here).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <sstream>

#include "fixture_file.h"
#include "running_server.h"

namespace results_server {
namespace {

// SetUp fails the test when either path is missing.
const char* kChromium = "/usr/bin/chromium";
const char* kChromedriver = "/usr/bin/chromedriver";

// Asks for port 0 so the system picks an unused local port. The listener closes when this function
// returns, which leaves the port free for the driver to bind.
quint16 FreePort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost, 0);
  return server.serverPort();
}

// Text that is not a JSON object gives an empty object, so lookups then yield empty values instead
// of failing.
QJsonObject Object(const std::string& json) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

std::string Json(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// A WebDriver session on headless Chromium.
class Browser {
 public:
  // Starts the driver on a fresh port and waits for it. Then it asks for a session whose browser
  // runs headless in a fixed 1200x900 window, with a temporary profile. The browser log is
  // captured at every level so ConsoleErrors can read it.
  bool Start(std::string& failure) {
    port_ = FreePort();
    driver_.start(kChromedriver, {"--port=" + QString::number(port_)});
    // Polls /status up to 100 times, 100 ms apart, so the driver gets about ten seconds to answer
    // 200.
    for (int i = 0; i < 100 && Call("GET", "/status").status != 200; ++i) QThread::msleep(100);
    QJsonObject options{{"binary", kChromium},
                        {"args", QJsonArray{"--headless=new", "--no-sandbox", "--disable-gpu",
                                            "--disable-dev-shm-usage", "--window-size=1200,900",
                                            "--user-data-dir=" + profile_.path()}}};
    const QJsonObject capabilities{
        {"capabilities",
         QJsonObject{{"alwaysMatch", QJsonObject{{"browserName", "chrome"},
                                                 {"goog:chromeOptions", options},
                                                 {"goog:loggingPrefs", QJsonObject{{"browser", "ALL"}}}}}}}};
    const Reply reply = Call("POST", "/session", Json(capabilities));
    // The session id is read from value.sessionId. A reply without it gives an empty id, which
    // marks failure, and the reply body is handed back as the reason.
    session_ = Object(reply.body)["value"].toObject()["sessionId"].toString().toStdString();
    if (session_.empty()) failure = reply.body;
    return !session_.empty();
  }

  // Ends the session if one was opened, then stops the driver and waits up to five seconds for it
  // to exit.
  ~Browser() {
    if (!session_.empty()) Call("DELETE", "/session/" + session_);
    driver_.terminate();
    driver_.waitForFinished(5000);
  }

  void Open(const std::string& url) {
    Call("POST", "/session/" + session_ + "/url", Json({{"url", QString::fromStdString(url)}}));
  }

  // The value a script returns.
  QJsonValue Run(const std::string& script) {
    // Runs the script synchronously with no arguments; the result is the reply's "value" field.
    const Reply reply = Call("POST", "/session/" + session_ + "/execute/sync",
                             Json({{"script", QString::fromStdString(script)}, {"args", QJsonArray()}}));
    return Object(reply.body)["value"];
  }

  // The selector is embedded as a JSON string literal: a one-element array is serialized and its
  // brackets are cut off, so quotes and backslashes in the selector stay escaped. When nothing
  // matches, the script returns null, which becomes an empty string.
  std::string Text(const std::string& selector) {
    return Run("const e = document.querySelector(" +
               QJsonDocument(QJsonArray{QString::fromStdString(selector)}).toJson(QJsonDocument::Compact).mid(1).chopped(1).toStdString() +
               "); return e ? e.innerText : null;")
        .toString()
        .toStdString();
  }

  // Console messages of level SEVERE since the last call.
  std::vector<std::string> ConsoleErrors() {
    const Reply reply = Call("POST", "/session/" + session_ + "/se/log", Json({{"type", "browser"}}));
    std::vector<std::string> errors;
    for (const QJsonValue entry : Object(reply.body)["value"].toArray()) {
      // Only SEVERE entries count as errors; warnings and informational messages pass.
      if (entry.toObject()["level"].toString() == "SEVERE") {
        errors.push_back(entry.toObject()["message"].toString().toStdString());
      }
    }
    return errors;
  }

  void Screenshot(const std::string& name) {
    const char* folder = std::getenv("VANTORA_PAGE_SHOTS");
    // Screenshots are skipped unless the variable names a non-empty folder.
    if (folder == nullptr || *folder == '\0') return;
    const Reply reply = Call("GET", "/session/" + session_ + "/screenshot");
    QFile file(QString::fromUtf8(folder) + "/" + QString::fromStdString(name));
    // A failed ASSERT here leaves only this method, and the test still records the failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The driver sends the image as base64 text under "value", so it is decoded before writing.
    file.write(QByteArray::fromBase64(Object(reply.body)["value"].toString().toLatin1()));
  }

 private:
  // Every driver command goes as JSON to the driver's local port.
  Reply Call(const std::string& method, const std::string& path, const std::string& body = "") {
    return Request(port_, method, path, body, {"Content-Type: application/json"});
  }

  QProcess driver_;
  // The profile is a temporary directory that is deleted with the Browser, so each session starts
  // fresh.
  QTemporaryDir profile_;
  quint16 port_ = 0;
  std::string session_;
};

// Each test gets a temporary folder, a server with a SQLite file in it, and a browser session.
// Members are destroyed in reverse order, so the browser goes first, then the server, then the
// folder holding the database.
class PagesInBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(kChromium) && QFile::exists(kChromedriver))
        << "install chromium and chromium-driver (scripts/setup.sh does)";
    ASSERT_TRUE(folder_.isValid());
    // The database address is "sqlite:" followed by a file in the temporary folder, and the server
    // also gets the arguments --rate off.
    ASSERT_TRUE(server_.Start("sqlite:" + folder_.path().toStdString() + "/results.sqlite", {"--rate", "off"}))
        << server_.failure;
    std::string failure;
    ASSERT_TRUE(browser_.Start(failure)) << failure;
    base_ = "http://127.0.0.1:" + std::to_string(server_.httpPort());
  }

  // Expects 201 and returns the id from the reply. If the reply has no id, the result is 0.
  std::int64_t Post(const QJsonObject& document) {
    const Reply reply = Request(server_.httpPort(), "POST", "/api/v1/results", Json(document),
                                {"Content-Type: application/json"});
    EXPECT_EQ(reply.status, 201) << reply.body;
    return Object(reply.body)["id"].toInteger();
  }

  // A Full Test of every figure from the fixture file, scaled, on a named machine.
  std::int64_t PostFullTest(const std::string& processor, double scale, std::int64_t l2Bytes) {
    QJsonObject machine = Object(Fixture("bench.json"))["machine"].toObject();
    machine["processor"] = QString::fromStdString(processor);
    machine["caches"] = QJsonObject{{"l1d_bytes", 32768}, {"l2_bytes", static_cast<qint64>(l2Bytes)},
                                    {"l3_bytes", 33554432}};
    machine["memory_modules"] = QJsonArray{QJsonObject{{"locator", "DIMM 0"}, {"size_bytes", qint64(17179869184)},
                                                       {"speed_mts", 4800}, {"type", "DDR5"}}};
    QJsonArray figures;
    std::istringstream lines(Fixture("full_test.Tdv"));
    std::string line, section;
    // Maps the file's family labels to family ids; both "Integer" and "Interger" map to integer.
    const std::map<std::string, std::string> families = {
        {"Integer", "integer"}, {"Interger", "integer"}, {"Float", "float"}, {"MMX", "mmx"},
        {"SSE", "sse"}, {"MMX NT", "mmx-nt"}, {"SSE NT", "sse-nt"}};
    while (std::getline(lines, line)) {
      // Strips a trailing CR, so files with CRLF line ends parse the same as LF ones.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.front() == '[') {
        // For a section line such as "[SSE1]", the brackets are dropped, leaving the name SSE1.
        section = line.substr(1, line.size() - 2);
        continue;
      }
      const std::string key = line.substr(0, line.find('='));
      // Every figure is multiplied by scale. At 0.5 a figure of 60 GB/s becomes 30 GB/s, which the
      // comparison check below relies on.
      const double value = std::stod(line.substr(line.find('=') + 1)) * scale;
      if (section == "MEM Test") {
        // In MEM Test, the key splits at its last space into a family label and a subtest. For
        // example, "MMX NT Copy" gives family mmx-nt and subtest copy.
        const std::size_t blank = key.rfind(' ');
        QString subtest = QString::fromStdString(key.substr(blank + 1)).toLower();
        figures.append(QJsonObject{{"family", QString::fromStdString(families.at(key.substr(0, blank)))},
                                   {"subtest", subtest}, {"bps", value}});
      } else {
        // Other sections are a family label plus one digit: 1 means write and anything else read.
        // The key is the block size in KB, so "64=" in section SSE1 is an SSE write at 64 KB.
        figures.append(QJsonObject{
            {"family", QString::fromStdString(families.at(section.substr(0, section.size() - 1)))},
            {"direction", section.back() == '1' ? "write" : "read"},
            {"block_kb", std::stoi(key)}, {"bps", value}});
      }
    }
    return Post({{"schema", 1}, {"kind", "full-test"}, {"edition", "Vantora"}, {"program_version", "0.10"},
                 {"test_size_gb", 8}, {"prefetch", "auto"}, {"machine", machine}, {"figures", figures}});
  }

  void ExpectNoConsoleErrors(const char* page) {
    for (const std::string& error : browser_.ConsoleErrors()) ADD_FAILURE() << page << ": " << error;
  }

  QTemporaryDir folder_;
  RunningServer server_;
  Browser browser_;
  std::string base_;
};

TEST_F(PagesInBrowser, ListResultComparisonAndRankingShowTheFigures) {
  // Two full tests with different processor names. The first is at half scale with a 256 KiB L2
  // cache; the second is at full scale with a 1 MiB L2 cache.
  const std::int64_t older = PostFullTest("Intel(R) Core(TM) i7-2600 CPU @ 3.40GHz", 0.5, 262144);
  const std::int64_t newer = PostFullTest("AMD Ryzen 9 7950X 16-Core Processor", 1.0, 1048576);
  QJsonObject bench = Object(Fixture("bench.json"));
  bench["schema"] = 1;
  bench["kind"] = "vantora-bench";
  Post(bench);
  // A copy of the bench run whose processor name is markup. The machine is copied out, edited and
  // put back, because QJsonObject values are copies.
  QJsonObject hostile = bench;
  QJsonObject machine = hostile["machine"].toObject();
  machine["processor"] = "<img src=x onerror=alert(1)><script>alert(2)</script>";
  hostile["machine"] = machine;
  Post(hostile);

  browser_.Open(base_ + "/");
  EXPECT_EQ(browser_.Run("return document.title;").toString(), "Latest results - Vantora results");
  const std::string list = browser_.Text("table.results");
  EXPECT_NE(list.find("AMD Ryzen 9 7950X 16-Core Processor"), std::string::npos) << list;
  EXPECT_NE(list.find("Intel(R) Core(TM) i7-2600 CPU @ 3.40GHz"), std::string::npos) << list;
  // The markup must appear as literal text in the table.
  EXPECT_NE(list.find("<img src=x onerror=alert(1)><script>alert(2)</script>"), std::string::npos)
      << "markup in a field is shown as text: " << list;
  // No img or script element may come from that text inside main.
  EXPECT_EQ(browser_.Run("return document.querySelectorAll('main img, main script').length;").toInt(), 0);
  browser_.Screenshot("results-list.png");
  ExpectNoConsoleErrors("list");

  // "ryzen" matches the full-scale machine's name despite the different case.
  browser_.Open(base_ + "/?processor=ryzen");
  EXPECT_EQ(browser_.Run("return document.querySelectorAll('table.results tr').length;").toInt(), 2)
      << "a header row and the one Ryzen result";

  browser_.Open(base_ + "/results/" + std::to_string(newer));
  EXPECT_NE(browser_.Text("h1").find("AMD Ryzen 9 7950X"), std::string::npos);
  const std::string machineText = browser_.Text("table.machine");
  // The l2Bytes of 1048576 is shown as 1 MiB, and the 17179869184-byte module as 16.0 GiB.
  EXPECT_NE(machineText.find("1 MiB"), std::string::npos) << machineText;
  EXPECT_NE(machineText.find("DIMM 0: 16.0 GiB 4800 MT/s DDR5"), std::string::npos) << machineText;
  EXPECT_EQ(machineText.find("build-host-7"), std::string::npos);
  const std::string figures = browser_.Text("table.figures");
  EXPECT_NE(figures.find("60.00 GB/s"), std::string::npos) << figures;
  EXPECT_NE(figures.find("32768 KB"), std::string::npos) << figures;
  // The chart image must be fully loaded with a natural width above 500 pixels, so a broken image
  // fails.
  EXPECT_TRUE(browser_.Run("const chart = document.querySelector('figure.chart img');"
                          "return chart !== null && chart.complete && chart.naturalWidth > 500;")
                  .toBool())
      << "the bandwidth chart is drawn";
  browser_.Screenshot("result-page.png");
  ExpectNoConsoleErrors("result");

  browser_.Open(base_ + "/compare?a=" + std::to_string(older) + "&b=" + std::to_string(newer));
  const std::string comparison = browser_.Text("table.compare");
  // The half-scale value is 30.00 GB/s and the full-scale value 60.00 GB/s. The difference is 30
  // GB/s, or +30000.0 MB/s, and 30/30 gives +100.0%.
  EXPECT_NE(comparison.find("Integer write, 1 KB block\t30.00 GB/s\t60.00 GB/s\t+30000.0 MB/s\t+100.0%"),
            std::string::npos)
      << comparison;
  browser_.Screenshot("comparison.png");
  ExpectNoConsoleErrors("comparison");

  browser_.Open(base_ + "/rankings?test=sse.read.64k");
  const std::string ranking = browser_.Text("table.rankings");
  const std::size_t amd = ranking.find("AMD Ryzen 9 7950X");
  const std::size_t intel = ranking.find("Intel(R) Core(TM) i7-2600");
  ASSERT_NE(amd, std::string::npos) << ranking;
  ASSERT_NE(intel, std::string::npos) << ranking;
  // The full-scale processor must come before the half-scale one.
  EXPECT_LT(amd, intel) << "the faster processor first";
  // The test selector keeps the chosen test after the page loads.
  EXPECT_EQ(browser_.Run("return document.getElementById('test').value;").toString(), "sse.read.64k");
  browser_.Screenshot("rankings.png");
  ExpectNoConsoleErrors("rankings");
}

}  // namespace
}  // namespace results_server

// Creates the Qt application object before any test runs, so the Qt classes the tests use have one
// for the whole run.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
