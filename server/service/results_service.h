#pragma once

#include <QObject>
#include <cstdint>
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
// network is HttpServer's and MmReceiver's; this class sees requests and texts only.
class ResultsService {
 public:
  ResultsService(std::unique_ptr<ResultsDatabase> database, int submissionsPerMinute);

  HttpResponse Handle(const HttpRequest& request, const std::string& peer);
  // A Full Test text received over TCP (after "MM").
  void ReceiveFullTestText(const std::string& text, const std::string& peer);

 private:
  HttpResponse Api(const HttpRequest& request, const std::string& peer);
  HttpResponse Submit(const HttpRequest& request, const std::string& peer);
  HttpResponse ListResults(const HttpRequest& request);
  HttpResponse ShowResult(std::int64_t id);
  HttpResponse DeleteResult(const HttpRequest& request, std::int64_t id);
  HttpResponse Rankings(const HttpRequest& request);
  HttpResponse Page(const HttpRequest& request);

  // The rankings of a test, computed again only after a submission or deletion.
  Checked<std::vector<Ranking>> RankingsOf(const std::string& test);

  std::unique_ptr<ResultsDatabase> database_;
  ChartImages charts_;
  RateLimiter limiter_;
  std::uint64_t generation_ = 0;
  std::map<std::string, std::pair<std::uint64_t, std::vector<Ranking>>> rankings_;
};

// The digest kept in place of a deletion token.
std::string TokenDigest(const std::string& token);

}  // namespace results_server
