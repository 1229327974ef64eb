/*
 * Parses the --submit URL into a ServiceAddress and builds the Host header and printable URLs back
 * from it. parseServiceAddress checks the scheme, rejects queries and fragments, splits at the
 * first '/', and hands the authority to readHostAndPort and the rest to readPath. The caller's
 * address is written only when both pass. Each problem it returns is one sentence that begins with
 * "--submit". hostHeader and serviceUrl put IPv6 hosts back in brackets and leave out port 80.
 */
#include "service_address.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vbench {
namespace {

constexpr std::size_t kMaxHostLength = 253;

bool startsWithNoCase(const std::string& text, const char* prefix) {
  const std::size_t length = std::strlen(prefix);
  if (text.size() < length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    // The prefix must be lower case: only the text is lowered before comparing.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool isNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_';
}

// Characters a path may hold as they stand; "%" only as the start of an escape.
bool isPathCharacter(char c) {
  // Printable ASCII without the space and the listed characters; '%' passes here and readPath
  // checks its escape.
  return c > ' ' && c < 0x7F && std::strchr("\"<>\\^`{|}", c) == nullptr;
}

std::string readPort(const std::string& text, std::uint16_t& port) {
  // A nonempty run of at most five digits can neither make std::stoul throw nor overflow; "0" and
  // "70000" then fail the range check.
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return "--submit: the port must be a number from 1 to 65535";
  }
  const unsigned long value = std::stoul(text);
  if (value < 1 || value > 65535) return "--submit: the port must be a number from 1 to 65535";
  port = static_cast<std::uint16_t>(value);
  return {};
}

std::string readHostAndPort(const std::string& authority, ServiceAddress& address) {
  // A '@' anywhere in the authority is refused, so no user information can slip into the host.
  if (authority.find('@') != std::string::npos) {
    return "--submit: the address may not carry a user name or password";
  }
  std::string rest;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) return "--submit: an IPv6 address needs its closing ']'";
    // For "[::1]:8080" the host is "::1" and the rest is ":8080".
    address.host = authority.substr(1, close - 1);
    const bool valid =
        address.host.find(':') != std::string::npos &&
        std::all_of(address.host.begin(), address.host.end(),
                    [](char c) { return isHex(c) || c == ':' || c == '.'; });
    if (!valid) return "--submit: '" + address.host + "' is not an IPv6 address";
    rest = authority.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') {
      return "--submit: only a port may follow the IPv6 address";
    }
  } else {
    const std::size_t colon = authority.find(':');
    address.host = authority.substr(0, colon);
    // The rest keeps its ':', which readPort's caller strips; "host:" leaves an empty port and
    // fails.
    if (colon != std::string::npos) rest = authority.substr(colon);
    if (address.host.empty()) return "--submit: the address has no host";
    if (address.host.size() > kMaxHostLength ||
        !std::all_of(address.host.begin(), address.host.end(), isNameCharacter)) {
      return "--submit: '" + address.host + "' is not a host name or IPv4 address";
    }
  }
  // Port 80 is set first, so an address without a port ends with 80.
  address.port = 80;
  return rest.empty() ? std::string() : readPort(rest.substr(1), address.port);
}

std::string readPath(const std::string& path, ServiceAddress& address) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Two hex digits must follow each '%': "%2" at the end of the path, or "%zz", fails.
    if (path[i] == '%' && (i + 2 >= path.size() || !isHex(path[i + 1]) || !isHex(path[i + 2]))) {
      return "--submit: a '%' in the path must start an escape such as %20";
    }
    if (!isPathCharacter(path[i])) {
      return "--submit: the path may hold neither blanks nor control characters nor any of "
             "\"<>\\^`{|}; escape them as %XX";
    }
  }
  address.basePath = path;
  while (!address.basePath.empty() && address.basePath.back() == '/') address.basePath.pop_back();
  return {};
}

}  // namespace

std::string parseServiceAddress(const std::string& url, ServiceAddress& address) {
  if (startsWithNoCase(url, "https://")) {
    return "--submit: https is not supported, vantora-bench sends over plain HTTP; give the "
           "service's http:// address";
  }
  if (!startsWithNoCase(url, "http://")) {
    return "--submit takes an http:// address such as http://127.0.0.1:8080, not '" + url + "'";
  }
  const std::string rest = url.substr(std::strlen("http://"));
  // Searched in the whole rest, so a '?' or '#' in the host is refused here too.
  if (rest.find_first_of("?#") != std::string::npos) {
    return "--submit: the address may have neither a query ('?') nor a fragment ('#')";
  }
  const std::size_t slash = rest.find('/');
  // A fresh address takes the parse, so a failing URL leaves the caller's address as it was.
  ServiceAddress read;
  std::string problem = readHostAndPort(rest.substr(0, slash), read);
  if (problem.empty() && slash != std::string::npos) problem = readPath(rest.substr(slash), read);
  if (problem.empty()) address = read;
  return problem;
}

std::string hostHeader(const ServiceAddress& address) {
  // Only an IPv6 host can hold ':', because readHostAndPort refuses colons in names.
  const bool ipv6 = address.host.find(':') != std::string::npos;
  std::string header = ipv6 ? "[" + address.host + "]" : address.host;
  if (address.port != 80) header += ":" + std::to_string(address.port);
  return header;
}

std::string serviceUrl(const ServiceAddress& address, const std::string& path) {
  return "http://" + hostHeader(address) + address.basePath + path;
}

}  // namespace vbench
