/*
 * Builds the service's HTML pages and serves its fixed stylesheet and icon. Each page function
 * assembles a body, and Document wraps it in the shared head, header and navigation. Text that
 * comes from results or queries passes through E before entering markup; query values are
 * URL-encoded first and then escaped. Figures are formatted by FigureText, with units and titles
 * taken from DescribeTest. Table layout follows the catalogue's kFamilies, kBlockKilobytes and
 * kSubtests order, so a change to the catalogue changes the rows and columns shown.
 */
#include "pages.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "api_json.h"
#include "figure_catalogue.h"
#include "http_response.h"

namespace results_server {
namespace {

// Short alias because nearly every string placed in markup goes through it.
std::string E(const std::string& text) { return HtmlEscaped(text); }

std::string Document(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" + E(title) + " - Vantora results</title>\n"
         "<link rel=\"stylesheet\" href=\"/static/style.css\">\n"
         "<link rel=\"icon\" type=\"image/svg+xml\" href=\"/static/icon.svg\">\n</head>\n<body>\n"
         "<header><a class=\"home\" href=\"/\">Vantora results</a>"
         "<nav><a href=\"/\">Latest</a> <a href=\"/rankings\">Rankings</a></nav></header>\n<main>\n" +
         body + "</main>\n</body>\n</html>\n";
}

// Uses a 64-byte buffer; snprintf truncates any longer output rather than overrunning it.
std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// An absent or zero size gives "", which makes MachineTable skip that row. For example, 49152
// bytes gives "48 KiB" and 3221225472 gives "3.0 GiB".
std::string Bytes(const std::optional<std::int64_t>& bytes) {
  if (!bytes || *bytes == 0) return "";
  const double value = static_cast<double>(*bytes);
  if (value >= 1024.0 * 1024 * 1024) return Printf("%.1f GiB", value / (1024.0 * 1024 * 1024));
  if (value >= 1024.0 * 1024) return Printf("%.0f MiB", value / (1024.0 * 1024));
  return Printf("%.0f KiB", value / 1024.0);
}

std::string Whole(const std::optional<std::int64_t>& value) {
  return value ? std::to_string(*value) : std::string();
}

// Text as one value of a query string.
std::string UrlEncoded(const std::string& text) {
  std::string encoded;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_') {
      encoded += static_cast<char>(c);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      encoded += escape;
    }
  }
  return encoded;
}

std::string ProcessorText(const ResultSummary& summary) {
  return summary.processor.empty() ? "(no machine description)" : summary.processor;
}

std::string ResultLink(const ResultSummary& summary) {
  return "<a href=\"/results/" + std::to_string(summary.id) + "\">" + E(ProcessorText(summary)) + "</a>";
}

// Cells are inserted as they are, so callers must escape any text they pass in.
std::string Row(const std::vector<std::string>& cells, const char* tag = "td") {
  std::string row = "<tr>";
  for (const std::string& cell : cells) row += std::string("<") + tag + ">" + cell + "</" + tag + ">";
  return row + "</tr>\n";
}

std::string MachineTable(const StoredResult& result) {
  if (!result.machine) {
    return "<p>Received from the desktop program without a machine description.</p>\n";
  }
  const Machine& m = *result.machine;
  std::string html = "<table class=\"machine\">\n";
  // Empty values are dropped, so absent optional fields leave no row.
  const auto add = [&](const char* label, const std::string& value) {
    if (!value.empty()) html += Row({label, E(value)});
  };
  add("Processor", m.processor);
  add("Vendor", m.vendor);
  // The row appears when any of the three values is known, and unknown ones leave gaps, for
  // example "6, , 1".
  if (m.family || m.model || m.stepping) {
    add("Family, model, stepping", Whole(m.family) + ", " + Whole(m.model) + ", " + Whole(m.stepping));
  }
  add("Microcode", m.microcode.value_or(""));
  add("Logical processors", Whole(m.logicalCpus));
  add("Physical cores", Whole(m.physicalCores));
  add("L1 data cache", Bytes(m.l1dBytes));
  add("L1 instruction cache", Bytes(m.l1iBytes));
  add("L2 cache", Bytes(m.l2Bytes));
  add("L3 cache", Bytes(m.l3Bytes));
  add("Memory", Bytes(m.memoryTotalBytes));
  for (const MemoryModule& module : m.memoryModules) {
    // Always non-empty because of the ": ", so every module gets a row even when its locator and
    // size are missing.
    std::string text = module.locator + ": " + Bytes(module.sizeBytes);
    if (module.speedMts) text += " " + std::to_string(*module.speedMts) + " MT/s";
    if (!module.type.empty()) text += " " + module.type;
    add("Memory module", text);
  }
  add("Kernel", m.kernel);
  add("Distribution", m.distribution);
  return html + "</table>\n";
}

// Escaped once as a whole at the end, which covers the edition and version taken from the
// submission.
std::string RunLine(const StoredResult& result) {
  std::string line = "Received " + IsoTime(result.summary.receivedAt);
  if (result.summary.kind == "full-test") {
    line += "; Full Test";
    if (!result.edition.empty()) line += " by " + result.edition + " " + result.programVersion;
    if (result.testSizeGb) line += ", test size " + std::to_string(*result.testSizeGb) + " GB";
    if (!result.prefetch.empty()) line += ", prefetch " + result.prefetch;
  } else {
    line += "; vantora-bench run";
    if (!result.programVersion.empty()) line += " by version " + result.programVersion;
  }
  return "<p class=\"run\">" + E(line) + "</p>\n";
}

// Linear search returning the first match; the returned pointer is valid only while the vector is
// unchanged.
const Figure* Find(const std::vector<Figure>& figures, const std::string& test) {
  const auto it = std::find_if(figures.begin(), figures.end(),
                               [&](const Figure& figure) { return figure.test == test; });
  return it == figures.end() ? nullptr : &*it;
}

// The test names of a result in the order pages show them: the Full Test catalogue, then the
// rest sorted.
std::vector<std::string> ShownTests(const std::vector<Figure>& a, const std::vector<Figure>& b) {
  std::vector<std::string> tests;
  for (const std::string& test : FullTestCatalogue()) {
    if (Find(a, test) || Find(b, test)) tests.push_back(test);
  }
  std::vector<std::string> others;
  for (const auto* figures : {&a, &b}) {
    for (const Figure& figure : *figures) {
      if (std::find(tests.begin(), tests.end(), figure.test) == tests.end()) {
        others.push_back(figure.test);
      }
    }
  }
  std::sort(others.begin(), others.end());
  others.erase(std::unique(others.begin(), others.end()), others.end());
  tests.insert(tests.end(), others.begin(), others.end());
  return tests;
}

// Unknown tests fall back to their raw name as title; Nanoseconds below treats them as bandwidth.
std::string TestTitle(const std::string& test) {
  const auto info = DescribeTest(test);
  return info ? info->title : test;
}

bool Nanoseconds(const std::string& test) {
  const auto info = DescribeTest(test);
  return info && info->nanoseconds;
}

}  // namespace

// Uses decimal units, unlike Bytes: 12.345e9 gives "12.35 GB/s" and 850e6 gives "850.0 MB/s".
std::string FigureText(double value, bool nanoseconds) {
  if (nanoseconds) return Printf("%.2f ns", value);
  if (value >= 1e9) return Printf("%.2f GB/s", value / 1e9);
  return Printf("%.1f MB/s", value / 1e6);
}

std::string IndexPage(const std::vector<ResultSummary>& results, const std::string& search,
                      std::optional<std::int64_t> nextCursor) {
  std::string body = "<h1>Latest results</h1>\n"
                     "<form class=\"search\" action=\"/\" method=\"get\">"
                     "<label for=\"processor\">Processor</label> "
                     "<input id=\"processor\" name=\"processor\" type=\"search\" value=\"" + E(search) +
                     "\" maxlength=\"256\"> <button type=\"submit\">Search</button></form>\n";
  if (results.empty()) {
    // The wording depends only on whether a search was given, not on whether the database holds
    // any results.
    body += "<p class=\"empty\">No results" + std::string(search.empty() ? " yet." : " for this processor.") + "</p>\n";
    return Document("Latest results", body);
  }
  body += "<table class=\"results\">\n" + Row({"Result", "Processor", "Kind", "Received (UTC)"}, "th");
  for (const ResultSummary& summary : results) {
    body += Row({std::to_string(summary.id), ResultLink(summary), E(summary.kind),
                 E(IsoTime(summary.receivedAt))});
  }
  body += "</table>\n";
  if (nextCursor) {
    // The whole link is escaped after it is built so that "&" becomes "&amp;" in the attribute;
    // the search value was already URL-encoded.
    std::string next = "/?before=" + std::to_string(*nextCursor);
    if (!search.empty()) next += "&processor=" + UrlEncoded(search);
    body += "<p><a rel=\"next\" href=\"" + E(next) + "\">Older results</a></p>\n";
  }
  return Document("Latest results", body);
}

std::string ResultPage(const StoredResult& result, const std::string& chartAddress) {
  const std::string title = "Result " + std::to_string(result.summary.id);
  std::string body = "<h1>" + E(title) + ": " + E(ProcessorText(result.summary)) + "</h1>\n" +
                     RunLine(result);
  // The chart is shown only when the caller supplies an address.
  if (!chartAddress.empty()) {
    body += "<figure class=\"chart\"><img src=\"" + E(chartAddress) +
            "\" alt=\"Bandwidth against block size, with the cache levels shaded\"></figure>\n";
  }
  body += MachineTable(result);

  // Block tests: one table, a row per block size, a column per family and direction.
  std::vector<std::string> series;
  // A column exists for a family and direction when any block size has a figure. Columns run
  // family by family, write before read.
  for (const Family& family : kFamilies) {
    for (const bool read : {false, true}) {
      for (const int kb : kBlockKilobytes) {
        if (Find(result.figures, CacheTestName(family, read, kb))) {
          series.push_back(std::string(family.name) + (read ? ".read" : ".write"));
          break;
        }
      }
    }
  }
  if (!series.empty()) {
    body += "<h2>Block tests</h2>\n<table class=\"figures\">\n";
    std::vector<std::string> head = {"Block"};
    for (const std::string& name : series) {
      // Header text is the 1 KB test's title cut at its first comma; a title without a comma is
      // kept whole because find then returns npos.
      const std::string title = TestTitle(name + ".1k");  // "SSE read, 1 KB block"
      head.push_back(E(title.substr(0, title.find(','))));
    }
    body += Row(head, "th");
    for (const int kb : kBlockKilobytes) {
      std::vector<std::string> cells = {std::to_string(kb) + " KB"};
      for (const std::string& name : series) {
        // The lookup rebuilds the name as series + "." + size + "k", so it finds figures only
        // while CacheTestName uses that same form.
        const Figure* figure = Find(result.figures, name + "." + std::to_string(kb) + "k");
        cells.push_back(figure ? FigureText(figure->value, false) : "");
      }
      body += Row(cells);
    }
    body += "</table>\n";
  }
  // Rows appear only for families with at least one memory figure. The fixed header below assumes
  // kSubtests runs copy, scale, add, triad, average.
  std::string memory;
  for (const Family& family : kFamilies) {
    std::vector<std::string> cells = {family.title};
    bool any = false;
    for (const char* subtest : kSubtests) {
      const Figure* figure = Find(result.figures, MemoryTestName(family, subtest));
      any = any || figure;
      cells.push_back(figure ? FigureText(figure->value, false) : "");
    }
    if (any) memory += Row(cells);
  }
  if (!memory.empty()) {
    body += "<h2>Memory tests</h2>\n<table class=\"figures\">\n" +
            Row({"Family", "Copy", "Scale", "Add", "Triad", "Average"}, "th") + memory + "</table>\n";
  }
  if (!result.points.empty()) {
    body += "<h2>vantora-bench points</h2>\n<table class=\"figures\">\n" +
            Row({"Class", "Operation", "Working set", "Threads", "Pages", "Best", "Median", "cv"}, "th");
    for (const BenchPoint& p : result.points) {
      // Threads show the core type after the count, such as "8 core". cv is shown as a percentage,
      // so 0.0123 gives "1.23%".
      body += Row({E(p.instructionClass), E(p.operation), E(Bytes(p.bytes)),
                   E(std::to_string(p.threads) + (p.coreType.empty() ? "" : " " + p.coreType)),
                   E(p.pages), FigureText(p.best, p.nanoseconds), FigureText(p.median, p.nanoseconds),
                   Printf("%.2f%%", p.cv * 100)});
    }
    body += "</table>\n";
  }
  // The form carries this result as "a" and asks for "b", so /compare receives both ids.
  body += "<form class=\"compare\" action=\"/compare\" method=\"get\">"
          "<input type=\"hidden\" name=\"a\" value=\"" + std::to_string(result.summary.id) + "\">"
          "<label for=\"b\">Compare with result</label> "
          "<input id=\"b\" name=\"b\" type=\"number\" min=\"1\" required> "
          "<button type=\"submit\">Compare</button></form>\n";
  return Document(title, body);
}

std::string ComparePage(const StoredResult& a, const StoredResult& b) {
  const std::string title =
      "Result " + std::to_string(a.summary.id) + " and result " + std::to_string(b.summary.id);
  std::string body = "<h1>" + E(title) + "</h1>\n<table class=\"figures compare\">\n" +
                     Row({"Test", "<a href=\"/results/" + std::to_string(a.summary.id) + "\">" +
                                      E(ProcessorText(a.summary)) + "</a> (" + std::to_string(a.summary.id) + ")",
                          "<a href=\"/results/" + std::to_string(b.summary.id) + "\">" +
                              E(ProcessorText(b.summary)) + "</a> (" + std::to_string(b.summary.id) + ")",
                          "Difference", "Percent"},
                         "th");
  for (const std::string& test : ShownTests(a.figures, b.figures)) {
    const Figure* first = Find(a.figures, test);
    const Figure* second = Find(b.figures, test);
    const bool ns = Nanoseconds(test);
    std::string difference, percent;
    if (first && second) {
      // The difference is b minus a and the percent is relative to a. For a = 10 GB/s and b = 11
      // GB/s the row shows "+1000.0 MB/s" and "+10.0%". Bandwidth differences are always in MB/s,
      // and no percent is shown when a is zero.
      const double delta = second->value - first->value;
      difference = ns ? Printf("%+.2f ns", delta) : Printf("%+.1f MB/s", delta / 1e6);
      if (first->value != 0) percent = Printf("%+.1f%%", delta / first->value * 100);
    }
    body += Row({E(TestTitle(test)), first ? FigureText(first->value, ns) : "",
                 second ? FigureText(second->value, ns) : "", difference, percent});
  }
  body += "</table>\n";
  return Document(title, body);
}

std::string RankingsPage(const std::vector<std::string>& tests, const std::string& test,
                         const std::vector<Ranking>& rankings) {
  std::string body = "<h1>Rankings</h1>\n<form class=\"rankings\" action=\"/rankings\" method=\"get\">"
                     "<label for=\"test\">Test</label> <select id=\"test\" name=\"test\">";
  for (const std::string& name : tests) {
    body += "<option value=\"" + E(name) + "\"" + (name == test ? " selected" : "") + ">" +
            E(TestTitle(name)) + "</option>";
  }
  body += "</select> <button type=\"submit\">Show</button></form>\n";
  // With no test chosen, only the selector is shown.
  if (test.empty()) return Document("Rankings", body);
  const bool ns = Nanoseconds(test);
  body += "<h2>" + E(TestTitle(test)) + "</h2>\n<p class=\"note\">Each machine counts once, by the "
          "median of its results; a processor model's figure is the median of its machines. The "
          "spread is the middle half of its machines.</p>\n";
  if (rankings.empty()) {
    body += "<p class=\"empty\">No results with a machine description for this test yet.</p>\n";
    return Document("Rankings", body);
  }
  body += "<table class=\"figures rankings\">\n" +
          Row({"#", "Processor", "Median", "Spread", "Machines", "Results"}, "th");
  int place = 0;
  for (const Ranking& ranking : rankings) {
    // Places count from 1 in the order the rankings are given. The processor link is URL-encoded
    // for the query and then HTML-escaped for the attribute.
    body += Row({std::to_string(++place),
                 "<a href=\"/?processor=" + E(UrlEncoded(ranking.processor)) + "\">" + E(ranking.processor) + "</a>",
                 FigureText(ranking.median, ns),
                 FigureText(ranking.lowQuartile, ns) + " to " + FigureText(ranking.highQuartile, ns),
                 std::to_string(ranking.machines), std::to_string(ranking.results)});
  }
  body += "</table>\n";
  return Document("Rankings: " + TestTitle(test), body);
}

// Both the title and the message are escaped, so callers may pass raw text.
std::string MessagePage(const std::string& title, const std::string& message) {
  return Document(title, "<h1>" + E(title) + "</h1>\n<p>" + E(message) + "</p>\n");
}

// Built once on first call; the returned reference stays valid for the life of the program.
const std::string& Icon() {
  static const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\">"
      "<rect width=\"16\" height=\"16\" rx=\"3\" fill=\"#1f3b57\"/>"
      "<path d=\"M3 12 L6 5 L9 9 L13 3\" stroke=\"#fff\" stroke-width=\"2\" fill=\"none\"/></svg>\n";
  return svg;
}

// Kept as one static string served as it is; the class names used by the page functions above must
// match its selectors.
const std::string& StyleSheet() {
  static const std::string css = R"(body { font-family: sans-serif; margin: 0; color: #1d232a; background: #fafbfc; }
header { display: flex; gap: 2em; align-items: baseline; padding: 0.8em 1.5em; background: #1f3b57; }
header a { color: #fff; text-decoration: none; }
header .home { font-weight: bold; font-size: 1.2em; }
header nav a { margin-right: 1em; }
main { padding: 1em 1.5em; max-width: 80em; }
h1 { font-size: 1.5em; }
h2 { font-size: 1.2em; margin-top: 1.5em; }
table { border-collapse: collapse; margin: 0.5em 0; background: #fff; }
th, td { border: 1px solid #d0d7de; padding: 0.3em 0.7em; text-align: left; }
th { background: #eef2f6; }
table.figures td { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
table.figures td:first-child { text-align: left; }
table.rankings td:nth-child(2) { text-align: left; }
.run, .note, .empty { color: #4a5560; }
form { margin: 1em 0; }
figure.chart { margin: 1em 0; }
figure.chart img { max-width: 100%; height: auto; background: #fff; border: 1px solid #d0d7de; }
)";
  return css;
}

}  // namespace results_server
