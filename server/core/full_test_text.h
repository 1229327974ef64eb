#pragma once

#include <string_view>
#include <vector>

#include "checked.h"
#include "submission.h"

namespace results_server {

// Reads a Full Test file's text: "[Section]" lines naming the twelve cache sections ("Integer1" ...
// "SSE NT2") or "MEM Test", and "key=value" lines with the figure in bytes per second as plain
// decimal text. Lines end in CR LF or LF; blank lines and blanks around names and values are
// allowed, as the profile functions that write the file allow them. Anything else - an unknown
// section or key, a key given twice, a figure that is not a finite number from 0 to
// kMaxBytesPerSecond, a last line without its line end, a file without figures - is a problem
// naming its line.
Checked<std::vector<Figure>> ParseFullTestText(std::string_view text);

}  // namespace results_server
