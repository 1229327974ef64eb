/*
 * Two screen-reader checks over a window's widgets that return problem lines rather than failing,
 * so a test compares the list with an empty one. UnnamedControls visits each enabled child that
 * takes focus and skips the inner parts of combo boxes and scroll-area viewports. It reports
 * controls with a blank accessible name, and buttons whose name differs from their caption with
 * the mnemonic ampersands removed. UnreadTexts starts at the window's accessible interface, and
 * ReadTree recurses through its children, reporting each label visible in the window whose trimmed
 * text is found in neither its name nor its description.
 */
#include "accessible_names.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

std::vector<std::string> UnnamedControls(const QWidget& window) {
  std::vector<std::string> problems;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (control->focusPolicy() == Qt::NoFocus || !control->isEnabledTo(&window)) {
      continue;
    }
    // The editor and list inside a combo box are announced as the combo box, the viewport of a
    // scrolled view as the view.
    bool part = false;
    // Walks every ancestor below the window. Any combo box above the control, or a scroll area
    // whose viewport is this very control, marks it as part of that widget.
    for (QWidget* up = control->parentWidget(); up && up != &window; up = up->parentWidget()) {
      const auto* area = qobject_cast<QAbstractScrollArea*>(up);
      part =
          part || qobject_cast<QComboBox*>(up) != nullptr || (area && area->viewport() == control);
    }
    if (part) {
      continue;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
    // Unnamed widgets are reported by class name instead.
    const std::string who = control->objectName().isEmpty()
                                ? std::string(control->metaObject()->className())
                                : control->objectName().toStdString();
    if (name.trimmed().isEmpty()) {
      problems.push_back(who + ": no accessible name");
      continue;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control);
        button && !button->text().isEmpty()) {
      QString caption = button->text();
      // Removing ampersands makes a caption of &Save compare equal to a name of Save.
      caption.remove(QLatin1Char('&'));
      if (name != caption) {
        problems.push_back(who + ": named \"" + name.toStdString() + "\", captioned \"" +
                           caption.toStdString() + "\"");
      }
    }
  }
  return problems;
}

namespace {

void ReadTree(QAccessibleInterface* node, const QWidget& window,
              std::vector<std::string>& problems) {
  // qobject_cast yields null for objects that are not labels, so only labels are checked, but the
  // walk still descends through everything.
  auto* label = qobject_cast<QLabel*>(node->object());
  if (label && label->isVisibleTo(&window)) {
    const QString shown = label->text().trimmed();
    const QString name = node->text(QAccessible::Name);
    const QString description = node->text(QAccessible::Description);
    // Containment, not equality, is required, so a name that adds to the shown text still passes.
    if (!shown.isEmpty() && !name.contains(shown) && !description.contains(shown)) {
      problems.push_back(label->objectName().toStdString() + ": shows \"" + shown.toStdString() +
                         "\", reads \"" + name.toStdString() + "\"");
    }
  }
  for (int index = 0; index < node->childCount(); ++index) {
    if (QAccessibleInterface* child = node->child(index)) {
      ReadTree(child, window, problems);
    }
  }
}

}  // namespace

std::vector<std::string> UnreadTexts(const QWidget& window) {
  std::vector<std::string> problems;
  if (QAccessibleInterface* root =
          QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&window))) {
    ReadTree(root, window, problems);
  }
  return problems;
}
