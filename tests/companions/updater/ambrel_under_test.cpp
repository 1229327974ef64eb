// The updater program as shipped except for whom it trusts: the public key a test made, handed
// over in AMBREL_TEST_PUBLIC_KEY, and, when AMBREL_TEST_TIME_LIMIT holds a number of milliseconds,
// the time limit of every transfer. Only tests build it; the shipped Ambrel.exe has no such way
// in.
// Its messages go to standard error, one "MESSAGE: " line each, answered at once.

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "message_box.h"
#include "run_updater.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::SetMsgBoxHandler(
      [](const std::string& text, platform::MsgButtons, platform::MsgIcon, const std::string&) {
        std::cerr << "MESSAGE: " << text << std::endl;
        return platform::MsgAnswer::OK;
      });
  const char* pem = std::getenv("AMBREL_TEST_PUBLIC_KEY");
  const std::optional<updates::PublicKey> key =
      updates::PublicKey::FromPem(pem != nullptr ? pem : "");
  if (!key) {
    std::cerr << "ambrel_under_test: AMBREL_TEST_PUBLIC_KEY holds no Ed25519 public key\n";
    return 3;
  }
  updates::TransferLimits limits = updates::kTransferLimits;
  if (const char* milliSeconds = std::getenv("AMBREL_TEST_TIME_LIMIT")) {
    for (updates::TransferLimit* limit : {&limits.versionFile, &limits.manifest, &limits.signature,
                                          &limits.package, &limits.runtimeInstaller}) {
      limit->maxMilliSeconds = std::atoi(milliSeconds);
    }
  }
  return updater::RunUpdater(QApplication::arguments(), *key, limits);
}
