/*
 * Posts a run through an HttpExchange and turns the outcome into the single line the program
 * prints. The exchange is passed in as a function, so networkExchange can be replaced by anything
 * with the same signature. submitRun reads the answer's body as a flat JSON object; on 201 it
 * reports the page and the deletion token, and otherwise the service's error text or the bare
 * status. Everything taken from the answer is checked by isPage or isToken, or filtered by shown,
 * before it is printed.
 */
#include "run_submission.h"

#include <algorithm>
#include <map>

#include "flat_json.h"
#include "http_exchange.h"

namespace vbench {
namespace {

constexpr std::size_t kMaxShownText = 300;

// What the service wrote, safe to put on a terminal: control characters become '?', and a long
// text is cut short.
std::string shown(const std::string& text) {
  std::string safe;
  // The text is cut to 300 bytes first, and "..." is added only when the text was longer than
  // that.
  for (const char c : text.substr(0, kMaxShownText)) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above are kept, so UTF-8 text passes through.
    safe += u < 0x20 || u == 0x7F ? '?' : c;
  }
  return text.size() > kMaxShownText ? safe + "..." : safe;
}

// A page is a path such as "/r/42": a leading '/' and then only letters, digits and "/-_.".
bool isPage(const std::string& page) {
  return !page.empty() && page.front() == '/' &&
         std::all_of(page.begin(), page.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '/' || c == '-' || c == '_' || c == '.';
         });
}

bool isToken(const std::string& token) {
  // A token is 1 to 256 characters, each a letter, a digit or one of "-_.~", so it prints without
  // any quoting.
  return !token.empty() && token.size() <= 256 &&
         std::all_of(token.begin(), token.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.' || c == '~';
         });
}

}  // namespace

HttpExchange networkExchange() {
  return [](const ServiceAddress& address, const std::string& request, HttpAnswer& answer) {
    return exchangeHttp(address, request, ExchangeLimits(), answer);
  };
}

std::string submitRun(const ServiceAddress& address, const std::string& document,
                      const std::string& userAgent, const HttpExchange& exchange) {
  const std::string target = serviceUrl(address, kResultsPath);
  const std::string notSubmitted = "the run was not submitted to " + target + ": ";
  HttpAnswer answer;
  const std::string problem =
      exchange(address, jsonPostRequest(address, kResultsPath, document, userAgent), answer);
  if (!problem.empty()) return notSubmitted + problem;
  std::map<std::string, std::string> members;
  // json is false when the body is not a flat object; operator[] below then yields "" for a
  // missing member, and "" fails isPage and isToken.
  const bool json = readFlatJsonObject(answer.body, members);
  if (answer.status == 201) {
    const std::string& page = members["page"];
    if (!json || !isPage(page)) {
      return "submitted to " + target + ", but the service's answer names no page for the result";
    }
    const std::string& token = members["deletion_token"];
    // A missing or odd token drops only the token's part of the line; the page is still reported.
    return "submitted: " + serviceUrl(address, page) +
           (isToken(token) ? " (deletion token " + token + ")" : std::string());
  }
  const std::string status = "HTTP " + std::to_string(answer.status);
  // Any status other than 201 counts as a refusal, and the service's "error" member is shown when
  // there is one.
  if (json && !members["error"].empty()) {
    return notSubmitted + "refused (" + status + "): " + shown(members["error"]);
  }
  return notSubmitted + "the service answered " + status;
}

}  // namespace vbench
