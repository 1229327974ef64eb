#pragma once

#include <QSize>

class QScrollArea;
class QWidget;

namespace screenfit {

// The size a window opens at: its design size, or more where its contents need more, and never
// more than the room it has.
QSize OpeningSize(const QSize& design, const QSize& needed, const QSize& room);

// The room a window has on the screen it opens on: the screen's available area (without panels)
// less the frame a window manager draws around it.
QSize Room(const QWidget& window);

// Opens `window` at OpeningSize for its design size and what its contents need (by default what
// its layout needs), placed inside the available area of its screen. Call before it is shown.
void FitToScreen(QWidget& window, const QSize& design, const QSize& needed);
void FitToScreen(QWidget& window, const QSize& design);

// A scroll area showing `contents` whole where there is room and scrolling it where there is not.
QScrollArea* Scrolled(QWidget* contents, QWidget* parent = nullptr);

}  // namespace screenfit
