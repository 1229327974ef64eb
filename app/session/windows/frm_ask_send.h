#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace session {

// Asks once whether Full Tests may go to a results server: it names the address, shows on request
// exactly what would be sent, and tells where the answer can be changed later. "Send" accepts;
// "Don't Send" and closing the window reject.
class frmAskSend : public QDialog {
  Q_OBJECT

 public:
  frmAskSend(const std::string& address, const std::string& content, QWidget* parent = nullptr);

 private:
  QPlainTextEdit* SentText;
  QPushButton* ShowSent;
};

// Shows the window modally; true when the user chose "Send".
bool AskToSendFullTests(QWidget* parent, const std::string& address, const std::string& content);

}  // namespace session
