/*
 * Checks that ParseServerOptions turns command-line arguments plus a default database address into
 * settings, or into a problem message naming the fault. Also checks that RateLimiter lets each
 * sender a burst up to its per-minute rate, then one request per share of a minute.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "rate_limiter.h"
#include "server_options.h"

namespace results_server {
namespace {

TEST(ServerOptions, DefaultsListenOnLoopback) {
  // With no arguments, the second parameter becomes the database and both listeners default to
  // loopback.
  const auto options = ParseServerOptions({}, "sqlite:/data/results.sqlite");
  ASSERT_TRUE(options.ok());
  EXPECT_EQ(options.value().database, "sqlite:/data/results.sqlite");
  EXPECT_EQ(options.value().http.address, "127.0.0.1");
  EXPECT_EQ(options.value().http.port, 8080);
  ASSERT_TRUE(options.value().tcp.has_value());
  EXPECT_EQ(options.value().tcp->port, 32531);
  EXPECT_EQ(options.value().submissionsPerMinute, 60);
  EXPECT_EQ(options.value().chartsPerMinute, 60);
}

TEST(ServerOptions, ReadsEveryOption) {
  const auto options = ParseServerOptions(
      {"--db", "postgresql://results@/results?host=/run/pg", "--http", "[::1]:9000", "--tcp", "off",
       "--rate", "off", "--chart-rate", "5"},
      "sqlite:x");
  ASSERT_TRUE(options.ok()) << options.problem();
  EXPECT_EQ(options.value().database, "postgresql://results@/results?host=/run/pg");
  // The square brackets around an IPv6 address are not kept in the stored address.
  EXPECT_EQ(options.value().http.address, "::1");
  EXPECT_EQ(options.value().http.port, 9000);
  EXPECT_FALSE(options.value().tcp.has_value());
  // "off" for --tcp leaves tcp empty, while "off" for either rate becomes 0, the value meaning no
  // limit.
  EXPECT_EQ(options.value().submissionsPerMinute, 0);
  EXPECT_EQ(options.value().chartsPerMinute, 5);
  EXPECT_EQ(ParseServerOptions({"--chart-rate", "off"}, "sqlite:x").value().chartsPerMinute, 0);
}

// Each case expects the exact message. An IPv6 address without brackets is refused, and --rate
// refuses 0 even though it accepts off.
TEST(ServerOptions, NamesTheProblem) {
  const struct {
    std::vector<std::string> arguments;
    const char* problem;
  } cases[] = {
      {{"--port"}, "unknown option \"--port\""},
      {{"--db"}, "--db needs a value"},
      {{"--db", "mysql://x"}, "--db takes sqlite:PATH or a postgresql:// address"},
      {{"--db", "sqlite:"}, "--db sqlite: needs a file path"},
      {{"--http", "8080"}, "--http takes ADDRESS:PORT"},
      {{"--http", "127.0.0.1:x"}, "--http takes ADDRESS:PORT"},
      {{"--http", ":80"}, "--http takes ADDRESS:PORT"},
      {{"--http", "::1:80"}, "--http takes ADDRESS:PORT"},
      {{"--tcp", "host:70000"}, "--tcp takes ADDRESS:PORT or off"},
      {{"--rate", "0"}, "--rate takes a number of submissions per minute or off"},
      {{"--chart-rate", "many"}, "--chart-rate takes a number of charts per minute or off"},
  };
  for (const auto& c : cases) {
    const auto options = ParseServerOptions(c.arguments, "sqlite:x");
    ASSERT_FALSE(options.ok()) << c.problem;
    EXPECT_EQ(options.problem(), c.problem);
  }
}

TEST(RateLimiter, LetsABurstThroughThenHoldsToTheRate) {
  RateLimiter limiter(60);
  // Time is passed in explicitly from the clock's zero point, so the test never sleeps.
  const auto start = RateLimiter::Clock::time_point();
  // All 60 calls at one instant pass, because the allowance starts full at the per-minute rate.
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(limiter.Allow("10.0.0.1", start)) << i;
  EXPECT_FALSE(limiter.Allow("10.0.0.1", start));
  // At 60 per minute, one call is earned per second. The wait is therefore 1 second, and exactly
  // one call passes at start plus 1 s.
  EXPECT_EQ(limiter.SecondsUntilAllowed("10.0.0.1", start), 1);
  EXPECT_TRUE(limiter.Allow("10.0.0.2", start)) << "each sender has its own allowance";
  EXPECT_TRUE(limiter.Allow("10.0.0.1", start + std::chrono::seconds(1)));
  EXPECT_FALSE(limiter.Allow("10.0.0.1", start + std::chrono::seconds(1)));
}

TEST(RateLimiter, NoLimitAtZero) {
  RateLimiter limiter(0);
  // A rate of 0 lets every call through, however many arrive at one instant.
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.Allow("x", RateLimiter::Clock::time_point()));
}

}  // namespace
}  // namespace results_server
