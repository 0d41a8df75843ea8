#include "playback/mPlayback.h"

#include "Impulses.h"
#include "OmList.h"
#include "OmSlider.h"
#include "Settings.h"
#include "common/mSettings.h"
#include "common/mVisualizer.h"
#include "frames/mLyrics.h"
#include "playback/PlaybackEvents.h"
#include "window/FramePanel.h"
#include "window/frmMAIN.h"
#include "window/mInfoDisplay.h"

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <optional>
#include <random>
#include <vector>

namespace omx::mPlayback {

namespace {

PlaybackFlags g_flags;

OmSlider* slider(std::size_t index)
{
    frmMAIN* form = frmMAIN::instance();
    return form != nullptr ? form->sldSkin[index] : nullptr;
}

OmList* playlist()
{
    frmMAIN* form = frmMAIN::instance();
    return form != nullptr ? form->lstPlaylist : nullptr;
}

// Puts a position on its slider and reads it back: the slider keeps it in
// its range, so 120 on the volume slider comes back as 100.
int clampedOnSlider(std::size_t index, int value)
{
    OmSlider* target = slider(index);
    if (target == nullptr)
        return value;
    target->Value(value);
    target->Refresh();
    return target->Value();
}

// Stores an effect's slider position, shows the value the listener hears
// on its label and sends that value to the audio cell.
void applyEffect(std::size_t index, const char* key, const char* label, int32_t impulse, int stored, int sent)
{
    mSettings::WriteSetting(key, integerToSetting(stored));
    if (frmMAIN* form = frmMAIN::instance())
        form->lblEffects[index]->setText(QString::fromLatin1(label) + QString::number(sent));
    mVisualizer::sendBrainValue(impulse, sent);
}

// Polls every 50 ms: a position in whole seconds moves the slider at most
// once a second, and the end of a track is noticed within a twentieth of
// a second.
constexpr int kPollMs = 50;

bool g_active = false;
// The data of the items played at random, in the order of their first
// play, and the entry that is playing now.
std::vector<std::string> g_history;
std::size_t g_cursor = 0;
QPointer<QTimer> g_pollTimer;

QTimer* pollTimer()
{
    frmMAIN* form = frmMAIN::instance();
    if (form == nullptr)
        return nullptr;
    if (g_pollTimer.isNull() || g_pollTimer->parent() != form) {
        g_pollTimer = new QTimer(form);
        g_pollTimer->setInterval(kPollMs);
        QObject::connect(g_pollTimer, &QTimer::timeout, form, [] { PollPlayback(); });
    }
    return g_pollTimer;
}

void startPollTimer()
{
    if (QTimer* timer = pollTimer())
        timer->start();
}

void stopPollTimer()
{
    if (!g_pollTimer.isNull())
        g_pollTimer->stop();
}

bool audioIsActive()
{
    // Without an audio cell to answer, the track counts as still playing.
    Variant active = true;
    Variant unused = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_IS_ACTIVE, 0, active, unused);
    return active.toBoolOr(true);
}

// At the end of the list with nowhere to go: a track that has ended
// leaves the player stopped; one still playing goes on.
void stopIfEnded()
{
    OmSlider* position = slider(0);
    if (!audioIsActive() && position != nullptr && position->Enabled())
        StopPlayback();
}

// One step in list order; false when there is nowhere to go.
bool stepInOrder(ListItems& items, int direction)
{
    const int32_t current = items.ListCurrent();
    const int32_t last = items.ListCount() - 1;
    if (direction > 0 && current != -1 && current != last)
        items.ListCurrent(current + 1);
    else if (direction < 0 && current != -1 && current != 0)
        items.ListCurrent(current - 1);
    else if (g_flags.RepeatList)
        items.ListCurrent(direction > 0 ? 0 : last);
    else
        return false;
    return true;
}

QString folded(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toCaseFolded();
}

// Draws an item whose data is not yet in the history, letter case
// ignored. The draw picks evenly among those items, as drawing again until
// one turns up would; when the list holds a path twice ("A.mp3" and
// "a.mp3"), both count as played once either was, so the draw always ends.
std::optional<int32_t> drawUnplayed(const ListItems& items)
{
    QSet<QString> played;
    for (const std::string& data : g_history)
        played.insert(folded(data));
    std::vector<int32_t> unplayed;
    for (int32_t index = 0; index < items.ListCount(); ++index) {
        if (!played.contains(folded(items.ListData(index))))
            unplayed.push_back(index);
    }
    if (unplayed.empty())
        return std::nullopt;
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<std::size_t> pick(0, unplayed.size() - 1);
    return unplayed[pick(generator)];
}

// One step through the random history, or a new draw past its end; false
// when there is nowhere to go.
bool stepAtRandom(ListItems& items, int direction)
{
    if (direction < 0) {
        if (g_history.empty() || g_cursor == 0)
            return false;
        --g_cursor;
    } else if (g_cursor + 1 < g_history.size()) {
        ++g_cursor;
    } else {
        if (static_cast<int64_t>(g_history.size()) >= items.ListCount())
            return false;
        const std::optional<int32_t> drawn = drawUnplayed(items);
        if (!drawn)
            return false;
        g_history.emplace_back(items.ListData(*drawn));
        g_cursor = g_history.size() - 1;
        items.ListCurrent(*drawn);
        return true;
    }
    items.ListCurrent(items.FindDataIndex(g_history[g_cursor], true));
    return true;
}

void step(int direction)
{
    OmList* list = playlist();
    if (list == nullptr)
        return;
    ListItems& items = list->items();
    if (g_flags.RepeatItem) {
        if (items.ListCurrent() >= 0)
            PlayCurrent();
        list->HighlightCurrent();
        return;
    }
    // An item that does not play is skipped by stepping on in the same
    // direction; after one full pass without a playable item (plus one
    // step, for a random history that still points at removed items) the
    // step gives up instead of going round for ever.
    for (int32_t tries = items.ListCount() + 1; tries > 0; --tries) {
        if (items.ListCount() == 0)
            return;
        const bool moved = g_flags.Random ? stepAtRandom(items, direction) : stepInOrder(items, direction);
        if (!moved) {
            if (direction > 0)
                stopIfEnded();
            return;
        }
        if (PlayCurrent()) {
            list->HighlightCurrent();
            return;
        }
    }
}

}  // namespace

PlaybackFlags& flags()
{
    return g_flags;
}

bool isFollowing()
{
    return g_active;
}

bool isPollTimerRunning()
{
    return !g_pollTimer.isNull() && g_pollTimer->isActive();
}

bool PlayFile(const std::string& path)
{
    Variant file = path;
    Variant started = false;
    frmMAIN* form = frmMAIN::instance();
    const int32_t window = form != nullptr ? static_cast<int32_t>(form->winId()) : 0;
    mVisualizer::sendBrainImpulse(IMPULSE_PLAY_FILE, window, file, started);
    return started.toBoolOr(false);
}

bool PlayCurrent()
{
    OmList* list = playlist();
    if (list == nullptr)
        return false;
    const ListItems& items = list->items();
    const int32_t current = items.ListCurrent();
    if (current < 0 || current >= items.ListCount())
        return false;
    if (!PlayFile(std::string(items.ListData(current))))
        return false;
    frmMAIN* form = frmMAIN::instance();
    form->SetTitle(QString::fromUtf8(items.List(current)));
    form->SetScrollText(form->windowTitle());
    mInfoDisplay::RefreshInfoDisplay();
    if (form->picFrame[0]->isVisible())
        mLyrics::ShowLyrics(*form, false);
    Variant length = 0;
    Variant unused = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_GET_LENGTH, 0, length, unused);
    // A stream has no length: it plays unfollowed, and its end goes unnoticed.
    if (length.toInt32Or(0) > 0) {
        OmSlider& position = *form->sldSkin[0];
        position.Value(0);
        position.Max(length.toInt32Or(0));
        position.Enabled(true);
        g_active = true;
        startPollTimer();
    }
    emit PlaybackEvents::instance().changed();
    return true;
}

void PlayNext()
{
    step(1);
}

void PlayPrevious()
{
    step(-1);
}

void ResetRandomHistory()
{
    g_history.clear();
    g_cursor = 0;
}

void PollPlayback()
{
    if (!g_active)
        return;
    if (audioIsActive()) {
        // A minimised window shows no slider or time to move; the first tick
        // after it is restored puts both right again.
        if (frmMAIN* form = frmMAIN::instance(); form != nullptr && !form->isMinimized()) {
            UpdatePosition();
            mInfoDisplay::RefreshInfoDisplay();
        }
        return;
    }
    if (g_flags.ManualAdvance)
        StopPlayback();
    else
        PlayNext();
}

void UpdatePosition()
{
    OmSlider* position = slider(0);
    if (position == nullptr || position->IsSliderMouseControled())
        return;
    Variant seconds = 0;
    Variant unused = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_GET_POSITION, 0, seconds, unused);
    // The slider repaints on every Value; the position changes once a second.
    const int32_t now = seconds.toInt32Or(0);
    if (now != position->Value())
        position->Value(now);
}

void TogglePause()
{
    g_active = !g_active;
    if (g_active)
        startPollTimer();
    else
        stopPollTimer();
    mVisualizer::sendBrainValue(IMPULSE_PAUSE, false);
    emit PlaybackEvents::instance().changed();
}

void PausePlayback()
{
    g_active = false;
    mVisualizer::sendBrainValue(IMPULSE_PAUSE, true);
    emit PlaybackEvents::instance().changed();
}

void StopPlayback()
{
    if (frmMAIN* form = frmMAIN::instance()) {
        form->SetTitle(frmMAIN::versionCaption());
        form->SetScrollText(form->windowTitle());
    }
    g_active = false;
    mInfoDisplay::ClearInfoDisplay();
    stopPollTimer();
    if (OmSlider* position = slider(0))
        position->Enabled(false);
    mVisualizer::sendBrainValue(IMPULSE_STOP, 0);
    emit PlaybackEvents::instance().changed();
}

void SeekTo(int seconds)
{
    mVisualizer::sendBrainValue(IMPULSE_SEEK, clampedOnSlider(0, seconds));
    emit PlaybackEvents::instance().seeked();
}

void SetVolume(int value)
{
    const int volume = clampedOnSlider(1, value);
    mVisualizer::sendBrainValue(IMPULSE_SET_VOLUME, volume);
    mSettings::WriteSetting("MusicVolume", integerToSetting(volume));
    emit PlaybackEvents::instance().changed();
}

void SetTempo(int value)
{
    // 49, 50 and 51 all mean "unchanged": the slider snaps to its middle.
    int tempo = value - 50;
    if (tempo >= -1 && tempo <= 1) {
        clampedOnSlider(3, 50);
        tempo = 0;
    }
    applyEffect(3, "Effect_Tempo", "Tempo = ", IMPULSE_SET_TEMPO, tempo + 50, tempo);
}

void SetPitch(int value)
{
    applyEffect(4, "Effect_Pitch", "Pitch = ", IMPULSE_SET_PITCH, value, value - 20);
}

void SetEcho(int value)
{
    applyEffect(5, "Effect_Echo", "Echo = ", IMPULSE_SET_ECHO, value, value);
}

void SetReverb(int value)
{
    applyEffect(6, "Effect_Reverb", "Reverb = ", IMPULSE_SET_REVERB, value, value);
}

void SetBass(int value)
{
    applyEffect(7, "Effect_Bass", "Bass = ", IMPULSE_SET_BASS, value, value - 15);
}

void SetMid(int value)
{
    applyEffect(8, "Effect_Mid", "Mid = ", IMPULSE_SET_MID, value, value - 15);
}

void SetTreble(int value)
{
    applyEffect(9, "Effect_Treble", "Treble = ", IMPULSE_SET_TREBLE, value, value - 15);
}

}  // namespace omx::mPlayback
