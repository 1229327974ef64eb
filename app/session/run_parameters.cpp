/*
 * Turns the typed test size into the text sent to the engine, says when the engine would refuse
 * it, and picks the prefetch mode from the option buttons. TestSizeRefusal works on TestSizeText's
 * result, so both judge the same clamped value.
 */
#include "run_parameters.h"

#include <QString>
#include <algorithm>

namespace session {
namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

bool StartsWithAt(const QString& text, qsizetype at, const QString& piece) {
  return !piece.isEmpty() && QStringView(text).mid(at).startsWith(piece);
}

// The leading number in C notation, so that its value does not depend on the locale.
std::string LeadingNumber(const QString& typed, const QString& localePoint) {
  std::string number;
  bool digits = false;
  bool point = false;
  // Example with the locale point ",": " 1 2,5x" gives "12.5"; a sign counts only before anything
  // else, and the scan stops at the first other character.
  for (qsizetype i = 0; i < typed.size(); ++i) {
    const QChar c = typed.at(i);
    if (IsBlank(c)) {
      continue;
    }
    if (c.isDigit()) {
      number += static_cast<char>('0' + c.digitValue());
      digits = true;
    } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && number.empty()) {
      number += static_cast<char>(c.unicode());
    } else if (!point && (c == QLatin1Char('.') || StartsWithAt(typed, i, localePoint))) {
      number += '.';
      point = true;
      // A locale separator of several characters is skipped whole; the loop's ++i covers its first
      // character.
      i += c == QLatin1Char('.') ? 0 : localePoint.size() - 1;
    } else {
      break;
    }
  }
  // A sign or point without digits gives empty text, which converts to 0 and clamps to 2.
  return digits ? number : std::string();
}

}  // namespace

std::string TestSizeText(const std::string& typed, const QLocale& locale) {
  const QString localePoint = locale.decimalPoint();
  // An overflowing number reads as an infinity, which the clamp brings into range.
  const double value = QLocale::c().toDouble(
      QString::fromStdString(LeadingNumber(QString::fromUtf8(typed), localePoint)));
  const double size = std::clamp(value, kSmallestTestSize, kLargestTestSize);
  // The shortest form turns 4 into "4" and 2.5 into "2.5", whose point then becomes the locale's.
  QString text = QLocale::c().toString(size, 'f', QLocale::FloatingPointShortest);
  text.replace(QLatin1Char('.'), localePoint);
  return text.toStdString();
}

std::string TestSizeRefusal(const std::string& typed, const QLocale& locale) {
  const std::string size = TestSizeText(typed, locale);
  const QString plain =
      QString::fromStdString(size).replace(locale.decimalPoint(), QStringLiteral("."));
  bool whole = false;
  const int gigabytes = plain.toInt(&whole);
  // A power of two has one bit set, so n & (n - 1) is 0: 8 & 7 is 0 and passes, 12 & 11 is 8 and
  // is refused; a fraction such as "2.5" fails toInt.
  if (whole && gigabytes > 0 && (gigabytes & (gigabytes - 1)) == 0) {
    return {};
  }
  return "The engine refuses a test size of " + size + " GB: it takes 2, 4, 8 or 16.";
}

int PrefetchMode(const std::array<bool, 3>& selected) {
  const auto chosen = std::find(selected.begin(), selected.end(), true);
  // The first selected button wins; no selection gives 0, the same as button 0.
  return chosen == selected.end() ? 0 : static_cast<int>(chosen - selected.begin());
}

}  // namespace session
