#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "database_address.h"

namespace results_server {

// The databases every storage and service test runs against: a SQLite file in a fresh folder,
// and the PostgreSQL server named by VANTORA_TEST_POSTGRESQL (scripts/test.sh starts a private
// one) emptied first.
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
    Empty(address);
    return address;
  }

 private:
  static void Empty(const std::string& text) {
    const auto address = ParseDatabaseAddress(text);
    ASSERT_TRUE(address.ok()) << address.problem();
    {
      QSqlDatabase database = QSqlDatabase::addDatabase("QPSQL", "emptying");
      database.setHostName(QString::fromStdString(address.value().host));
      if (address.value().port) database.setPort(*address.value().port);
      database.setUserName(QString::fromStdString(address.value().user));
      database.setDatabaseName(QString::fromStdString(address.value().database));
      ASSERT_TRUE(database.open());
      QSqlQuery query(database);
      ASSERT_TRUE(query.exec(
          "DROP TABLE IF EXISTS bench_points, figures, results, machines, schema_version"));
    }
    QSqlDatabase::removeDatabase("emptying");
  }

  QTemporaryDir folder_;
};

}  // namespace results_server
