/*
 * Carries out exchangeHttp on POSIX sockets. It resolves the host, connects on a non-blocking
 * socket, sends the whole request, then reads until readHttpAnswer calls the answer complete or
 * malformed. One deadline, fixed at the start from totalMs, bounds every wait; each address's
 * connect is further capped by connectMs. Every wait goes through poll in waitFor, so no step
 * blocks past the deadline. Socket closes the connected descriptor on every return.
 */
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "http_exchange.h"

namespace vbench {
namespace {

using Clock = std::chrono::steady_clock;

// Owns one descriptor, -1 for none; copying is deleted so the descriptor is closed only once.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Clamped at 0, so once the deadline has passed poll only checks and returns at once.
int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// Waits for `events` on the socket until the deadline; false when the time ran out.
bool waitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd entry{fd, events, 0};
    const int ready = poll(&entry, 1, millisecondsUntil(deadline));
    if (ready > 0) return true;
    if (ready == 0) return false;
    // An interrupted poll tries again with the time that is left.
    if (errno != EINTR) return true;  // the call that follows reports the socket's fault
  }
}

std::string seconds(int milliseconds) {
  char text[32];
  // 10000 ms reads "10 s" and 1500 ms reads "1.5 s".
  std::snprintf(text, sizeof text, "%g s", milliseconds / 1000.0);
  return text;
}

// Opens a connection to the first of the host's addresses that accepts one; -1 and `problem`
// when none does.
int connectTo(const ServiceAddress& address, Clock::time_point deadline, int connectMs,
              std::string& problem) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // The port is passed as digits, so no service-name lookup is made.
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int lookup =
      getaddrinfo(address.host.c_str(), std::to_string(address.port).c_str(), &hints, &found);
  if (lookup != 0) {
    problem = "cannot find the host " + address.host + ": " + gai_strerror(lookup);
    return -1;
  }
  const std::string where = hostHeader(address);
  // Stands when the resolver's list yields no address to try.
  problem = "cannot connect to " + where;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    // Non-blocking, so connect returns EINPROGRESS and its wait can be bounded by poll.
    const int fd = socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                          entry->ai_protocol);
    if (fd < 0) {
      problem = "cannot connect to " + where + ": " + std::strerror(errno);
      continue;
    }
    int error = connect(fd, entry->ai_addr, entry->ai_addrlen) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
      // Each address waits at most connectMs, and never past the overall deadline.
      const Clock::time_point connectDeadline =
          std::min(deadline, Clock::now() + std::chrono::milliseconds(connectMs));
      if (!waitFor(fd, POLLOUT, connectDeadline)) {
        problem = "cannot connect to " + where + ": no connection within " + seconds(connectMs);
        close(fd);
        continue;
      }
      socklen_t size = sizeof error;
      // Writability alone does not mean success; SO_ERROR holds the connect's actual outcome.
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    }
    if (error == 0) {
      freeaddrinfo(found);
      return fd;
    }
    // When no address connects, the reason of the last one tried is returned.
    problem = "cannot connect to " + where + ": " + std::strerror(error);
    close(fd);
  }
  freeaddrinfo(found);
  return -1;
}

// Sends the whole request; false with `problem` unless the service closed the connection early,
// in which case what it answered before that is still read.
bool sendAll(int fd, const std::string& request, Clock::time_point deadline, int totalMs,
             std::string& problem) {
  std::size_t sent = 0;
  while (sent < request.size()) {
    // MSG_NOSIGNAL makes a closed peer give EPIPE instead of raising SIGPIPE.
    const ssize_t count = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (count > 0) {
      sent += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitFor(fd, POLLOUT, deadline)) {
        problem = "the service took the request for more than " + seconds(totalMs);
        return false;
      }
      continue;
    }
    // The service closed early: the request counts as sent, so whatever it answered, such as an
    // error status, is still read.
    if (count < 0 && (errno == EPIPE || errno == ECONNRESET)) return true;
    problem = std::string("sending failed: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::string exchangeHttp(const ServiceAddress& address, const std::string& request,
                         const ExchangeLimits& limits, HttpAnswer& answer) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limits.totalMs);
  std::string problem;
  // Socket also takes -1, and its destructor then closes nothing.
  const Socket socket(connectTo(address, deadline, limits.connectMs, problem));
  if (socket.fd() < 0) return problem;
  if (!sendAll(socket.fd(), request, deadline, limits.totalMs, problem)) return problem;
  std::string received;
  char buffer[8192];
  for (;;) {
    if (!waitFor(socket.fd(), POLLIN, deadline)) {
      return "no whole answer within " + seconds(limits.totalMs);
    }
    const ssize_t count = recv(socket.fd(), buffer, sizeof buffer, 0);
    if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    // A reset connection is treated like an orderly end, so an answer already received can still
    // complete.
    if (count < 0 && errno != ECONNRESET) {
      return std::string("receiving failed: ") + std::strerror(errno);
    }
    const bool ended = count <= 0;
    if (ended && received.empty()) return "the service closed the connection without an answer";
    if (!ended) received.append(buffer, static_cast<std::size_t>(count));
    // The size is checked before parsing; the message gives whole KB, so 65536 bytes reads "64
    // KB".
    if (received.size() > limits.maxAnswerBytes) {
      return "the answer is larger than " + std::to_string(limits.maxAnswerBytes / 1024) + " KB";
    }
    // The whole buffer is parsed again after every read; `ended` tells the parser no more bytes
    // will come.
    AnswerRead read = readHttpAnswer(received, ended);
    if (read.state == AnswerRead::State::Complete) {
      answer = std::move(read.answer);
      return {};
    }
    // Otherwise the answer is still incomplete and reading goes on.
    if (read.state == AnswerRead::State::Malformed) return read.problem;
  }
}

}  // namespace vbench
