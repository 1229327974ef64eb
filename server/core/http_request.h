#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace results_server {

struct HttpRequest {
  std::string method;
  std::string path;                          // the target before "?", as sent
  std::map<std::string, std::string> query;  // decoded; a repeated name keeps its first value
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  bool keepAlive = false;
};

// Reads HTTP/1.0 and 1.1 requests from a connection's bytes as they arrive, within bounds: a head
// (request line and headers) of at most kMaxHead bytes, a body of at most `maxBody` bytes given by
// Content-Length. A body announced larger is refused before it is read; chunked bodies are refused
// (every client this service has sends Content-Length).
class HttpRequestReader {
 public:
  static constexpr std::size_t kMaxHead = 16 * 1024;

  enum class State { NeedMore, Ready, Failed };

  explicit HttpRequestReader(std::size_t maxBody) : maxBody_(maxBody) {}

  // Adds bytes and reads as far as they go.
  State Feed(std::string_view bytes);
  // After Ready: the request; bytes after it stay for the next one.
  HttpRequest Take();

  State state() const { return state_; }
  // After Failed: the status to answer with and why.
  int failureStatus() const { return failureStatus_; }
  const std::string& failure() const { return failure_; }
  // Whether any bytes of a request not yet complete have arrived.
  bool midRequest() const { return !buffer_.empty(); }

 private:
  State Fail(int status, std::string why);
  State Parse();

  std::size_t maxBody_;
  std::string buffer_;
  bool headRead_ = false;
  std::size_t bodyStart_ = 0;
  std::size_t bodyLength_ = 0;
  HttpRequest request_;
  State state_ = State::NeedMore;
  int failureStatus_ = 0;
  std::string failure_;
};

// Decodes %XX escapes, and "+" as a blank when `plusIsBlank` (query strings).
std::string PercentDecoded(std::string_view text, bool plusIsBlank);

}  // namespace results_server
