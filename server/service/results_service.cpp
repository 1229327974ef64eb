/*
 * Answers the service's HTTP requests: paths under /api get JSON, and every other path gets an
 * HTML page, both read from the results database. Submissions, whether JSON posts or Full Test
 * text from the MM receiver, are queued and stored together on the next event-loop turn. An HTTP
 * submitter is answered at that point through its Respond. Each successful store or deletion bumps
 * generation_, which makes cached rankings stale, while ranking itself runs in small timer-driven
 * steps. Chart images are cached per result, and only fresh drawing is rate-limited.
 */
#include "results_service.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QTimer>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "api_json.h"
#include "figure_catalogue.h"
#include "pages.h"
#include "result_chart.h"
#include "submission_json.h"

namespace results_server {
namespace {

constexpr const char* kResultsPath = "/api/v1/results";

// Accepts only a whole positive decimal number: "42" gives 42, while "", "0", "-3", "12a" and
// values too large for 64 bits give nothing.
std::optional<std::int64_t> Id(std::string_view text) {
  std::int64_t id = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || id <= 0) {
    return std::nullopt;
  }
  return id;
}

HttpResponse Json(int status, std::string body) {
  return HttpResponse{status, "application/json", std::move(body), {}};
}

HttpResponse Unavailable(const std::string& problem) {
  // The problem goes only to the log; the client sees a fixed message.
  std::fprintf(stderr, "vantora-results: database: %s\n", problem.c_str());
  return ErrorResponse(503, "the database is not available");
}

HttpResponse PageUnavailable(const std::string& problem) {
  std::fprintf(stderr, "vantora-results: database: %s\n", problem.c_str());
  return HttpResponse{503, "text/html; charset=utf-8",
                      MessagePage("Unavailable", "The database is not available."), {}};
}

// The Allow header lists the same methods as the message.
HttpResponse NotAllowed(const char* allowed) {
  HttpResponse response = ErrorResponse(405, std::string("this address takes ") + allowed);
  response.headers.emplace_back("Allow", allowed);
  return response;
}

// 32 random bytes from the system generator, written as 43 URL-safe Base64 characters without
// padding.
std::string NewToken() {
  quint32 words[8];
  QRandomGenerator::system()->fillRange(words);
  return QByteArray(reinterpret_cast<const char*>(words), sizeof words)
      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
      .toStdString();
}

}  // namespace

// Only this SHA-256 hex digest is stored; the plain token goes only to CreatedJson for the
// submitter's reply.
std::string TokenDigest(const std::string& token) {
  return QCryptographicHash::hash(QByteArray::fromStdString(token), QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

ResultsService::ResultsService(std::unique_ptr<ResultsDatabase> database, int submissionsPerMinute,
                               int chartsPerMinute)
    : database_(std::move(database)), limiter_(submissionsPerMinute), chartLimiter_(chartsPerMinute) {
  rankTimer_.setSingleShot(true);
  QObject::connect(&rankTimer_, &QTimer::timeout, [this] { RankStep(); });
  // Results a previous run stored but did not rank yet.
  rankTimer_.start(0);
}

std::optional<HttpResponse> ResultsService::Handle(const HttpRequest& request,
                                                   const std::string& peer, Respond later) {
  // "/api" and anything under "/api/" is the JSON API; "/apix" falls through to the pages.
  if (request.path == "/api" || request.path.rfind("/api/", 0) == 0) {
    return Api(request, peer, later);
  }
  return Page(request, peer);
}

std::optional<HttpResponse> ResultsService::Api(const HttpRequest& request, const std::string& peer,
                                                Respond& later) {
  const bool get = request.method == "GET" || request.method == "HEAD";
  if (request.path == kResultsPath) {
    if (request.method == "POST") return Submit(request, peer, later);
    if (get) return ListResults(request);
    return NotAllowed("GET, HEAD, POST");
  }
  if (request.path.rfind(std::string(kResultsPath) + "/", 0) == 0) {
    // The rest of the path must be the id alone: "/api/v1/results/7/x" fails Id and gets 404.
    const auto id = Id(std::string_view(request.path).substr(std::strlen(kResultsPath) + 1));
    if (!id) return ErrorResponse(404, "no such result");
    if (get) return ShowResult(*id);
    if (request.method == "DELETE") return DeleteResult(request, *id);
    return NotAllowed("GET, HEAD, DELETE");
  }
  if (request.path == "/api/v1/rankings") {
    if (get) return Rankings(request);
    return NotAllowed("GET, HEAD");
  }
  return ErrorResponse(404, "no such address");
}

std::optional<HttpResponse> ResultsService::Submit(const HttpRequest& request,
                                                   const std::string& peer, Respond& later) {
  const auto type = request.headers.find("content-type");
  // Any type starting with application/json passes, so parameters such as a charset are accepted.
  if (type == request.headers.end() || type->second.rfind("application/json", 0) != 0) {
    return ErrorResponse(415, "send the submission as application/json");
  }
  const auto now = RateLimiter::Clock::now();
  // The rate check comes before parsing, so a peer over its limit costs no JSON parse.
  if (!limiter_.Allow(peer, now)) {
    HttpResponse response = ErrorResponse(429, "too many submissions from this address; try later");
    response.headers.emplace_back("Retry-After",
                                  std::to_string(limiter_.SecondsUntilAllowed(peer, now)));
    return response;
  }
  auto submission = ParseSubmissionJson(request.body);
  if (!submission.ok()) return ErrorResponse(400, submission.problem());
  // No answer now: the connection waits until StorePending calls later.
  Queue(std::move(submission.value()), NewToken(), std::move(later), peer);
  return std::nullopt;
}

void ResultsService::ReceiveFullTestText(const std::string& text, const std::string& peer) {
  // Uses the same limiter as JSON posts, keyed by the same peer address.
  if (!limiter_.Allow(peer, RateLimiter::Clock::now())) {
    std::fprintf(stderr, "vantora-results: a Full Test from %s dropped: too many submissions\n",
                 peer.c_str());
    return;
  }
  auto submission = SubmissionFromFullTestText(text);
  if (!submission.ok()) {
    std::fprintf(stderr, "vantora-results: a Full Test from %s refused: %s\n", peer.c_str(),
                 submission.problem().c_str());
    return;
  }
  // No token and no Respond, so a Full Test sender gets no reply and its outcome is only logged.
  Queue(std::move(submission.value()), "", nullptr, peer);
}

void ResultsService::Queue(Submission submission, std::string token, Respond respond,
                           std::string peer) {
  pending_.push_back({std::move(submission), std::move(token), std::move(respond), std::move(peer)});
  // Every submission queued before control returns to the event loop lands in one StorePending
  // call and one database write.
  if (!storeScheduled_) {
    storeScheduled_ = true;
    QTimer::singleShot(0, [this] { StorePending(); });
  }
}

void ResultsService::StorePending() {
  // Cleared first, so a submission queued while the replies below run schedules a new batch.
  storeScheduled_ = false;
  // pending_ is moved out and then cleared, since a moved-from vector is only guaranteed valid,
  // not empty.
  const std::vector<Pending> batch = std::move(pending_);
  pending_.clear();
  std::vector<ResultsDatabase::ToStore> items;
  for (const Pending& pending : batch) {
    // items hold pointers into batch, which lives until this function returns; a Full Test's empty
    // token is stored as an empty digest.
    items.push_back({&pending.submission, pending.token.empty() ? "" : TokenDigest(pending.token)});
  }
  // The returned ids are read below by position, in the same order as batch.
  const auto ids = database_->StoreAll(items, QDateTime::currentSecsSinceEpoch());
  if (ids.ok()) {
    // A new generation makes every cached ranking stale before it is next read.
    ++generation_;
    RankSoon(batch.size());
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const Pending& pending = batch[i];
    // Full Tests have no Respond; for them a failed store is only logged.
    if (!pending.respond) {
      if (!ids.ok()) {
        std::fprintf(stderr, "vantora-results: a Full Test from %s not stored: %s\n",
                     pending.peer.c_str(), ids.problem().c_str());
      }
      continue;
    }
    if (!ids.ok()) {
      pending.respond(Unavailable(ids.problem()));
      continue;
    }
    const std::int64_t id = ids.value()[i];
    // 201 with the id and the plain token, and a Location header pointing at the result's page.
    HttpResponse response = Json(201, CreatedJson(id, pending.token));
    response.headers.emplace_back("Location", "/results/" + std::to_string(id));
    pending.respond(response);
  }
}

void ResultsService::RankSoon(std::size_t added) {
  // Ranking waits kRankDelayMs after the first unranked store, or runs at once when kRankBatch
  // results have piled up. A delay already running is not restarted, so a steady stream of
  // submissions cannot keep postponing it. With kRankBatch at 100, for example, stores of 60 and
  // then 50 results reach 110, which resets the count to 0 and ranks at once.
  unranked_ += added;
  if (unranked_ >= kRankBatch) {
    unranked_ = 0;
    rankTimer_.start(0);
  } else if (!rankTimer_.isActive()) {
    rankTimer_.start(kRankDelayMs);
  }
}

void ResultsService::RankStep() {
  const auto ranked = database_->RankPending(kRankStep);
  if (!ranked.ok()) {
    // They stay waiting: the next submission's batch, or the next ranking read, takes them.
    std::fprintf(stderr, "vantora-results: database: %s\n", ranked.problem().c_str());
    return;
  }
  // A full step means more may remain, so another step is queued at 0 ms, letting other events run
  // in between; a shorter step ends the chain.
  if (ranked.value() == kRankStep) rankTimer_.start(0);
}

HttpResponse ResultsService::ListResults(const HttpRequest& request) {
  ResultFilter filter;
  // Every parameter is checked, and an unknown name is refused, quoting at most its first 40
  // characters.
  for (const auto& [name, value] : request.query) {
    if (name == "processor") {
      if (value.size() > 256) return ErrorResponse(400, "processor is longer than 256 characters");
      filter.processor = value;
    } else if (name == "kind") {
      if (value != "full-test" && value != "vantora-bench") {
        return ErrorResponse(400, "kind must be full-test or vantora-bench");
      }
      filter.kind = value;
    } else if (name == "since") {
      filter.since = ParseIsoTime(value);
      if (!filter.since) return ErrorResponse(400, "since must be a date (2026-12-31) or a UTC time");
    } else if (name == "before") {
      filter.before = Id(value);
      if (!filter.before) return ErrorResponse(400, "before must be a result id");
    } else if (name == "limit") {
      // Reuses Id, so limit must be a positive whole number, and 200 is the upper bound.
      const auto limit = Id(value);
      if (!limit || *limit > 200) return ErrorResponse(400, "limit must be from 1 to 200");
      filter.limit = static_cast<int>(*limit);
    } else {
      return ErrorResponse(400, "unknown parameter \"" + name.substr(0, 40) + "\"");
    }
  }
  auto list = database_->List(filter);
  if (!list.ok()) return Unavailable(list.problem());
  std::optional<std::int64_t> next;
  // A list longer than the limit means more results exist: with limit 50 and 51 rows, the 51st is
  // dropped and the 50th's id becomes the next-page cursor.
  if (list.value().size() > static_cast<std::size_t>(filter.limit)) {
    list.value().pop_back();
    next = list.value().back().id;
  }
  return Json(200, ResultListJson(list.value(), next));
}

HttpResponse ResultsService::ShowResult(std::int64_t id) {
  // A database error gives 503, and an absent result gives 404.
  const auto result = database_->Load(id);
  if (!result.ok()) return Unavailable(result.problem());
  if (!result.value()) return ErrorResponse(404, "no such result");
  return Json(200, ResultJson(*result.value()));
}

HttpResponse ResultsService::DeleteResult(const HttpRequest& request, std::int64_t id) {
  const auto authorization = request.headers.find("authorization");
  const std::string prefix = "Bearer ";
  // The header must begin with exactly "Bearer ", in that case; otherwise the answer is 403.
  if (authorization == request.headers.end() || authorization->second.rfind(prefix, 0) != 0) {
    return ErrorResponse(403, "send the deletion token as \"Authorization: Bearer TOKEN\"");
  }
  // The token is hashed the same way as at storing, so the database is given a digest, never the
  // token.
  const auto deleted = database_->Delete(id, TokenDigest(authorization->second.substr(prefix.size())));
  if (!deleted.ok()) return Unavailable(deleted.problem());
  switch (deleted.value()) {
    case ResultsDatabase::Deletion::NotFound:
      return ErrorResponse(404, "no such result");
    case ResultsDatabase::Deletion::WrongToken:
      return ErrorResponse(403, "the deletion token is not this result's");
    case ResultsDatabase::Deletion::Deleted:
      break;
  }
  // The cached chart is dropped and the generation bumped, so neither a stale image nor stale
  // rankings outlive the result.
  charts_.Forget(id);
  ++generation_;
  return HttpResponse{204, "application/json", "", {}};
}

Checked<std::vector<Ranking>> ResultsService::RankingsOf(const std::string& test) {
  const auto cached = rankings_.find(test);
  // A cached ranking is reused only when no store or deletion has happened since it was computed.
  if (cached != rankings_.end() && cached->second.first == generation_) return cached->second.second;
  auto figures = database_->RankingFigures(test);
  if (!figures.ok()) return Problem{figures.problem()};
  // Callers pass only names that IsTestName accepts, and this lookup relies on that.
  const auto info = DescribeTest(test);
  std::vector<Ranking> rankings = RankProcessors(std::move(figures.value()), info->nanoseconds);
  // More than 1000 cached tests empties the whole cache rather than evicting one entry.
  if (rankings_.size() > 1000) rankings_.clear();
  rankings_[test] = {generation_, rankings};
  return rankings;
}

HttpResponse ResultsService::Rankings(const HttpRequest& request) {
  const auto test = request.query.find("test");
  if (test == request.query.end()) return ErrorResponse(400, "name a test: ?test=sse.read.64k");
  // The name is checked before any database work.
  if (!IsTestName(test->second)) return ErrorResponse(400, "test does not name a test");
  const auto rankings = RankingsOf(test->second);
  if (!rankings.ok()) return Unavailable(rankings.problem());
  return Json(200, RankingsJson(test->second, rankings.value()));
}

HttpResponse ResultsService::Chart(std::int64_t id, const std::string& peer) {
  const auto image = [](const QByteArray& svg) {
    // The image is drawn here; its own styles are the only thing it may use.
    return HttpResponse{200, "image/svg+xml", svg.toStdString(),
                        {{"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'"}}};
  };
  const auto missing = [] {
    return HttpResponse{404, "text/html; charset=utf-8",
                        MessagePage("Not found", "This result has no chart."), {}};
  };
  // A kept image, or a kept empty one meaning no chart, is answered without loading the result or
  // asking the limiter.
  if (const QByteArray* kept = charts_.Kept(id)) return kept->isEmpty() ? missing() : image(*kept);
  const auto result = database_->Load(id);
  if (!result.ok()) return PageUnavailable(result.problem());
  if (!result.value()) {
    return HttpResponse{404, "text/html; charset=utf-8", MessagePage("Not found", "No such result."), {}};
  }
  const auto now = RateLimiter::Clock::now();
  // Only fresh drawing is rate-limited, and only once the result is known to exist, so unknown ids
  // get 404 before the limiter is asked.
  if (!chartLimiter_.Allow(peer, now)) {
    HttpResponse response{429, "text/html; charset=utf-8",
                          MessagePage("Too many requests", "Too many charts from this address; try later."),
                          {}};
    response.headers.emplace_back("Retry-After",
                                  std::to_string(chartLimiter_.SecondsUntilAllowed(peer, now)));
    return response;
  }
  const QByteArray svg = charts_.Drawn(*result.value());
  return svg.isEmpty() ? missing() : image(svg);
}

HttpResponse ResultsService::Page(const HttpRequest& request, const std::string& peer) {
  if (request.method != "GET" && request.method != "HEAD") return NotAllowed("GET, HEAD");
  const auto html = [](int status, std::string body) {
    return HttpResponse{status, "text/html; charset=utf-8", std::move(body), {}};
  };
  const auto message = [&html](int status, const std::string& title, const std::string& text) {
    return html(status, MessagePage(title, text));
  };
  const auto parameter = [&request](const char* name) {
    const auto found = request.query.find(name);
    return found == request.query.end() ? std::string() : found->second;
  };
  if (request.path == "/static/style.css") return HttpResponse{200, "text/css", StyleSheet(), {}};
  if (request.path == "/static/icon.svg") return HttpResponse{200, "image/svg+xml", Icon(), {}};
  if (request.path == "/") {
    ResultFilter filter;
    // Unlike the API, an over-long search is cut to 256 characters rather than refused.
    filter.processor = parameter("processor").substr(0, 256);
    // An empty before means the first page.
    if (!parameter("before").empty()) {
      filter.before = Id(parameter("before"));
      if (!filter.before) return message(400, "Bad request", "\"before\" must be a result number.");
    }
    auto list = database_->List(filter);
    if (!list.ok()) return PageUnavailable(list.problem());
    std::optional<std::int64_t> next;
    if (list.value().size() > static_cast<std::size_t>(filter.limit)) {
      list.value().pop_back();
      next = list.value().back().id;
    }
    return html(200, IndexPage(list.value(), filter.processor, next));
  }
  // Outer nullopt means the text is not an id, a failed Checked means a database error, and an
  // empty inner optional means there is no such result.
  const auto load = [this](const std::string& text) -> std::optional<Checked<std::optional<StoredResult>>> {
    const auto id = Id(text);
    if (!id) return std::nullopt;
    return database_->Load(*id);
  };
  if (request.path.rfind("/results/", 0) == 0) {
    // Skips the 9 characters of "/results/".
    std::string id = request.path.substr(9);
    const std::string chartSuffix = "/chart.svg";
    // "/results/12/chart.svg" leaves "12" for Id; "/results//chart.svg" is no longer than the
    // suffix, so it is treated as an id and fails as one.
    if (id.size() > chartSuffix.size() &&
        id.compare(id.size() - chartSuffix.size(), chartSuffix.size(), chartSuffix) == 0) {
      const auto chart = Id(std::string_view(id).substr(0, id.size() - chartSuffix.size()));
      if (!chart) return message(404, "Not found", "No such result.");
      return Chart(*chart, peer);
    }
    const auto result = load(id);
    // An unparsable or absent id gets 404 before any database error is considered.
    if (!result || (result->ok() && !result->value())) return message(404, "Not found", "No such result.");
    if (!result->ok()) return PageUnavailable(result->problem());
    const StoredResult& stored = *result->value();
    // Builds the chart models without drawing them, only to decide whether the page links a chart.
    const bool drawn = !ResultCharts(stored).empty();
    // The link reuses the id text, which Id accepted as digits only.
    return html(200, ResultPage(stored, drawn ? "/results/" + id + "/chart.svg" : ""));
  }
  if (request.path == "/compare") {
    const auto a = load(parameter("a"));
    const auto b = load(parameter("b"));
    // Both ids are parsed first; if either is missing or malformed, the answer is 400.
    if (!a || !b) return message(400, "Bad request", "Name two results: /compare?a=1&b=2.");
    // When both loads fail, a's problem is the one logged.
    if (!a->ok() || !b->ok()) return PageUnavailable(a->ok() ? b->problem() : a->problem());
    if (!a->value() || !b->value()) return message(404, "Not found", "No such result.");
    return html(200, ComparePage(*a->value(), *b->value()));
  }
  if (request.path == "/rankings") {
    // The chooser lists the Full Test catalogue followed by the bench tests found in the database.
    std::vector<std::string> tests = FullTestCatalogue();
    const auto bench = database_->BenchTests();
    if (!bench.ok()) return PageUnavailable(bench.problem());
    tests.insert(tests.end(), bench.value().begin(), bench.value().end());
    const std::string test = parameter("test");
    // When no test is chosen, only the chooser is shown.
    if (test.empty()) return html(200, RankingsPage(tests, "", {}));
    if (!IsTestName(test)) return message(400, "Bad request", "No such test.");
    const auto rankings = RankingsOf(test);
    if (!rankings.ok()) return PageUnavailable(rankings.problem());
    return html(200, RankingsPage(tests, test, rankings.value()));
  }
  return message(404, "Not found", "No such page.");
}

}  // namespace results_server
