#include "screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace screenfit {
namespace {

// What a window manager's frame takes at most: borders and a title bar, in device-independent
// pixels. The true frame is known only once the window is shown.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

// What `window` asks for where `roomWidth` is the widest it may be: `designWidth` or what its
// contents need, as tall as they are at that width; more than the room where they cannot shrink.
QSize WantedSize(QWidget& window, int designWidth, int roomWidth) {
  QLayout* layout = window.layout();
  if (layout) {
    layout->activate();
  }
  const QSize least = layout ? layout->totalMinimumSize() : window.minimumSizeHint();
  const QSize hint = layout ? layout->totalSizeHint() : window.sizeHint();
  // Word-wrapped text takes the design width (its own hint is some eighty characters wide); other
  // contents their natural width.
  const int natural = window.hasHeightForWidth() ? least.width() : hint.width();
  const int width = std::max(std::min(std::max(designWidth, natural), roomWidth), least.width());
  const int height = window.hasHeightForWidth() ? window.heightForWidth(width) : hint.height();
  return {width, std::max(height, least.height())};
}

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
  return WantedSize(window, designWidth, room.width()).boundedTo(room);
}

void KeepSize(QWidget& window, int designWidth) {
  const QSize room = Room(window);
  const QSize wanted = WantedSize(window, designWidth, room.width());
  if (wanted.width() <= room.width() && wanted.height() <= room.height()) {
    window.setFixedSize(wanted);
    window.installEventFilter(new SizeKeeper(window, designWidth));
    return;
  }
  // Too large for the screen even at its narrowest: the contents move, with their layout, into a
  // scroll area that fills the window at the size of the room.
  auto* contents = new QWidget;
  contents->setObjectName(window.objectName() + QStringLiteral("Contents"));
  contents->setLayout(window.layout());
  auto* frame = new QVBoxLayout(&window);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(Scrolled(contents, &window));
  window.setFixedSize(room);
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
