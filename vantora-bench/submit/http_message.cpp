/*
 * Builds the bytes of one JSON POST and reads an HTTP/1.1 answer out of a buffer that may still be
 * growing. readHttpAnswer finds the head, checks the status line, passes over 1xx answers, picks
 * out Transfer-Encoding and Content-Length, and then takes the body by chunks, by length, or up to
 * the connection's end. It keeps no state between calls and returns Incomplete whenever more bytes
 * could still finish the answer, so a caller can call it again on the whole buffer after each
 * receive. The helpers malformed and complete build the two final states.
 */
#include "http_message.h"

#include <cctype>
#include <cstdint>

namespace vbench {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  // std::tolower gets the byte as unsigned char, because a negative char value other than EOF is
  // undefined for it.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Only spaces and tabs count as blanks here.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Digits in `base` only, without overflow; false for anything else.
bool readNumber(std::string_view text, int base, std::uint64_t& value) {
  // At most 15 digits: 16^15 is 2^60 and 10^15 is smaller still, so the value fits in 64 bits
  // without a check at each step; signs and blanks are not digits and fail.
  if (text.empty() || text.size() > 15) return false;
  value = 0;
  for (const char c : text) {
    // In base 10 a hex letter gives -1 and fails; in base 16 "1A" reads as 1, then 1 * 16 + 10 =
    // 26.
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : -1;
    if (digit < 0) return false;
    value = value * base + static_cast<std::uint64_t>(digit);
  }
  return true;
}

AnswerRead malformed(std::string problem) {
  AnswerRead read;
  read.state = AnswerRead::State::Malformed;
  read.problem = std::move(problem);
  return read;
}

AnswerRead complete(int status, std::string body) {
  AnswerRead read;
  read.state = AnswerRead::State::Complete;
  read.answer = {status, std::move(body)};
  return read;
}

// The body sent in chunks, from `bytes` just after the head.
AnswerRead readChunks(int status, std::string_view bytes, bool ended) {
  std::string body;
  for (;;) {
    // Each chunk is a hex size line, the data, and CRLF: "5\r\nhello\r\n0\r\n\r\n" gives the body
    // "hello".
    const std::size_t lineEnd = bytes.find(kLineEnd);
    if (lineEnd == std::string_view::npos) break;
    std::string_view sizeText = bytes.substr(0, lineEnd);
    // Chunk extensions after ';' are dropped before the size is read.
    sizeText = trimmed(sizeText.substr(0, sizeText.find(';')));
    std::uint64_t size = 0;
    if (!readNumber(sizeText, 16, size)) return malformed("the answer's chunks are malformed");
    bytes.remove_prefix(lineEnd + kLineEnd.size());
    // The last chunk has size zero; its line is followed either by CRLF at once (no trailers) or
    // by trailer lines that end in a blank line.
    if (size == 0) {
      // Trailer lines, if any, end with an empty line.
      if (bytes.substr(0, 2) == kLineEnd || bytes.find(kHeadEnd) != std::string_view::npos) {
        return complete(status, std::move(body));
      }
      // The trailers are not all in yet: this is Incomplete, or Malformed if the connection has
      // ended.
      break;
    }
    // Waits until the chunk's data and the CRLF after it have both arrived.
    if (bytes.size() < size + kLineEnd.size()) break;
    if (bytes.substr(size, kLineEnd.size()) != kLineEnd) {
      return malformed("the answer's chunks are malformed");
    }
    body.append(bytes.substr(0, size));
    bytes.remove_prefix(size + kLineEnd.size());
  }
  if (ended) return malformed("the answer ended in the middle of its body");
  // A default AnswerRead is Incomplete.
  return {};
}

}  // namespace

std::string jsonPostRequest(const ServiceAddress& address, const std::string& path,
                            const std::string& body, const std::string& userAgent) {
  // Content-Length counts the body's bytes, and Connection: close asks the service to end the
  // connection after its answer.
  return "POST " + address.basePath + path + " HTTP/1.1\r\nHost: " + hostHeader(address) +
         "\r\nUser-Agent: " + userAgent +
         "\r\nContent-Type: application/json\r\nAccept: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

AnswerRead readHttpAnswer(std::string_view bytes, bool ended) {
  // Loops once for each interim answer before the final one.
  for (;;) {
    const std::size_t headEnd = bytes.find(kHeadEnd);
    if (headEnd == std::string_view::npos) {
      // Five bytes are enough to tell that the answer cannot be HTTP, so this fails without
      // waiting for a head.
      if (bytes.size() >= 5 && bytes.substr(0, 5) != "HTTP/") {
        return malformed("the service's answer is not HTTP");
      }
      if (ended) return malformed("the answer ended before its head was complete");
      return {};
    }
    const std::string_view head = bytes.substr(0, headEnd);
    std::string_view body = bytes.substr(headEnd + kHeadEnd.size());
    // The status line runs to the first CRLF, or fills the whole head when there are no headers.
    const std::size_t statusEnd = head.find(kLineEnd);
    const std::string_view statusLine = head.substr(0, statusEnd);
    std::uint64_t status = 0;
    // Checks the form "HTTP/1.x SSS[ reason]": a space at index 8, three decimal digits at 9 to
    // 11, then the end or a space. "HTTP/1.1 200 OK" gives 200; the character at index 7 is not
    // checked.
    if (statusLine.size() < 12 || statusLine.substr(0, 7) != "HTTP/1." || statusLine[8] != ' ' ||
        !readNumber(statusLine.substr(9, 3), 10, status) ||
        (statusLine.size() > 12 && statusLine[12] != ' ') || status < 100 || status > 599) {
      return malformed("the service's answer is not HTTP");
    }
    // An interim answer has no body, so the bytes after its head begin the next answer.
    if (status < 200) {
      bytes = body;
      continue;
    }
    bool chunked = false;
    bool hasLength = false;
    std::uint64_t length = 0;
    // A head with no CRLF has no header lines.
    std::string_view rest = statusEnd == std::string_view::npos
                                ? std::string_view()
                                : head.substr(statusEnd + kLineEnd.size());
    while (!rest.empty()) {
      const std::size_t end = rest.find(kLineEnd);
      const std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + kLineEnd.size());
      const std::size_t colon = line.find(':');
      // A header line without a colon fails the whole answer.
      if (colon == std::string_view::npos) return malformed("the answer has a malformed header");
      const std::string name = lowerCase(trimmed(line.substr(0, colon)));
      const std::string_view value = trimmed(line.substr(colon + 1));
      if (name == "transfer-encoding") {
        // Case-insensitive, and "chunked" may stand anywhere in the value; a later
        // Transfer-Encoding line replaces an earlier one's verdict.
        chunked = lowerCase(value).find("chunked") != std::string::npos;
      } else if (name == "content-length") {
        // When Content-Length appears more than once, the last valid value is kept.
        if (!readNumber(value, 10, length)) return malformed("the answer's length is malformed");
        hasLength = true;
      }
    }
    // 204 and 304 answers have no body whatever their headers say.
    if (status == 204 || status == 304) return complete(static_cast<int>(status), {});
    // Chunked encoding wins over any Content-Length.
    if (chunked) return readChunks(static_cast<int>(status), body, ended);
    if (hasLength) {
      if (body.size() >= length) {
        // Bytes past the announced length are ignored.
        return complete(static_cast<int>(status), std::string(body.substr(0, length)));
      }
      if (ended) return malformed("the answer ended in the middle of its body");
      return {};
    }
    // With neither chunks nor a length, the body is everything up to the connection's end.
    if (ended) return complete(static_cast<int>(status), std::string(body));
    return {};
  }
}

}  // namespace vbench
