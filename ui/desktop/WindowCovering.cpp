/*
 * Follows whether X covers a widget's window. The Qt event filter asks the server for visibility
 * notices each time the widget gets a new native window. The native filter reads those notices and
 * emits coveredChanged when the covered state flips.
 */
#include "desktop/WindowCovering.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace omx {

namespace {

xcb_connection_t* connection()
{
    // Null without a GUI application, or when the application does not run on X11.
    const auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

}  // namespace

WindowCovering::WindowCovering(QWidget& window)
    : m_window(window)
{
    m_window.installEventFilter(this);
    // The native filter is installed only when X11 is present; watching the widget needs no
    // server.
    if (connection() != nullptr)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowCovering::~WindowCovering()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WindowCovering::watchWindow()
{
    xcb_connection_t* c = connection();
    // Without a created native window, winId() would create one, so the widget is left as it is
    // until it shows.
    if (c == nullptr || !m_window.testAttribute(Qt::WA_WState_Created))
        return;
    const auto window = static_cast<std::uint32_t>(m_window.winId());
    if (window == m_watched)
        return;
    // The event mask is per client: the toolkit's own mask is kept.
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    // When the request fails, m_watched stays as it was, so the next Show or WinIdChange tries
    // again.
    if (attributes == nullptr)
        return;
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    m_watched = window;
}

bool WindowCovering::eventFilter(QObject*, QEvent* event)
{
    // A new X window (first showing, new window flags) needs asking again.
    if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
        watchWindow();
    return false;
}

bool WindowCovering::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by other clients, so it is masked off.
    if ((event->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* notice = static_cast<const xcb_visibility_notify_event_t*>(message);
    if (m_watched == 0 || notice->window != m_watched)
        return false;
    // A partly covered window counts as shown, and only a change of state is emitted.
    const bool covered = notice->state == XCB_VISIBILITY_FULLY_OBSCURED;
    if (covered != m_covered) {
        m_covered = covered;
        emit coveredChanged(covered);
    }
    // The notice is never consumed, so Qt still handles it.
    return false;
}

}  // namespace omx
