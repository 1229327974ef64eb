/*
 * Sets a plain text box read-only, selectable by keyboard and mouse, and passed through with Tab.
 */
#include "read_only_text.h"

#include <QPlainTextEdit>

namespace widgets {

void MakeReadOnlyText(QPlainTextEdit& box) {
  box.setReadOnly(true);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.setTabChangesFocus(true);
  box.setFocusPolicy(Qt::StrongFocus);
}

}  // namespace widgets
