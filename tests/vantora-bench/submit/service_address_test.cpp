// The addresses --submit takes, and the ones it refuses before the run.
#include "service_address.h"

#include <gtest/gtest.h>

namespace vbench {
namespace {

TEST(ServiceAddress, AcceptedFormsAndWhereTheRunGoes) {
  const struct {
    const char* url;
    const char* host;
    std::uint16_t port;
    const char* basePath;
    const char* results;  // serviceUrl(address, "/api/v1/results")
  } cases[] = {
      {"http://127.0.0.1:8080", "127.0.0.1", 8080, "", "http://127.0.0.1:8080/api/v1/results"},
      {"http://127.0.0.1:8080/", "127.0.0.1", 8080, "", "http://127.0.0.1:8080/api/v1/results"},
      {"HTTP://Results.Example.org", "Results.Example.org", 80, "",
       "http://Results.Example.org/api/v1/results"},
      {"http://results.example.org:80//", "results.example.org", 80, "",
       "http://results.example.org/api/v1/results"},
      {"http://proxy.lan/vantora/", "proxy.lan", 80, "/vantora",
       "http://proxy.lan/vantora/api/v1/results"},
      {"http://proxy.lan:8000/a/b%20c", "proxy.lan", 8000, "/a/b%20c",
       "http://proxy.lan:8000/a/b%20c/api/v1/results"},
      {"http://[::1]:8080/", "::1", 8080, "", "http://[::1]:8080/api/v1/results"},
      {"http://[fe80::1]", "fe80::1", 80, "", "http://[fe80::1]/api/v1/results"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.url);
    ServiceAddress address;
    ASSERT_EQ(parseServiceAddress(row.url, address), "");
    EXPECT_EQ(address.host, row.host);
    EXPECT_EQ(address.port, row.port);
    EXPECT_EQ(address.basePath, row.basePath);
    EXPECT_EQ(serviceUrl(address, "/api/v1/results"), row.results);
  }
}

TEST(ServiceAddress, RefusedFormsSayWhy) {
  const struct {
    const char* url;
    const char* message;
  } cases[] = {
      {"https://results.example.org",
       "--submit: https is not supported, vantora-bench sends over plain HTTP; give the "
       "service's http:// address"},
      {"results.example.org:8080",
       "--submit takes an http:// address such as http://127.0.0.1:8080, not "
       "'results.example.org:8080'"},
      {"ftp://host/", "--submit takes an http:// address such as http://127.0.0.1:8080, not 'ftp://host/'"},
      {"", "--submit takes an http:// address such as http://127.0.0.1:8080, not ''"},
      {"http://", "--submit: the address has no host"},
      {"http://:8080/", "--submit: the address has no host"},
      {"http://host:0", "--submit: the port must be a number from 1 to 65535"},
      {"http://host:65536", "--submit: the port must be a number from 1 to 65535"},
      {"http://host:", "--submit: the port must be a number from 1 to 65535"},
      {"http://host:80x", "--submit: the port must be a number from 1 to 65535"},
      {"http://host:8080:1", "--submit: the port must be a number from 1 to 65535"},
      {"http://user:secret@host/", "--submit: the address may not carry a user name or password"},
      {"http://host/?a=1", "--submit: the address may have neither a query ('?') nor a fragment ('#')"},
      {"http://host/#top", "--submit: the address may have neither a query ('?') nor a fragment ('#')"},
      {"http://ho st/", "--submit: 'ho st' is not a host name or IPv4 address"},
      {"http://[::1/", "--submit: an IPv6 address needs its closing ']'"},
      {"http://[zz::1]/", "--submit: 'zz::1' is not an IPv6 address"},
      {"http://[::1]x/", "--submit: only a port may follow the IPv6 address"},
      {"http://host/a b",
       "--submit: the path may hold neither blanks nor control characters nor any of "
       "\"<>\\^`{|}; escape them as %XX"},
      {"http://host/a\r\nX-Injected: 1",
       "--submit: the path may hold neither blanks nor control characters nor any of "
       "\"<>\\^`{|}; escape them as %XX"},
      {"http://host/100%", "--submit: a '%' in the path must start an escape such as %20"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.url);
    ServiceAddress address;
    address.host = "untouched";
    EXPECT_EQ(parseServiceAddress(row.url, address), row.message);
    EXPECT_EQ(address.host, "untouched");
  }
}

}  // namespace
}  // namespace vbench
