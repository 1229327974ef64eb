// The text of a fixture document in this folder's fixtures/.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string FixturePath(const std::string& name) {
  return std::string(VANTORA_PLOT_FIXTURES) + "/" + name;
}

inline std::string FixtureText(const std::string& name) {
  std::ifstream file(FixturePath(name), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}
