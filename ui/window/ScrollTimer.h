#pragma once

#include "desktop/WindowCovering.h"
#include "window/ScrollTitle.h"

#include <QObject>
#include <QTimer>

class QWidget;

namespace omx {

struct MainControls;

// The main window's 30 ms tick: it moves the scrolling title and makes the
// playlist's focus frame and selected text pulse between the skin's two
// colours. It runs while the window is shown, not minimised and not wholly
// covered by other windows; stopped, the title and the pulse stand still.
// While it runs, the playback's 50 ms poll rides on it, so that the player
// wakes 33 times a second rather than 53.
//
// A notice ("Cannot play Song: damaged") takes the title's place for a few
// seconds; a caption set meanwhile shows when the notice ends.
class ScrollTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 30;
    static constexpr int kNoticeMs = 4000;

    explicit ScrollTimer(MainControls& form);
    ~ScrollTimer() override;

    void SetScrollText(const QString& text);
    void showNotice(const QString& notice);
    // The caption again, as the notice's timer ends it; tests call it.
    Q_INVOKABLE void endNotice();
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
    // Runs the timer while the window can be seen, stops it otherwise.
    void followWindow(const QWidget& window);
    // Measures and draws a text now, or once the window shows.
    void showTitle(const QString& text);
    // The notice while one shows, else the caption.
    const QString& shownText() const { return m_notice.isEmpty() ? m_caption : m_notice; }

    MainControls& m_form;
    QWidget* m_box = nullptr;  // the title's box
    QTimer m_timer;
    QTimer m_noticeTimer;
    WindowCovering m_covering;
    ScrollTitle m_title;
    QString m_caption;
    QString m_notice;  // empty while none shows
    // A title set while the window is hidden is measured when it shows.
    bool m_captionPending = false;
    // 0..50 in steps of 2, up first.
    int m_pulse = 0;
    bool m_pulseUp = true;
};

}  // namespace omx
