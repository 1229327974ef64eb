#pragma once

class QAbstractButton;
class QWidget;

namespace widgets {

// Screen reader roles that Qt does not give by itself. Each call marks one control; the marks take
// effect for every interface created or created again after it.

// A checkable button that selects what is shown (a page button) is read as a button that is pressed
// or not, not as a check box.
void ReadAsToggleButton(QAbstractButton& button);

// A container of related controls (a result page) is read as a named group, not as a window frame
// or an unnamed filler.
void ReadAsGroup(QWidget& container);

// A top-level window built on a plain widget (the monitors) is read as a window.
void ReadAsWindow(QWidget& window);

}  // namespace widgets
