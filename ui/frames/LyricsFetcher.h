#pragma once

#include "frames/LyricsNetwork.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkReply;

namespace omx {

// The lyrics source over Qt's network module.
class LyricsFetcher final : public LyricsSource {
public:
    explicit LyricsFetcher(QObject* parent);

    void fetch(const QString& service, const QString& fallback, const LyricsPage::Song& song, bool reload,
        std::function<void(const QString&)> done) override;
    void cancel() override;

private:
    enum class Stage { Service, Fallback };

    void request(Stage stage);
    void refuse();
    void finished(QNetworkReply* reply);
    // After a stage without lyrics: the fall-back's turn, or the end.
    void next();
    // Aborts the request in flight, reporting nothing.
    void dropReply();
    void report(const QString& text);

    QNetworkAccessManager m_network;
    QTimer m_timeout;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    bool m_refused = false;
    // Whether a service of this fetch answered at all, even without lyrics.
    bool m_reached = false;
    Stage m_stage = Stage::Service;
    QString m_service;
    QString m_fallback;
    LyricsPage::Song m_song;
    bool m_reload = false;
    std::function<void(const QString&)> m_done;
};

}  // namespace omx
