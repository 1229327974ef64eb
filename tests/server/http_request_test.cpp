/*
 * Checks the incremental HTTP request reader and the response helpers. Bytes are passed to Feed in
 * any slicing, and Feed reports NeedMore, Ready or Failed. On Ready, Take hands over one parsed
 * request and keeps any bytes after it for the next request; on Failed, failureStatus gives the
 * status to answer with. The response test checks HTML and JSON escaping and the headers of one
 * serialized error response.
 */
#include <gtest/gtest.h>

#include "http_request.h"
#include "http_response.h"

namespace results_server {
namespace {

using State = HttpRequestReader::State;

TEST(HttpRequestReader, ReadsARequestArrivingByteByByte) {
  const std::string bytes =
      "POST /api/v1/results?processor=Core+i7%2D2600&kind=full-test HTTP/1.1\r\n"
      "Host: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: 7\r\n\r\n{\"a\":1}";
  // The constructor argument bounds the body: the third test's reader of 100 refuses a
  // Content-Length of 101 with 413. Here 1 << 20 leaves the 7-byte body well inside the bound.
  HttpRequestReader reader(1 << 20);
  // Every prefix up to the one missing only the final body byte must be NeedMore, so the reader
  // waits for the whole Content-Length. Streaming "<< i" names the offset that went wrong.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    ASSERT_EQ(reader.Feed(bytes.substr(i, 1)), State::NeedMore) << i;
  }
  // The last byte completes the seven body bytes that Content-Length announced.
  ASSERT_EQ(reader.Feed(bytes.substr(bytes.size() - 1)), State::Ready);
  const HttpRequest request = reader.Take();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api/v1/results");
  // The query is decoded: "+" becomes a space and %2D a hyphen.
  EXPECT_EQ(request.query.at("processor"), "Core i7-2600");
  EXPECT_EQ(request.query.at("kind"), "full-test");
  // Header names are looked up in lower case, although the request sends Content-Type.
  EXPECT_EQ(request.headers.at("content-type"), "application/json");
  EXPECT_EQ(request.body, "{\"a\":1}");
  // An HTTP/1.1 request with no Connection header stays open.
  EXPECT_TRUE(request.keepAlive);
  // After Take, no partial request is left buffered.
  EXPECT_FALSE(reader.midRequest());
}

TEST(HttpRequestReader, KeepsAPipelinedRequest) {
  HttpRequestReader reader(100);
  // Both requests arrive in one Feed, and Ready refers to the first of them.
  ASSERT_EQ(reader.Feed("GET /a HTTP/1.1\r\n\r\nGET /b HTTP/1.0\r\n\r\n"), State::Ready);
  EXPECT_EQ(reader.Take().path, "/a");
  // The second request is already buffered, so the reader is Ready again without another Feed.
  ASSERT_EQ(reader.state(), State::Ready);
  const HttpRequest second = reader.Take();
  EXPECT_EQ(second.path, "/b");
  EXPECT_FALSE(second.keepAlive) << "HTTP/1.0 closes unless asked to keep alive";
}

// Each case pairs bytes with the status the reader must fail with. A body over the limit of 100
// gives 413, and a chunked body gives 411. A malformed or repeated Content-Length gives 400, and
// version 2.0 gives 505. An absolute target, a control byte, a header line with no colon and a bad
// method character each give 400. A 20000-byte request line with no end gives 431.
TEST(HttpRequestReader, RefusesWhatItCannotReadWithinBounds) {
  const struct {
    std::string bytes;
    int status;
  } cases[] = {
      {"POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", 413},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
      {"POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", 400},
      {"GET / HTTP/2.0\r\n\r\n", 505},
      {"GET http://elsewhere/ HTTP/1.1\r\n\r\n", 400},
      {"GET /\x01 HTTP/1.1\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nno colon\r\n\r\n", 400},
      {"G<T / HTTP/1.1\r\n\r\n", 400},
      {"GET /" + std::string(20000, 'a'), 431},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh reader, so one failure cannot affect the next case.
    HttpRequestReader reader(100);
    // Only the first 60 bytes go into the message, so the 20000-byte case stays readable.
    EXPECT_EQ(reader.Feed(c.bytes), State::Failed) << c.bytes.substr(0, 60);
    EXPECT_EQ(reader.failureStatus(), c.status) << c.bytes.substr(0, 60);
  }
}

TEST(HttpResponse, EscapesMarkupAndKeepsPagesToThisHost) {
  EXPECT_EQ(HtmlEscaped("<a href=\"x\">'&'</a>"),
            "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
  EXPECT_EQ(JsonQuoted("a\"b\\c\n<"), "\"a\\\"b\\\\c\\u000a\\u003c\"");
  // With false as the second argument, the serialized response carries Connection: close.
  const std::string bytes = SerializedResponse(ErrorResponse(404, "no such result"), false);
  // rfind with position 0 only matches at the start, so this checks the status line comes first.
  EXPECT_EQ(bytes.rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);
  EXPECT_NE(bytes.find("Content-Security-Policy: default-src 'none'"), std::string::npos);
  EXPECT_NE(bytes.find("Connection: close\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n\r\n{\"error\": \"no such result\"}\n"), std::string::npos);
}

}  // namespace
}  // namespace results_server
