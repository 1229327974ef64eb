#pragma once

#include <array>
#include <string>
#include <vector>

#include "run_catalogue.h"
#include "test_series.h"

namespace startup {

// A test series asked for on the command line: the test boxes to check and the test size.
struct SeriesRequest {
  std::array<bool, session::kTestBoxCount> boxes{};
  std::string testSize;  // empty: the size the window starts with
};

// What the command line asks the desktop program to do.
struct ProgramOptions {
  enum class Action {
    ShowWindow,  // no options: the window, until the user closes it
    RunSeries,   // --run: the window runs `series` and closes when it ends
    ShowUsage,   // --help
    Refuse,      // `error` says what is wrong
  };
  Action action = Action::ShowWindow;
  SeriesRequest series;
  std::string error;
  std::vector<std::string> others;  // the arguments that are none of these, in order
};

// Reads the program's own options from the arguments (without the program itself):
//   --run TESTS  the tests, comma-separated, by their names on the command line ("all" is "Run
//                ALL", a Full Test); the window runs them as RUN does and closes afterwards
//   --size GB    with --run: the test size, 2, 4, 8 or 16
//   --help, -h   the usage
// Each option also takes its value as --run=TESTS. Every other argument is left in `others` for
// the toolkit (-platform, -style, ...); what the toolkit does not take either is refused then.
// They are read before the toolkit starts, so that the usage and a refusal need no display.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

// The usage text, for standard output after --help and standard error after a refusal.
std::string ProgramUsage(const std::string& program);

// The exit status of a run asked for with --run: 0 when every engine run measured, 1 otherwise.
// A refused command line exits with 2.
int SeriesExitCode(session::SeriesOutcome outcome);
constexpr int kRefusedExitCode = 2;

}  // namespace startup
