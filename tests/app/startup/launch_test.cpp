/*
 * Tests the start-up steps: reading the executable path from a command line, choosing the edition
 * from the executable's file name, writing and removing the engine file that running copies share,
 * reading the stored hardware summary, writing and starting the monitor, listing the loaded Qt
 * libraries, and running the whole start-up procedure. Sandbox and ScopedEnvironment point folders
 * and environment variables at throw-away places, and RecordedMessages captures every message
 * shown. SelectEdition and DeleteEngineFile are always called in that order, with the same
 * EngineFileUse for each copy.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "carried_files.h"
#include "edition.h"
#include "folders.h"
#include "ini_read_write.h"
#include "main_procedure.h"
#include "maker_key.h"
#include "recorded_messages.h"
#include "required_files.h"
#include "sandbox.h"
#include "stored_summary.h"

namespace {

namespace fs = std::filesystem;

// A quoted path is taken up to its closing quote and an unquoted one up to its first space.
// Surrounding spaces are trimmed, an embedded NUL ends the path like a space, and an empty line
// gives an empty name.
TEST(GetEXEName, ThePathAsWrittenOnTheCommandLine) {
  const struct {
    std::string commandLine;
    const char* name;
  } cases[] = {
      {"\"C:\\Tools\\Vantora.exe\" -x", "C:\\Tools\\Vantora.exe"},
      {"C:\\Tools\\Vantora.exe -x", "C:\\Tools\\Vantora.exe"},
      {"  /opt/vantora/vantora  ", "/opt/vantora/vantora"},
      {std::string("/opt/my tools/pellisto\0-x\0", 25), "/opt/my"},
      {std::string("\"/opt/my tools/pellisto\"\0", 25), "/opt/my tools/pellisto"},
      {"\"unclosed path", "unclosed pat"},
      {"", ""},
  };
  // Streaming the command line after the check names the failing case in the report.
  for (const auto& c : cases) {
    EXPECT_EQ(startup::GetEXEName(c.commandLine), c.name) << c.commandLine;
  }
}

// The command line of the running test binary must yield a path that ends in its own name,
// wherever the build placed it.
TEST(GetEXEName, ThisProcessWhereverItLies) {
  const std::string name = startup::GetEXEName(startup::ProcessCommandLine());
  EXPECT_EQ(std::filesystem::path(name).filename(), "app_launch_tests");
}

// Only the file name counts, compared without regard to case. A folder named pellisto above a
// vantora executable still gives 0.
TEST(Edition, ChosenByTheExecutablesName) {
  const struct {
    const char* path;
    int edition;
  } cases[] = {
      {"C:\\Tools\\Vantora.exe", 0},  {"C:\\Tools\\vantora.EXE", 0},
      {"C:\\Tools\\Pellisto.exe", 1}, {"/usr/local/bin/pellisto", 1},
      {"/usr/local/bin/PELLISTO", 1}, {"/usr/local/bin/vantora", 0},
      {"/home/me/vantora-dev", 0},    {"/home/pellisto/bin/vantora", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(startup::EditionOf(c.path), c.edition) << c.path;
  }
}

// Each test gets a fresh program folder inside the sandbox and a temporary folder chosen while
// TEMP points into the sandbox.
class SelectEditionTest : public testing::Test {
 protected:
  SelectEditionTest() {
    // The members below are initialised before this body runs, so TEMP already points at
    // sandbox/temp when the temporary folder is chosen.
    state.TempFolder = platform::TempFolder().path;
    state.ProgramFolder = sandbox / "program";
    fs::create_directories(state.ProgramFolder);
  }
  Sandbox sandbox;
  // Declared after sandbox because its value is built from the sandbox path; member order decides
  // initialisation order.
  ScopedEnvironment temp{"TEMP", sandbox / "temp"};
  state::ProgramState state;
  startup::EngineFileUse use;
};

TEST_F(SelectEditionTest, VantoraWritesItsEngineForOneRun) {
  startup::SelectEdition(state, state.ProgramFolder + "/vantora", use);
  EXPECT_EQ(state.Edition, 0);
  EXPECT_EQ(state.EnginePath, state.TempFolder + "/ram.exe");
  const std::string engine = state.TempFolder + "/RAM.exe";
  ASSERT_TRUE(fs::exists(engine));
  // Masks out every permission bit except owner-execute, so the engine must be runnable by its
  // owner.
  EXPECT_EQ(fs::status(engine).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  startup::DeleteEngineFile(state, use);
  EXPECT_FALSE(fs::exists(engine));
  startup::DeleteEngineFile(state, use);  // nothing there: nothing to do
}

// Two copies of the program run with the same temporary folder: the engine file stays while either
// runs, and the last to close removes it, whichever of them it is.
TEST_F(SelectEditionTest, TheEngineFileGoesWithTheLastCopy) {
  const std::string engine = state.TempFolder + "/RAM.exe";
  // Both closing orders are run, so the result cannot depend on which copy wrote the file.
  for (const bool firstClosesFirst : {true, false}) {
    SCOPED_TRACE(firstClosesFirst);
    // The two copies share the temporary and program folders, but each keeps its own
    // EngineFileUse, as two processes would.
    state::ProgramState first = state;
    state::ProgramState second = state;
    startup::EngineFileUse firstUse;
    startup::EngineFileUse secondUse;
    startup::SelectEdition(first, state.ProgramFolder + "/vantora", firstUse);
    startup::SelectEdition(second, state.ProgramFolder + "/vantora", secondUse);
    ASSERT_TRUE(fs::exists(engine));
    // Each copy closes with its own state and its own use record.
    startup::DeleteEngineFile(firstClosesFirst ? first : second,
                              firstClosesFirst ? firstUse : secondUse);
    EXPECT_TRUE(fs::exists(engine)) << "the other copy still runs it";
    startup::DeleteEngineFile(firstClosesFirst ? second : first,
                              firstClosesFirst ? secondUse : firstUse);
    EXPECT_FALSE(fs::exists(engine));
  }
  // A copy that starts after the last one closed writes the engine anew.
  startup::EngineFileUse later;
  startup::SelectEdition(state, state.ProgramFolder + "/vantora", later);
  EXPECT_TRUE(fs::exists(engine));
  startup::DeleteEngineFile(state, later);
}

// Pellisto with no engine beside the program writes it into the temporary folder, and
// DeleteEngineFile leaves that file in place.
TEST_F(SelectEditionTest, PellistoRunsTheEngineBesideTheProgramWhenThereIsOne) {
  startup::SelectEdition(state, state.ProgramFolder + "/pellisto", use);
  EXPECT_EQ(state.Edition, 1);
  EXPECT_EQ(state.EnginePath, state.TempFolder + "/pellisto-win32.exe");
  EXPECT_TRUE(fs::exists(state.TempFolder + "/Pellisto-win32.exe"));
  startup::DeleteEngineFile(state, use);
  EXPECT_TRUE(fs::exists(state.TempFolder + "/Pellisto-win32.exe")) << "it stays";

  // The earlier copy is removed so that the check below shows the second selection wrote nothing.
  fs::remove(state.TempFolder + "/Pellisto-win32.exe");
  WriteFile(state.ProgramFolder + "/Pellisto-Win32.exe", "");
  startup::SelectEdition(state, state.ProgramFolder + "/pellisto", use);
  // Once an engine exists beside the program, the path points there instead of at the temporary
  // folder.
  EXPECT_EQ(state.EnginePath, state.ProgramFolder + "/pellisto-win32.exe");
  EXPECT_FALSE(fs::exists(state.TempFolder + "/Pellisto-win32.exe")) << "nothing written";
}

// Data.dat is read from the temporary folder as an INI file with CR LF line ends.
TEST(StoredSummary, ReadBackAtStartAndShownInTheLabel) {
  Sandbox sandbox;
  state::ProgramState state;
  state.TempFolder = sandbox.path();
  WriteFile(sandbox / "Data.dat",
            "[Processor]\r\nName=AMD EPYC\r\nSpeed=3700 MHz\r\nSock=SP5\r\nNumber=1\r\n"
            "[Memory]\r\nTotal=24,032\r\nFree=20,001\r\nSlots=14\r\nSimms=2\r\n"
            "Slot1=Slot 1   16 GB  Speed: 4800 Mhz   (P0)\r\nSlot12=twelve\r\nSlot13=thirteen\r\n");
  settings::INIReadWrite ini(state);
  state.CompareFilePath = sandbox / "compare.Tdv";  // the summary never comes from a Full Test
  startup::ReadStoredSummary(state, ini);
  EXPECT_EQ(state.ProcName, "AMD EPYC");
  EXPECT_EQ(state.ProcSpeed, "3700 MHz");
  EXPECT_EQ(state.ProcSocket, "SP5");
  EXPECT_EQ(state.ProcCount, "1");
  EXPECT_EQ(state.MemFree, "20,001");
  EXPECT_EQ(state.SlotText[0], "Slot 1   16 GB  Speed: 4800 Mhz   (P0)");
  EXPECT_EQ(state.SlotText[11], "twelve") << "14 slots stored: the first 12 are read";

  // Only the memory lines appear while no cache values are set, each line ending in CR LF.
  EXPECT_EQ(startup::SummaryLabel(state), "Total Memory: 24,032 MB\r\nDimms: 2/14 Slots\r\n");
  // The cache values carry a leading space, and the label adds none after each colon, giving "L1:
  // 32Kb".
  state.CacheL1 = " 32Kb";
  state.CacheL2 = " 1024Kb";
  state.CacheL3 = " 32768Kb";
  EXPECT_EQ(startup::SummaryLabel(state),
            "Total Memory: 24,032 MB\r\nDimms: 2/14 Slots\r\nL1: 32Kb L2: 1024Kb L3: 32768Kb");
  // With ModuleCount empty the Dimms line goes, and with L2 empty its entry is left out of the
  // cache line, while L1 and L3 remain.
  state.ModuleCount.clear();
  state.CacheL2.clear();
  EXPECT_EQ(startup::SummaryLabel(state), "Total Memory: 24,032 MB\r\nL1: 32Kb L3: 32768Kb");
}

// "Monitor Cache": the monitor is written into the program's folder and started there; an
// earlier version's copy is replaced by the one this program carries.
TEST(StartMonitor, WrittenWhenMissingOrDifferentAndStartedInTheProgramFolder) {
  Sandbox sandbox;
  state::ProgramState state;
  state.ProgramWriteFolder = sandbox.path();
  // Each start is recorded here instead of launching a process.
  struct Start {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;
  };
  std::vector<Start> starts;
  // Returns true as a successful start, so StartMonitor goes on as if the monitor runs.
  const startup::ProgramStarter record = [&](const std::string& program,
                                             const std::vector<std::string>& arguments,
                                             const std::string& folder) {
    starts.push_back({program, arguments, folder});
    return true;
  };
  // No monitor file exists yet, so the carried copy is written and started with no arguments, from
  // the program's folder.
  startup::StartMonitor(state, startup::kKovrinFile, record);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].program, sandbox / "Kovrin.exe");
  EXPECT_TRUE(starts[0].arguments.empty());
  EXPECT_EQ(starts[0].folder, sandbox.path());
  EXPECT_EQ(ReadFile(sandbox / "Kovrin.exe"), ReadFile(KOVRIN_EXE));

  fs::remove(sandbox / "Kovrin.exe");
  // An existing file spelled differently and holding other bytes is found and overwritten under
  // its own name.
  WriteFile(sandbox / "kovrin.EXE", "an earlier copy");
  startup::StartMonitor(state, startup::kKovrinFile, record);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1].program, sandbox / "kovrin.EXE") << "the file keeps its spelling";
  EXPECT_EQ(ReadFile(sandbox / "kovrin.EXE"), ReadFile(KOVRIN_EXE));
}

// A monitor that another user could have placed or changed is not started, even one holding the
// carried program (which is then not written again): the program's folder below a folder everyone
// may write (not protecting its entries as /tmp does), or a monitor file everyone may write.
TEST(StartMonitor, APlantedMonitorIsNotStarted) {
  // Only one of the two modes is unsafe in each case; the program folder itself is always 0700.
  const struct {
    const char* what;
    mode_t parentMode;
    mode_t fileMode;
  } cases[] = {
      {"folder above writable by everyone", 0777, 0755},
      {"monitor writable by everyone", 0755, 0777},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox sandbox;
    const std::string parent = sandbox / "open";
    const std::string folder = parent + "/program";
    fs::create_directories(folder);
    // 0777 carries no sticky bit, so anyone could rename or replace entries in this parent folder.
    ASSERT_EQ(::chmod(parent.c_str(), c.parentMode), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    const std::string carried = ReadFile(KOVRIN_EXE);
    WriteFile(folder + "/Kovrin.exe", carried);
    ASSERT_EQ(::chmod((folder + "/Kovrin.exe").c_str(), c.fileMode), 0);
    state::ProgramState state;
    state.ProgramWriteFolder = folder;
    int starts = 0;
    // The starter counts calls, and any call would make the count non-zero.
    startup::StartMonitor(state, startup::kKovrinFile,
                          [&](const std::string&, const std::vector<std::string>&,
                              const std::string&) { return ++starts > 0; });
    EXPECT_EQ(starts, 0);
    // The monitor file keeps the carried bytes, so it was neither rewritten nor removed.
    EXPECT_EQ(ReadFile(folder + "/Kovrin.exe"), carried);
  }
}

// The input follows the /proc/self/maps layout, where the path column may hold spaces. Only Qt
// library paths are kept, each once and in the order first seen, and anonymous and [stack] entries
// drop out.
TEST(RequiredFiles, TheQtLibrariesThisProcessLoaded) {
  const std::string maps =
      "55d0-55d1 r--p 00000000 08:01 1 /opt/my tools/vantora\n"
      "7f00-7f01 r--p 00000000 08:01 2 /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2\n"
      "7f01-7f02 r-xp 00001000 08:01 2 /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2\n"
      "7f02-7f03 r--p 00000000 08:01 3 /usr/lib/x86_64-linux-gnu/libc.so.6\n"
      "7f03-7f04 rw-p 00000000 00:00 0 \n"
      "7f04-7f05 r--p 00000000 08:01 4 /usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6.4.2\n"
      "7ffc-7ffd rw-p 00000000 00:00 0 [stack]\n";
  EXPECT_EQ(startup::QtLibrariesIn(maps),
            (std::vector<std::string>{"/usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2",
                                      "/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6.4.2"}));
  // Run on the live process, every path returned must exist on disk.
  const std::vector<std::string> loaded = startup::RequiredFiles();
  ASSERT_FALSE(loaded.empty()) << "this test links Qt Core";
  for (const std::string& library : loaded) {
    EXPECT_TRUE(fs::exists(library)) << library;
  }
}

// The start-up procedure in a sandboxed WinDir: the summary tool goes into the system folder, and
// a missing runtime component ends the start with the message.
TEST(StartUpProcedure, WritesTheSummaryToolAndChecksTheComponents) {
  Sandbox sandbox;
  ScopedEnvironment winDir("WinDir", sandbox / "win");
  ScopedEnvironment temp("TEMP", sandbox / "temp");
  // The download site variable is unset for the run.
  ScopedEnvironment site("VANTORA_DOWNLOAD_SITE", std::nullopt);
  fs::create_directories(sandbox / "win");
  RecordedMessages messages;

  state::ProgramState state;
  update::frmData data;
  // With every required file present, Main succeeds, picks System32 because Syswow64 is absent,
  // and writes the summary tool there without showing any message.
  EXPECT_TRUE(startup::Main(state, data, startup::RequiredFiles(), updates::MakerKey()));
  EXPECT_EQ(state.WinDir, sandbox / "win");
  EXPECT_EQ(state.SysFolder, "System32");
  EXPECT_EQ(ReadFile(sandbox / "win/System32/SystemInfo.exe"), ReadFile(SYSTEMINFO_EXE));
  EXPECT_TRUE(messages.shown.empty());

  // Once Syswow64 exists, the next run picks it as the system folder.
  fs::create_directories(sandbox / "win/Syswow64");
  // A missing required file makes Main return false after the summary tool has been written, with
  // exactly one message.
  EXPECT_FALSE(startup::Main(state, data, {sandbox / "missing.so"}, updates::MakerKey()));
  EXPECT_EQ(state.SysFolder, "Syswow64");
  EXPECT_TRUE(fs::exists(sandbox / "win/Syswow64/SystemInfo.exe"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind(
                "Files Required for this program to run properly are missing", 0),
            0u)
      << messages.shown[0].text;
}

// Another user can block every place for the temporary folder (here: a file planted where it goes
// and a TEMP that cannot be had). The start says why in one message and ends there, before any
// path is built from an empty folder name.
TEST(StartUpProcedure, WithoutATemporaryFolderOneMessageAndNoStart) {
  Sandbox sandbox;
  // A regular file, so that any folder asked for beneath it cannot be created.
  WriteFile(sandbox / "file", "");
  // A file named like the per-user temporary folder occupies its place inside TMPDIR.
  WriteFile(sandbox / ("vantora-" + std::to_string(::geteuid())), "planted");
  ScopedEnvironment winDir("WinDir", sandbox / "win");
  ScopedEnvironment temp("TEMP", sandbox / "file/temp");
  ScopedEnvironment runtime("XDG_RUNTIME_DIR", std::nullopt);
  ScopedEnvironment tmpdir("TMPDIR", sandbox.path());
  ScopedEnvironment cache("XDG_CACHE_HOME", sandbox / "file");
  ScopedEnvironment site("VANTORA_DOWNLOAD_SITE", std::nullopt);
  fs::create_directories(sandbox / "win");
  RecordedMessages messages;

  state::ProgramState state;
  update::frmData data;
  EXPECT_FALSE(startup::Main(state, data, startup::RequiredFiles(), updates::MakerKey()));
  // The temporary folder is left empty when no place can be had.
  EXPECT_EQ(state.TempFolder, "");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind(
                "No test can be run: no private temporary folder can be had (", 0),
            0u)
      << messages.shown[0].text;
}

}  // namespace
