// The request a submission sends, and the answers it reads, whole or in pieces.
#include "http_message.h"

#include <gtest/gtest.h>

namespace vbench {
namespace {

TEST(HttpMessage, PostRequestCarriesTheJsonBelowTheBasePath) {
  ServiceAddress address;
  ASSERT_EQ(parseServiceAddress("http://[::1]:8080/vantora/", address), "");
  EXPECT_EQ(jsonPostRequest(address, "/api/v1/results", "{\"a\": 1}", "vantora-bench/1.2"),
            "POST /vantora/api/v1/results HTTP/1.1\r\n"
            "Host: [::1]:8080\r\n"
            "User-Agent: vantora-bench/1.2\r\n"
            "Content-Type: application/json\r\n"
            "Accept: application/json\r\n"
            "Content-Length: 8\r\n"
            "Connection: close\r\n"
            "\r\n"
            "{\"a\": 1}");
  ASSERT_EQ(parseServiceAddress("http://results.lan", address), "");
  EXPECT_EQ(jsonPostRequest(address, "/api/v1/results", "", "x").substr(0, 50),
            "POST /api/v1/results HTTP/1.1\r\nHost: results.lan\r\n");
}

TEST(HttpMessage, ReadsTheFinalAnswer) {
  using State = AnswerRead::State;
  const struct {
    const char* name;
    std::string bytes;
    bool ended;
    State state;
    int status;
    const char* body;
  } cases[] = {
      {"by its length",
       "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\ncontent-length: 9\r\n\r\n"
       "{\"id\": 1}",
       false, State::Complete, 201, "{\"id\": 1}"},
      {"by its length, more bytes after it",
       "HTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\n{}junk", false, State::Complete, 201,
       "{}"},
      {"the length not yet all there", "HTTP/1.1 201 Created\r\nContent-Length: 9\r\n\r\n{\"id",
       false, State::Incomplete, 0, ""},
      {"ended before its length", "HTTP/1.1 201 Created\r\nContent-Length: 9\r\n\r\n{\"id", true,
       State::Malformed, 0, ""},
      {"until the connection closed", "HTTP/1.0 400 Bad Request\r\n\r\n{\"error\": \"x\"}", true,
       State::Complete, 400, "{\"error\": \"x\"}"},
      {"without a length, still open", "HTTP/1.1 400 Bad Request\r\n\r\n{\"error\"", false,
       State::Incomplete, 0, ""},
      {"in chunks",
       "HTTP/1.1 400 Bad Request\r\nTransfer-Encoding: chunked\r\n\r\n"
       "4;ext=1\r\n{\"er\r\nA\r\nror\": \"x\"}\r\n0\r\n\r\n",
       false, State::Complete, 400, "{\"error\": \"x\"}"},
      {"chunks not yet ended",
       "HTTP/1.1 400 Bad Request\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n{\"er\r\n", false,
       State::Incomplete, 0, ""},
      {"chunks cut off",
       "HTTP/1.1 400 Bad Request\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n{\"er\r\n", true,
       State::Malformed, 0, ""},
      {"a chunk's size is no number",
       "HTTP/1.1 400 Bad Request\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
       State::Malformed, 0, ""},
      {"after an interim answer",
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\n{}", false,
       State::Complete, 201, "{}"},
      {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Complete, 204, ""},
      {"head not yet complete", "HTTP/1.1 201 Cre", false, State::Incomplete, 0, ""},
      {"head cut off", "HTTP/1.1 201 Cre", true, State::Malformed, 0, ""},
      {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n", false, State::Malformed, 0, ""},
      {"a status that is no number", "HTTP/1.1 2x1 Created\r\n\r\n", false, State::Malformed, 0,
       ""},
      {"a header without a colon", "HTTP/1.1 201 Created\r\nbroken\r\n\r\n", false,
       State::Malformed, 0, ""},
      {"a length that is no number", "HTTP/1.1 201 Created\r\nContent-Length: -1\r\n\r\n", false,
       State::Malformed, 0, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const AnswerRead read = readHttpAnswer(row.bytes, row.ended);
    EXPECT_EQ(read.state, row.state);
    if (row.state == State::Complete) {
      EXPECT_EQ(read.answer.status, row.status);
      EXPECT_EQ(read.answer.body, row.body);
    }
    EXPECT_EQ(read.problem.empty(), row.state != State::Malformed) << read.problem;
  }
}

}  // namespace
}  // namespace vbench
