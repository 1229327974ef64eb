// vantora-results: receives Full Tests and vantora-bench runs, stores them in SQLite or
// PostgreSQL and serves them as web pages and a JSON API.
#include <QApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

#include "http_server.h"
#include "mm_receiver.h"
#include "results_database.h"
#include "results_service.h"
#include "server_options.h"

namespace {

// Global because the signal handler is a captureless lambda and cannot reach local state. The
// handler writes to end 0 and the notifier reads end 1.
int signalPipe[2];

// Ends the event loop on SIGTERM and SIGINT, so the database is closed cleanly.
void QuitOnSignals(QApplication& application) {
  // If the pair cannot be made, no handlers are installed and SIGTERM and SIGINT keep their
  // default action, ending the process without leaving the event loop.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
  // The handler only calls write, which may be used inside a signal handler. The actual quit runs
  // later on the event loop when the notifier sees the byte. A captureless lambda converts to the
  // plain function pointer that std::signal needs.
  const auto handler = [](int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
  };
  std::signal(SIGTERM, handler);
  std::signal(SIGINT, handler);
}

std::string Described(const QHostAddress& address, quint16 port) {
  const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                           ? "[" + address.toString() + "]"
                           : address.toString();
  return host.toStdString() + ":" + std::to_string(port);
}

// Only literal addresses and "localhost" are understood. Any other host name gives a null
// QHostAddress, which the listen checks below report as a failure.
QHostAddress HostAddress(const std::string& text) {
  if (text == "localhost") return QHostAddress(QHostAddress::LocalHost);
  return QHostAddress(QString::fromStdString(text));
}

}  // namespace

int main(int argc, char** argv) {
  // Charts are drawn by Qt Charts, which needs a GUI application; the service shows no window.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // argv[0] is skipped, so the options parser sees only user arguments.
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::string defaultDatabase =
      "sqlite:" +
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() +
      "/vantora/results.sqlite";
  const auto options = results_server::ParseServerOptions(arguments, defaultDatabase);
  if (!options.ok()) {
    std::fprintf(stderr, "vantora-results: %s\n%s", options.problem().c_str(), results_server::kUsage);
    // Exit status 2 marks bad options, 1 a database or listening failure, and 0 the help text.
    return 2;
  }
  if (options.value().help) {
    std::fputs(results_server::kUsage, stdout);
    return 0;
  }
  auto database = results_server::ResultsDatabase::Open(options.value().database, "results");
  if (!database.ok()) {
    std::fprintf(stderr, "vantora-results: %s\n", database.problem().c_str());
    return 1;
  }
  results_server::ResultsService service(std::move(database.value()),
                                         options.value().submissionsPerMinute,
                                         options.value().chartsPerMinute);

  const results_server::Endpoint& httpAt = options.value().http;
  const QHostAddress httpAddress = HostAddress(httpAt.address);
  // The handler captures service by reference; service is declared earlier in main and outlives
  // both servers.
  results_server::HttpServer http(
      [&service](const results_server::HttpRequest& request, const std::string& peer,
                 results_server::HttpServer::Respond later) {
        return service.Handle(request, peer, std::move(later));
      });
  // The null check comes first, so Listen is never called for a host name that did not parse.
  if (httpAddress.isNull() || !http.Listen(httpAddress, httpAt.port)) {
    std::fprintf(stderr, "vantora-results: cannot listen on %s:%u: %s\n", httpAt.address.c_str(),
                 httpAt.port, qPrintable(http.errorString()));
    return 1;
  }
  // The port printed is the one the server reports after listening, not the one requested.
  std::printf("vantora-results: pages and API on http://%s/\n",
              Described(httpAddress, http.port()).c_str());

  // The TCP receiver is optional; the unique_ptr keeps it alive until main returns.
  std::unique_ptr<results_server::MmReceiver> tcp;
  if (options.value().tcp) {
    const results_server::Endpoint& tcpAt = *options.value().tcp;
    const QHostAddress tcpAddress = HostAddress(tcpAt.address);
    tcp = std::make_unique<results_server::MmReceiver>(
        [&service](const std::string& text, const std::string& peer) {
          service.ReceiveFullTestText(text, peer);
        },
        [](const std::string& why, const std::string& peer) {
          std::fprintf(stderr, "vantora-results: a Full Test from %s dropped: %s\n", peer.c_str(),
                       why.c_str());
        });
    if (tcpAddress.isNull() || !tcp->Listen(tcpAddress, tcpAt.port)) {
      std::fprintf(stderr, "vantora-results: cannot listen on %s:%u: %s\n", tcpAt.address.c_str(),
                   tcpAt.port, qPrintable(tcp->errorString()));
      return 1;
    }
    std::printf("vantora-results: Full Tests on tcp %s\n", Described(tcpAddress, tcp->port()).c_str());
  }
  // Flushed so the listening lines appear at once even when stdout is a pipe, before exec blocks.
  std::fflush(stdout);
  // Installed only after every listener is up, so early failures above exit through the normal
  // return paths.
  QuitOnSignals(application);
  return application.exec();
}
