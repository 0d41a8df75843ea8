/*
 * Builds a skinned control's accessible interface from the object's concrete class. It also ties
 * an installed factory to a guard object that removes it when the guard is destroyed.
 */
#include "ControlsAccessibility.h"

#include "AccessibleButton.h"
#include "AccessibleList.h"
#include "AccessibleMenu.h"
#include "AccessibleSlider.h"
#include "MenuPopup.h"
#include "OmList.h"
#include "OmSlider.h"
#include "PictureButton.h"

#include <QAccessible>

namespace omx {

// The class name is not used; the casts are tried in order, and null lets Qt's other factories
// answer.
QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<PictureButton*>(object))
        return new AccessibleButton(button);
    if (auto* slider = qobject_cast<OmSlider*>(object))
        return new AccessibleSlider(slider);
    if (auto* list = qobject_cast<OmList*>(object))
        return new AccessibleList(list);
    if (auto* popup = qobject_cast<MenuPopup*>(object))
        return new AccessibleMenu(popup);
    return nullptr;
}

InstalledAccessibleFactory::InstalledAccessibleFactory(QAccessible::InterfaceFactory factory)
    : m_factory(factory)
{
    QAccessible::installFactory(m_factory);
}

InstalledAccessibleFactory::~InstalledAccessibleFactory()
{
    QAccessible::removeFactory(m_factory);
}

}  // namespace omx
