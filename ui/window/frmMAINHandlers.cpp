// The main window's handlers: the skin's buttons, toggles and sliders, the
// mouse on the background, the playlist's keys, clicks and drops, and adding
// files.
#include "window/frmMAIN.h"

#include "OmList.h"
#include "OmPopupMenu.h"
#include "OmSlider.h"
#include "OmToogle.h"
#include "Settings.h"
#include "common/WindowSystem.h"
#include "common/mGeneral.h"
#include "common/mSettings.h"
#include "frames/mLyrics.h"
#include "model/Commands.h"
#include "model/KeyCommands.h"
#include "playback/mPlayback.h"
#include "playback/mPlaylistAdding.h"
#include "widgets/TextSurface.h"
#include "widgets/frmTIP.h"
#include "window/mDocking.h"
#include "window/mInfoDisplay.h"

#include <QLabel>
#include <QMouseEvent>

namespace omx {

namespace {

// What each of the skin's buttons runs.
CommandCall buttonCommand(Button button)
{
    // Menu buttons pass the part of the menu to open as the command's integer argument.
    // ResetEffects breaks out to the return after the switch, which also serves any value the
    // switch does not name.
    switch (button) {
    case Button::Close:
        return { Command::Quit };
    case Button::Minimize:
        return { Command::Minimize };
    case Button::Menu:
        return { Command::ShowMenu, static_cast<int>(MenuPart::Whole) };
    case Button::Previous:
        return { Command::Previous };
    case Button::Play:
        return { Command::Play };
    case Button::Pause:
        return { Command::Pause };
    case Button::Stop:
        return { Command::Stop };
    case Button::Next:
        return { Command::Next };
    case Button::AddMenu:
        return { Command::ShowMenu, static_cast<int>(MenuPart::Add) };
    case Button::RemoveMenu:
        return { Command::ShowMenu, static_cast<int>(MenuPart::Remove) };
    case Button::MiscMenu:
        return { Command::ShowMenu, static_cast<int>(MenuPart::Misc) };
    case Button::ListsMenu:
        return { Command::ShowMenu, static_cast<int>(MenuPart::Lists) };
    case Button::ResetEffects:
        break;
    }
    return { Command::ResetEffects };
}

}  // namespace

void frmMAIN::btnSkin_Click(Button button)
{
    const CommandCall call = buttonCommand(button);
    m_commands.run(call.command, call.argument);
}

void frmMAIN::tglSkin_Check(Toggle toggle)
{
    // The toggle has switched itself; its command switches the option to the
    // toggle's new value.
    const Command command = kToggleCommands[static_cast<std::size_t>(toggle)];
    // Running the command flips the option, so it runs only when option and toggle disagree; when
    // they already match, as after showChecked set the toggle, running it would flip the option
    // back.
    if (m_commands.checked(command) != m_controls.toggle(toggle)->Value())
        m_commands.run(command);
}

void frmMAIN::skinControl_MouseMove(const QWidget& control)
{
    // A control's hint text is kept in its Tag property; without a tip window nothing shows.
    if (m_tip)
        m_tip->ShowTooltip(control.property("Tag").toString(), 500);
}

void frmMAIN::sldSkin_Scroll(std::size_t index)
{
    // Sliders are indexed by the Slider enumeration; indices from Slider::FirstEffect on belong to
    // effects, so with the effect labels numbered 3 to 9, slider 5 sets effect 2.
    OmSlider& slider = *m_controls.sliders[index];
    switch (static_cast<Slider>(index)) {
    case Slider::Position:
        // A drag seeks once, when the button is let go.
        if (!slider.IsSliderMouseControled())
            m_commands.run(Command::SeekTo, slider.Value());
        break;
    case Slider::Volume:
        m_commands.run(Command::SetVolume, slider.Value());
        break;
    case Slider::Lyrics:
        // The lyrics slider only scrolls the text box and runs no command.
        mLyrics::ScrollLyrics(m_controls);
        break;
    default:
        mPlayback::SetEffect(
            static_cast<Effect>(index - static_cast<std::size_t>(Slider::FirstEffect)), slider.Value());
        break;
    }
}

void frmMAIN::mousePressEvent(QMouseEvent* event)
{
    // A press passes the button that changed, a move every button held; both give the point in the
    // receiving widget's own coordinates.
    background_MouseDown(event->button(), event->position().toPoint());
}

void frmMAIN::mouseMoveEvent(QMouseEvent* event)
{
    background_MouseMove(event->buttons(), event->position().toPoint());
}

void frmMAIN::mouseReleaseEvent(QMouseEvent*)
{
    background_MouseUp();
}

bool frmMAIN::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_controls.infoDisplay) {
        // The box takes its own clicks: none reaches the background's menu
        // or dragging. Each press of a quick pair counts.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            mInfoDisplay::picInfoDisplay_MouseDown(m_controls, static_cast<QMouseEvent*>(event)->button());
            return true;
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return QWidget::eventFilter(watched, event);
        }
    }
    // The scrolling title's mouse events go to the window's handlers, so dragging it moves the
    // window and other presses open the menu. Its press and its moves share its coordinates, and
    // the drag uses only their difference.
    if (watched != m_controls.scrollText)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mousePressEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        mouseMoveEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(static_cast<QMouseEvent*>(event));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void frmMAIN::background_MouseDown(Qt::MouseButton button, QPoint point)
{
    // A left press is first offered to the window system as a move; only when that is refused is
    // the press point kept for the drag in background_MouseMove. Any other button, the middle one
    // too, opens the whole menu.
    if (button == Qt::LeftButton && startSystemMove(windowHandle()))
        return;
    if (button == Qt::LeftButton)
        m_pressPoint = point;
    else
        m_commands.run(Command::ShowMenu, static_cast<int>(MenuPart::Whole));
}

void frmMAIN::background_MouseMove(Qt::MouseButtons buttons, QPoint point)
{
    // Only the left button alone drags. The window moves by the mouse's offset from the press:
    // pressed at (20, 5) and now at (50, 10), it moves 30 right and 5 down before snapping.
    if (buttons == Qt::LeftButton && !onWayland())
        mDocking::DragWindowTo(*this, point, m_pressPoint);
}

void frmMAIN::background_MouseUp()
{
    // Wayland tells no program where its window is: the position stored
    // for X sessions stays.
    if (onWayland())
        return;
    // The frame's outer corner is stored on every release, also after a plain click or a right
    // press that did not move the window.
    const QRect frame = frameGeometry();
    mSettings::WriteSetting("X", integerToSetting(frame.left()));
    mSettings::WriteSetting("Y", integerToSetting(frame.top()));
}

void frmMAIN::lstPlaylist_KeyDown(std::int16_t KeyCode, std::int16_t Shift)
{
    if (const auto call = playlistKeyDown(KeyCode, Shift))
        m_commands.run(call->command, call->argument);
}

void frmMAIN::lstPlaylist_KeyUp(std::int16_t KeyCode)
{
    if (const auto call = playlistKeyUp(KeyCode))
        m_commands.run(call->command, call->argument);
}

void frmMAIN::lstPlaylist_MouseDown(std::int16_t Button, float Y)
{
    if (Button != 2)
        return;
    // The index is below zero when the pointer is over no row; otherwise that row is selected
    // first, so the playlist part of the menu opens with it selected.
    const int32_t index = m_controls.playlist->MouseOverIndex(Y);
    if (index >= 0)
        m_controls.playlist->items().ListIndex(index);
    m_commands.run(Command::ShowMenu, static_cast<int>(MenuPart::Playlist));
}

void frmMAIN::lstPlaylist_OLEDragDrop(const QStringList& Data)
{
    OmList& playlist = *m_controls.playlist;
    // The step lives across the whole loop, so every file and folder of one drop falls within it.
    ListHistory::Step step(playlist.history());
    for (const QString& dropped : Data) {
        const std::string path = dropped.toStdString();
        // Each path is first tried as a folder with one trailing slash: "/music" is checked as
        // "/music/". What is neither a folder nor a file is skipped without notice.
        const std::string folder = path.ends_with('/') ? path : path + '/';
        if (mGeneral::PathExists(folder)) {
            mPlaylistAdding::SearchFiles(playlist, folder, false, [this](const QString& entered) {
                // The browser's progress line, when the browser has been open.
                if (QLabel* progress = m_controls.browserPath) {
                    progress->setText(entered);
                    progress->repaint();
                }
            });
        } else if (mGeneral::FileExists(path)) {
            mPlaylistAdding::AddFileToList(playlist, path, path);
        }
    }
}

}  // namespace omx
