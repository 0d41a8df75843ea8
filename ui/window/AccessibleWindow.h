#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace omx {

// The accessible interfaces of the window's own surfaces: the main window
// as a Window (its description is the player's status), the scrolling title
// and the information display as static text. Null for anything else.
QAccessibleInterface* accessibleWindowPart(const QString& className, QObject* object);

}  // namespace omx
