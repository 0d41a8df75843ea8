#pragma once

#include <QObject>
#include <QTimer>

namespace omx {

struct MainControls;

// While playback is paused, the information box blinks its text (the time,
// in the time modes) as a desktop player's time display does: half a
// second shown, half a second blank. Resuming shows the text for good;
// stopping leaves the box empty.
class PauseBlink : public QObject {
    Q_OBJECT

public:
    static constexpr int kHalfPeriodMs = 500;

    explicit PauseBlink(MainControls& form);
    // One half period, as the timer runs it; tests drive it directly.
    Q_INVOKABLE void tick();

private:
    void followStatus();

    MainControls& m_form;
    QTimer m_timer;
    bool m_shown = true;
};

}  // namespace omx
