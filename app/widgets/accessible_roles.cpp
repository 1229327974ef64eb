/*
 * Gives widgets screen-reader roles by storing the role in a dynamic property and installing,
 * once, an accessibility factory that reads it back. Mark installs the factory on first use, sets
 * the property and drops any interface already made, so that the next query goes through the
 * factory. A button marked with the Button role gets ToggleButtonInterface, with checked and
 * pressed state and press and toggle actions; any other marked widget gets a plain
 * QAccessibleWidget with its role.
 */
#include "accessible_roles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace widgets {
namespace {

// The property Mark writes and MarkedRole reads.
constexpr char kRoleProperty[] = "vantoraAccessibleRole";

class ToggleButtonInterface : public QAccessibleWidget {
 public:
  explicit ToggleButtonInterface(QAbstractButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Button()->isChecked();
    // Pressed follows the checked state as well as a physical press, so a selected page button
    // reads as pressed while idle.
    state.pressed = Button()->isChecked() || Button()->isDown();
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) {
      // Falls back to the visible text with its mnemonic markers removed: "&Memory" becomes
      // "Memory".
      text = Button()->text().remove(QLatin1Char('&'));
    }
    return text;
  }

  QStringList actionNames() const override {
    return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()};
  }

  void doAction(const QString& action) override {
    if (action == QAccessibleActionInterface::pressAction() ||
        action == QAccessibleActionInterface::toggleAction()) {
      // Both actions click, which toggles a checkable button and emits its usual signals.
      Button()->click();
    }
  }

 private:
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* MarkedRole(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
  // Unmarked objects get nullptr, which leaves them to Qt's other factories.
  if (!role.isValid()) {
    return nullptr;
  }
  if (role.toInt() == QAccessible::Button) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      return new ToggleButtonInterface(button);
    }
    // A Button mark on a widget that is not a button gives no interface of its own.
    return nullptr;
  }
  return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

void Mark(QWidget& widget, QAccessible::Role role) {
  // A function-local static runs its initializer once, so the factory is installed only on the
  // first Mark.
  static const bool installed = [] {
    QAccessible::installFactory(MarkedRole);
    return true;
  }();
  (void)installed;
  widget.setProperty(kRoleProperty, static_cast<int>(role));
  // An interface made before the mark keeps its old role until it is made again.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace

void ReadAsToggleButton(QAbstractButton& button) { Mark(button, QAccessible::Button); }
void ReadAsGroup(QWidget& container) { Mark(container, QAccessible::Grouping); }
void ReadAsWindow(QWidget& window) { Mark(window, QAccessible::Window); }

}  // namespace widgets
