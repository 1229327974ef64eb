// The desktop program: the start-up procedure, then the main window until it closes; or, with
// --run, until the series the command line asks for has ended.

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "carried_files.h"
#include "edition.h"
#include "frm_data.h"
#include "frm_main.h"
#include "main_procedure.h"
#include "maker_key.h"
#include "message_box.h"
#include "program_options.h"
#include "program_state.h"
#include "qt_message_box.h"
#include "required_files.h"
#include "version_check.h"

int main(int argc, char** argv) {
  const std::string program = argc > 0 ? argv[0] : "vantora";
  const auto refuse = [&program](const std::string& error) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(),
                 startup::ProgramUsage(program).c_str());
    return startup::kRefusedExitCode;
  };
  const startup::ProgramOptions options =
      startup::ParseProgramOptions(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  switch (options.action) {
    case startup::ProgramOptions::Action::ShowUsage:
      std::fputs(startup::ProgramUsage(program).c_str(), stdout);
      return 0;
    case startup::ProgramOptions::Action::Refuse:
      return refuse(options.error);
    case startup::ProgramOptions::Action::ShowWindow:
    case startup::ProgramOptions::Action::RunSeries:
      break;
  }
  // The toolkit gets the other arguments and takes its own (-platform, -style, ...) out of them.
  std::vector<char*> toolkitArguments{argv, argv + std::min(argc, 1)};
  std::vector<std::string> others = options.others;
  for (std::string& other : others) {
    toolkitArguments.push_back(other.data());
  }
  int toolkitCount = static_cast<int>(toolkitArguments.size());
  toolkitArguments.push_back(nullptr);
  QApplication application(toolkitCount, toolkitArguments.data());
  if (toolkitCount > 1) {
    return refuse("unknown argument \"" + std::string(toolkitArguments[1]) + "\"");
  }
  // A series run for a script answers no message box: the messages go to standard error.
  const bool scripted = options.action == startup::ProgramOptions::Action::RunSeries;
  const int notRun = scripted ? startup::SeriesExitCode(session::SeriesOutcome::Cancelled) : 0;
  if (!scripted) {
    widgets::InstallQtMessageBox();
  }
  const std::string exePath = startup::GetEXEName(startup::ProcessCommandLine());
  platform::SetApplicationTitle(startup::EditionOf(exePath) == 1 ? "Pellisto" : "Vantora");

  // Both downloads go on in the background for as long as the program runs.
  state::ProgramState state;
  update::frmData data;
  update::VersionCheck versionCheck;
  if (!startup::Main(state, data, startup::RequiredFiles(), updates::MakerKey())) {
    return notRun;
  }

  startup::frmMain window(state);
  const auto getVer = [&] {
    return versionCheck.GetVer(state, startup::kAmbrelFile) == update::NextStep::ContinueStartUp;
  };
  if (!window.Load(exePath, getVer)) {
    return notRun;
  }
  window.show();
  if (!scripted) {
    return application.exec();
  }
  int status = notRun;
  QTimer::singleShot(0, &window, [&] {
    status = startup::SeriesExitCode(window.RunSeries(options.series));
    if (!state.FullTestFilePath.empty()) {
      std::printf("Full Test: %s\n", state.FullTestFilePath.c_str());
    }
    window.close();
  });
  application.exec();
  return status;
}
