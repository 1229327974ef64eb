#pragma once

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <array>
#include <string>

namespace startup {

// A figure field: a person may select its text to copy it; a screen reader reads its row and column
// followed by the figure ("Read 1 KB: 19,046,418,164 Bps (19 GB)"), and the row and column alone
// while it holds no figure.
class FigureField : public QLabel {
  Q_OBJECT

 public:
  FigureField(const std::string& name, int index, const std::string& caption,
              QWidget* parent = nullptr);

  void SetFigure(const QString& figure);

  // At least the room of a typical figure, so the columns stand still when the first figures come.
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 private:

  QString caption_;
};

// The font of the figures and their captions: the system's font, at the system's size times
// `scale` (at least 1, so never smaller), whose digits all have one width so that columns line up.
QFont FigureFont(double scale = 1.0);

// Sets the font of every figure and caption of `page` to FigureFont(scale).
void ScaleFigures(QWidget& page, double scale);

// A block result page TestPage(0..5): sixteen rows "1 KB" to "32768 KB" with a read and a write
// field each, Read1..Read16 and Write1..Write16 at the page's index.
class BlockPage : public QFrame {
  Q_OBJECT

 public:
  BlockPage(int page, const std::string& caption, QWidget* parent = nullptr);

  FigureField* ReadField(int row) const { return read_.at(row); }
  FigureField* WriteField(int row) const { return write_.at(row); }

 private:
  std::array<FigureField*, 16> read_{};
  std::array<FigureField*, 16> write_{};
};

// The memory result page TestPage(6): six row groups in two columns (Integer, MMX, SSE on the
// left; Float, MMX NT, SSE NT on the right), each with the fields MemRC, MemRS, MemRA, MemRT and
// MemRV at the row's index.
class MemoryPage : public QFrame {
  Q_OBJECT

 public:
  explicit MemoryPage(const std::string& caption, QWidget* parent = nullptr);

  // Subtest 0..4 (Copy, Scale, Add, Triad, Average) of row 0..5.
  FigureField* Field(int subtest, int row) const { return fields_.at(row).at(subtest); }

 private:
  std::array<std::array<FigureField*, 5>, 6> fields_{};
};

}  // namespace startup
