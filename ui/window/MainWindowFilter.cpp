#include "window/MainWindowFilter.h"

#include "CopyDataEvent.h"
#include "Impulses.h"
#include "OmList.h"
#include "OmSlider.h"
#include "cell/Visualizator.h"
#include "common/mVisualizer.h"
#include "playback/mCommandLine.h"
#include "playback/mPlayback.h"
#include "window/frmMAIN.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QWheelEvent>

namespace omx {

MainWindowFilter::MainWindowFilter(frmMAIN& form)
    : m_form(form)
{
}

void MainWindowFilter::InstallWindowHooks()
{
    m_form.installEventFilter(this);
    m_form.setAcceptDrops(true);
    mPlayback::ResetRandomHistory();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, [] { mVisualizer::RefreshWorkArea(); });
    m_installed = true;
}

void MainWindowFilter::RemoveWindowHooks()
{
    if (!m_installed)
        return;
    m_installed = false;
    mPlayback::StopPlayback();
    mCommandLine::SavePlaylist();
    disconnect();
    m_form.removeEventFilter(this);
}

bool MainWindowFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_form)
        return false;
    switch (event->type()) {
    case QEvent::Close: {
        // Closing the window by any way the desktop offers ends the player.
        event->ignore();
        if (Visualizator* cell = mVisualizer::SharedInstance()) {
            Variant quit = false;
            Variant unused = 0;
            cell->ProcessImpulse(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, quit, unused);
        }
        return true;
    }
    case QEvent::Wheel:
        wheel(static_cast<QWheelEvent&>(*event));
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto& drag = static_cast<QDropEvent&>(*event);
        if (drag.mimeData()->hasUrls())
            drag.acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(*event);
        for (const QUrl& url : drop.mimeData()->urls()) {
            if (url.isLocalFile()) {
                const std::string path = url.toLocalFile().toStdString();
                m_form.AddFileToList(path, path);
            }
        }
        drop.acceptProposedAction();
        return true;
    }
    default:
        if (event->type() == CopyDataEvent::kType) {
            const QByteArray& bytes = static_cast<CopyDataEvent&>(*event).data();
            if (!bytes.isEmpty())
                mCommandLine::HandleCommandLine(bytes.toStdString(), false);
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
    if (under == nullptr || under == m_form.lstPlaylist)
        return;
    if (under != &m_form && under->parentWidget() != &m_form)
        return;
    const int delta = event.angleDelta().y();
    const int volume = m_form.sldSkin[1]->Value();
    mPlayback::SetVolume(delta < 1 ? volume - 5 : volume + 5);
}

}  // namespace omx
