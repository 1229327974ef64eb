/*
 * Reads the command line into ServerOptions, starting from the struct's defaults and the given
 * database. Each option other than --help takes the next argument as its value, and a later
 * occurrence overrides an earlier one. The first bad option or value stops parsing with a Problem.
 * Endpoints go through ParseEndpoint, and counts go through Number, which accepts only a whole
 * decimal text within bounds.
 */
#include "server_options.h"

#include <charconv>

namespace results_server {

const char* const kUsage =
    "usage: vantora-results [--db sqlite:PATH | --db postgresql://...] [--http ADDRESS:PORT]\n"
    "                       [--tcp ADDRESS:PORT | --tcp off] [--rate N | --rate off]\n"
    "                       [--chart-rate N | --chart-rate off]\n"
    "  --db    the database (default: sqlite: a file in the user's data folder)\n"
    "  --http  where the web pages and the API listen (default 127.0.0.1:8080)\n"
    "  --tcp   where Full Tests are received as \"MM\" and the file's text (default "
    "127.0.0.1:32531)\n"
    "  --rate  submissions a sender address may make per minute (default 60)\n"
    "  --chart-rate  chart images drawn for a sender address per minute (default 60)\n";

namespace {

std::optional<unsigned> Number(const std::string& text, unsigned low, unsigned high) {
  unsigned value = 0;
  // from_chars takes no sign or leading blanks, and the end check refuses trailing text: "80"
  // passes, but "80x", " 80" and "-1" do not, nor does 70000 as a port.
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() ||
      value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<Endpoint> ParseEndpoint(const std::string& text) {
  std::string address;
  std::string port;
  if (!text.empty() && text.front() == '[') {
    // For "[::1]:8080" close is 4, giving the address "::1" and the port "8080"; brackets without
    // a following ":PORT" are refused.
    const std::size_t close = text.find("]:");
    if (close == std::string::npos) return std::nullopt;
    address = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    const std::size_t colon = text.rfind(':');
    // Without brackets exactly one colon is allowed, so an unbracketed IPv6 address is refused.
    if (colon == std::string::npos || text.find(':') != colon) return std::nullopt;
    address = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  const auto number = Number(port, 0, 65535);
  if (address.empty() || !number) return std::nullopt;
  return Endpoint{address, static_cast<std::uint16_t>(*number)};
}

Checked<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments,
                                          const std::string& defaultDatabase) {
  ServerOptions options;
  options.database = defaultDatabase;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--help" || option == "-h") {
      // Parsing goes on after --help, so a bad option later on still gives a problem.
      options.help = true;
      continue;
    }
    if (option != "--db" && option != "--http" && option != "--tcp" && option != "--rate" &&
        option != "--chart-rate") {
      return Problem{"unknown option \"" + option + "\""};
    }
    if (i + 1 == arguments.size()) return Problem{option + " needs a value"};
    const std::string& value = arguments[++i];
    if (option == "--db") {
      if (value.rfind("sqlite:", 0) != 0 && value.rfind("postgresql://", 0) != 0 &&
          value.rfind("postgres://", 0) != 0) {
        return Problem{"--db takes sqlite:PATH or a postgresql:// address"};
      }
      // The prefix test alone would let "sqlite:" with no path through.
      if (value == "sqlite:") return Problem{"--db sqlite: needs a file path"};
      options.database = value;
    } else if (option == "--http") {
      const auto endpoint = ParseEndpoint(value);
      if (!endpoint) return Problem{"--http takes ADDRESS:PORT"};
      options.http = *endpoint;
    } else if (option == "--tcp") {
      if (value == "off") {
        // "off" clears the endpoint, and a later ADDRESS:PORT sets one again.
        options.tcp.reset();
        continue;
      }
      const auto endpoint = ParseEndpoint(value);
      if (!endpoint) return Problem{"--tcp takes ADDRESS:PORT or off"};
      options.tcp = *endpoint;
    } else {
      // --rate and --chart-rate share this branch; the reference picks which field is set.
      const bool charts = option == "--chart-rate";
      int& perMinute = charts ? options.chartsPerMinute : options.submissionsPerMinute;
      if (value == "off") {
        perMinute = 0;
        continue;
      }
      const auto number = Number(value, 1, 1000000);
      if (!number) {
        return Problem{option + " takes a number of " + (charts ? "charts" : "submissions") +
                       " per minute or off"};
      }
      perMinute = static_cast<int>(*number);
    }
  }
  return options;
}

}  // namespace results_server
