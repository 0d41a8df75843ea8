// The command table's handlers that act on the window, its frames and the
// playlist; playback's go straight to the controller.
#include "window/frmMAIN.h"

#include "Impulses.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "common/mGeneral.h"
#include "common/mSettings.h"
#include "common/mVisualizer.h"
#include "common/mZoom.h"
#include "desktop/frmABOUT.h"
#include "frames/mBrowser.h"
#include "frames/mLyrics.h"
#include "frames/mSearch.h"
#include "model/Commands.h"
#include "model/PlayerState.h"
#include "playback/StreamAddress.h"
#include "playback/mPlayback.h"
#include "skin/mFrames.h"
#include "skin/mSkin.h"
#include "window/ScrollTimer.h"
#include "window/mOptions.h"

#include "Settings.h"

#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace omx {

namespace {

// Seconds one system-wide step key moves the playing position.
constexpr int kHotKeyStepSeconds = 3;
// Volume steps (of 100) one volume key or wheel notch moves.
constexpr int kVolumeStep = 5;

// Removes every item the test picks, as one step of the playlist's history.
void removeItems(OmList& list, const std::function<bool(int32_t)>& remove)
{
    // Drawing is switched off while items go, then one Refresh redraws the list before drawing is
    // switched back on.
    ListItems& items = list.items();
    ListHistory::Step step(list.history());
    items.RedrawFlag(false);
    items.removeItemsWhere(remove);
    list.Refresh();
    items.RedrawFlag(true);
}

// A file that is gone; a stream address is no file and never counts.
bool isDeadEntry(std::string_view data)
{
    // The entry's bytes are taken as UTF-8.
    const QString text = QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size()));
    // An address that checkStreamAddress recognises is never dead; a plain path is dead only when
    // the file is missing.
    return checkStreamAddress(text).address.isEmpty() && !mGeneral::FileExists(std::string(data));
}

}  // namespace

void frmMAIN::registerCommands()
{
    Commands& c = m_commands;
    c.setHandler(Command::Next, [](int) { mPlayback::PlayNext(); });
    c.setHandler(Command::Previous, [](int) { mPlayback::PlayPrevious(); });
    c.setHandler(Command::Stop, [](int) { mPlayback::StopPlayback(); });
    c.setHandler(Command::Play, [](int) { mPlayback::PlayCurrent(); });
    c.setHandler(Command::Pause, [](int) { mPlayback::TogglePause(); });
    c.setHandler(Command::PlaySelected, [](int) { mPlayback::PlaySelected(); });
    // Seeks while paused, then toggles the pause once.
    const auto hotKeyStep = [this](int seconds) {
        if (!m_state.seekable())
            return;
        mPlayback::PausePlayback();
        mPlayback::SeekBy(seconds);
        mPlayback::TogglePause();
    };
    // Three seconds back or forward per key press.
    c.setHandler(Command::StepBack, [hotKeyStep](int) { hotKeyStep(-kHotKeyStepSeconds); });
    c.setHandler(Command::StepForward, [hotKeyStep](int) { hotKeyStep(kHotKeyStepSeconds); });
    // A zero releases the hold by toggling the pause; any other value pauses and seeks, and
    // playback stays paused.
    c.setHandler(Command::HoldAndSeek, [this](int seconds) {
        if (!m_state.seekable())
            return;
        if (seconds == 0) {
            mPlayback::TogglePause();
            return;
        }
        mPlayback::PausePlayback();
        mPlayback::SeekBy(seconds);
    });
    c.setHandler(Command::SeekTo, [](int seconds) { mPlayback::SeekTo(seconds); });
    c.setHandler(Command::SetVolume, [](int volume) { mPlayback::SetVolume(volume); });
    // No clamping here: at volume 80 this sends 85, and at 100 it sends 105 to SetVolume.
    c.setHandler(Command::VolumeUp, [this](int) { mPlayback::SetVolume(m_state.volume() + kVolumeStep); });
    c.setHandler(Command::VolumeDown, [this](int) { mPlayback::SetVolume(m_state.volume() - kVolumeStep); });
    c.setHandler(Command::ResetEffects, [](int) {
        // Every effect is sent again, also those already at their default.
        for (const EffectEntry& effect : kEffects)
            mPlayback::SetEffect(effect.effect, effect.defaultPosition);
    });
    // One handler per playback switch, each flipping its own option from the state's current
    // value.
    for (const PlaybackSwitchEntry& entry : kPlaybackSwitches) {
        c.setHandler(entry.command, [this, option = entry.option](int) {
            mOptions::SetPlaybackSwitch(m_state, m_commands, option, !m_state.isOn(option));
        });
    }
    c.setHandler(Command::TopMost,
        [this](int) { mOptions::SetTopMost(*this, m_commands, !m_commands.checked(Command::TopMost)); });
    c.setHandler(Command::HideInSystray,
        [this](int) { mOptions::SetHideInSystray(m_commands, !m_commands.checked(Command::HideInSystray)); });
    // Each replay-gain command passes itself as the mode.
    for (const Command mode : { Command::ReplayGainOff, Command::ReplayGainTrack, Command::ReplayGainAlbum })
        c.setHandler(mode, [this, mode](int) { mOptions::SetReplayGain(m_commands, mode); });
    c.setHandler(Command::ShowWindow, [this](int) { ShowOrMinimize(false); });
    c.setHandler(Command::ShowMenu, [this](int part) { showMenu(static_cast<MenuPart>(part)); });
    c.setHandler(Command::About, [this](int) { frmABOUT::Open(*this, m_controls.skinInUse); });
    c.setHandler(Command::AddStreams, [this](int) { askForStream(); });
    c.setHandler(Command::Skin, [this](int skin) {
        // Choosing the skin already in use changes nothing, not even the menu.
        if (skin == m_controls.skinInUse)
            return;
        applySkin(skin);
        if (m_menu)
            m_menu->GroupToggle(m_menu->IndexForKey(QStringLiteral("kSk") + QString::number(skin)));
    });
    c.setHandler(Command::Zoom, [this](int zoom) { chooseZoom(zoom); });
    registerPlaylistCommands();
    registerFrameCommands();
}

void frmMAIN::chooseZoom(int zoom)
{
    // Ignored outside 1 to the largest zoom, or when it equals the zoom already chosen.
    if (zoom < 1 || zoom > kLargestZoom || zoom == mZoom::Chosen())
        return;
    mSettings::WriteSetting(kZoomKey, integerToSetting(zoom));
    if (m_menu) {
        const QString key = QLatin1String(commandEntry(Command::Zoom).menuKey) + QString::number(zoom);
        m_menu->GroupToggle(m_menu->IndexForKey(key));
    }
    // The notice appears only when the choice differs from the running zoom; for example, with
    // zoom 2 running and 3 chosen earlier, choosing 2 again is stored without a notice.
    if (zoom != mZoom::InEffect())
        m_scrollTimer->showNotice(QStringLiteral("Zoom %1\u00D7 takes effect after a restart").arg(zoom));
}

void frmMAIN::registerPlaylistCommands()
{
    Commands& c = m_commands;
    OmList& list = *m_controls.playlist;
    ListItems& items = list.items();
    ListHistory& history = list.history();
    // The hook holds references to the command table and the playlist's history, and keeps Undo
    // and Redo enabled only when each can act.
    history.setStateHook([&c, &history] {
        c.setEnabled(Command::Undo, history.canUndo());
        c.setEnabled(Command::Redo, history.canRedo());
    });
    // Recording starts after the hook is set, so the first recorded change already updates the two
    // commands.
    history.startRecording();
    c.setHandler(Command::Undo, [&history](int) { history.undo(); });
    c.setHandler(Command::Redo, [&history](int) { history.redo(); });
    c.setHandler(Command::ClearAll, [&items, &history](int) {
        // Clearing the list is one step of the history.
        ListHistory::Step step(history);
        items.Clear();
        mPlayback::ResetRandomHistory();
    });
    c.setHandler(Command::RemoveSelected, [&list, &items](int) {
        if (items.SelCount() >= 1 && items.ListCount() >= 1)
            removeItems(list, [&](int32_t i) { return items.Selected(i); });
    });
    c.setHandler(Command::CropSelected, [&list, &items](int) {
        // With nothing selected every item goes; with all selected nothing happens.
        if (items.SelCount() < items.ListCount() && items.ListCount() > 0)
            removeItems(list, [&](int32_t i) { return !items.Selected(i); });
    });
    c.setHandler(Command::RemoveDead, [&list, &items](int) {
        if (items.ListCount() >= 1)
            removeItems(list, [&](int32_t i) { return isDeadEntry(items.ListData(i)); });
    });
    const auto selectAll = [&items](bool select) {
        // Selects or clears the whole range, 0 to ListCount - 1.
        if (items.ListCount() > 0)
            items.ClearOrSelect(0, items.ListCount() - 1, select);
    };
    c.setHandler(Command::SelectAll, [selectAll](int) { selectAll(true); });
    c.setHandler(Command::SelectNone, [selectAll](int) { selectAll(false); });
    c.setHandler(Command::InvertSelection, [&items](int) {
        // Drawing stays off while each item's selection is flipped one by one.
        items.RedrawFlag(false);
        for (int32_t i = 0; i < items.ListCount(); ++i)
            items.Selected(i, !items.Selected(i));
        items.RedrawFlag(true);
    });
}

void frmMAIN::registerFrameCommands()
{
    Commands& c = m_commands;
    MainControls& controls = m_controls;
    c.setHandler(Command::ShowLyrics, [&controls, &c](int) {
        // Each frame command flips the frame from its current check mark.
        const bool show = !c.checked(Command::ShowLyrics);
        // The lyrics are fetched before the frame is shown.
        if (show)
            mLyrics::ShowLyrics(controls, false);
        mFrames::ShowFrame(controls, c, Frame::Lyrics, show);
    });
    c.setHandler(Command::ShowEffects,
        [&controls, &c](int) { mFrames::ShowFrame(controls, c, Frame::Effects, !c.checked(Command::ShowEffects)); });
    c.setHandler(Command::ShowInfo, [&controls, &c](int) {
        const bool show = !c.checked(Command::ShowInfo);
        if (show) {
            // The info frame's controls must exist before its text label is set below.
            controls.makeFrameControls(Frame::Info);
            const ListItems& items = controls.playlist->items();
            const int32_t current = items.ListCurrent();
            Variant text = "";
            Variant none = 0;
            const std::string path
                = current >= 0 && current < items.ListCount() ? std::string(items.ListData(current)) : std::string();
            mVisualizer::sendBrainImpulse(IMPULSE_GET_INFO_TEXT, path, text, none);
            controls.infoText->setText(QString::fromStdString(text.toTextOr("")));
        }
        mFrames::ShowFrame(controls, c, Frame::Info, show);
    });
    c.setHandler(Command::ShowSearch, [&controls, &c](int) {
        const bool show = !c.checked(Command::ShowSearch);
        if (show) {
            controls.makeFrameControls(Frame::Search);
            // The results are refreshed for the box's current text, and the box takes focus.
            mSearch::FillSearchResults(controls, controls.searchBox->text());
            controls.searchBox->setFocus();
        }
        mFrames::ShowFrame(controls, c, Frame::Search, show);
    });
    c.setHandler(Command::AssociateFiles, [&controls, &c](int) {
        mFrames::ShowFrame(controls, c, Frame::FileTypes, !c.checked(Command::AssociateFiles));
    });
    c.setHandler(Command::AddFilesAndFolders, [&controls, &c](int) {
        const bool show = !c.checked(Command::AddFilesAndFolders);
        if (show) {
            controls.makeFrameControls(Frame::Browser);
            mBrowser::ListFolder(controls, *controls.browserList, mBrowser::LastDir());
        }
        mFrames::ShowFrame(controls, c, Frame::Browser, show);
        // Read again after ShowFrame, so the folder listing is emptied whenever the frame ends up
        // hidden.
        if (!c.checked(Command::AddFilesAndFolders))
            controls.browserList->items().Clear();
    });
}

}  // namespace omx
