#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace results {

// The lines of a captured engine output, ended by CR LF (the Windows engine) or LF (ours), without
// their line ends.
std::vector<std::string_view> OutputLines(std::string_view output);

// The engine's error lines ("ERROR: ..."): the engine reports why it measured nothing in one such
// line (an invalid pass size, a missing processor feature, memory it cannot get).
std::vector<std::string> EngineErrorLines(std::string_view output);

// Whether a line is empty or holds only blanks.
bool IsBlankLine(std::string_view line);

}  // namespace results
