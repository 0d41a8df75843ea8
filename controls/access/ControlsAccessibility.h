#pragma once

#include <QAccessible>

class QAccessibleInterface;
class QObject;
class QString;

namespace omx {

// The accessible interface of a skinned control (button, switch, slider,
// list, popup menu), or null for any other object: a factory for
// QAccessible::installFactory.
QAccessibleInterface* accessibleControl(const QString& className, QObject* object);

// Keeps a factory installed for as long as it lives. A plug-in whose code a
// factory is must take it away before it is unloaded.
class InstalledAccessibleFactory {
public:
    explicit InstalledAccessibleFactory(QAccessible::InterfaceFactory factory);
    ~InstalledAccessibleFactory();
    InstalledAccessibleFactory(const InstalledAccessibleFactory&) = delete;
    InstalledAccessibleFactory& operator=(const InstalledAccessibleFactory&) = delete;

private:
    QAccessible::InterfaceFactory m_factory;
};

}  // namespace omx
