#pragma once

#include <string_view>

#include "checked.h"
#include "submission.h"

namespace results_server {

constexpr int kSchemaVersion = 1;

// Reads a JSON submission of schema 1 (server/README.md): kind "full-test" or "vantora-bench".
// Every field is checked before anything is kept; the first problem is named.
Checked<Submission> ParseSubmissionJson(std::string_view body);

// A Full Test file's text as the desktop program sends it over TCP after "MM": a Full Test
// without machine description.
Checked<Submission> SubmissionFromFullTestText(std::string_view text);

}  // namespace results_server
