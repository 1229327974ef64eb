#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checked.h"

namespace results_server {

struct Endpoint {
  std::string address;  // an IPv4 or IPv6 address, or "localhost"
  std::uint16_t port = 0;
};

struct ServerOptions {
  std::string database;          // "sqlite:PATH" or a "postgresql://" connection address
  Endpoint http{"127.0.0.1", 8080};
  std::optional<Endpoint> tcp = Endpoint{"127.0.0.1", 32531};  // nothing: "--tcp off"
  int submissionsPerMinute = 60;  // per sender address; 0: no limit ("--rate off")
  int chartsPerMinute = 60;       // chart images drawn per sender address; 0: no limit
  bool help = false;
};

// Reads the command line after the program name. `defaultDatabase` is used without --db.
Checked<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments,
                                          const std::string& defaultDatabase);

// "ADDRESS:PORT", with an IPv6 address in brackets ("[::1]:8080"); port 0 takes any free port.
std::optional<Endpoint> ParseEndpoint(const std::string& text);

extern const char* const kUsage;

}  // namespace results_server
