#pragma once

#include <optional>
#include <string_view>

namespace results_server {

// A plain decimal number ("19046418164", "1750000000.5"), read the same in every locale; nothing for
// anything else (signs, exponents, blanks, "inf", "nan").
std::optional<double> PlainDecimal(std::string_view text);

}  // namespace results_server
