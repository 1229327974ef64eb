/*
 * Builds the modal question shown before any Full Test is sent. It shows the address in a
 * plain-text label, a toggle that reveals the exact content in a read-only fixed-width box, and
 * Send and Don't Send buttons tied to accept and reject. AskToSendFullTests shows the window and
 * turns its result into a yes or no.
 */
#include "frm_ask_send.h"

#include <QFont>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "control_names.h"
#include "read_only_text.h"
#include "show_modal.h"

namespace session {

frmAskSend::frmAskSend(const std::string& address, const std::string& content, QWidget* parent)
    : QDialog(parent), SentText(new QPlainTextEdit(this)), ShowSent(new QPushButton(this)) {
  widgets::NameControl(*this, "frmAskSend");
  setWindowTitle(QStringLiteral("Send Full Tests?"));

  auto* question = new QLabel(this);
  widgets::NameControl(*question, "Question");
  // Plain text shows an address holding markup characters exactly as given.
  question->setTextFormat(Qt::PlainText);
  question->setWordWrap(true);
  question->setTextInteractionFlags(Qt::TextSelectableByMouse);
  question->setText(
      QStringLiteral("Send the Full Test of each Run ALL to the results server at\n%1\n\n"
                     "\"Show What Is Sent\" shows exactly what goes. You are asked once; the "
                     "Options menu can change the answer later.")
          .arg(QString::fromStdString(address)));

  ShowSent->setText(QStringLiteral("Show What Is Sent"));
  widgets::NameControl(*ShowSent, "ShowSent", -1, "Show What Is Sent");
  ShowSent->setCheckable(true);
  // Without auto-default the toggle never becomes the default button on focus, so Enter keeps
  // reaching Don't Send.
  ShowSent->setAutoDefault(false);
  widgets::NameControl(*SentText, "SentText", -1, "What is sent");
  widgets::MakeReadOnlyText(*SentText);
  SentText->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed(QStringLiteral("Liberation Mono"));
  fixed.setStyleHint(QFont::Monospace);
  SentText->setFont(fixed);
  SentText->setPlainText(QString::fromStdString(content));
  SentText->hide();
  // Showing the text grows the window to at least 420 pixels high; hiding it again leaves the size
  // as it is.
  connect(ShowSent, &QPushButton::toggled, this, [this](bool shown) {
    SentText->setVisible(shown);
    if (shown) {
      resize(width(), std::max(height(), 420));
    }
  });

  auto* send = new QPushButton(QStringLiteral("Send"), this);
  widgets::NameControl(*send, "Send", -1, "Send");
  auto* dontSend = new QPushButton(QStringLiteral("Don't Send"), this);
  widgets::NameControl(*dontSend, "DontSend", -1, "Don't Send");
  // Don't Send is the default, so Enter alone never sends.
  dontSend->setDefault(true);
  connect(send, &QPushButton::clicked, this, &QDialog::accept);
  connect(dontSend, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ShowSent);
  buttons->addStretch();
  buttons->addWidget(send);
  buttons->addWidget(dontSend);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(question);
  // Stretch factor 1 gives the content box the extra height when the window grows.
  layout->addWidget(SentText, 1);
  layout->addLayout(buttons);
  resize(520, sizeHint().height());
}

bool AskToSendFullTests(QWidget* parent, const std::string& address, const std::string& content) {
  // Closing the window also rejects, so only Send yields true.
  frmAskSend window(address, content, parent);
  return widgets::ShowModal(window) == QDialog::Accepted;
}

}  // namespace session
