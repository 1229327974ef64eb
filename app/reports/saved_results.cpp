/*
 * Saves the log, optionally preceded by the Windows summary. SaveResultsFile checks the choice,
 * makes sure the folder exists, builds the path and the CR LF text, then writes through QSaveFile.
 * Every failure comes back as a message text.
 */
#include "saved_results.h"

#include <QSaveFile>
#include <QString>
#include <filesystem>
#include <system_error>

namespace reports {

std::string SaveFilePath(const std::string& folder, const std::string& fileName) {
  if (!folder.empty() && folder.back() == '/') {
    return folder + fileName;
  }
  return folder + "/" + fileName;
}

std::string CrLfLines(const std::string& text) {
  std::string lines;
  // Reserves about one extra byte per 32 input bytes for LF ends that grow to two bytes.
  lines.reserve(text.size() + text.size() / 32);
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' || text[at] == '\n') {
      lines += "\r\n";
      // A CR followed by LF is one line end, so the LF is skipped: "a\r\nb\nc\r" becomes
      // "a\r\nb\r\nc\r\n".
      at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 1 : 0;
    } else {
      lines += text[at];
    }
  }
  return lines;
}

std::string SavedResultsText(const std::string& winBox, const std::string& allResults,
                             bool includeWinInfo) {
  // The summary tool's and the engine's lines may end in LF alone; the file's lines all end in
  // CR LF, as its readers on every platform expect.
  return CrLfLines(includeWinInfo ? winBox + "\r\n" + allResults : allResults);
}

std::string SaveResultsFile(const SaveChoice& choice, const std::string& winBox,
                            const std::string& allResults) {
  if (choice.folder.empty()) {
    return "No folder was chosen.";
  }
  if (choice.fileName.empty()) {
    return "No file name was given.";
  }
  std::error_code error;
  const std::filesystem::path folder(choice.folder);
  // symlink_status does not follow links, so a dangling link counts as existing and then fails the
  // folder test.
  if (!std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
    // Creates one level only; a missing parent ends here with the system's error message.
    if (!std::filesystem::create_directory(folder, error)) {
      return "The folder \"" + choice.folder + "\" could not be created: " + error.message() + ".";
    }
  } else if (!std::filesystem::is_directory(folder, error)) {
    return "\"" + choice.folder + "\" is not a folder.";
  }

  const std::string path = SaveFilePath(choice.folder, choice.fileName);
  const std::string text = SavedResultsText(winBox, allResults, choice.includeWinInfo);
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size()) ||
      !file.commit()) {
    return "The file \"" + path + "\" could not be written: " + file.errorString().toStdString() +
           ".";
  }
  return {};
}

}  // namespace reports
