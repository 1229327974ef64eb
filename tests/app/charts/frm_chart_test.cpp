// The chart window offscreen, on stores written by the test.
#include "frm_chart.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "message_box.h"
#include "sandbox.h"
#include "show_modal.h"

namespace charts {
namespace {

// Writes a block section of 16 rows, 1 Kb to 32768 Kb, the figure divided by row plus one: a 4e10
// read gives 40 GB/s at 1 KB and 20 at 2 KB.
std::string Section(const std::string& name, double figure) {
  std::string text = "[" + name + "]\r\n";
  for (int row = 0; row < 16; ++row) {
    text += std::to_string(1 << row) + " Kb=" + std::to_string(figure / (row + 1)) + "\r\n";
  }
  return text;
}

class ChartWindowTest : public testing::Test {
 protected:
  // Members are built before this body runs, so the window exists before Data.dat is written and
  // finds these figures because it reads the stores when shown. The store holds Integer write and
  // read, SSE read and four Integer memory subtests, and the 8192Kb L3 ends its band at 8 MB.
  ChartWindowTest() {
    state.TempFolder = sandbox.path();
    state.CacheL1 = " 32Kb";
    state.CacheL2 = " 1024Kb";
    state.CacheL3 = " 8192Kb";
    WriteFile(sandbox / "Data.dat",
              "[Processor]\r\nName=AMD EPYC\r\n" + Section("Integer1", 2e10) +
                  Section("Integer2", 4e10) + Section("SSE2", 8e10) +
                  "[MEM Test]\r\nInterger Copy=12000000000\r\nInterger Scale=11000000000\r\n"
                  "Interger Add=13000000000\r\nInterger Triad=13500000000\r\n");
  }

  // Looks up a control by object name; a missing one fails the test with its name and returns
  // null.
  template <typename T>
  T* Control(const char* name) {
    T* control = window.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  std::vector<std::string> SeriesNames() const {
    std::vector<std::string> names;
    for (const LineSeries& series : window.BlockModel().series) names.push_back(series.name);
    return names;
  }

  Sandbox sandbox;
  state::ProgramState state;
  // Declared in build order: history is made from state and the window from history.
  FigureHistory history{state};
  frmChart window{history};
};

// Float has no figures, so its box is disabled. Curves list read before write, and the table has a
// column per curve: item(1, 2) is SSE read at 2 KB, 8e10 / 2 = 40.00.
TEST_F(ChartWindowTest, ShowsTheFamiliesWithFiguresAndTheirTables) {
  window.show();
  EXPECT_TRUE(Control<QCheckBox>("Family_0")->isEnabled());
  EXPECT_FALSE(Control<QCheckBox>("Family_1")->isEnabled()) << "Float has no figures";
  EXPECT_TRUE(Control<QCheckBox>("Family_3")->isEnabled());
  EXPECT_EQ(SeriesNames(), (std::vector<std::string>{"Integer read", "Integer write", "SSE read"}));
  ASSERT_EQ(window.BlockModel().bands.size(), 4u);
  EXPECT_EQ(window.BlockModel().bands[2].to, 8192.0 * 1024);

  // A screen reader reads the points as a table: a row per block size, a column per curve.
  auto* table = Control<QTableWidget>("BlockFigures");
  EXPECT_EQ(table->accessibleName(), "Block test figures");
  ASSERT_EQ(table->rowCount(), 16);
  ASSERT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Integer read (GB/s)");
  EXPECT_EQ(table->verticalHeaderItem(15)->text(), "32 MB");
  EXPECT_EQ(table->item(0, 0)->text(), "40.00");
  EXPECT_EQ(table->item(1, 2)->text(), "40.00");  // SSE read at 2 KB

  // The memory table has a row per subtest and a column per family with figures, here Integer
  // only; Triad's 13.5e9 shows as 13.50.
  Control<QTabWidget>("ChartTabs")->setCurrentIndex(1);
  auto* memory = Control<QTableWidget>("MemoryFigures");
  ASSERT_EQ(memory->rowCount(), 4);
  ASSERT_EQ(memory->columnCount(), 1);
  EXPECT_EQ(memory->verticalHeaderItem(3)->text(), "Triad");
  EXPECT_EQ(memory->item(3, 0)->text(), "13.50");

  Control<QTabWidget>("ChartTabs")->setCurrentIndex(0);
  // Unticking Integer drops both its curves and their table columns.
  Control<QCheckBox>("Family_0")->click();
  EXPECT_EQ(SeriesNames(), (std::vector<std::string>{"SSE read"}));
  EXPECT_EQ(table->columnCount(), 1);
}

// After SeriesStarting the earlier figures become the basis: Integer read changed and gains a
// dashed copy, Integer write is gone from the new store so only its last-run curve remains, and
// unchanged SSE read gets none.
TEST_F(ChartWindowTest, AfterARunTheFiguresBeforeItAreDashed) {
  window.show();
  EXPECT_TRUE(Control<QLabel>("Basis")->text().startsWith("No comparison"));
  history.SeriesStarting();
  WriteFile(sandbox / "Data.dat", Section("Integer2", 4.4e10) + Section("SSE2", 8e10));
  window.Refresh();
  EXPECT_EQ(SeriesNames(),
            (std::vector<std::string>{"Integer read", "Integer read (last run)",
                                      "Integer write (last run)", "SSE read"}));
  EXPECT_EQ(window.BlockModel().series[1].style, LineStyle::Dashed);
  EXPECT_EQ(Control<QLabel>("Basis")->text(), "Compared with the last run (dashed).");

  // Hidden, the window reads the stores again only when it is shown.
  window.hide();
  // Refresh while hidden keeps the four curves; showing reads the MMX-only store, enables MMX and
  // leaves Integer only as last-run curves.
  WriteFile(sandbox / "Data.dat", Section("MMX2", 3e10));
  window.Refresh();
  EXPECT_EQ(window.BlockModel().series.size(), 4u);
  window.show();
  EXPECT_TRUE(Control<QCheckBox>("Family_2")->isEnabled());
  EXPECT_EQ(window.BlockModel().series.front().name, "Integer read (last run)");
}

// The Full Test holds only Integer read, at 3e10, so only that curve gets a dashed copy; the title
// names the file without its suffix.
TEST_F(ChartWindowTest, ComparesWithTheChosenFullTest) {
  WriteFile(sandbox / "Speed Test 14.03.22 21 Sep 12.Tdv", Section("Integer2", 3e10));
  state.CompareFilePath = sandbox / "Speed Test 14.03.22 21 Sep 12.Tdv";
  window.show();
  EXPECT_EQ(SeriesNames(), (std::vector<std::string>{"Integer read", "Integer read (Full Test)",
                                                     "Integer write", "SSE read"}));
  EXPECT_EQ(window.BlockModel().title, "Block tests, dashed: Speed Test 14.03.22 21 Sep 12");
}

TEST_F(ChartWindowTest, SaveChartWritesTheShownTabAsPngOrSvg) {
  window.show();
  // Answers the file dialog through the modal handler instead of showing it, choosing filter and
  // name and accepting, then puts the previous handler back.
  const auto save = [&](const std::string& name, const QString& filter) {
    const widgets::ModalHandler previous = widgets::SetModalHandler([&](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      files.selectNameFilter(filter);
      files.selectFile(QString::fromStdString(sandbox / name));
      return int(QDialog::Accepted);
    });
    Control<QPushButton>("SaveChart")->click();
    widgets::SetModalHandler(previous);
  };
  save("blocks", "SVG image (*.svg)");  // the chosen type's suffix is added
  const std::string svg = ReadFile(sandbox / "blocks.svg");
  EXPECT_NE(svg.find(">Integer read<"), std::string::npos);
  EXPECT_NE(svg.find(">L3<"), std::string::npos);

  Control<QTabWidget>("ChartTabs")->setCurrentIndex(1);
  // A name already ending in .png is written as PNG though the SVG filter is chosen.
  save("memory.png", "SVG image (*.svg)");
  const QImage png(QString::fromStdString(sandbox / "memory.png"));
  EXPECT_FALSE(png.isNull());
  EXPECT_GE(png.width(), 640);

  // Saving into a folder that does not exist raises one message naming the path, collected here
  // instead of shown.
  std::vector<std::string> said;
  const platform::MsgBoxHandler previous = platform::SetMsgBoxHandler(
      [&](const std::string& text, platform::MsgButtons, platform::MsgIcon, const std::string&) {
        said.push_back(text);
        return platform::MsgAnswer::OK;
      });
  save("no folder/memory.png", "PNG image (*.png)");
  platform::SetMsgBoxHandler(previous);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("no folder/memory.png"), std::string::npos);
}

TEST_F(ChartWindowTest, ADarkWindowGetsDarkCharts) {
  QPalette dark = window.palette();
  dark.setColor(QPalette::Window, QColor(32, 32, 32));
  window.setPalette(dark);
  window.show();
  auto* view = Control<QWidget>("BlockChart");
  // The pixel checked is the middle of the top edge, 4 pixels down; lightness under 100 counts as
  // dark.
  const QImage image = view->grab().toImage();
  // The chart's background, inside its frame, is dark.
  EXPECT_LT(QColor(image.pixel(image.width() / 2, 4)).lightness(), 100);
}

// Both tabs are drawn again in the other shade when the palette turns dark, then light.
TEST_F(ChartWindowTest, FollowsThePaletteLightOrDark) {
  window.show();
  // Grabs a chart as drawn and returns its background lightness: above 155 counts as light, under
  // 100 as dark.
  const auto background = [this](const char* chart) {
    const QImage image = Control<QWidget>(chart)->grab().toImage();
    return QColor(image.pixel(image.width() / 2, 4)).lightness();
  };
  EXPECT_GT(background("BlockChart"), 155);
  const QPalette light = window.palette();
  QPalette dark = light;
  dark.setColor(QPalette::Window, QColor(32, 32, 32));
  window.setPalette(dark);
  EXPECT_LT(background("BlockChart"), 100);
  // The memory chart, hidden while the palette changed, is already dark when its tab is shown.
  Control<QTabWidget>("ChartTabs")->setCurrentIndex(1);
  EXPECT_LT(background("MemoryChart"), 100);
  window.setPalette(light);
  EXPECT_GT(background("MemoryChart"), 155);
  Control<QTabWidget>("ChartTabs")->setCurrentIndex(0);
  EXPECT_GT(background("BlockChart"), 155);
}

}  // namespace
}  // namespace charts
