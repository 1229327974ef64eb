/*
 * Parses the desktop program's own command-line options into a ProgramOptions, and builds the
 * usage text and the exit status that go with them. ParseProgramOptions reads the arguments once,
 * in order. It splits "--option=value" forms, passes unknown arguments through untouched and
 * returns a Refuse result at the first error it meets. ReadTests turns the comma-separated names
 * into test boxes through BoxNamed, and ProgramUsage prints the same session::TestBoxes names, so
 * the parser and the usage read one list.
 */
#include "program_options.h"

#include <QLocale>
#include <optional>

#include "run_parameters.h"

namespace startup {
namespace {

ProgramOptions Refused(const std::string& error) {
  ProgramOptions refused;
  refused.action = ProgramOptions::Action::Refuse;
  refused.error = error;
  return refused;
}

// A linear search by exact, case-sensitive name; the first box with that name wins, and nullopt
// means no box has it.
std::optional<int> BoxNamed(const std::string& name) {
  for (const session::TestBox& box : session::TestBoxes()) {
    if (name == box.name) {
      return box.index;
    }
  }
  return std::nullopt;
}

// The boxes `list` names, or why it names none or an unknown test.
std::optional<std::string> ReadTests(const std::string& list, SeriesRequest& series) {
  // The loop runs while `at <= list.size()` so the piece after the last comma is read too. "a,,b"
  // gives "a", "" and "b", and the empty piece is skipped. An empty list gives one empty piece and
  // then the "needs the tests" refusal.
  std::size_t at = 0;
  bool any = false;
  while (at <= list.size()) {
    const std::size_t comma = std::min(list.find(',', at), list.size());
    const std::string name = list.substr(at, comma - at);
    at = comma + 1;
    if (name.empty()) {
      continue;
    }
    const std::optional<int> box = BoxNamed(name);
    if (!box) {
      return "--run: no test is named \"" + name + "\"";
    }
    // A name given twice only sets the same box again.
    series.boxes[*box] = true;
    any = true;
  }
  if (!any) {
    return std::string("--run needs the tests to run");
  }
  return std::nullopt;
}

}  // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  ProgramOptions options;
  bool sized = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string option = arguments[i];
    std::optional<std::string> value;
    // Only arguments that begin with "--" are split at "=", so "-h=x" stays whole and goes to
    // `others`. "--run=" has an empty value, which ReadTests refuses.
    if (const std::size_t equals = option.find('=');
        option.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
    }
    if (option == "--help" || option == "-h") {
      if (value) {
        return Refused(option + " takes no value");
      }
      options.action = ProgramOptions::Action::ShowUsage;
      continue;
    }
    if (option != "--run" && option != "--size") {
      options.others.push_back(arguments[i]);
      continue;
    }
    if (!value) {
      // The next argument is taken as the value even when it looks like an option. "--run --size"
      // reads "--size" as a test name.
      if (i + 1 == arguments.size()) {
        return Refused(option + " needs a value");
      }
      value = arguments[++i];
    }
    if (option == "--run") {
      if (const auto error = ReadTests(*value, options.series)) {
        return Refused(*error);
      }
      // --help wins in either order: --run never replaces ShowUsage, and a later --help overwrites
      // RunSeries.
      if (options.action != ProgramOptions::Action::ShowUsage) {
        options.action = ProgramOptions::Action::RunSeries;
      }
    } else {
      // The sizes the window lists that the engine takes, written as the list writes them.
      if (session::TestSizeText(*value, QLocale::c()) != *value ||
          !session::TestSizeRefusal(*value, QLocale::c()).empty()) {
        return Refused("--size " + *value + ": the test size is 2, 4, 8 or 16 (GB)");
      }
      // A later --size replaces an earlier one.
      options.series.testSize = *value;
      sized = true;
    }
  }
  // --size is refused only when the window would just open; alongside --help it passes.
  if (sized && options.action == ProgramOptions::Action::ShowWindow) {
    return Refused("--size goes with --run");
  }
  return options;
}

std::string ProgramUsage(const std::string& program) {
  // The test names, wrapped under the option's text.
  const std::string indent(15, ' ');
  std::string names = indent;
  std::size_t lineStart = 0;
  for (const session::TestBox& box : session::TestBoxes()) {
    const std::string name =
        std::string(box.name) + (box.index + 1 < session::kTestBoxCount ? "," : "");
    // A name that would take the line past 79 columns starts a new indented line. The first name
    // on a line follows the indent with no space, because the line then holds only the indent.
    if (names.size() - lineStart + name.size() > 79) {
      names += "\n";
      lineStart = names.size();
      names += indent;
    } else if (names.size() > lineStart + indent.size()) {
      names += ' ';
    }
    names += name;
  }
  return "Usage: " + program + " [--run TESTS [--size GB]]\n" +
         "  --run TESTS  run the tests and close when they end; TESTS is a comma-separated\n" +
         "               list of these (\"all\" is Run ALL, a Full Test):\n" + names + "\n" +
         "  --size GB    the test size: 2, 4, 8 or 16 (default 8)\n" +
         "  --help       this text\n" +
         "Exit status after --run: 0 when every test measured, 1 when one did not or the\n" +
         "series ended early, 2 when the command line is refused.\n";
}

int SeriesExitCode(session::SeriesOutcome outcome) {
  // Only Completed gives 0; every other outcome gives 1.
  return outcome == session::SeriesOutcome::Completed ? 0 : 1;
}

}  // namespace startup
