#pragma once

#include "frames/LyricsPage.h"

#include <QObject>
#include <QString>

#include <functional>

namespace omx {

// Fetches one song's lyrics at a time without blocking: first the lyrics
// service's page, then, when there is no service or its page holds no
// lyrics, the fall-back service's JSON. A new fetch or cancel() drops the
// one in flight, whose answer is then never reported.
class LyricsSource : public QObject {
public:
    using QObject::QObject;
    // Reports to `done`, once, the lyrics or the line that says why there are
    // none. The addresses are a scheme and host ("https://lrclib.net"); an
    // empty one is skipped. `reload` goes past every cache on the way.
    virtual void fetch(const QString& service, const QString& fallback, const LyricsPage::Song& song, bool reload,
        std::function<void(const QString&)> done)
        = 0;
    virtual void cancel() = 0;
};

// The lyrics frame's network side. Qt's network module and what it links
// (Kerberos, the proxy library: 4 to 8 ms to load) live in a library of
// their own, libomxlyricsnet.so beside the user-interface cell, loaded when
// lyrics are first asked for rather than with the window.
class LyricsNetwork {
public:
    virtual ~LyricsNetwork() = default;
    // A source owned by `parent`.
    virtual LyricsSource* makeSource(QObject* parent) = 0;
    // False only when the system says it has no internet connection; a
    // system that cannot tell counts as online.
    virtual bool isOnline() = 0;
};

// The library's network side, loaded on the first call; null when the
// library cannot be loaded.
LyricsNetwork* lyricsNetwork();

}  // namespace omx

// The library's one entry point: its network side, which lives as long as
// the library. Never null.
extern "C" omx::LyricsNetwork* OmxLyricsNetwork();

namespace omx {
// One dot, so the Brain does not take it for a cell.
inline constexpr const char* kLyricsNetworkFileName = "libomxlyricsnet.so";
inline constexpr const char* kLyricsNetworkEntryPoint = "OmxLyricsNetwork";
}  // namespace omx
