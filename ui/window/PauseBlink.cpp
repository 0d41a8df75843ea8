/*
 * Drives the pause blink from the player's status signal: Paused starts a 500 ms timer whose ticks
 * alternate between refreshing and clearing the information display, and any other status stops
 * it.
 */
#include "window/PauseBlink.h"

#include "model/PlayerState.h"
#include "widgets/MainControls.h"
#include "window/mInfoDisplay.h"

#include <QWidget>

namespace omx {

PauseBlink::PauseBlink(MainControls& form)
    : QObject(form.window)
    , m_form(form)
{
    setObjectName(QStringLiteral("PauseBlink"));
    m_timer.setObjectName(QStringLiteral("tmrPauseBlink"));
    m_timer.setParent(this);
    m_timer.setInterval(kHalfPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &PauseBlink::tick);
    connect(form.state, &PlayerState::statusChanged, this, &PauseBlink::followStatus);
}

void PauseBlink::tick()
{
    // m_shown starts true, so the first tick after a pause clears the box.
    m_shown = !m_shown;
    if (m_shown)
        mInfoDisplay::RefreshInfoDisplay(m_form);
    else
        mInfoDisplay::ClearInfoDisplay(m_form);
}

void PauseBlink::followStatus()
{
    const PlayerState::Status status = m_form.state->status();
    if (status == PlayerState::Status::Paused) {
        // A repeated Paused status leaves the running timer and its phase alone.
        if (!m_timer.isActive())
            m_timer.start();
        return;
    }
    m_timer.stop();
    // The blank half of a blink must not stay when playing resumes.
    if (!m_shown && status == PlayerState::Status::Playing)
        mInfoDisplay::RefreshInfoDisplay(m_form);
    // Reset so that the next pause starts again from the shown half.
    m_shown = true;
}

}  // namespace omx
