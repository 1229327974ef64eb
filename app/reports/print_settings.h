#pragma once

#include <QLocale>
#include <string>
#include <variant>

namespace reports {

// The printer settings applied to every page.
struct PageSettings {
  std::string printer;  // the printer's name; empty for the default printer
  int copies = 1;
  double fontSize = 12;
  bool landscape = false;
};

// The settings from the texts of the copies and font size boxes: copies a whole number from 1 up,
// the font size a number from 1 to 1638 written with the locale's decimal separator or a point
// (blanks around either are ignored). Returns the settings, or the description of the first text
// that is not valid.
std::variant<PageSettings, std::string> ReadPageSettings(const std::string& copiesText,
                                                         const std::string& fontSizeText,
                                                         bool landscape,
                                                         const QLocale& locale = QLocale());

}  // namespace reports
