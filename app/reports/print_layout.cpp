/*
 * Turns a document into page texts for PagePrinter. A fixed table maps the font size text and
 * orientation to lines per page. LayOutPages walks the document line by line, keeps only lines
 * holding a non-blank character and starts each page with the top margin.
 */
#include "print_layout.h"

#include <string_view>

namespace reports {

std::optional<int> PageLineLimit(const std::string& fontSizeText, bool landscape) {
  struct Limit {
    const char* fontSize;
    int portrait;
    int landscape;
  };
  // Example: "12" gives 46 lines in portrait and 34 in landscape.
  static constexpr Limit kLimits[] = {
      {"8", 70, 55}, {"10", 57, 44}, {"12", 46, 34}, {"14", 39, 28}, {"16", 36, 27}};
  for (const Limit& limit : kLimits) {
    if (fontSizeText == limit.fontSize) {
      return landscape ? limit.landscape : limit.portrait;
    }
  }
  return std::nullopt;
}

int TopMarginLines(double fontSize) { return fontSize >= 16 ? 4 : 5; }

std::vector<std::string> LayOutPages(const std::string& document, std::optional<int> lineLimit,
                                     int topMarginLines) {
  std::string topMargin;
  for (int k = 0; k < topMarginLines; ++k) {
    topMargin += "\r\n";
  }
  std::vector<std::string> pages;
  std::string page = topMargin;
  int lineCount = 0;
  std::string_view rest = document;
  while (true) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    // Lines of only spaces are skipped and do not count toward the limit; a line of tabs counts as
    // content.
    if (line.find_first_not_of(' ') != std::string_view::npos) {
      ++lineCount;
      page.append("     ").append(line).append("\r\n");
      // With no limit the count only grows, so every line lands in one page.
      if (lineLimit && lineCount == *lineLimit) {
        pages.push_back(page);
        page = topMargin;
        lineCount = 0;
      }
    }
    if (end == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(end + 1);
  }
  // A page filled by the last line is complete: no job of top margin alone follows it.
  if (lineCount > 0 || pages.empty()) {
    pages.push_back(page);
  }
  return pages;
}

}  // namespace reports
