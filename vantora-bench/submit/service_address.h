// The results service's address as --submit takes it: http://HOST[:PORT][/PATH], where HOST is a
// name, an IPv4 address or an IPv6 address in brackets, PORT defaults to 80, and PATH, with or
// without a trailing slash, is where the service's own addresses begin (a service behind a
// reverse proxy under /vantora). The run goes to PATH/api/v1/results.
#pragma once

#include <cstdint>
#include <string>

namespace vbench {

struct ServiceAddress {
  std::string host;      // as the socket resolves it: a name, or an address without brackets
  std::uint16_t port = 80;
  std::string basePath;  // "" or "/a/b", without a trailing slash
};

// Reads `url` into `address`. Returns "" or what is wrong with it, in one sentence.
std::string parseServiceAddress(const std::string& url, ServiceAddress& address);

// The Host header's value: the host, in brackets when it is an IPv6 address, and the port unless
// it is 80.
std::string hostHeader(const ServiceAddress& address);

// "http://HOST[:PORT]" followed by the base path and `path`, which begins with "/": an address of
// the service a person can open.
std::string serviceUrl(const ServiceAddress& address, const std::string& path);

}  // namespace vbench
