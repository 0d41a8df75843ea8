#pragma once

#include <QObject>

#include <cstdint>

class QKeyEvent;
class QWheelEvent;

namespace omx {

struct MainControls;

// The lyrics box's keys, wheel and mouse, taken before the box sees them:
// Up, Down and the wheel move the frame's slider three lines, the page keys
// do nothing, the playback keys go to the playlist, Esc closes the frame, F5
// fetches again and the right button opens the frame's menu. Hiding the
// frame drops the fetch in flight.
class LyricsBoxKeys : public QObject {
public:
    // Lives as long as the window.
    explicit LyricsBoxKeys(MainControls& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyDown(const QKeyEvent& event);
    bool wheel(const QWheelEvent& event);

    MainControls& m_form;
    const QObject* m_viewport;
    const QObject* m_frame;
};

}  // namespace omx
