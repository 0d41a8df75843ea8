/*
 * Gives an object a new accessible widget interface chosen by its type alone: the main window as a
 * Window, a text surface as static text.
 */
#include "window/AccessibleWindow.h"

#include "widgets/TextSurface.h"
#include "window/frmMAIN.h"

#include <QAccessibleWidget>

namespace omx {

QAccessibleInterface* accessibleWindowPart(const QString&, QObject* object)
{
    // qobject_cast relies on frmMAIN's meta-object, unlike the dynamic_cast below.
    if (auto* window = qobject_cast<frmMAIN*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    // TextSurface has no meta-object of its own.
    if (auto* surface = dynamic_cast<TextSurface*>(object))
        return new QAccessibleWidget(surface, QAccessible::StaticText);
    return nullptr;
}

}  // namespace omx
