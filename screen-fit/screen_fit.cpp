#include "screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace screenfit {
namespace {

// What a window manager's frame takes at most: borders and a title bar, in device-independent
// pixels. The true frame is known only once the window is shown.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

// Fixes its window at its kept size again once a change of contents has been laid out.
class SizeKeeper : public QObject {
 public:
  SizeKeeper(QWidget& window, int designWidth) : QObject(&window), designWidth_(designWidth) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) {
      auto& window = static_cast<QWidget&>(*watched);
      window.setFixedSize(KeptSize(window, designWidth_, Room(window)));
    }
    return false;
  }

 private:
  int designWidth_;
};

}  // namespace

QSize OpeningSize(const QSize& design, const QSize& needed, const QSize& room) {
  return {std::min(std::max(design.width(), needed.width()), room.width()),
          std::min(std::max(design.height(), needed.height()), room.height())};
}

QSize Room(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  }
  const QSize available = screen->availableGeometry().size();
  return {std::max(1, available.width() - kFrameWidth),
          std::max(1, available.height() - kFrameHeight)};
}

void FitToScreen(QWidget& window, const QSize& design) {
  FitToScreen(window, design, window.minimumSizeHint());
}

void FitToScreen(QWidget& window, const QSize& design, const QSize& needed) {
  const QSize size = OpeningSize(design, needed, Room(window));
  window.resize(size);
  if (const QScreen* screen = window.screen()) {
    const QRect available = screen->availableGeometry();
    const QPoint corner = available.topLeft() +
                          QPoint(std::max(0, (available.width() - size.width() - kFrameWidth) / 2),
                                 std::max(0, (available.height() - size.height() - kFrameHeight) / 2));
    window.move(corner);
  }
}

QSize KeptSize(QWidget& window, int designWidth, const QSize& room) {
  QLayout* layout = window.layout();
  if (layout) {
    layout->activate();
  }
  const QSize least = layout ? layout->totalMinimumSize() : window.minimumSizeHint();
  const int width = std::min(std::max(designWidth, least.width()), room.width());
  const int height = window.hasHeightForWidth() ? window.heightForWidth(width)
                                                : window.sizeHint().height();
  return {width, std::min(std::max(height, least.height()), room.height())};
}

void KeepSize(QWidget& window, int designWidth) {
  window.setFixedSize(KeptSize(window, designWidth, Room(window)));
  window.installEventFilter(new SizeKeeper(window, designWidth));
}

QScrollArea* Scrolled(QWidget* contents, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setObjectName(contents->objectName() + QStringLiteral("Scroll"));
  area->setFrameShape(QFrame::NoFrame);
  // Tab goes to the controls inside, and the area scrolls to show the one with the focus.
  area->setFocusPolicy(Qt::NoFocus);
  area->setWidgetResizable(true);
  area->setWidget(contents);
  return area;
}

}  // namespace screenfit
