#pragma once

#include <QtGlobal>
#include <optional>
#include <string>

namespace session {

constexpr quint16 kResultsPort = 32531;

// A results server reached over TCP: "host" or "host:port".
struct ResultsServer {
  std::string host;
  quint16 port = kResultsPort;
};
std::optional<ResultsServer> ParseResultsServer(const std::string& text);

// Where Full Tests are sent: a server taking "MM" and the file's text over TCP, or a results
// service taking a JSON document at <base>/api/v1/results over HTTP or HTTPS.
struct ResultsAddress {
  enum class Protocol { Tcp, Http };
  Protocol protocol = Protocol::Tcp;
  ResultsServer tcp;  // Tcp
  std::string base;   // Http: scheme, host, port and any path, without a trailing "/"

  // As the user is shown it: "host:port", or the base address.
  std::string Shown() const;
  // Http: where a result is posted.
  std::string SubmitUrl() const;
  // Http: the full address of a page the service names by its path ("/results/17"); the base's
  // own path comes first, so a service behind a proxy's path keeps it.
  std::string PageUrl(const std::string& page) const;
};

// "host[:port]" (TCP) or an "http://" or "https://" address (any case) without a query, a
// fragment or a user name; nothing for any other text.
std::optional<ResultsAddress> ParseResultsAddress(const std::string& text);

// VANTORA_RESULTS_SERVER when set, else the build's default; nothing when neither names a server.
std::optional<ResultsAddress> ConfiguredResultsAddress();

}  // namespace session
