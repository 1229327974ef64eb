// The text of a file of the tests' data folder, byte for byte.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace results_server {

inline std::string Fixture(const char* name) {
  std::ifstream file(std::string(SERVER_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace results_server
