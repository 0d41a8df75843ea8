#include "frames/TreeAdder.h"

#include "OmList.h"
#include "OmPopupMenu.h"
#include "model/Commands.h"
#include "playback/mPlaylistAdding.h"
#include "widgets/MainControls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>

namespace omx {

void TreeAdder::start(MainControls& form, std::vector<Entry> entries, bool recursive)
{
    auto* adder = new TreeAdder(form, std::move(entries), recursive);
    form.browserList->Enabled(false);
    form.browserPath->show();
    form.playlist->RedrawFlag(false);
    // However many files come in, over however many slices: one step.
    form.playlist->history().beginStep();
    qApp->installEventFilter(adder);
    adder->m_timer.start();
}

TreeAdder::TreeAdder(MainControls& form, std::vector<Entry> entries, bool recursive)
    : QObject(form.window)
    , m_form(form)
    , m_entries(std::move(entries))
    , m_recursive(recursive)
{
    // A zero interval runs a slice each time the event loop has handled
    // what was waiting, painting included.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { slice(); });
}

bool TreeAdder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        finish();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TreeAdder::slice()
{
    // An unloaded window has saved its playlist: nothing more comes in.
    if ((m_form.menu == nullptr)) {
        finish();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kSliceMs) {
        if (m_walk) {
            const FolderWalk::Step step = m_walk->next();
            if (step.kind == FolderWalk::Step::EnterFolder)
                m_form.browserPath->setText(QString::fromStdString(step.path));
            else if (step.kind == FolderWalk::Step::File)
                mPlaylistAdding::AddFileToList(*m_form.playlist, step.name, step.path);
            else
                m_walk.reset();
            continue;
        }
        if (m_nextEntry == m_entries.size()) {
            finish();
            return;
        }
        const Entry& entry = m_entries[m_nextEntry++];
        if (entry.folder)
            m_walk.emplace(entry.data, m_recursive);
        else
            mPlaylistAdding::AddFileToList(*m_form.playlist, entry.text, entry.data);
    }
}

void TreeAdder::finish()
{
    m_timer.stop();
    qApp->removeEventFilter(this);
    m_form.browserList->Enabled(true);
    m_form.browserPath->hide();
    m_form.playlist->RedrawFlag(true);
    m_form.playlist->history().endStep();
    m_form.playlist->HighlightCurrent();
    // The frame may have been closed by hand while the files came in.
    if (m_form.commands->checked(Command::AddFilesAndFolders))
        m_form.commands->run(Command::AddFilesAndFolders);
    deleteLater();
}

}  // namespace omx
