#pragma once

#include <string>
#include <vector>

class QWidget;

// The controls of `window` a person uses (those that take the keyboard focus) that a screen reader
// would not name as the person sees them: with no accessible name, or a button whose name is not
// its caption. Each as "objectName: what is wrong".
std::vector<std::string> UnnamedControls(const QWidget& window);

// The texts shown in `window` that a screen reader cannot read: walking the window's accessibility
// tree, every shown label whose text is in neither its accessible name nor its description. Each
// as "objectName: shows "text", reads "name"".
std::vector<std::string> UnreadTexts(const QWidget& window);
