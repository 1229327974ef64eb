#include "save_file_name.h"

namespace reports {

std::string ProposedFileName(const QDateTime& now, const QLocale& locale) {
  const QDate date = now.date();
  // A locale's abbreviation may carry a dot or a blank ("Dez."); a file name keeps its letters.
  QString month;
  for (const QChar character : locale.monthName(date.month(), QLocale::ShortFormat)) {
    if (character.isLetterOrNumber()) {
      month += character;
    }
  }
  const QString name = QStringLiteral("MEMTestResults ") + now.time().toString(u"HHmmss") + ' ' +
                       date.toString(u"dd") + month + date.toString(u"yy") +
                       QStringLiteral(".txt");
  return name.toStdString();
}

}  // namespace reports
