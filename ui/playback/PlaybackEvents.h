#pragma once

#include <QObject>

namespace omx {

// Tells those outside the window (the session bus service) that the item,
// the playing state or the volume may have changed; they compare for
// themselves what did.
class PlaybackEvents : public QObject {
    Q_OBJECT

public:
    static PlaybackEvents& instance();

signals:
    void changed();
    // The position jumped: a seek, not the steady advance of playing.
    void seeked();
};

}  // namespace omx
