#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "screen_fit.h"

namespace {

// The room a screen of `width` by `height` pixels gives at a scale factor: its size in
// device-independent pixels less a frame and a panel.
QSize RoomOf(int width, int height, double scale) {
  return {int(width / scale) - 16, int(height / scale) - 48};
}

// The main window's design size on the screens people have, at the scale factors they use.
TEST(OpeningSize, KeepsTheDesignSizeWhereItFitsAndTheScreenElsewhere) {
  struct Case {
    QSize room;
    QSize expected;
  };
  const QSize design(612, 555);
  const QSize needed(531, 430);
  for (const Case& c : std::vector<Case>{
           {RoomOf(1366, 768, 1), {612, 555}},
           {RoomOf(1024, 768, 1), {612, 555}},
           {RoomOf(1280, 1024, 2), {612, 464}},
           {RoomOf(1024, 768, 2), {496, 336}},
           {RoomOf(1280, 1024, 3), {410, 293}},
           {RoomOf(1024, 768, 3), {325, 208}},
       }) {
    EXPECT_EQ(screenfit::OpeningSize(design, needed, c.room), c.expected) << c.room.width();
  }
}

TEST(OpeningSize, GrowsForContentsThatNeedMoreWhereThereIsRoom) {
  EXPECT_EQ(screenfit::OpeningSize({612, 555}, {700, 400}, {1350, 720}), QSize(700, 555));
  EXPECT_EQ(screenfit::OpeningSize({612, 555}, {700, 900}, {1350, 720}), QSize(700, 720));
}

TEST(FitToScreen, OpensInsideTheAvailableArea) {
  auto* contents = new QLabel(QStringLiteral("contents"));
  contents->setMinimumSize(5000, 5000);
  QScrollArea window;
  window.setWidget(contents);
  screenfit::FitToScreen(window, {5000, 5000}, contents->minimumSize());
  const QRect available = window.screen()->availableGeometry();
  EXPECT_TRUE(available.contains(window.geometry())) << window.width() << "x" << window.height();
  EXPECT_EQ(window.size(), screenfit::Room(window));
}

// A dialog like About: a paragraph of word-wrapped text over a button.
struct WrappedTextDialog {
  WrappedTextDialog() : text(new QLabel(&window)) {
    text->setWordWrap(true);
    text->setText(QString(QStringLiteral("A sentence of the description. ")).repeated(20));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(text);
    layout->addWidget(new QPushButton(QStringLiteral("OK"), &window));
  }
  QWidget window;
  QLabel* text;
};

TEST(KeptSize, DesignWidthWhereItFitsNarrowerAndTallerWhereNotNeverMoreThanTheRoom) {
  WrappedTextDialog wide;
  const QSize roomy = screenfit::KeptSize(wide.window, 520, {1264, 976});
  EXPECT_EQ(roomy.width(), 520);
  EXPECT_GE(roomy.height(), wide.window.heightForWidth(520));

  WrappedTextDialog narrow;
  const QSize scaled = screenfit::KeptSize(narrow.window, 520, RoomOf(1280, 1024, 3));
  EXPECT_EQ(scaled.width(), RoomOf(1280, 1024, 3).width());
  EXPECT_GT(scaled.height(), roomy.height()) << "more lines";
  EXPECT_LE(scaled.height(), RoomOf(1280, 1024, 3).height());

  WrappedTextDialog low;
  EXPECT_EQ(screenfit::KeptSize(low.window, 520, {520, 40}), QSize(520, 40));

  // Contents that cannot wrap widen it past the design width.
  WrappedTextDialog unwrapped;
  unwrapped.text->setWordWrap(false);
  unwrapped.text->setMinimumWidth(700);
  EXPECT_GT(screenfit::KeptSize(unwrapped.window, 520, {1264, 976}).width(), 700);
}

// A window that keeps its size cannot be resized (no maximize button), and a longer text makes it
// taller, not wider.
TEST(KeepSize, FixesTheWindowAndFollowsItsContents) {
  WrappedTextDialog dialog;
  dialog.text->setText(QStringLiteral("Preparing."));
  screenfit::KeepSize(dialog.window, 420);
  dialog.window.show();
  QApplication::processEvents();
  const QSize first = dialog.window.size();
  EXPECT_EQ(dialog.window.minimumSize(), dialog.window.maximumSize());
  EXPECT_EQ(first.width(), 420);

  dialog.text->setText(QString(QStringLiteral("Downloading the package. ")).repeated(12));
  QApplication::processEvents();
  EXPECT_EQ(dialog.window.minimumSize(), dialog.window.maximumSize());
  EXPECT_EQ(dialog.window.width(), 420);
  EXPECT_GT(dialog.window.height(), first.height());
}

// Contents that cannot shrink to the room scroll in a window the size of the room.
TEST(KeepSize, ScrollsContentsLargerThanTheScreen) {
  QWidget window;
  window.setObjectName(QStringLiteral("frmLarge"));
  auto* layout = new QVBoxLayout(&window);
  auto* large = new QLabel(QStringLiteral("large"), &window);
  large->setMinimumSize(3000, 3000);
  layout->addWidget(large);
  auto* ok = new QPushButton(QStringLiteral("OK"), &window);
  layout->addWidget(ok);
  screenfit::KeepSize(window, 520);
  EXPECT_EQ(window.size(), screenfit::Room(window));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  auto* area = window.findChild<QScrollArea*>(QStringLiteral("frmLargeContentsScroll"));
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->widget()->isAncestorOf(large));
  EXPECT_TRUE(area->widget()->isAncestorOf(ok));
}

}  // namespace
