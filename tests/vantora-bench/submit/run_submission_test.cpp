// What a submission sends and the one line it makes of each answer, over a fake exchange; and
// the reader of the service's short JSON answers.
#include "run_submission.h"

#include <gtest/gtest.h>

#include "flat_json.h"

namespace vbench {
namespace {

struct FakeService {
  std::string problem;  // of the exchange itself
  HttpAnswer answer;
  std::vector<std::string> requests;

  HttpExchange exchange() {
    return [this](const ServiceAddress&, const std::string& request, HttpAnswer& reply) {
      requests.push_back(request);
      if (problem.empty()) reply = answer;
      return problem;
    };
  }
};

ServiceAddress address(const char* url) {
  ServiceAddress parsed;
  EXPECT_EQ(parseServiceAddress(url, parsed), "");
  return parsed;
}

TEST(RunSubmission, PostsTheDocumentOnceAndShowsThePageBelowTheBasePath) {
  FakeService service;
  service.answer = {201, R"({"id":17,"page":"/results/17","deletion_token":"q2-Xy_9"})"};
  const std::string line = submitRun(address("http://127.0.0.1:8080/team/"), "{\"schema\": 1}",
                                     "vantora-bench/1.0", service.exchange());
  EXPECT_EQ(line, "submitted: http://127.0.0.1:8080/team/results/17 (deletion token q2-Xy_9)");
  ASSERT_EQ(service.requests.size(), 1u);
  EXPECT_EQ(service.requests[0],
            jsonPostRequest(address("http://127.0.0.1:8080/team"), "/api/v1/results",
                            "{\"schema\": 1}", "vantora-bench/1.0"));
}

TEST(RunSubmission, EveryOtherOutcomeIsOneLineSayingWhy) {
  const struct {
    const char* name;
    std::string problem;
    HttpAnswer answer;
    const char* line;
  } cases[] = {
      {"nothing listening", "cannot connect to 127.0.0.1:9: Connection refused", {},
       "the run was not submitted to http://127.0.0.1:9/api/v1/results: cannot connect to "
       "127.0.0.1:9: Connection refused"},
      {"refused with the service's reason", "",
       {400, "{\"error\": \"points[3].cv is out of range\"}\n"},
       "the run was not submitted to http://127.0.0.1:9/api/v1/results: refused (HTTP 400): "
       "points[3].cv is out of range"},
      {"control characters in the reason", "",
       {429, "{\"error\": \"slow\\u001b[31m down\\r\\n\\u003cb\\u003e\"}"},
       "the run was not submitted to http://127.0.0.1:9/api/v1/results: refused (HTTP 429): "
       "slow?[31m down?\?<b>"},
      {"a long reason", "", {400, "{\"error\": \"" + std::string(400, 'x') + "\"}"},
       nullptr},
      {"no JSON in the answer", "", {502, "<html>Bad Gateway</html>"},
       "the run was not submitted to http://127.0.0.1:9/api/v1/results: the service answered "
       "HTTP 502"},
      {"created without a page", "", {201, "{\"id\": 3}"},
       "submitted to http://127.0.0.1:9/api/v1/results, but the service's answer names no page "
       "for the result"},
      {"a page that is no path", "", {201, "{\"page\": \"http://elsewhere/\\u001b\"}"},
       "submitted to http://127.0.0.1:9/api/v1/results, but the service's answer names no page "
       "for the result"},
      {"a token that could hide text", "", {201, "{\"page\": \"/results/3\", \"deletion_token\": \"a b\"}"},
       "submitted: http://127.0.0.1:9/results/3"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    FakeService service;
    service.problem = row.problem;
    service.answer = row.answer;
    const std::string line =
        submitRun(address("http://127.0.0.1:9"), "{}", "vantora-bench/1.0", service.exchange());
    if (row.line != nullptr) {
      EXPECT_EQ(line, row.line);
    } else {
      EXPECT_EQ(line, "the run was not submitted to http://127.0.0.1:9/api/v1/results: refused "
                      "(HTTP 400): " + std::string(300, 'x') + "...");
    }
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

TEST(FlatJson, ReadsTextsNumbersAndLiterals) {
  std::map<std::string, std::string> members;
  ASSERT_TRUE(readFlatJsonObject(
      " {\"id\": 17, \"page\":\"/r\\/1\", \"x\": -1.5e3, \"t\": true, \"n\": null,"
      " \"u\": \"\\u00e9\\ud83d\\ude00\\\"\\\\\\n\"} ",
      members));
  EXPECT_EQ(members["id"], "17");
  EXPECT_EQ(members["page"], "/r/1");
  EXPECT_EQ(members["x"], "-1.5e3");
  EXPECT_EQ(members["t"], "true");
  EXPECT_EQ(members["n"], "null");
  EXPECT_EQ(members["u"], "\xc3\xa9\xf0\x9f\x98\x80\"\\\n");
  EXPECT_TRUE(readFlatJsonObject("{}", members));
  EXPECT_TRUE(members.empty());
}

TEST(FlatJson, RefusesWhatIsNoFlatObject) {
  for (const char* text : {"", "[]", "{", "{\"a\": 1", "{\"a\": 1,}", "{\"a\" 1}", "{a: 1}",
                           "{\"a\": {\"b\": 1}}", "{\"a\": [1]}", "{\"a\": \"\\x\"}",
                           "{\"a\": \"\\ud83d\"}", "{\"a\": \"\\ude00\"}", "{\"a\": \"\x01\"}",
                           "{\"a\": 1} x", "{\"a\": tru}"}) {
    SCOPED_TRACE(text);
    std::map<std::string, std::string> members;
    EXPECT_FALSE(readFlatJsonObject(text, members));
  }
}

}  // namespace
}  // namespace vbench
