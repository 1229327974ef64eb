#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace results_server {

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // beyond the ones every answer has
};

// The bytes of an HTTP/1.1 answer. Every answer forbids content from other hosts, framing and
// content sniffing, so a page can never load or run anything that was not served here; an answer
// may bring a stricter or its own Content-Security-Policy.
std::string SerializedResponse(const HttpResponse& response, bool keepAlive, bool headOnly = false);

// A JSON error answer: {"error": "..."}.
HttpResponse ErrorResponse(int status, std::string_view message);

// Text with &, <, >, " and ' replaced by character references, for HTML text and attributes.
std::string HtmlEscaped(std::string_view text);

// Text as a JSON string literal, quotes included.
std::string JsonQuoted(std::string_view text);

}  // namespace results_server
