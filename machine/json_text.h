// JSON text pieces for the descriptions and results written by hand.
#pragma once

#include <optional>
#include <string>

namespace machine {

// `text` as a JSON string, quotes included; control characters escaped.
std::string jsonString(const std::string& text);
// A JSON string, or null.
std::string jsonString(const std::optional<std::string>& text);

}  // namespace machine
