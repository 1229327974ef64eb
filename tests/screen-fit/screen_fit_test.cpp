#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QScrollArea>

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

}  // namespace
