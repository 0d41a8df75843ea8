#pragma once

#include "LyricsPage.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkReply;

namespace omx {

// Fetches one song's lyrics at a time without blocking: first the lyrics
// service's page, then, when there is no service or its page holds no
// lyrics, the fall-back service's JSON. A new fetch or cancel() drops the
// one in flight, whose answer is then never reported.
class LyricsFetcher : public QObject {
public:
    explicit LyricsFetcher(QObject* parent);

    // Reports to `done`, once, the lyrics or the line that says why there are
    // none. The addresses are a scheme and host ("https://lrclib.net"); an
    // empty one is skipped. `reload` goes past every cache on the way.
    void fetch(const QString& service, const QString& fallback, const LyricsPage::Song& song, bool reload,
        std::function<void(const QString&)> done);
    void cancel();

private:
    enum class Stage { Service, Fallback };

    void request(Stage stage);
    void refuse();
    void finished(QNetworkReply* reply);
    void report(const QString& text);

    QNetworkAccessManager m_network;
    QTimer m_timeout;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    bool m_refused = false;
    Stage m_stage = Stage::Service;
    QString m_service;
    QString m_fallback;
    LyricsPage::Song m_song;
    bool m_reload = false;
    std::function<void(const QString&)> m_done;
};

}  // namespace omx
