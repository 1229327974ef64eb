/*
 * Parses the copies and font size texts into PageSettings, or returns a message naming the first
 * text that fails; the printer name is left for the caller to set.
 */
#include "print_settings.h"

#include <QString>
#include <cmath>

namespace reports {
namespace {

// The largest font size a printer font takes.
constexpr double kLargestFontSize = 1638;

}  // namespace

std::variant<PageSettings, std::string> ReadPageSettings(const std::string& copiesText,
                                                         const std::string& fontSizeText,
                                                         bool landscape, const QLocale& locale) {
  PageSettings settings;
  settings.landscape = landscape;
  bool ok = false;
  settings.copies = QString::fromStdString(copiesText).trimmed().toInt(&ok);
  if (!ok || settings.copies < 1) {
    return "\"" + copiesText + "\" is not a number of copies; type a whole number from 1 up.";
  }
  const QString fontSize = QString::fromStdString(fontSizeText).trimmed();
  // The given locale is tried first and the C locale only when that fails, so a point is accepted
  // even where the decimal separator is a comma.
  settings.fontSize = locale.toDouble(fontSize, &ok);
  if (!ok) {
    settings.fontSize = QLocale::c().toDouble(fontSize, &ok);
  }
  if (!ok || !std::isfinite(settings.fontSize) || settings.fontSize < 1 ||
      settings.fontSize > kLargestFontSize) {
    return "\"" + fontSizeText + "\" is not a font size; type a number from 1 to 1638.";
  }
  return settings;
}

}  // namespace reports
