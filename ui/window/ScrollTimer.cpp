#include "window/ScrollTimer.h"

#include "OmList.h"
#include "ScreenWriter.h"
#include "model/Commands.h"
#include "playback/mPlayback.h"
#include "widgets/MainControls.h"
#include "widgets/TextSurface.h"
#include "window/mInfoDisplay.h"

#include <QEvent>

namespace omx {

namespace {

std::uint32_t rgbValue(const QColor& colour)
{
    return colour.rgb() & 0xFFFFFFu;
}

}  // namespace

ScrollTimer::ScrollTimer(MainControls& form)
    : QObject(form.window)
    , m_form(form)
    , m_covering(*form.window)
{
    setObjectName(QStringLiteral("ScrollTimer"));
    m_timer.setObjectName(QStringLiteral("tmrScroll"));
    m_timer.setParent(this);
    m_timer.setInterval(kPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &ScrollTimer::tick);
    m_noticeTimer.setObjectName(QStringLiteral("tmrNotice"));
    m_noticeTimer.setParent(this);
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(kNoticeMs);
    connect(&m_noticeTimer, &QTimer::timeout, this, &ScrollTimer::endNotice);
    m_form.window->installEventFilter(this);
    connect(&m_covering, &WindowCovering::coveredChanged, this, [this] { followWindow(*m_form.window); });
    m_box = m_form.scrollText;
    m_box->installEventFilter(this);
}

ScrollTimer::~ScrollTimer()
{
    // The poll goes on by itself.
    mPlayback::RidePollOnTick(false);
}

void ScrollTimer::SetScrollText(const QString& text)
{
    m_caption = text;
    if (m_notice.isEmpty())
        showTitle(m_caption);
}

void ScrollTimer::showNotice(const QString& notice)
{
    m_notice = notice;
    m_noticeTimer.start();
    showTitle(m_notice);
}

void ScrollTimer::endNotice()
{
    m_noticeTimer.stop();
    m_notice.clear();
    showTitle(m_caption);
}

void ScrollTimer::showTitle(const QString& text)
{
    // Read out by screen readers; the box itself shows four copies.
    m_box->setAccessibleName(text);
    // Hidden, the window may still change the font (the skin sets it after
    // the first caption); measuring once it shows spares a measurement.
    m_captionPending = !m_form.window->isVisible();
    if (m_captionPending)
        return;
    m_title.SetScrollText(text, m_form.scrollText->font());
    drawTitle();
}

void ScrollTimer::StartScrollTimer()
{
    m_timer.start();
    mPlayback::RidePollOnTick(true);
}

void ScrollTimer::StopScrollTimer()
{
    m_timer.stop();
    mPlayback::RidePollOnTick(false);
}

void ScrollTimer::tick()
{
    const ScreenWriter::Together together;
    // A new track's title is drawn on the tick that finds it.
    mPlayback::PollOnTick();
    moveTitle();
    pulse();
}

void ScrollTimer::moveTitle()
{
    // A title that fits, or one drawn where it already stands, costs nothing.
    if (m_title.tick(m_form.scrollText->width()))
        drawTitle();
}

void ScrollTimer::drawTitle()
{
    m_form.scrollText->drawText(m_title.text(), m_title.textRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
}

void ScrollTimer::pulse()
{
    m_pulse += m_pulseUp ? 2 : -2;
    OmList& list = *m_form.playlist;
    const std::uint32_t focus = list.FocusRectColor();
    const std::uint32_t selected = list.SelTextColor();
    // A failed blend keeps the focus colour; the selected text still takes it.
    if (const auto colour = mInfoDisplay::BlendPulse(m_form.pulseStart, m_form.pulseEnd, m_pulse))
        list.FocusRectColor(rgbValue(*colour));
    list.SelTextColor(list.FocusRectColor());
    // Held at 255, or blocked by the failure, the colours often stay as they
    // were: then the rows are already right.
    if (list.FocusRectColor() != focus || list.SelTextColor() != selected)
        list.DisplayMarkedRows();
    if (m_pulse >= 50)
        m_pulseUp = false;
    else if (m_pulse <= 0)
        m_pulseUp = true;
}

void ScrollTimer::followWindow(const QWidget& window)
{
    if (window.isMinimized() || !window.isVisible() || m_covering.covered())
        StopScrollTimer();
    else
        StartScrollTimer();
}

// Also called while the window is destroyed: it reaches the window only as
// the widget that sent the event.
bool ScrollTimer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box) {
        // A new font (another skin) needs the title measured again.
        if (event->type() == QEvent::FontChange)
            showTitle(shownText());
        return false;
    }
    const auto* window = qobject_cast<QWidget*>(watched);
    if (window == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (m_captionPending)
            showTitle(shownText());
        [[fallthrough]];
    case QEvent::WindowStateChange:
        followWindow(*window);
        break;
    case QEvent::Hide:
        StopScrollTimer();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace omx
