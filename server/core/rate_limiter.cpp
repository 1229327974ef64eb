/*
 * Keeps a token bucket per sender in one map, which Allow updates and SecondsUntilAllowed only
 * reads. Refilled computes a bucket's current tokens from the time elapsed, without storing them.
 */
#include "rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace results_server {

double RateLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const {
  const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
  // At 60 per minute a bucket gains one token per second, capped at perMinute_.
  return std::min<double>(perMinute_, bucket.tokens + seconds * perMinute_ / 60.0);
}

bool RateLimiter::Allow(const std::string& sender, Clock::time_point now) {
  if (perMinute_ == 0) return true;
  // Senders whose buckets have filled up again are forgotten, so memory stays bounded by the
  // senders of the last minute.
  if (buckets_.size() > 100000) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      it = Refilled(it->second, now) >= perMinute_ ? buckets_.erase(it) : std::next(it);
    }
  }
  // A new sender starts with a full bucket, so its first perMinute_ submissions pass at once.
  const auto [it, added] = buckets_.try_emplace(sender, Bucket{double(perMinute_), now});
  Bucket& bucket = it->second;
  bucket.tokens = Refilled(bucket, now);
  bucket.updated = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

int RateLimiter::SecondsUntilAllowed(const std::string& sender, Clock::time_point now) const {
  const auto it = buckets_.find(sender);
  if (perMinute_ == 0 || it == buckets_.end()) return 1;
  const double missing = 1 - Refilled(it->second, now);
  // At 6 per minute with 0.5 tokens left, 0.5 is missing, and 0.5 * 60 / 6 gives 5 seconds.
  return std::max(1, static_cast<int>(std::ceil(missing * 60.0 / perMinute_)));
}

}  // namespace results_server
