/*
 * A window that charts the current figures from a FigureHistory on two tabs, block tests and
 * memory tests, each a chart view above a table of the same figures. Refresh pulls the figures and
 * the comparison basis from the history, or only marks them stale while the window is hidden.
 * Redraw rebuilds both chart models from those figures and the family check boxes, and clears the
 * per-tab drawn flags. DrawShownTab then builds a Qt chart and fills the table only for the tab in
 * view, while a palette change marks tabs drawn in the other shade for redrawing. Saving renders
 * the shown tab's model through a ChartSheet.
 */
#include "frm_chart.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chart_sheet.h"
#include "control_names.h"
#include "figure_table.h"
#include "message_box.h"
#include "qt_chart.h"
#include "show_modal.h"

namespace charts {
namespace {

QTableWidget* FigureTableWidget(QWidget* parent, const char* name, const char* caption) {
  auto* table = new QTableWidget(parent);
  widgets::NameControl(*table, name, -1, caption);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setMinimumHeight(80);
  return table;
}

void Fill(QTableWidget* table, const FigureTable& figures) {
  // Updates are held off while the table is cleared and refilled, so it repaints once at the end.
  table->setUpdatesEnabled(false);
  table->clear();
  table->setRowCount(static_cast<int>(figures.rows.size()));
  table->setColumnCount(static_cast<int>(figures.columns.size()));
  QStringList columns;
  for (const std::string& column : figures.columns) columns << QString::fromStdString(column);
  QStringList rows;
  for (const std::string& row : figures.rows) rows << QString::fromStdString(row);
  table->setHorizontalHeaderLabels(columns);
  table->setVerticalHeaderLabels(rows);
  for (std::size_t row = 0; row < figures.cells.size(); ++row) {
    for (std::size_t column = 0; column < figures.cells[row].size(); ++column) {
      auto* item = new QTableWidgetItem(QString::fromStdString(figures.cells[row][column]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(static_cast<int>(row), static_cast<int>(column), item);
    }
  }
  // Sized once, not after every cell.
  table->resizeColumnsToContents();
  table->setUpdatesEnabled(true);
}

// Shows `chart` in `view`, which drops the chart it showed.
void Show(QChartView* view, QChart* chart) {
  // The view releases its ownership of the chart it replaces, so the old chart is deleted here,
  // once the view no longer points at it.
  QChart* old = view->chart();
  view->setChart(chart);
  delete old;
}

QChartView* ChartView(QWidget* parent, const char* name, const char* caption) {
  auto* view = new QChartView(parent);
  widgets::NameControl(*view, name, -1, caption);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(480, 300);
  return view;
}

}  // namespace

frmChart::frmChart(FigureHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(history) {
  widgets::NameControl(*this, "frmChart");
  setWindowTitle(QStringLiteral("Chart"));

  auto* layout = new QVBoxLayout(this);
  auto* families = new QHBoxLayout;
  families->addWidget(new QLabel(QStringLiteral("Families:"), this));
  for (int family = 0; family < DesktopFigures::kFamilies; ++family) {
    family_[family] = new QCheckBox(QString::fromUtf8(FamilyName(family)), this);
    widgets::NameControl(*family_[family], "Family", family, FamilyName(family));
    family_[family]->setChecked(true);
    // Any toggle rebuilds both models, but only the shown tab is drawn at once.
    connect(family_[family], &QCheckBox::toggled, this, [this] { Redraw(); });
    families->addWidget(family_[family]);
  }
  families->addStretch(1);
  layout->addLayout(families);
  basisLabel_ = new QLabel(this);
  widgets::NameControl(*basisLabel_, "Basis");
  layout->addWidget(basisLabel_);

  tabs_ = new QTabWidget(this);
  widgets::NameControl(*tabs_, "ChartTabs");
  auto* blockTab = new QSplitter(Qt::Vertical, tabs_);
  blockView_ = ChartView(blockTab, "BlockChart", "Block tests chart");
  blockTable_ = FigureTableWidget(blockTab, "BlockFigures", "Block test figures");
  blockTab->addWidget(blockView_);
  blockTab->addWidget(blockTable_);
  blockTab->setSizes({520, 150});
  tabs_->addTab(blockTab, QStringLiteral("&Block Tests"));
  auto* memoryTab = new QSplitter(Qt::Vertical, tabs_);
  memoryView_ = ChartView(memoryTab, "MemoryChart", "Memory tests chart");
  memoryTable_ = FigureTableWidget(memoryTab, "MemoryFigures", "Memory test figures");
  memoryTab->addWidget(memoryView_);
  memoryTab->addWidget(memoryTable_);
  memoryTab->setSizes({520, 150});
  tabs_->addTab(memoryTab, QStringLiteral("&Memory Tests"));
  layout->addWidget(tabs_, 1);
  // Switching tabs draws the newly shown tab if it has not been drawn since the last Redraw or
  // shade change.
  connect(tabs_, &QTabWidget::currentChanged, this, &frmChart::DrawShownTab);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  save_ = new QPushButton(QStringLiteral("&Save Chart..."), this);
  widgets::NameControl(*save_, "SaveChart", -1, "Save Chart...");
  connect(save_, &QPushButton::clicked, this, &frmChart::SaveChart);
  buttons->addWidget(save_);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  widgets::NameControl(*close, "CloseChart", -1, "Close");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  resize(920, 680);
}

void frmChart::Refresh() {
  // stale_ stays set while the window is hidden, so showEvent refreshes on the next show; when
  // visible, it is cleared and the figures are reloaded at once.
  stale_ = true;
  if (!isVisible()) return;
  stale_ = false;
  figures_ = history_.Current();
  basis_ = history_.CurrentBasis();
  Redraw();
}

void frmChart::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A refresh missed while hidden is done now. Otherwise only a tab left undrawn is drawn, for
  // example after a palette change while hidden.
  if (stale_) {
    Refresh();
  } else {
    DrawShownTab();
  }
}

void frmChart::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::PaletteChange) return;
  const Shade shade = ShadeOf(palette());
  for (int tab = 0; tab < 2; ++tab) {
    // A tab already drawn in the shade the palette now has is left as it is; a hidden window waits
    // for showEvent to draw.
    if (drawnShade_[tab] != shade) drawn_[tab] = false;
  }
  if (isVisible()) DrawShownTab();
}

void frmChart::Redraw() {
  // A family is shown when the current figures or the basis have block results for it and its box
  // is checked. Boxes without results are disabled but keep their checked state.
  std::array<bool, DesktopFigures::kFamilies> shown{};
  for (int family = 0; family < DesktopFigures::kFamilies; ++family) {
    const bool has =
        figures_.HasBlocks(family) || (basis_ && basis_->figures.HasBlocks(family));
    family_[family]->setEnabled(has);
    shown[family] = has && family_[family]->isChecked();
  }
  const std::string title =
      basis_ ? "Block tests, dashed: " + basis_->description : std::string("Block tests");
  basisLabel_->setText(basis_ ? QStringLiteral("Compared with %1 (dashed).")
                                    .arg(QString::fromStdString(basis_->description))
                              : QStringLiteral("No comparison: run a test, or choose a past "
                                               "Full Test under Options."));
  // The basis figures and short name are passed only when there is a basis; otherwise nullptr and
  // an empty name.
  blockModel_ = BlockChart(title, figures_, basis_ ? &basis_->figures : nullptr,
                           basis_ ? basis_->shortName : std::string(), shown, history_.Caches());
  memoryModel_ = MemoryChart(figures_);
  // Both views now show charts of the old models until each tab is drawn again.
  drawn_ = {false, false};
  DrawShownTab();
}

// Only the shown tab is drawn; the other one when it is shown.
void frmChart::DrawShownTab() {
  const int tab = tabs_->currentIndex();
  // currentIndex is -1 only when there are no tabs. A drawn tab is not drawn twice, so switching
  // back and forth rebuilds nothing.
  if (tab < 0 || drawn_[tab]) return;
  drawn_[tab] = true;
  const Shade shade = ShadeOf(palette());
  // The shade is recorded so that changeEvent can tell whether a palette change affects this tab.
  drawnShade_[tab] = shade;
  if (tab == 0) {
    Show(blockView_, NewQtChart(blockModel_, shade));
    Fill(blockTable_, TableOf(blockModel_));
  } else {
    Show(memoryView_, NewQtChart(memoryModel_, shade));
    Fill(memoryTable_, TableOf(memoryModel_));
  }
}

QString frmChart::SaveTo(const QString& path) {
  const QWidget* shown = tabs_->currentIndex() == 0 ? static_cast<QWidget*>(blockView_)
                                                    : static_cast<QWidget*>(memoryView_);
  // One column, in the window's current shade, sized like the shown view but at least 640 by 400:
  // a 500 by 450 view saves at 640 by 450.
  ChartSheet sheet(shown->size().expandedTo(QSize(640, 400)), 1, ShadeOf(palette()));
  if (tabs_->currentIndex() == 0) {
    sheet.Add(blockModel_);
  } else {
    sheet.Add(memoryModel_);
  }
  return sheet.Save(path, windowTitle());
}

void frmChart::SaveChart() {
  QFileDialog dialog(this, QStringLiteral("Save Chart"));
  dialog.setObjectName(QStringLiteral("SaveChartDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG image (*.svg)")});
  if (widgets::ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return;
  }
  QString path = dialog.selectedFiles().constFirst();
  // A name without a known suffix gets the chosen type's.
  if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
      !path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    // For example, "run" with the SVG filter chosen becomes "run.svg", while "run.PNG" is kept as
    // it is.
    path += dialog.selectedNameFilter().contains(QLatin1String("svg")) ? QLatin1String(".svg")
                                                                       : QLatin1String(".png");
  }
  const QString error = SaveTo(path);
  // An empty string from SaveTo means the file was written; any other string is the reason, shown
  // as a warning.
  if (!error.isEmpty()) {
    platform::MsgBox(error.toStdString(), platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                     "Save Chart");
  }
}

}  // namespace charts
