/*
 * Builds the version lines shown to the user. Qt reports the copy running now through qVersion.
 * The FFmpeg libraries, libopenmpt, SoundTouch and PulseAudio report the versions compiled in from
 * their header macros.
 */
#include "desktop/LibraryVersions.h"

#include <QtGlobal>

// Only the version macros of these headers are used: nothing is linked.
#include <SoundTouch.h>
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libopenmpt/libopenmpt_version.h>
#include <pulse/version.h>

namespace omx {

namespace {

// Joins the three parts with dots, so 6, 1 and 100 become "6.1.100".
QString dotted(int major, int minor, int micro)
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(micro);
}

}  // namespace

QStringList libraryVersions()
{
    return {
        QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
        QStringLiteral("FFmpeg: libavformat %1, libavcodec %2")
            .arg(dotted(LIBAVFORMAT_VERSION_MAJOR, LIBAVFORMAT_VERSION_MINOR, LIBAVFORMAT_VERSION_MICRO),
                dotted(LIBAVCODEC_VERSION_MAJOR, LIBAVCODEC_VERSION_MINOR, LIBAVCODEC_VERSION_MICRO)),
        QStringLiteral("libopenmpt ") + QStringLiteral(OPENMPT_API_VERSION_STRING),
        QStringLiteral("SoundTouch ") + QStringLiteral(SOUNDTOUCH_VERSION),
        QStringLiteral("PulseAudio ") + QString::fromLatin1(pa_get_headers_version()),
    };
}

}  // namespace omx
