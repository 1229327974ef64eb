#pragma once

#include <QThread>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// An HTTP server on 127.0.0.1 for the update tests. It runs on a thread of its own, so a test may
// block (waiting for a process, say) while it answers. Paths it was not given answer 404. Its
// hostile answers stop by themselves: an endless body after kEndlessBytes or kEndlessMilliSeconds.
class TestHttpServer {
 public:
  static constexpr std::size_t kEndlessBytes = 64 * 1024 * 1024;
  static constexpr int kEndlessMilliSeconds = 20000;

  struct Reply {
    int status = 200;
    std::string body;
    int delayMilliSeconds = 0;             // before the answer starts
    std::optional<std::size_t> dropAfter;  // body bytes sent before the connection is cut
    // Hostile sites: the body's bytes again and again without a length, until the client leaves;
    // one byte of the body every so many milliseconds; or the connection reset (TCP RST) as soon
    // as the request has arrived.
    bool endless = false;
    int trickleMilliSeconds = 0;
    bool reset = false;
  };
  static Reply Endless(std::string body) {
    Reply reply{200, std::move(body), 0, std::nullopt};
    reply.endless = true;
    return reply;
  }
  static Reply Trickle(std::string body, int milliSeconds) {
    Reply reply{200, std::move(body), 0, std::nullopt};
    reply.trickleMilliSeconds = milliSeconds;
    return reply;
  }
  static Reply Reset() {
    Reply reply;
    reply.reset = true;
    return reply;
  }

  struct Request {
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
  };

  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // "http://127.0.0.1:<port>"
  std::string Address() const;

  void Serve(const std::string& path, Reply reply);
  void Serve(const std::string& path, const std::string& body) {
    Serve(path, Reply{200, body, 0, std::nullopt});
  }
  void Remove(const std::string& path);

  std::vector<Request> Requests() const;
  int RequestsFor(const std::string& path) const;

  // The address of a port on 127.0.0.1 where nothing listens.
  static std::string ClosedAddress();

 private:
  class Thread;

  std::optional<Reply> ReplyFor(const std::string& path) const;
  void Record(Request request);

  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<Request> requests_;
  Thread* thread_;
  quint16 port_ = 0;
};
