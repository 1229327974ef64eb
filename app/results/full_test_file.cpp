#include "full_test_file.h"

#include <string_view>

#include "text_case.h"

namespace results {
namespace {

// The computer's name without the characters no file name may hold on either system (folder
// separators, the Windows reserved ones and control characters), so that it cannot lead the file
// out of the "Full Test" folder.
std::string FileNameSafe(const std::string& text) {
  constexpr std::string_view kReserved = "\\/:*?\"<>|";
  std::string safe;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code != 0x7F && kReserved.find(c) == std::string_view::npos) {
      safe += c;
    }
  }
  return safe;
}

}  // namespace

std::string FullTestFolder(const std::string& programFolder) {
  return programFolder + "/Full Test";
}

std::string FullTestFileName(const std::string& programFolder, const std::string& computerName,
                             const QDateTime& start, const QLocale& locale) {
  const bool driveC = !programFolder.empty() && platform::FoldCase(programFolder.front()) == 'c';
  const std::string stamp =
      locale.toString(start.time(), QStringLiteral("HH.mm.ss")).toStdString() + " " +
      locale.toString(start.date(), QStringLiteral("dd MMM yy")).toStdString();
  const std::string machine = FileNameSafe(computerName);
  const std::string prefix = driveC || machine.empty() ? std::string() : machine + " ";
  return prefix + "Speed Test " + stamp + ".Tdv";
}

std::string FullTestFilePath(const std::string& programFolder, const std::string& computerName,
                             const QDateTime& start, const QLocale& locale) {
  return FullTestFolder(programFolder) + "/" +
         FullTestFileName(programFolder, computerName, start, locale);
}

}  // namespace results
