#include "desktop/MprisRoot.h"

#include "desktop/MprisService.h"
#include "window/frmMAIN.h"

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
    m_service.form().ShowOrMinimize(false);
}

void MprisRoot::Quit()
{
    // After the reply has gone: the shutdown unloads the window, and this
    // object with it.
    QTimer::singleShot(0, &m_service.form(), [form = &m_service.form()] { form->close(); });
}

}  // namespace omx
