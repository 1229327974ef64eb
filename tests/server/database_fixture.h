#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "database_address.h"

namespace results_server {

// The databases every storage and service test runs against: a SQLite file in a fresh folder,
// and a fresh database on the PostgreSQL server named by VANTORA_TEST_POSTGRESQL (scripts/test.sh
// starts a private one), so that tests running at once never share one.
inline std::vector<std::string> TestDatabaseKinds() { return {"sqlite", "postgresql"}; }

class TestDatabase {
 public:
  // The address to open; empty (with the reason in `skip`) when the kind is not available here.
  std::string Prepare(const std::string& kind, std::string& skip) {
    if (kind == "sqlite") {
      if (!folder_.isValid()) return "";
      return "sqlite:" + folder_.path().toStdString() + "/results.sqlite";
    }
    const char* address = std::getenv("VANTORA_TEST_POSTGRESQL");
    if (address == nullptr || *address == '\0') {
      skip = "VANTORA_TEST_POSTGRESQL is not set (scripts/test.sh starts a private PostgreSQL)";
      return "";
    }
    server_ = address;
    name_ = "test_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
            std::to_string(++Counter());
    if (!Execute("CREATE DATABASE " + name_)) return "";
    QUrl url(QString::fromStdString(server_));
    url.setPath("/" + QString::fromStdString(name_));
    return url.toString().toStdString();
  }

  ~TestDatabase() {
    if (!name_.empty()) Execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  }

 private:
  static int& Counter() {
    static int counter = 0;
    return counter;
  }

  // Runs a statement on the server's own database.
  bool Execute(const std::string& statement) {
    const auto address = ParseDatabaseAddress(server_);
    if (!address.ok()) {
      ADD_FAILURE() << address.problem();
      return false;
    }
    bool done = false;
    {
      QSqlDatabase database = QSqlDatabase::addDatabase("QPSQL", "test-administration");
      database.setHostName(QString::fromStdString(address.value().host));
      if (address.value().port) database.setPort(*address.value().port);
      database.setUserName(QString::fromStdString(address.value().user));
      database.setDatabaseName(QString::fromStdString(address.value().database));
      if (database.open()) {
        QSqlQuery query(database);
        done = query.exec(QString::fromStdString(statement));
        if (!done) ADD_FAILURE() << statement << ": " << query.lastError().text().toStdString();
      } else {
        ADD_FAILURE() << "cannot reach " << server_ << ": " << database.lastError().text().toStdString();
      }
    }
    QSqlDatabase::removeDatabase("test-administration");
    return done;
  }

  QTemporaryDir folder_;
  std::string server_;
  std::string name_;
};

}  // namespace results_server
