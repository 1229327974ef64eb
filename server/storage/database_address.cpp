#include "database_address.h"

#include <QUrl>
#include <QUrlQuery>

namespace results_server {

Checked<DatabaseAddress> ParseDatabaseAddress(const std::string& text) {
  DatabaseAddress address;
  if (text.rfind("sqlite:", 0) == 0) {
    address.path = text.substr(7);
    if (address.path.empty()) return Problem{"sqlite: needs a file path"};
    return address;
  }
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != "postgresql" && url.scheme() != "postgres")) {
    return Problem{"not a sqlite:PATH or postgresql:// address"};
  }
  address.kind = DatabaseAddress::Kind::Postgresql;
  address.host = url.host(QUrl::FullyDecoded).toStdString();
  if (url.port() != -1) address.port = url.port();
  address.user = url.userName(QUrl::FullyDecoded).toStdString();
  address.password = url.password(QUrl::FullyDecoded).toStdString();
  address.database = url.path(QUrl::FullyDecoded).mid(1).toStdString();
  for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
    const std::string name = key.toStdString();
    if (name == "host") {
      address.host = value.toStdString();
    } else if (name == "port") {
      bool ok = false;
      address.port = value.toInt(&ok);
      if (!ok) return Problem{"the port of the database address is not a number"};
    } else if (name == "user") {
      address.user = value.toStdString();
    } else if (name == "dbname") {
      address.database = value.toStdString();
    } else {
      for (const QChar c : key + value) {
        if (!c.isLetterOrNumber() && QStringLiteral("_-./:").indexOf(c) < 0) {
          return Problem{"the database address option \"" + name + "\" holds a character it may not"};
        }
      }
      address.options[name] = value.toStdString();
    }
  }
  return address;
}

std::string Described(const DatabaseAddress& address) {
  if (address.kind == DatabaseAddress::Kind::Sqlite) return "sqlite:" + address.path;
  std::string text = "postgresql://";
  if (!address.user.empty()) text += address.user + "@";
  text += address.host.find('/') == std::string::npos ? address.host : "";
  if (address.port) text += ":" + std::to_string(*address.port);
  text += "/" + address.database;
  if (address.host.find('/') != std::string::npos) text += "?host=" + address.host;
  return text;
}

}  // namespace results_server
