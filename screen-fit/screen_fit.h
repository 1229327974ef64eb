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

// The size a window whose contents have no reason to grow keeps in `room`: `designWidth` (0: the
// natural width of its contents), or more where its contents need more, never more than the room,
// and as tall as its contents are at that width (word-wrapped text takes more lines in a narrow
// room).
QSize KeptSize(QWidget& window, int designWidth, const QSize& room);

// Fixes `window` at KeptSize for the room of its screen, again whenever its contents change (a new
// text), so that the window manager offers neither a maximize button nor resizing. Contents that
// cannot shrink to the room (a small screen at a large scale factor) scroll in a window the size of
// the room. Call once its layout is built, before it is shown.
void KeepSize(QWidget& window, int designWidth);

// A scroll area showing `contents` whole where there is room and scrolling it where there is not.
QScrollArea* Scrolled(QWidget* contents, QWidget* parent = nullptr);

}  // namespace screenfit
