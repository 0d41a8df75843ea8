/*
 * The loaded library's side of the lyrics network: the exported entry point hands out a single
 * function-local NetworkSide, which makes LyricsFetcher sources and answers online checks through
 * QNetworkInformation.
 */
#include "frames/LyricsFetcher.h"
#include "frames/LyricsNetwork.h"

#include <QNetworkInformation>

namespace omx {

namespace {

class NetworkSide final : public LyricsNetwork {
public:
    LyricsSource* makeSource(QObject* parent) override { return new LyricsFetcher(parent); }

    bool isOnline() override
    {
        // Asked once: a system without a backend does not grow one later.
        static const bool loaded
            = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        const QNetworkInformation* information = loaded ? QNetworkInformation::instance() : nullptr;
        // Only an explicit Disconnected gives false; no backend, no instance or any other
        // reachability counts as online.
        return information == nullptr || information->reachability() != QNetworkInformation::Reachability::Disconnected;
    }
};

}  // namespace

}  // namespace omx

extern "C" __attribute__((visibility("default"))) omx::LyricsNetwork* OmxLyricsNetwork()
{
    static omx::NetworkSide side;
    return &side;
}
