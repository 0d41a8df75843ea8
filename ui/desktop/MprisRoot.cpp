#include "desktop/MprisRoot.h"

#include "desktop/MprisService.h"
#include "model/Commands.h"

#include <QTimer>

namespace omx {

MprisRoot::MprisRoot(MprisService& service)
    : QDBusAbstractAdaptor(&service)
    , m_service(service)
{
}

QStringList MprisRoot::SupportedMimeTypes() const
{
    return m_service.supportedMimeTypes();
}

void MprisRoot::Raise()
{
    m_service.run(Command::ShowWindow);
}

void MprisRoot::Quit()
{
    // After the reply has gone: the shutdown unloads the window, and this
    // object with it.
    QTimer::singleShot(0, &m_service.commands(), [commands = &m_service.commands()] { commands->run(Command::Quit); });
}

}  // namespace omx
