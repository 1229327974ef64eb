// Sends a run to the results service (POST /api/v1/results) and says in one line what came of
// it: the result's page, or why the run was not stored.
#pragma once

#include <functional>
#include <string>

#include "http_message.h"
#include "service_address.h"

namespace vbench {

// Where the service takes results, below the address's base path.
constexpr const char* kResultsPath = "/api/v1/results";

// Makes the exchange: sends the request's bytes to the address and fills the answer; returns
// "" or why there is none.
using HttpExchange =
    std::function<std::string(const ServiceAddress&, const std::string& request, HttpAnswer&)>;

// The exchange over the network, within the connect and overall time limits and the answer's
// size cap.
HttpExchange networkExchange();

// Posts `document` (the run in the service's schema) and returns the line to print, without the
// program's name: "submitted: PAGE (deletion token TOKEN)" or "the run was not submitted to
// URL: REASON". Whatever the service sent is shown without control characters and cut short.
std::string submitRun(const ServiceAddress& address, const std::string& document,
                      const std::string& userAgent, const HttpExchange& exchange);

}  // namespace vbench
