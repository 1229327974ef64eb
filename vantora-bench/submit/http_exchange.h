// One request over one TCP connection and its answer, bounded in time and size: a service that
// does not accept, does not answer or answers without end is given up, never waited for.
#pragma once

#include <cstddef>
#include <string>

#include "http_message.h"
#include "service_address.h"

namespace vbench {

struct ExchangeLimits {
  int connectMs = 10000;                    // to open the connection
  int totalMs = 30000;                      // from the start to the whole answer
  std::size_t maxAnswerBytes = 64 * 1024;  // the service's answers are a few hundred bytes
};

// Connects to the address, sends `request` and reads the answer. Returns "" with `answer`
// filled, or why there is no answer, in a few words. The host name is looked up by the system's
// resolver, whose own time limits apply to that step.
std::string exchangeHttp(const ServiceAddress& address, const std::string& request,
                         const ExchangeLimits& limits, HttpAnswer& answer);

}  // namespace vbench
