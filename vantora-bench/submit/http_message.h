// The one HTTP/1.1 exchange a submission makes: the request's bytes, and the answer read from
// the bytes that came back. No sockets here, so both can be checked on their own.
#pragma once

#include <string>
#include <string_view>

#include "service_address.h"

namespace vbench {

// A POST of the JSON `body` to the service's `path` (which begins with "/") below the address's
// base path; the service closes the connection after its answer.
std::string jsonPostRequest(const ServiceAddress& address, const std::string& path,
                            const std::string& body, const std::string& userAgent);

struct HttpAnswer {
  int status = 0;
  std::string body;  // decoded when it came in chunks
};

struct AnswerRead {
  enum class State { Incomplete, Complete, Malformed } state = State::Incomplete;
  HttpAnswer answer;    // when Complete
  std::string problem;  // when Malformed
};

// Reads the final answer from the bytes received so far, passing over interim (1xx) answers.
// `ended`: the service has closed the connection, so a body without a length ends here and a
// shorter body than announced is a fault.
AnswerRead readHttpAnswer(std::string_view bytes, bool ended);

}  // namespace vbench
