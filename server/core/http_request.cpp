/*
 * Reads HTTP/1.0 and 1.1 requests from a byte stream that arrives in pieces. Feed appends bytes
 * and parses once enough have come: first the head (request line, query parameters, headers,
 * Content-Length, keep-alive), then a body of exactly Content-Length bytes. The reader moves from
 * NeedMore to Ready or Failed. Take hands over a Ready request, drops its bytes from the buffer
 * and parses whatever follows, so pipelined requests are read in turn. A failure is kept with its
 * status and reason.
 */
#include "http_request.h"

#include <cctype>
#include <charconv>

namespace results_server {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsTokenChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("!#$%&'*+-.^_`|~").find(c) !=
                                                            std::string_view::npos;
}

}  // namespace

std::string PercentDecoded(std::string_view text, bool plusIsBlank) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' counts as an escape only with two hex digits after it; otherwise it is kept as is,
    // e.g. "%4" stays "%4" while "%41" becomes "A".
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else if (plusIsBlank && text[i] == '+') {
      decoded += ' ';
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

HttpRequestReader::State HttpRequestReader::Fail(int status, std::string why) {
  failureStatus_ = status;
  failure_ = std::move(why);
  return state_ = State::Failed;
}

HttpRequestReader::State HttpRequestReader::Feed(std::string_view bytes) {
  // A failure is final: later bytes are neither stored nor parsed.
  if (state_ == State::Failed) return state_;
  buffer_.append(bytes);
  // A finished request is not parsed again; the bytes that follow it wait in the buffer until
  // Take.
  if (state_ == State::Ready) return state_;
  return state_ = Parse();
}

HttpRequestReader::State HttpRequestReader::Parse() {
  if (!headRead_) {
    const std::size_t end = buffer_.find("\r\n\r\n");
    if (end == std::string::npos) {
      // Without the blank line, a buffer already past the limit cannot hold a head within it, so
      // it fails without waiting for more.
      if (buffer_.size() > kMaxHead) return Fail(431, "the request head is larger than 16 KB");
      return State::NeedMore;
    }
    if (end > kMaxHead) return Fail(431, "the request head is larger than 16 KB");
    std::string_view head(buffer_.data(), end);
    const std::size_t lineEnd = head.find("\r\n");
    const std::string_view line = head.substr(0, lineEnd);
    const std::size_t first = line.find(' ');
    // The target lies between the first and the last blank, so a request line needs at least two
    // blanks.
    const std::size_t last = line.rfind(' ');
    if (first == std::string_view::npos || first == last) return Fail(400, "a malformed request line");
    request_ = HttpRequest{};
    request_.method = std::string(line.substr(0, first));
    const std::string_view target = line.substr(first + 1, last - first - 1);
    const std::string_view version = line.substr(last + 1);
    for (const char c : request_.method) {
      if (!IsTokenChar(c)) return Fail(400, "a malformed request method");
    }
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return Fail(505, "only HTTP/1.0 and 1.1");
    if (target.empty() || target.front() != '/') return Fail(400, "the target must be a path");
    for (const char c : target) {
      if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
        return Fail(400, "the target holds a character that must be escaped");
      }
    }
    const std::size_t question = target.find('?');
    request_.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) {
      std::string_view query = target.substr(question + 1);
      while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
        const std::size_t equals = pair.find('=');
        const std::string name = PercentDecoded(pair.substr(0, equals), true);
        const std::string value =
            equals == std::string_view::npos ? "" : PercentDecoded(pair.substr(equals + 1), true);
        request_.query.emplace(name, value);
      }
    }
    std::string_view rest = lineEnd == std::string_view::npos ? "" : head.substr(lineEnd + 2);
    while (!rest.empty()) {
      const std::size_t next = rest.find("\r\n");
      const std::string_view header = rest.substr(0, next);
      rest.remove_prefix(next == std::string_view::npos ? rest.size() : next + 2);
      const std::size_t colon = header.find(':');
      if (colon == std::string_view::npos || colon == 0) return Fail(400, "a malformed header");
      for (const char c : header.substr(0, colon)) {
        if (!IsTokenChar(c)) return Fail(400, "a malformed header name");
      }
      const std::string name = Lower(header.substr(0, colon));
      const std::string value(Trimmed(header.substr(colon + 1)));
      // A repeated Content-Length is accepted only with the same text; emplace then keeps the
      // first value of any repeated header.
      if (name == "content-length" && request_.headers.count(name) && request_.headers[name] != value) {
        return Fail(400, "two different Content-Length headers");
      }
      request_.headers.emplace(name, value);
    }
    // Bodies are framed only by Content-Length, so any transfer encoding is refused with 411.
    if (request_.headers.count("transfer-encoding")) {
      return Fail(411, "send the body with Content-Length, not a transfer encoding");
    }
    bodyLength_ = 0;
    if (const auto length = request_.headers.find("content-length"); length != request_.headers.end()) {
      const std::string& text = length->second;
      unsigned long long value = 0;
      const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
      if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        return Fail(400, "a malformed Content-Length");
      }
      // The limit is checked before the body arrives; the message gives it in KB, rounded down.
      if (value > maxBody_) {
        return Fail(413, "the body is larger than " + std::to_string(maxBody_ / 1024) + " KB");
      }
      bodyLength_ = static_cast<std::size_t>(value);
    }
    // operator[] inserts an empty value when there is no Connection header, and the erase removes
    // it either way, so the header never reaches the request.
    const std::string connection = Lower(request_.headers["connection"]);
    request_.headers.erase("connection");
    // HTTP/1.1 keeps the connection unless "close" appears; HTTP/1.0 closes it unless "keep-alive"
    // appears.
    request_.keepAlive = version == "HTTP/1.1" ? connection.find("close") == std::string::npos
                                              : connection.find("keep-alive") != std::string::npos;
    headRead_ = true;
    // The body starts after the four bytes of the blank line.
    bodyStart_ = end + 4;
  }
  // The head is parsed once; later calls only wait for the body to be complete.
  if (buffer_.size() - bodyStart_ < bodyLength_) return State::NeedMore;
  request_.body = buffer_.substr(bodyStart_, bodyLength_);
  return State::Ready;
}

HttpRequest HttpRequestReader::Take() {
  HttpRequest request = std::move(request_);
  // Only this request's bytes are removed; anything after them belongs to the next request.
  buffer_.erase(0, bodyStart_ + bodyLength_);
  headRead_ = false;
  bodyStart_ = bodyLength_ = 0;
  state_ = State::NeedMore;
  // When Take returns, the state may already be Ready, NeedMore or Failed for the next request.
  if (!buffer_.empty()) state_ = Parse();
  return request;
}

}  // namespace results_server
