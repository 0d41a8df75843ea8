#pragma once

#include "window/ScrollTitle.h"

#include <QObject>
#include <QTimer>

class QWidget;

namespace omx {

struct MainControls;

// The main window's 30 ms tick: it moves the scrolling title and makes the
// playlist's focus frame and selected text pulse between the skin's two
// colours. It runs while the window is shown and not minimised; stopped,
// the title and the pulse stand still.
class ScrollTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 30;

    explicit ScrollTimer(MainControls& form);

    void SetScrollText(const QString& text);
    void StartScrollTimer();
    void StopScrollTimer();
    // One tick, as the timer runs it; tests drive it directly.
    Q_INVOKABLE void tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTitle();
    void pulse();
    void drawTitle();

    MainControls& m_form;
    QWidget* m_box = nullptr;  // the title's box
    QTimer m_timer;
    ScrollTitle m_title;
    QString m_caption;
    // A caption set while the window is hidden is measured when it shows.
    bool m_captionPending = false;
    // 0..50 in steps of 2, up first.
    int m_pulse = 0;
    bool m_pulseUp = true;
};

}  // namespace omx
