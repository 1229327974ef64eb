#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include <map>
#include <memory>
#include <string>

#include "chart_images.h"
#include "http_request.h"
#include "http_response.h"
#include "rankings.h"
#include "rate_limiter.h"
#include "results_database.h"

namespace results_server {

// What the service does with each request and each TCP Full Test: checks, stores, answers. The
// network is HttpServer's and MmReceiver's; this class sees requests and texts only. Checked
// submissions wait for the event loop's next turn and are then stored together in one transaction
// (group commit), each answered once its transaction is committed. Their figures join the
// rankings' table in batches (ResultsDatabase::RankPending) once kRankBatch results wait or
// kRankDelayMs after the first one, kRankStep results at a time with the event loop's turns
// between, so that no request waits long behind it; and all of them before a ranking is read.
class ResultsService {
 public:
  static constexpr int kRankBatch = 256;
  static constexpr int kRankStep = 64;
  static constexpr int kRankDelayMs = 1000;

  // Rates per sender address and minute, 0 for no limit: of submissions, and of chart images
  // drawn (the costliest request; an image already drawn is served without counting).
  ResultsService(std::unique_ptr<ResultsDatabase> database, int submissionsPerMinute,
                 int chartsPerMinute);

  using Respond = std::function<void(const HttpResponse& response)>;
  // The answer, or nothing when `later` will be called with it (a submission being stored).
  std::optional<HttpResponse> Handle(const HttpRequest& request, const std::string& peer,
                                     Respond later);
  // A Full Test text received over TCP (after "MM").
  void ReceiveFullTestText(const std::string& text, const std::string& peer);

 private:
  std::optional<HttpResponse> Api(const HttpRequest& request, const std::string& peer,
                                  Respond& later);
  std::optional<HttpResponse> Submit(const HttpRequest& request, const std::string& peer,
                                     Respond& later);
  // Queues a checked submission for the next group commit.
  void Queue(Submission submission, std::string token, Respond respond, std::string peer);
  void StorePending();
  HttpResponse ListResults(const HttpRequest& request);
  HttpResponse ShowResult(std::int64_t id);
  HttpResponse DeleteResult(const HttpRequest& request, std::int64_t id);
  HttpResponse Rankings(const HttpRequest& request);
  HttpResponse Page(const HttpRequest& request, const std::string& peer);
  HttpResponse Chart(std::int64_t id, const std::string& peer);
  // Starts ranking the stored results waiting for it once enough wait or the delay has passed.
  void RankSoon(std::size_t added);
  // Ranks the next step of them, and goes on at the event loop's next turn while more wait.
  void RankStep();

  // The rankings of a test, computed again only after a submission or deletion.
  Checked<std::vector<Ranking>> RankingsOf(const std::string& test);

  struct Pending {
    Submission submission;
    std::string token;  // empty: a TCP Full Test, which has none and gets no answer
    Respond respond;
    std::string peer;
  };
  std::vector<Pending> pending_;
  bool storeScheduled_ = false;
  std::unique_ptr<ResultsDatabase> database_;
  ChartImages charts_;
  RateLimiter limiter_;
  RateLimiter chartLimiter_;
  QTimer rankTimer_;
  std::size_t unranked_ = 0;  // results stored since ranking last started
  std::uint64_t generation_ = 0;
  std::map<std::string, std::pair<std::uint64_t, std::vector<Ranking>>> rankings_;
};

// The digest kept in place of a deletion token.
std::string TokenDigest(const std::string& token);

}  // namespace results_server
