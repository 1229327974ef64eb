#include "results_address.h"

#include <QUrl>
#include <charconv>

#include "environment.h"
#include "text_case.h"

namespace session {
namespace {

bool BeginsWith(const std::string& text, std::string_view start) {
  return platform::EqualsNoCase(std::string_view(text).substr(0, start.size()), start);
}

}  // namespace

std::optional<ResultsServer> ParseResultsServer(const std::string& text) {
  // "host", "host:port", an IPv6 address alone ("::1") or in brackets with a port ("[::1]:4000").
  std::string host = text;
  std::string port;
  // After "]" only nothing, or ":" with at least one character, may follow: "[::1]:4000" gives
  // host ::1, port 4000; "[::1]x" and "[::1]:" give nothing.
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string::npos) {
      return std::nullopt;
    }
    host = text.substr(1, close - 1);
    const std::string rest = text.substr(close + 1);
    if (!rest.empty() && (rest.front() != ':' || rest.size() == 1)) {
      return std::nullopt;
    }
    port = rest.empty() ? std::string() : rest.substr(1);
  } else if (const std::size_t colon = text.find(':');
             colon != std::string::npos && colon == text.rfind(':')) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (port.empty()) {
      return std::nullopt;
    }
  }
  if (host.empty()) {
    return std::nullopt;
  }
  if (port.empty()) {
    return ResultsServer{host, kResultsPort};
  }
  unsigned number = 0;
  const auto parsed = std::from_chars(port.data(), port.data() + port.size(), number);
  // The port must be all digits within 1 to 65535; "0", "70000" and "80a" fail.
  if (parsed.ec != std::errc() || parsed.ptr != port.data() + port.size() || number == 0 ||
      number > 65535) {
    return std::nullopt;
  }
  return ResultsServer{host, static_cast<quint16>(number)};
}

std::string ResultsAddress::Shown() const {
  if (protocol == Protocol::Http) {
    return base;
  }
  // A host holding a colon is bracketed again, giving "[::1]:32531", a form ParseResultsServer
  // reads back.
  const bool ipv6 = tcp.host.find(':') != std::string::npos;
  return (ipv6 ? "[" + tcp.host + "]" : tcp.host) + ":" + std::to_string(tcp.port);
}

std::string ResultsAddress::SubmitUrl() const { return base + "/api/v1/results"; }

std::string ResultsAddress::PageUrl(const std::string& page) const {
  // Text not starting with "/", including empty text, is returned unchanged.
  if (page.empty() || page.front() != '/') {
    return page;
  }
  return base + page;
}

std::optional<ResultsAddress> ParseResultsAddress(const std::string& text) {
  const bool http = BeginsWith(text, "http://") || BeginsWith(text, "https://");
  if (!http) {
    if (text.find("://") != std::string::npos) {
      return std::nullopt;
    }
    const std::optional<ResultsServer> server = ParseResultsServer(text);
    if (!server) {
      return std::nullopt;
    }
    ResultsAddress address;
    address.tcp = *server;
    return address;
  }
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment() ||
      !url.userInfo().isEmpty()) {
    return std::nullopt;
  }
  QString base = url.toString(QUrl::FullyEncoded);
  while (base.endsWith(QLatin1Char('/'))) {
    base.chop(1);
  }
  ResultsAddress address;
  address.protocol = ResultsAddress::Protocol::Http;
  address.base = base.toStdString();
  return address;
}

std::optional<ResultsAddress> ConfiguredResultsAddress() {
  const std::string configured = platform::EnvironmentValue("VANTORA_RESULTS_SERVER");
  return ParseResultsAddress(configured.empty() ? VANTORA_DEFAULT_RESULTS_SERVER : configured);
}

}  // namespace session
