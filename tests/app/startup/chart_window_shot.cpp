// Takes a picture of the chart window as a person sees it: the program started as it starts, a
// Full Test recorded with the real engine at the smallest test size and chosen for comparison,
// then the checked tests run again and the chart window opened.
// Usage: chart-window-shot OUTPUT.png [dark] BOX...

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPalette>
#include <QPushButton>
#include <QStyleFactory>
#include <iostream>

#include "edition.h"
#include "frm_chart.h"
#include "frm_main.h"
#include "main_procedure.h"
#include "maker_key.h"
#include "program_state.h"

namespace {

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(30, 30, 32));
  dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(55, 55, 58));
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  return dark;
}

void Click(startup::frmMain& window, const QString& name) {
  window.findChild<QAbstractButton*>(name)->click();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 3) {
    std::cerr << "usage: chart-window-shot OUTPUT.png [dark] BOX...\n";
    return 2;
  }
  int first = 2;
  if (QString::fromLocal8Bit(argv[2]) == QLatin1String("dark")) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(DarkPalette());
    ++first;
  }
  state::ProgramState state;
  update::frmData data;
  startup::Main(state, data, {}, updates::MakerKey());
  startup::frmMain window(state);
  if (!window.Load(startup::GetEXEName(startup::ProcessCommandLine()))) {
    return 1;
  }
  window.show();
  window.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentText(QStringLiteral("1"));

  Click(window, QStringLiteral("RunTEST_0"));
  Click(window, QStringLiteral("Command1"));
  const QDir fullTests(QString::fromStdString(state.ProgramWriteFolder + "/Full Test"));
  const QStringList recorded =
      fullTests.entryList({QStringLiteral("*.Tdv")}, QDir::Files, QDir::Time);
  if (recorded.isEmpty()) {
    std::cerr << "no Full Test was recorded\n";
    return 1;
  }
  state.CompareFilePath = fullTests.filePath(recorded.front()).toStdString();

  for (auto* box : window.findChildren<QCheckBox*>()) {
    if (box->objectName().startsWith(QLatin1String("RunTEST_"))) box->setChecked(false);
  }
  for (int i = first; i < argc; ++i) {
    Click(window, QStringLiteral("RunTEST_%1").arg(argv[i]));
  }
  Click(window, QStringLiteral("Command1"));

  window.findChild<QAction*>(QStringLiteral("mnuchart"))->trigger();
  auto* chart = window.findChild<charts::frmChart*>(QStringLiteral("frmChart"));
  // Only the families just run are drawn; the Full Test holds all six.
  for (int family = 0; family < 6; ++family) {
    bool run = false;
    for (int i = first; i < argc; ++i) run = run || QString::fromLocal8Bit(argv[i]).toInt() == family + 1;
    chart->findChild<QCheckBox*>(QStringLiteral("Family_%1").arg(family))->setChecked(run);
  }
  chart->resize(1000, 760);
  QApplication::processEvents();
  if (!chart->grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
