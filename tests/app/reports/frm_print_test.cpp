// frmPrint driven through the modal-dialog seam with a stand-in printer: what it shows when it
// opens, what Print sends, and that a message leaves it open.

#include "frm_print.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include "dialog_driver.h"
#include "fake_page_printer.h"
#include "recorded_messages.h"

namespace {

// Looks a control up by its object name; when none exists it records a failure naming it and
// returns null.
template <typename Control>
Control* Find(QDialog& dialog, const char* name) {
  auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

// Collects the combo box's item texts in order, so that a whole list can be compared at once.
QStringList Items(const QComboBox& combo) {
  QStringList items;
  for (int k = 0; k < combo.count(); ++k) {
    items << combo.itemText(k);
  }
  return items;
}

// Each test opens a fresh dialog over three printers whose default is VantoraPDF; printer_ records
// what is sent to print and messages_ collects the messages shown.
class PrintDialog : public testing::Test {
 protected:
  void SetUp() override {}

  // Opens frmPrint over the printers `printers` and lets `drive` act on it; returns how often it
  // closed.
  int Open(const reports::InstalledPrinterList& printers,
           const std::function<void(QDialog&)>& drive) {
    // The results text holds an empty line between its two results, so the page text shows whether
    // empty lines are printed.
    reports::frmPrint dialog(printers, "result 1\r\n\r\nresult 2", "summary", printer_);
    // Counts finished signals: one each time the dialog closes, none if it stays open.
    QSignalSpy finished(&dialog, &QDialog::finished);
    // The driver is made before ShowModal so that drive acts on the dialog while it is open.
    DialogDriver driver(drive);
    widgets::ShowModal(dialog);
    return finished.count();
  }

  const reports::InstalledPrinterList printers_{{"Alpha", "VantoraPDF", "Zeta"}, "VantoraPDF"};
  FakePagePrinter printer_;
  RecordedMessages messages_;
};

TEST_F(PrintDialog, OpensWithThePrintersTheDefaultAndTheUsualChoices) {
  const int closed = Open(printers_, [](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Print");
    auto* printer = Find<QComboBox>(dialog, "cboPrinter");
    EXPECT_EQ(Items(*printer), QStringList({"Alpha", "VantoraPDF", "Zeta"}));
    EXPECT_EQ(printer->currentText(), "VantoraPDF");
    auto* copies = Find<QComboBox>(dialog, "Combo1");
    EXPECT_EQ(Items(*copies), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(copies->currentText(), "1");
    EXPECT_TRUE(copies->isEditable());
    auto* size = Find<QComboBox>(dialog, "Combo2");
    EXPECT_EQ(Items(*size), QStringList({"8", "10", "12", "14", "16"}));
    EXPECT_EQ(size->currentText(), "12");
    EXPECT_TRUE(size->isEditable());
    EXPECT_TRUE(Find<QRadioButton>(dialog, "Option1")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(dialog, "Option2")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, "Check1")->isChecked());
    EXPECT_EQ(Find<QPushButton>(dialog, "cmdPrint")->accessibleName(), "Print");
    EXPECT_EQ(Find<QPushButton>(dialog, "cmdExit")->text(), "Cancel");
    Find<QPushButton>(dialog, "cmdExit")->click();
  });
  EXPECT_EQ(closed, 1);
  // Cancel closes the dialog once and never calls the printer.
  EXPECT_EQ(printer_.calls, 0) << "Cancel prints nothing";
}

TEST_F(PrintDialog, PrintSendsThePagesWithTheChosenSettingsToTheChosenPrinterAndCloses) {
  const int closed = Open(printers_, [](QDialog& dialog) {
    Find<QComboBox>(dialog, "cboPrinter")->setCurrentText("Zeta");
    Find<QComboBox>(dialog, "Combo1")->setCurrentText("2");
    Find<QComboBox>(dialog, "Combo2")->setCurrentText("16");
    Find<QRadioButton>(dialog, "Option2")->setChecked(true);
    Find<QCheckBox>(dialog, "Check1")->setChecked(true);
    Find<QPushButton>(dialog, "cmdPrint")->click();
    // Print has closed the dialog as accepted, not as Cancel does.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  });
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(messages_.shown.empty());
  ASSERT_EQ(printer_.pages.size(), 1u);
  // Four empty lines lead the page, then the summary (Check1 is ticked), then each result indented
  // by five spaces; the empty line between the two results is dropped.
  EXPECT_EQ(printer_.pages[0].text,
            "\r\n\r\n\r\n\r\n     summary\r\n     result 1\r\n     result 2\r\n");
  EXPECT_EQ(printer_.pages[0].settings.copies, 2);
  EXPECT_EQ(printer_.pages[0].settings.fontSize, 16);
  EXPECT_TRUE(printer_.pages[0].settings.landscape);
  EXPECT_EQ(printer_.pages[0].settings.printer, "Zeta") << "the printer chosen, not the default";
}

TEST_F(PrintDialog, AfterAMessageTheDialogStaysOpenForAnotherTry) {
  const int closed = Open(printers_, [](QDialog& dialog) {
    // "none" is no number of copies: Print shows a message and the result stays Rejected; with "1"
    // the same dialog then prints one page and closes.
    Find<QComboBox>(dialog, "Combo1")->setCurrentText("none");
    Find<QPushButton>(dialog, "cmdPrint")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    Find<QComboBox>(dialog, "Combo1")->setCurrentText("1");
    Find<QPushButton>(dialog, "cmdPrint")->click();
  });
  EXPECT_EQ(closed, 1) << "closed once, by the second Print";
  EXPECT_EQ(messages_.Titled(),
            std::vector<std::string>{"Printer Error: Error: \"none\" is not a number of "
                                     "copies; type a whole number from 1 up."});
  EXPECT_EQ(printer_.pages.size(), 1u);
}

TEST_F(PrintDialog, WithoutADefaultPrinterThereIsNoPrinterToPrintOn) {
  // With no default printer the printer box starts empty, so Print finds no printer, shows a
  // message and leaves the dialog open without calling the printer.
  const int closed = Open({{"Alpha", "Zeta"}, ""}, [](QDialog& dialog) {
    EXPECT_EQ(Find<QComboBox>(dialog, "cboPrinter")->currentText(), "");
    Find<QPushButton>(dialog, "cmdPrint")->click();
  });
  EXPECT_EQ(closed, 0) << "the dialog stays open";
  EXPECT_EQ(messages_.Titled(),
            std::vector<std::string>{"Printer Not Install: No Printer Detected"});
  EXPECT_EQ(printer_.calls, 0);
}

}  // namespace
