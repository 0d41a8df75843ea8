#include "FontWarmUp.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

namespace omx {

// FcInit keeps what it reads as the process's current configuration, the one
// Qt's font database takes up later.
FontWarmUp::FontWarmUp()
    : m_configuration([] { FcInit(); })
{
}

// Qt's font database is safe to use from any thread; the fallback families it
// finds for a font are kept for every thread.
StartupTask<void> FontWarmUp::fillFontDatabase()
{
    return StartupTask<void>([this] {
        m_configuration.wait();
        QFontDatabase::families();
        QFontMetrics(QGuiApplication::font()).height();
    });
}

}  // namespace omx
