#pragma once

#include <chrono>
#include <string>
#include <unordered_map>

namespace results_server {

// Limits how often each sender (by address) may submit: a bucket of `perMinute` submissions per
// sender that refills evenly over a minute, so a burst up to that many passes and a steady stream
// is held to the rate.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

  // Whether `sender` may submit now; counts the submission when it may. Always true with a rate of 0.
  bool Allow(const std::string& sender, Clock::time_point now);
  // How long until `sender` may submit again, in whole seconds (at least 1).
  int SecondsUntilAllowed(const std::string& sender, Clock::time_point now) const;

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point updated;
  };
  double Refilled(const Bucket& bucket, Clock::time_point now) const;

  int perMinute_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace results_server
