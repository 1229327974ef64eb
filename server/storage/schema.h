#pragma once

#include <string>
#include <vector>

namespace results_server {

// The database schema, one list of statements per version: migration N takes a database of
// version N-1 to version N. The same tables, columns and indexes serve SQLite and PostgreSQL; only
// the spelling differs: a generated key given as {ID}, SQLite's table without row numbers as
// {WITHOUT ROWID} (a plain table in PostgreSQL), and a statement that begins with {SQLITE} or
// {POSTGRESQL} is run on that database alone.
const std::vector<std::vector<std::string>>& SchemaMigrations();

// The statements of one migration spelled for the database.
std::vector<std::string> SpelledFor(const std::vector<std::string>& statements, bool postgresql);

}  // namespace results_server
