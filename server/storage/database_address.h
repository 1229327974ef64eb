#pragma once

#include <map>
#include <optional>
#include <string>

#include "checked.h"

namespace results_server {

// Where the database is: "sqlite:PATH", or a libpq connection address
// "postgresql://USER:PASSWORD@HOST:PORT/DATABASE?host=/socket/folder&sslmode=require".
struct DatabaseAddress {
  enum class Kind { Sqlite, Postgresql } kind = Kind::Sqlite;
  std::string path;  // SQLite: the file
  std::string host;  // PostgreSQL: a host name, or a Unix socket's folder
  std::optional<int> port;
  std::string user;
  std::string password;
  std::string database;
  std::map<std::string, std::string> options;  // other connection parameters (sslmode, ...)
};

Checked<DatabaseAddress> ParseDatabaseAddress(const std::string& text);

// The address with its password left out, for messages.
std::string Described(const DatabaseAddress& address);

}  // namespace results_server
