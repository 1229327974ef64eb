/*
 * Tests the Qt message box behind platform::MsgBox and the hook that replaces a dialog's exec.
 * AnswerWhenOpen queues a zero-delay timer before MsgBox is called. The box's modal loop then runs
 * the timer, which records what the box shows and clicks the chosen button, so MsgBox returns that
 * answer. Both tests save the previous handler and restore it at the end, so later tests see the
 * same set-up.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "message_box.h"
#include "qt_message_box.h"
#include "show_modal.h"

namespace {

// Presses `button` of the message box once it is open, and records what it showed.
struct BoxSeen {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  int width = 0;
};

void AnswerWhenOpen(QMessageBox::StandardButton button, BoxSeen& seen) {
  // A zero-delay single shot runs only once an event loop turns, which here is the message box's
  // own modal loop.
  QTimer::singleShot(0, [button, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = {box->windowTitle(), box->text(), box->icon(), box->buttons().size(), box->width()};
    box->button(button)->click();
  });
}

TEST(QtMessageBox, ShowsTheMessageAndReturnsThePersonsAnswer) {
  // Clears the handler and keeps the previous one to restore at the end.
  const platform::MsgBoxHandler previous = platform::SetMsgBoxHandler({});
  widgets::InstallQtMessageBox();
  platform::SetApplicationTitle("Vantora");

  BoxSeen seen;
  AnswerWhenOpen(QMessageBox::Yes, seen);
  EXPECT_EQ(platform::MsgBox("An update is available", platform::MsgButtons::YesNo,
                             platform::MsgIcon::None, "Update"),
            platform::MsgAnswer::Yes);
  EXPECT_EQ(seen.title, "Update");
  EXPECT_EQ(seen.text, "An update is available");
  EXPECT_EQ(seen.buttons, 2);

  AnswerWhenOpen(QMessageBox::No, seen);
  EXPECT_EQ(platform::MsgBox("Again?", platform::MsgButtons::YesNo), platform::MsgAnswer::No);
  // Given no title, the box takes the application title set above.
  EXPECT_EQ(seen.title, "Vantora") << "the application's title when none is given";

  AnswerWhenOpen(QMessageBox::Ok, seen);
  EXPECT_EQ(platform::MsgBox("File or command not found", platform::MsgButtons::OK,
                             platform::MsgIcon::Critical),
            platform::MsgAnswer::OK);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, 1);

  // A short text under a longer title: the box is wide enough for the title in bold.
  AnswerWhenOpen(QMessageBox::Ok, seen);
  platform::MsgBox("x", platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                   "Printer Not Install");
  QFont bold = QApplication::font();
  bold.setBold(true);
  // The width must fit the title in the bold application font plus 100 pixels.
  EXPECT_GE(seen.width,
            QFontMetrics(bold).horizontalAdvance(QStringLiteral("Printer Not Install")) + 100);
  platform::SetMsgBoxHandler(previous);
}

TEST(ShowModal, ATestDrivesTheDialogInPlaceOfAPerson) {
  QDialog dialog;
  auto* label = new QLabel(QStringLiteral("Compare TO"), &dialog);
  // While this handler is installed, ShowModal calls it instead of exec, so the test accepts the
  // dialog and returns its result.
  const widgets::ModalHandler previous = widgets::SetModalHandler([&](QDialog& shown) {
    EXPECT_EQ(&shown, &dialog);
    EXPECT_EQ(shown.findChild<QLabel*>()->text(), "Compare TO");
    shown.accept();
    return shown.result();
  });
  EXPECT_EQ(widgets::ShowModal(dialog), QDialog::Accepted);
  widgets::SetModalHandler(previous);

  // Restored: exec() runs the dialog, which a timer closes.
  QTimer::singleShot(0, &dialog, &QDialog::reject);
  EXPECT_EQ(widgets::ShowModal(dialog), QDialog::Rejected);
  // The dialog still owns the label, so neither path reparented or deleted its children.
  EXPECT_EQ(label->parent(), &dialog);
}

}  // namespace
