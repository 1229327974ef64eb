/*
 * Runs the updater program. It routes platform::MsgBox to a Qt message box, accepts a single
 * switch argument and works out the installed version. It then builds an UpdateFlow and its window
 * and runs the event loop until the flow emits Finished. The Finished handler hides the window,
 * shows any message, sets the exit code and quits the loop.
 */
#include "run_updater.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <iostream>

#include "download_site.h"
#include "installed_version.h"
#include "message_box.h"
#include "messages.h"
#include "update_flow.h"
#include "updater_window.h"

namespace updater {

void InstallMessageBox() {
  platform::SetMsgBoxHandler([](const std::string& text, platform::MsgButtons buttons,
                                platform::MsgIcon icon, const std::string& title) {
    std::cerr << title << ": " << text << std::endl;
    // Critical maps to Qt's Critical icon and Exclamation to Warning; any other icon shows none.
    QMessageBox box(icon == platform::MsgIcon::Critical      ? QMessageBox::Critical
                    : icon == platform::MsgIcon::Exclamation ? QMessageBox::Warning
                                                             : QMessageBox::NoIcon,
                    QString::fromStdString(title), QString::fromStdString(text),
                    buttons == platform::MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                           : QMessageBox::Ok);
    const int answer = box.exec();
    // Any answer other than Yes or No, such as OK, maps to OK.
    return answer == QMessageBox::Yes  ? platform::MsgAnswer::Yes
           : answer == QMessageBox::No ? platform::MsgAnswer::No
                                       : platform::MsgAnswer::OK;
  });
}

int RunUpdater(const QStringList& arguments, const updates::PublicKey& trustedKey,
               const updates::TransferLimits& limits) {
  platform::SetApplicationTitle("Ambrel");
  // Exactly one argument after the program's name is accepted. With none, with two, or with an
  // unknown switch, edition is null and the run ends with code 2.
  const updates::Edition* edition =
      arguments.size() == 2 ? updates::EditionBySwitch(arguments[1].toStdString()) : nullptr;
  if (edition == nullptr) {
    platform::MsgBox(UsageMessage(), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return 2;
  }
  const std::string folder = QDir::currentPath().toStdString();
  // What the folder records, or this build's own version when that is newer or nothing is
  // recorded: the updater is the same build as the program that wrote it.
  const std::string installed =
      updates::NewerVersion(updates::RecordedVersion(folder, *edition), UPDATER_PROGRAM_VERSION);
  // The flow, the window and exitCode live in this function while the event loop runs, so the
  // Finished handler captures them by reference.
  UpdateFlow flow({edition, folder, updates::DownloadSite(), trustedKey, installed, limits});
  UpdaterWindow window(flow);
  int exitCode = 1;
  QObject::connect(
      &flow, &UpdateFlow::Finished, [&](UpdateFlow::Outcome outcome, const QString& message) {
        // The progress window is hidden before the message box opens.
        window.hide();
        if (!message.isEmpty()) {
          platform::MsgBox(message.toStdString(), platform::MsgButtons::OK,
                           outcome == UpdateFlow::Outcome::Failed ? platform::MsgIcon::Critical
                                                                  : platform::MsgIcon::Exclamation);
        }
        // Cancelled counts as not updated, code 1, just like Failed.
        exitCode = outcome == UpdateFlow::Outcome::Updated ? 0 : 1;
        QCoreApplication::quit();
      });
  window.show();
  // Start runs from the event loop after the window is shown, so even a failure found at once
  // emits Finished, and with it quit, while the loop runs.
  QTimer::singleShot(0, &flow, &UpdateFlow::Start);
  QApplication::exec();
  return exitCode;
}

}  // namespace updater
