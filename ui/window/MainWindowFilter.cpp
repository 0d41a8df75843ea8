/*
 * Filters the main window's events once InstallWindowHooks has run: Close becomes the Quit
 * command, the wheel becomes volume commands, dropped local files join the playlist and copy-data
 * events go to command-line handling. Installing also resets the random-play history and refreshes
 * the work area whenever the primary screen's available geometry changes. RemoveWindowHooks does
 * its work only after an install, stopping playback and saving the playlist before removing the
 * filter.
 */
#include "window/MainWindowFilter.h"

#include "CopyDataEvent.h"
#include "OmList.h"
#include "common/mVisualizer.h"
#include "model/Commands.h"
#include "model/PlayerState.h"
#include "playback/mCommandLine.h"
#include "playback/mPlayback.h"
#include "playback/mPlaylistAdding.h"
#include "widgets/MainControls.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QWheelEvent>

namespace omx {

MainWindowFilter::MainWindowFilter(MainControls& form)
    : m_form(form)
{
}

void MainWindowFilter::InstallWindowHooks()
{
    m_form.window->installEventFilter(this);
    m_form.window->setAcceptDrops(true);
    mPlayback::ResetRandomHistory();
    // Without a primary screen no work-area refresh is connected.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, [] { mVisualizer::RefreshWorkArea(); });
    m_installed = true;
}

void MainWindowFilter::RemoveWindowHooks()
{
    if (!m_installed)
        return;
    // Cleared before anything else, so a second call returns at once.
    m_installed = false;
    mPlayback::StopPlayback();
    mCommandLine::SavePlaylist(*m_form.playlist);
    disconnect();
    m_form.window->removeEventFilter(this);
}

bool MainWindowFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other watched object pass through untouched.
    if (watched != m_form.window)
        return false;
    switch (event->type()) {
    case QEvent::Close: {
        // Closing the window by any way the desktop offers ends the player.
        event->ignore();
        m_form.commands->run(Command::Quit);
        return true;
    }
    case QEvent::Wheel:
        // The wheel event is consumed whether or not it changes the volume.
        wheel(static_cast<QWheelEvent&>(*event));
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto& drag = static_cast<QDropEvent&>(*event);
        // Only drags that carry URLs are accepted, but the event is consumed either way.
        if (drag.mimeData()->hasUrls())
            drag.acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(*event);
        ListHistory::Step step(m_form.playlist->history());
        for (const QUrl& url : drop.mimeData()->urls()) {
            // Non-local URLs are skipped; each local path is passed as both path arguments of
            // AddFileToList.
            if (url.isLocalFile()) {
                const std::string path = url.toLocalFile().toStdString();
                mPlaylistAdding::AddFileToList(*m_form.playlist, path, path);
            }
        }
        drop.acceptProposedAction();
        return true;
    }
    default:
        // The copy-data type is not a constant case label, so it is checked here; an empty payload
        // is consumed without any effect.
        if (event->type() == CopyDataEvent::kType) {
            const QByteArray& bytes = static_cast<CopyDataEvent&>(*event).data();
            if (!bytes.isEmpty())
                mCommandLine::HandleCommandLine(*m_form.playlist, *m_form.state, bytes.toStdString(), false);
            return true;
        }
        return false;
    }
}

void MainWindowFilter::wheel(const QWheelEvent& event)
{
    // The playlist scrolls with the wheel; anywhere else on the window (the
    // background or one of its own controls) one notch is 5 volume steps.
    const QWidget* under = QApplication::widgetAt(event.globalPosition().toPoint());
    // No widget under the pointer, or the playlist itself, leaves the volume alone.
    if (under == nullptr || under == m_form.playlist)
        return;
    // Only the window or one of its direct children counts; a control nested deeper changes
    // nothing.
    if (under != m_form.window && under->parentWidget() != m_form.window)
        return;
    const int delta = event.angleDelta().y();
    // Each event runs one command: a positive vertical delta such as 120 raises the volume, while
    // 0 or a negative value lowers it.
    m_form.commands->run(delta < 1 ? Command::VolumeDown : Command::VolumeUp);
}

}  // namespace omx
