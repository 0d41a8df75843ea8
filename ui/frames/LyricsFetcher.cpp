#include "frames/LyricsFetcher.h"

#include "common/UiLog.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <optional>

namespace omx {

namespace {

// A lyrics page is a few kilobytes; anything past 1 MiB is not one.
constexpr qint64 kMaxAnswer = 1024 * 1024;
constexpr int kTimeoutMs = 10'000;

const QString kNoLyrics = QStringLiteral("[No lyrics found]");
const QString kUnreachable = QStringLiteral("[Cannot reach the lyrics service]");

QUrl address(QString base, const QByteArray& path)
{
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl::fromEncoded(base.toUtf8() + path);
}

// Pages come as text/html, the fall-back's answer as application/json; a
// server that names no type is judged by the body alone.
bool isTextType(const QString& type)
{
    const QString mime = type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return mime.isEmpty() || mime.startsWith(u"text/") || mime.endsWith(u"/json") || mime.endsWith(u"+json")
        || mime.endsWith(u"+xml") || mime.endsWith(u"/xml");
}

// The request never reached a service that could answer it; anything else
// (a status, a page, a body refused here) is a service's answer.
bool isUnreachable(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return true;
    default:
        return false;
    }
}

}  // namespace

LyricsFetcher::LyricsFetcher(QObject* parent)
    : LyricsSource(parent)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kTimeoutMs);
    // A service that does not answer in time counts as one that cannot be
    // reached: the next one is asked.
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (m_reply)
            qCWarning(uiLog) << "The lyrics request to" << m_reply->url().host() << "timed out";
        dropReply();
        next();
    });
}

void LyricsFetcher::fetch(const QString& service, const QString& fallback, const LyricsPage::Song& song, bool reload,
    std::function<void(const QString&)> done)
{
    cancel();
    m_service = service.trimmed();
    m_fallback = fallback.trimmed();
    m_song = song;
    m_reload = reload;
    m_done = std::move(done);
    m_reached = false;
    if (!m_service.isEmpty())
        request(Stage::Service);
    else if (!m_fallback.isEmpty())
        request(Stage::Fallback);
    else
        report(kNoLyrics);
}

void LyricsFetcher::cancel()
{
    dropReply();
    m_done = nullptr;
}

void LyricsFetcher::dropReply()
{
    m_timeout.stop();
    if (QNetworkReply* reply = m_reply.data()) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void LyricsFetcher::request(Stage stage)
{
    m_stage = stage;
    m_body.clear();
    m_refused = false;
    const QUrl url = stage == Stage::Service ? address(m_service, LyricsPage::pagePath(m_song))
                                             : address(m_fallback, LyricsPage::fallbackPath(m_song));
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    if (m_reload) {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setRawHeader("Cache-Control", "no-cache");
        request.setRawHeader("Pragma", "no-cache");
    }
    QNetworkReply* reply = m_network.get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::redirected, this, [this, reply, scheme = url.scheme()](const QUrl& target) {
        // An https page sent on to plain http (or to a file) is not followed.
        if (target.scheme() == scheme)
            emit reply->redirectAllowed();
        else
            refuse();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!isTextType(reply->header(QNetworkRequest::ContentTypeHeader).toString())
            || (length.isValid() && length.toLongLong() > kMaxAnswer))
            refuse();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        m_body += reply->read(kMaxAnswer + 1 - m_body.size());
        if (m_body.size() > kMaxAnswer)
            refuse();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    m_timeout.start();
}

void LyricsFetcher::refuse()
{
    m_refused = true;
    if (m_reply)
        m_reply->abort();
}

void LyricsFetcher::finished(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    m_timeout.stop();
    if (!m_refused)
        m_body += reply->read(kMaxAnswer + 1 - m_body.size());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A NUL byte is the surest sign of a body that is not text, whatever
    // its type says.
    const bool usable = !m_refused && m_body.size() <= kMaxAnswer && reply->error() == QNetworkReply::NoError
        && status == 200 && !m_body.contains('\0');
    if (reply->error() != QNetworkReply::NoError)
        qCWarning(uiLog) << "The lyrics request to" << reply->url().host() << "failed:" << reply->errorString();
    if (m_refused || !isUnreachable(reply->error()))
        m_reached = true;
    std::optional<QString> lyrics;
    if (usable)
        lyrics = m_stage == Stage::Service ? LyricsPage::cutLyrics(m_body) : LyricsPage::plainLyrics(m_body);
    if (lyrics)
        report(*lyrics);
    else
        next();
}

void LyricsFetcher::next()
{
    if (m_stage == Stage::Service && !m_fallback.isEmpty())
        request(Stage::Fallback);
    else
        report(m_reached ? kNoLyrics : kUnreachable);
}

void LyricsFetcher::report(const QString& text)
{
    // Taken first: the receiver may start the next fetch.
    auto done = std::exchange(m_done, nullptr);
    if (done)
        done(text);
}

}  // namespace omx
