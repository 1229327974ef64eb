/*
 * Posts JSON documents and turns each reply into a PostOutcome. Post counts each request in
 * inFlight_; on finished it reads status and body through ReadPostAnswer, calls the caller's
 * callback, and emits AllEnded when the count reaches zero, which Finish waits for in a
 * timer-bounded local event loop.
 */
#include "results_poster.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTimer>

namespace session {
namespace {

// A text from the other end, shown in a message: one line, of a readable length.
std::string OneLine(const QString& text) {
  // simplified collapses line breaks and whitespace runs to single spaces; other unprintable
  // characters become "?", and the text is cut to 200 characters plus "...".
  QString line = text.simplified();
  for (QChar& c : line) {
    if (!c.isPrint()) {
      c = QLatin1Char('?');
    }
  }
  if (line.size() > 200) {
    line = line.left(200) + QStringLiteral("...");
  }
  return line.toStdString();
}

}  // namespace

PostOutcome ReadPostAnswer(int status, const std::string& body, const std::string& networkError) {
  PostOutcome outcome;
  if (status == 0) {
    outcome.problem = "the service could not be reached (" + networkError + ")";
    return outcome;
  }
  const QJsonObject answer =
      QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
  // Only 201 counts as accepted, and only with a numeric id, a page starting with "/" and a
  // non-empty token; any other status reports the service's "error" text when there is one.
  if (status == 201) {
    const QJsonValue id = answer.value(QLatin1String("id"));
    const QString page = answer.value(QLatin1String("page")).toString();
    const QString token = answer.value(QLatin1String("deletion_token")).toString();
    if (!id.isDouble() || !page.startsWith(QLatin1Char('/')) || token.isEmpty()) {
      outcome.problem = "the service's answer could not be read";
      return outcome;
    }
    outcome.accepted = true;
    // The numeric id is truncated for text: 17.0 gives "17".
    outcome.id = std::to_string(static_cast<long long>(id.toDouble()));
    outcome.page = page.toStdString();
    outcome.deletionToken = token.toStdString();
    return outcome;
  }
  const QString error = answer.value(QLatin1String("error")).toString();
  outcome.problem = "the service answered " + std::to_string(status);
  if (!error.isEmpty()) {
    outcome.problem += ": " + OneLine(error);
  }
  return outcome;
}

ResultsPoster::ResultsPoster(QObject* parent) : QObject(parent) {}

void ResultsPoster::Post(const std::string& url, const std::string& document,
                         std::function<void(const PostOutcome&)> done) {
  QNetworkRequest request(QUrl(QString::fromStdString(url)));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setTransferTimeout(kTimeoutMs);
  // A redirect would turn the post into a get or send the document elsewhere.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply* reply = network_.post(request, QByteArray::fromStdString(document));
  ++inFlight_;
  connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const std::string networkError =
        reply->error() == QNetworkReply::OperationCanceledError
            ? "no answer within " + std::to_string(kTimeoutMs / 1000) + " seconds"
            : OneLine(reply->errorString());
    const PostOutcome outcome = ReadPostAnswer(status, reply->readAll().toStdString(), networkError);
    // The count drops before done runs, so a post started inside done raises it again before the
    // zero check and AllEnded waits for that one too.
    --inFlight_;
    done(outcome);
    if (inFlight_ == 0) {
      emit AllEnded();
    }
  });
}

void ResultsPoster::Finish(int timeoutMs) {
  if (inFlight_ == 0) {
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  connect(this, &ResultsPoster::AllEnded, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace session
