#include "playback/StreamAddress.h"

#include <QRegularExpression>
#include <QUrl>

namespace omx {

StreamAddress checkStreamAddress(const QString& text)
{
    const QString typed = text.trimmed();
    const QUrl url(typed, QUrl::StrictMode);
    // QUrl gives the scheme in small letters; the decoder's protocol names
    // are matched exactly, so "HTTP://host/" must reach it as "http://host/".
    const QString scheme = url.scheme();
    if (scheme != u"http" && scheme != u"https" && scheme != u"ftp")
        return { {}, QStringLiteral("Only http://, https:// and ftp:// addresses can be added.") };
    if (!url.isValid() || url.host().isEmpty() || !typed.mid(scheme.size()).startsWith(u"://"))
        return { {}, QStringLiteral("The address needs a host, as in http://host/stream") };
    return { scheme + typed.mid(scheme.size()), {} };
}

bool looksLikeAddress(const QString& text)
{
    static const QRegularExpression kScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return kScheme.match(text).hasMatch();
}

}  // namespace omx
