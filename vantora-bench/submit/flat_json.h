// Reads the service's short answers: one JSON object whose values are texts, numbers, true,
// false or null, such as {"id": 17, "page": "/results/17", "deletion_token": "..."}.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vbench {

// The object's members: texts decoded (to UTF-8), other values as they are written. False when
// `text` is not such an object.
bool readFlatJsonObject(std::string_view text, std::map<std::string, std::string>& members);

}  // namespace vbench
