#pragma once

#include <QObject>

#include <cstdint>

class QWheelEvent;

namespace omx {

class frmMAIN;

// The lyrics box's keys, wheel and mouse, taken before the box sees them:
// Up, Down and the wheel move the frame's slider three lines, the page keys
// do nothing, the playback keys go to the playlist, Esc closes the frame, F5
// fetches again and the right button opens the frame's menu. Hiding the
// frame drops the fetch in flight.
class LyricsBoxKeys : public QObject {
public:
    // Lives as long as the window.
    explicit LyricsBoxKeys(frmMAIN& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyDown(int key, std::int16_t shift);
    bool wheel(const QWheelEvent& event);

    frmMAIN& m_form;
    const QObject* m_viewport;
    const QObject* m_frame;
};

}  // namespace omx
