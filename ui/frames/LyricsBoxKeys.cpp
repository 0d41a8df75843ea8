#include "frames/LyricsBoxKeys.h"

#include "ControlInput.h"
#include "OmList.h"
#include "frames/mLyrics.h"
#include "window/FramePanel.h"
#include "window/frmMAIN.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>

namespace omx {

namespace {

// Lines per arrow key and per wheel notch.
constexpr int kStep = 3;

// The playback keys as the playlist's handlers know them.
std::int16_t playlistKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Z:
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_B:
        return static_cast<std::int16_t>(key);
    default:
        return 0;
    }
}

}  // namespace

LyricsBoxKeys::LyricsBoxKeys(frmMAIN& form)
    : QObject(&form)
    , m_form(form)
    , m_viewport(form.lyricsBox().viewport())
    , m_frame(form.picFrame[0])
{
}

bool LyricsBoxKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Only the controls' own addresses are compared here: the window's
    // children still send events while it is being destroyed.
    if (watched == m_frame) {
        if (event->type() == QEvent::Hide)
            mLyrics::CancelLyrics();
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<QKeyEvent&>(*event);
        return keyDown(key.key(), shiftCode(key.modifiers()));
    }
    case QEvent::KeyRelease: {
        const auto& key = static_cast<QKeyEvent&>(*event);
        std::int16_t code = playlistKeyCode(key.key());
        if (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right)
            return false;
        std::int16_t shift = shiftCode(key.modifiers());
        if (!key.isAutoRepeat())
            emit m_form.lstPlaylist->KeyUp(code, shift);
        return true;
    }
    case QEvent::Wheel:
        return wheel(static_cast<QWheelEvent&>(*event));
    case QEvent::ContextMenu:
        return true;
    case QEvent::MouseButtonPress:
        if (watched == m_viewport && static_cast<QMouseEvent&>(*event).button() == Qt::RightButton) {
            mLyrics::ShowContextMenu(m_form);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool LyricsBoxKeys::keyDown(int key, std::int16_t shift)
{
    switch (key) {
    case Qt::Key_Up:
        mLyrics::StepLyrics(m_form, -kStep);
        return true;
    case Qt::Key_Down:
        mLyrics::StepLyrics(m_form, kStep);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Escape:
        m_form.runMenuCommand(QStringLiteral("kPkLy"));
        return true;
    case Qt::Key_F5:
        mLyrics::ShowLyrics(m_form, true);
        return true;
    default:
        break;
    }
    std::int16_t code = playlistKeyCode(key);
    if (code == 0)
        return false;
    emit m_form.lstPlaylist->KeyDown(code, shift);
    return true;
}

bool LyricsBoxKeys::wheel(const QWheelEvent& event)
{
    // Only the box under the pointer scrolls: a wheel turned over another
    // window while the box has the focus does nothing.
    const QWidget* under = QApplication::widgetAt(event.globalPosition().toPoint());
    QPlainTextEdit& box = m_form.lyricsBox();
    if (under == &box || under == box.viewport())
        mLyrics::StepLyrics(m_form, event.angleDelta().y() <= 0 ? kStep : -kStep);
    return true;
}

}  // namespace omx
