/*
 * Turns an HttpResponse into the bytes of an HTTP/1.1 answer and supplies the escaping helpers
 * that answers are built with. SerializedResponse writes the status line using Reason, then the
 * headers every answer carries, then a default Content-Security-Policy unless the response brings
 * its own, then the response's own headers and the body. ErrorResponse builds its JSON body with
 * JsonQuoted, and HtmlEscaped is for text placed into pages.
 */
#include "http_response.h"

#include <algorithm>
#include <cstdio>

namespace results_server {
namespace {

// A status without a case here still serializes, with the phrase "Unknown".
const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
  }
}

}  // namespace

std::string SerializedResponse(const HttpResponse& response, bool keepAlive, bool headOnly) {
  // Content-Length is the body's size even when headOnly leaves the body out, so an answer to HEAD
  // announces the length the full answer would have.
  std::string text = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) +
                     "\r\nContent-Type: " + response.contentType +
                     "\r\nContent-Length: " + std::to_string(response.body.size()) +
                     "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") +
                     "\r\nX-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer"
                     "\r\nCache-Control: no-store\r\n";
  // The name must match exactly as written; only then is the default policy left out, and the
  // response's own policy is written with its other headers below.
  const bool ownPolicy = std::any_of(response.headers.begin(), response.headers.end(),
                                     [](const auto& header) { return header.first == "Content-Security-Policy"; });
  if (!ownPolicy) {
    text += "Content-Security-Policy: default-src 'none'; style-src 'self'; img-src 'self'; "
            "form-action 'self'; base-uri 'none'; frame-ancestors 'none'\r\n";
  }
  for (const auto& [name, value] : response.headers) text += name + ": " + value + "\r\n";
  // The blank line ends the head; without it a client would read the body as more headers.
  text += "\r\n";
  if (!headOnly) text += response.body;
  return text;
}

HttpResponse ErrorResponse(int status, std::string_view message) {
  return HttpResponse{status, "application/json", "{\"error\": " + JsonQuoted(message) + "}\n", {}};
}

std::string HtmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string JsonQuoted(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
      // Markup characters escaped too, so JSON shown by a browser can never be read as HTML.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

}  // namespace results_server
