#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <functional>
#include <string>

namespace session {

// What the results service made of a posted document.
struct PostOutcome {
  bool accepted = false;
  std::string id;
  std::string page;           // as the service names it: "/results/17"
  std::string deletionToken;  // removes the result again
  std::string problem;        // why it was not accepted, one line
};

// Reads the service's answer: `status` is 0 when none came, and `networkError` says why.
PostOutcome ReadPostAnswer(int status, const std::string& body, const std::string& networkError);

// Posts JSON documents to the results service and reports each outcome once: the answer, or a
// failure when the service cannot be reached or does not answer within kTimeoutMs. Lives as long
// as the program, so a post goes on after the series that began it.
class ResultsPoster : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTimeoutMs = 15000;

  explicit ResultsPoster(QObject* parent = nullptr);

  // Starts the post and returns at once; `done` is called when it has ended.
  void Post(const std::string& url, const std::string& document,
            std::function<void(const PostOutcome&)> done);

  // Lets the posts in progress end, with events flowing, for at most `timeoutMs`: called before
  // the program ends, which would otherwise cut them off.
  void Finish(int timeoutMs);

 signals:
  void AllEnded();

 private:
  QNetworkAccessManager network_;
  int inFlight_ = 0;
};

}  // namespace session
