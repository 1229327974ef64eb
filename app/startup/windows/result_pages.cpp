/*
 * Builds the result pages' widgets and the font they share. FigureFont settles once on a font
 * whose digits all have one width, falling back to the system's fixed font, and ScaleFigures later
 * grows that font on every label of a page. BlockPage lays out sixteen size rows with a read and a
 * write FigureField each, and MemoryPage lays out six groups of five fields in two columns. Each
 * FigureField keeps room for a typical figure and puts its caption and figure together in its
 * accessible name.
 */
#include "result_pages.h"

#include <QApplication>
#include <algorithm>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accessible_roles.h"
#include "control_names.h"

namespace startup {
namespace {

// Row captions by block row 0..15; the field names count from 1, so row 0 gives Read1 and Write1.
constexpr const char* kBlockRows[16] = {
    "1 KB",   "2 KB",   "4 KB",    "8 KB",    "16 KB",   "32 KB",   "64 KB",    "128 KB",
    "256 KB", "512 KB", "1024 KB", "2048 KB", "4096 KB", "8192 KB", "16384 KB", "32768 KB"};

// A figure as most machines show it: the room every figure field keeps, so that the columns do
// not move when the first figures come. A longer one widens its column.
constexpr char kTypicalFigure[] = "19,046,418,164 Bps (19 GB) [-39MB -0.2%]";

// Captions take FigureFont at scale 1, like the fields, so ScaleFigures later resizes captions and
// figures alike.
QLabel* Caption(QWidget* parent, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setFont(FigureFont());
  return label;
}

// Compares the advances of '1' to '9' with that of '0' exactly; one difference makes the font
// unfit for lining up columns.
bool TabularDigits(const QFont& font) {
  const QFontMetricsF metrics(font);
  const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (metrics.horizontalAdvance(QLatin1Char(digit)) != zero) {
      return false;
    }
  }
  return true;
}

}  // namespace

QFont FigureFont(double scale) {
  static const QFont base = [] {
    QFont font = QApplication::font();
    if (!TabularDigits(font)) {
      // The fixed font takes the application font's point size, so figures do not change size when
      // the fallback is used.
      QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
      fixed.setPointSizeF(font.pointSizeF());
      font = fixed;
    }
    return font;
  }();
  QFont font = base;
  if (scale > 1.0 && base.pointSizeF() > 0) {
    font.setPointSizeF(base.pointSizeF() * scale);
  }
  return font;
}

// findChildren reaches every QLabel under the page, captions and FigureFields both. Each label
// keeps its own boldness, so the memory page's bold group captions stay bold.
void ScaleFigures(QWidget& page, double scale) {
  const QFont font = FigureFont(scale);
  for (QLabel* label : page.findChildren<QLabel*>()) {
    QFont shown = font;
    shown.setBold(label->font().bold());
    label->setFont(shown);
  }
}

FigureField::FigureField(const std::string& name, int index, const std::string& caption,
                         QWidget* parent)
    : QLabel(parent), caption_(QString::fromStdString(caption)) {
  widgets::NameControl(*this, name, index, caption);
  setFont(FigureFont());
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The typical figure is measured in the label's current font, so a scaled font also widens the
// reserved room.
QSize FigureField::minimumSizeHint() const {
  QSize least = QLabel::minimumSizeHint();
  least.setWidth(
      std::max(least.width(), fontMetrics().horizontalAdvance(QLatin1String(kTypicalFigure))));
  return least;
}

// Never below the minimum; a figure longer than the typical one widens the hint and so its column.
QSize FigureField::sizeHint() const { return QLabel::sizeHint().expandedTo(minimumSizeHint()); }

// An empty figure restores the caption alone, so the accessible name never ends in a dangling ":
// ".
void FigureField::SetFigure(const QString& figure) {
  setText(figure);
  setAccessibleName(figure.isEmpty() ? caption_ : caption_ + QStringLiteral(": ") + figure);
}

// Grid row 0 holds the Read and Write headings and rows 1..16 the sizes. Column 0 has the size
// captions, and columns 1 and 2 the fields, which share spare width equally through their stretch.
BlockPage::BlockPage(int page, const std::string& caption, QWidget* parent) : QFrame(parent) {
  widgets::NameControl(*this, "TestPage", page, caption);
  widgets::ReadAsGroup(*this);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(0);
  grid->addWidget(Caption(this, "Read"), 0, 1, Qt::AlignRight);
  grid->addWidget(Caption(this, "Write"), 0, 2, Qt::AlignRight);
  for (int row = 0; row < 16; ++row) {
    grid->addWidget(Caption(this, kBlockRows[row]), row + 1, 0, Qt::AlignRight);
    // For example, row 0 on page 3 gives the name Read1 at index 3 with the caption "Read 1 KB".
    read_[row] = new FigureField("Read" + std::to_string(row + 1), page,
                                 std::string("Read ") + kBlockRows[row], this);
    write_[row] = new FigureField("Write" + std::to_string(row + 1), page,
                                  std::string("Write ") + kBlockRows[row], this);
    grid->addWidget(read_[row], row + 1, 1);
    grid->addWidget(write_[row], row + 1, 2);
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
}

MemoryPage::MemoryPage(const std::string& caption, QWidget* parent) : QFrame(parent) {
  widgets::NameControl(*this, "TestPage", 6, caption);
  widgets::ReadAsGroup(*this);
  constexpr const char* kRowCaptions[6] = {"Integer", " MMX", "SSE", " Float", "MMX NT", "SSE NT"};
  constexpr const char* kSubtests[5] = {"Copy", "Scale", "Add", "Triad", "Aver"};
  constexpr const char* kSubtestNames[5] = {"Copy", "Scale", "Add", "Triad", "Average"};
  constexpr const char* kFieldNames[5] = {"MemRC", "MemRS", "MemRA", "MemRT", "MemRV"};
  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(4, 2, 4, 2);
  QVBoxLayout* column = nullptr;
  for (int row = 0; row < 6; ++row) {
    // Rows 0 and 3 start a new column, so rows 0..2 fill the left column and rows 3..5 the right
    // one. Each column has stretch 1 and gets half the spare width.
    if (row % 3 == 0) {
      column = new QVBoxLayout;
      column->setSpacing(4);
      columns->addLayout(column, 1);
    }
    auto* group = new QGridLayout;
    group->setVerticalSpacing(0);
    group->setHorizontalSpacing(6);
    QLabel* caption = Caption(this, kRowCaptions[row]);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    group->addWidget(caption, 0, 0, 1, 2);
    for (int subtest = 0; subtest < 5; ++subtest) {
      group->addWidget(Caption(this, kSubtests[subtest]), subtest + 1, 0);
      // The field takes the subtest's name at the row's index. Its caption trims the row caption's
      // leading space, so row 1 with subtest 4 gives "MMX Average".
      fields_[row][subtest] = new FigureField(
          kFieldNames[subtest], row,
          QString::fromUtf8(kRowCaptions[row]).trimmed().toStdString() + " " +
              kSubtestNames[subtest],
          this);
      group->addWidget(fields_[row][subtest], subtest + 1, 1);
    }
    group->setColumnStretch(1, 1);
    // The room the page has beyond the groups goes between them.
    column->addLayout(group);
    // A stretch follows each group, the last one too, so some spare room also falls below the
    // final group.
    column->addStretch();
  }
}

}  // namespace startup
