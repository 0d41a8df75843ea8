#include "frames/LyricsBoxKeys.h"

#include "ControlInput.h"
#include "VirtualKeys.h"
#include "frames/mLyrics.h"
#include "model/Commands.h"
#include "model/KeyCommands.h"
#include "widgets/FramePanel.h"
#include "widgets/MainControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>

namespace omx {

namespace {

// Lines per arrow key and per wheel notch.
constexpr int kStep = 3;

// The playback keys the box passes on to the playlist's commands: the
// arrows left and right and Z X C V B, not Enter or the keypad's + and -.
bool isPlaybackKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Z:
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_B:
        return true;
    default:
        return false;
    }
}

void run(const MainControls& form, const std::optional<CommandCall>& call)
{
    if (call)
        form.commands->run(call->command, call->argument);
}

}  // namespace

LyricsBoxKeys::LyricsBoxKeys(MainControls& form)
    : QObject(form.window)
    , m_form(form)
    , m_viewport(form.makeLyricsBox().viewport())
    , m_frame(form.frame(Frame::Lyrics))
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
        return keyDown(static_cast<QKeyEvent&>(*event));
    }
    case QEvent::KeyRelease: {
        const auto& key = static_cast<QKeyEvent&>(*event);
        if (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right)
            return false;
        if (!key.isAutoRepeat())
            run(m_form, playlistKeyUp(virtualKeyCode(key)));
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

bool LyricsBoxKeys::keyDown(const QKeyEvent& event)
{
    switch (event.key()) {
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
        m_form.commands->run(Command::ShowLyrics);
        return true;
    case Qt::Key_F5:
        mLyrics::ShowLyrics(m_form, true);
        return true;
    default:
        break;
    }
    if (!isPlaybackKey(event.key()))
        return false;
    run(m_form, playlistKeyDown(virtualKeyCode(event), shiftCode(event.modifiers())));
    return true;
}

bool LyricsBoxKeys::wheel(const QWheelEvent& event)
{
    // Only the box under the pointer scrolls: a wheel turned over another
    // window while the box has the focus does nothing.
    const QWidget* under = QApplication::widgetAt(event.globalPosition().toPoint());
    QPlainTextEdit& box = m_form.makeLyricsBox();
    if (under == &box || under == box.viewport())
        mLyrics::StepLyrics(m_form, event.angleDelta().y() <= 0 ? kStep : -kStep);
    return true;
}

}  // namespace omx
