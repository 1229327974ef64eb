#pragma once

class QPlainTextEdit;

namespace widgets {

// A text box a person reads but does not edit: reached with Tab and left with Tab, its text selected
// and copied with the keyboard as with the mouse.
void MakeReadOnlyText(QPlainTextEdit& box);

}  // namespace widgets
