#pragma once

#include <QJsonObject>
#include <string>
#include <string_view>

#include "checked.h"
#include "submission.h"

namespace results_server {

// Reads the "machine" object of a submission. Keys it does not know (vantora-bench adds its own,
// such as "clock_hz" and "core") are allowed and not kept; neither is "host".
Checked<Machine> ParseMachine(const QJsonObject& object);

// The processor model results are ranked by: the brand string with its runs of blanks made one
// and its ends trimmed.
std::string ProcessorModel(std::string_view brand);

// A machine's fingerprint, so that one machine's results group together: SHA-256 (hex) of what
// stays the same for a machine - processor identity, core counts, caches, memory total and the
// modules - and not of what changes with updates (microcode, kernel, distribution).
std::string Fingerprint(const Machine& machine);

}  // namespace results_server
