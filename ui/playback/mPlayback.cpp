#include "playback/mPlayback.h"

#include "Impulses.h"
#include "OmList.h"
#include "Settings.h"
#include "common/UiLog.h"
#include "common/mSettings.h"
#include "common/mVisualizer.h"
#include "model/PlayerState.h"
#include "playback/PlayError.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <vector>

namespace omx::mPlayback {

namespace {

QPointer<PlayerState> g_state;
QPointer<OmList> g_playlist;

// Both, or neither: the controller works only while it is connected.
PlayerState* state()
{
    return g_playlist.isNull() ? nullptr : g_state.data();
}

OmList* playlist()
{
    return g_state.isNull() ? nullptr : g_playlist.data();
}

bool isOn(PlaybackSwitch option)
{
    return state() != nullptr && state()->isOn(option);
}

// Polls every 50 ms: a position in whole seconds moves the slider at most
// once a second, and the end of a track is noticed within a twentieth of
// a second.
constexpr int kPollMs = 50;
using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPollPeriod(kPollMs);
// Riding on the window's 30 ms tick, a tick this soon before a poll is due
// polls: the polls come 30 or 60 ms apart, 50 ms on average.
constexpr std::chrono::milliseconds kTickSlack(15);

bool g_active = false;
// The data of the items played at random, in the order of their first
// play, and the entry that is playing now.
std::vector<std::string> g_history;
std::size_t g_cursor = 0;
QPointer<QTimer> g_pollTimer;
// Whether the poll follows a track, on its own timer or on the tick.
bool g_polling = false;
bool g_ridingTick = false;
// When the next poll is due while it rides on the tick.
Clock::time_point g_pollDue;
// The item last named to the audio cell to follow; unknown after a start
// or a stop, which make the audio cell forget it.
std::optional<std::string> g_namedNext;

QTimer* pollTimer()
{
    OmList* list = playlist();
    if (list == nullptr)
        return nullptr;
    if (g_pollTimer.isNull() || g_pollTimer->parent() != list) {
        g_pollTimer = new QTimer(list);
        g_pollTimer->setInterval(kPollMs);
        QObject::connect(g_pollTimer, &QTimer::timeout, list, [] { PollPlayback(); });
    }
    return g_pollTimer;
}

void startPollTimer()
{
    QTimer* timer = pollTimer();
    g_polling = timer != nullptr;
    g_pollDue = Clock::now() + kPollPeriod;
    if (timer != nullptr && !g_ridingTick)
        timer->start();
}

void stopPollTimer()
{
    g_polling = false;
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
    if (!audioIsActive() && state() != nullptr && state()->status() != PlayerState::Status::Stopped)
        StopPlayback();
}

// The length in whole seconds, 0 while the audio cell knows none.
int askLength()
{
    Variant length = 0;
    Variant unused = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_GET_LENGTH, 0, length, unused);
    return length.toInt32Or(0);
}

// The audio cell let the item playing go before it tried this one: the
// player is stopped, the item dimmed until it plays, and the user told why.
void refuse(ListItems& items, int32_t index, const QString& title)
{
    const QString reason = playErrorText(askPlayError());
    qCWarning(uiLog).noquote() << "Cannot play" << QString::fromUtf8(items.ListData(index)) << "-" << reason;
    items.Dimmed(index, true);
    g_active = false;
    stopPollTimer();
    if (g_state->status() != PlayerState::Status::Stopped)
        g_state->stop();
    g_state->refuse(title, reason);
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
    else if (isOn(PlaybackSwitch::RepeatList))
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

// The item that plays when the one playing ends on its own; empty for
// none. With Random the next draw is made now, into the history, so that
// it is the item that will play.
std::string followingItem()
{
    OmList* list = playlist();
    if (list == nullptr || isOn(PlaybackSwitch::ManualAdvance))
        return {};
    const ListItems& items = list->items();
    const int32_t current = items.ListCurrent();
    const int32_t last = items.ListCount() - 1;
    if (current < 0 || current > last)
        return {};
    if (isOn(PlaybackSwitch::RepeatItem))
        return std::string(items.ListData(current));
    if (isOn(PlaybackSwitch::Random)) {
        // Random was switched on while this item plays: it is the first
        // played, so that the draw comes after it.
        if (g_history.empty()) {
            g_history.emplace_back(items.ListData(current));
            g_cursor = 0;
        }
        if (g_cursor + 1 < g_history.size())
            return g_history[g_cursor + 1];
        const std::optional<int32_t> drawn
            = static_cast<int64_t>(g_history.size()) < items.ListCount() ? drawUnplayed(items) : std::nullopt;
        if (!drawn)
            return {};
        g_history.emplace_back(items.ListData(*drawn));
        return g_history.back();
    }
    if (current != last)
        return std::string(items.ListData(current + 1));
    return isOn(PlaybackSwitch::RepeatList) ? std::string(items.ListData(0)) : std::string();
}

// Tells the audio cell what follows whenever that changes, so that it
// plays on without a gap.
void nameFollowingItem()
{
    std::string next = followingItem();
    if (g_namedNext == next)
        return;
    mVisualizer::sendBrainValue(IMPULSE_SET_NEXT_ITEM, next);
    g_namedNext = std::move(next);
}

void step(int direction)
{
    OmList* list = playlist();
    if (list == nullptr)
        return;
    ListItems& items = list->items();
    if (isOn(PlaybackSwitch::RepeatItem)) {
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
        const bool moved
            = isOn(PlaybackSwitch::Random) ? stepAtRandom(items, direction) : stepInOrder(items, direction);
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

void Connect(PlayerState& playerState, OmList& list)
{
    g_state = &playerState;
    g_playlist = &list;
}

bool isFollowing()
{
    return g_active;
}

bool isPollTimerRunning()
{
    return g_polling && !g_pollTimer.isNull();
}

void RidePollOnTick(bool riding)
{
    if (riding == g_ridingTick)
        return;
    g_ridingTick = riding;
    if (!g_polling || g_pollTimer.isNull())
        return;
    if (riding) {
        // The poll keeps its step: due when its own timer would have run.
        g_pollDue = Clock::now() + std::chrono::milliseconds(std::max(0, g_pollTimer->remainingTime()));
        g_pollTimer->stop();
    } else {
        g_pollTimer->start();
    }
}

void PollOnTick()
{
    if (!g_ridingTick || !isPollTimerRunning())
        return;
    const Clock::time_point now = Clock::now();
    if (now + kTickSlack < g_pollDue)
        return;
    // Far behind (a player held up for a while), the steps start again
    // from now instead of catching up.
    g_pollDue = std::max(g_pollDue, now - kPollPeriod) + kPollPeriod;
    PollPlayback();
}

bool PlayFile(const std::string& path)
{
    Variant file = path;
    Variant started = false;
    const OmList* list = playlist();
    // The window's id, as the audio cell is told who plays.
    const int32_t window = list != nullptr ? static_cast<int32_t>(list->window()->winId()) : 0;
    g_namedNext.reset();
    mVisualizer::sendBrainImpulse(IMPULSE_PLAY_FILE, window, file, started);
    return started.toBoolOr(false);
}

bool PlayCurrent()
{
    OmList* list = playlist();
    if (list == nullptr)
        return false;
    ListItems& items = list->items();
    const int32_t current = items.ListCurrent();
    if (current < 0 || current >= items.ListCount())
        return false;
    const std::string path(items.ListData(current));
    const QString title = QString::fromUtf8(items.List(current));
    if (!PlayFile(path)) {
        refuse(items, current, title);
        return false;
    }
    items.Dimmed(current, false);
    g_state->startItem(title, path);
    g_state->setLength(askLength());
    // A stream of unknown length is followed too: its time goes on, its
    // length may turn up, and its end is noticed.
    g_active = true;
    startPollTimer();
    nameFollowingItem();
    return true;
}

void PlaySelected()
{
    OmList* list = playlist();
    if (list == nullptr)
        return;
    ListItems& items = list->items();
    if (items.ListIndex() < 0)
        return;
    items.ListCurrent(items.ListIndex());
    PlayCurrent();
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
    if (!g_active || state() == nullptr)
        return;
    if (audioIsActive()) {
        UpdatePosition();
        if (g_state->length() == 0) {
            if (const int length = askLength(); length > 0)
                g_state->setLength(length);
        }
        g_state->poll();
        // Random, repeat, manual advance and edits of the list change what
        // follows; a tick notices.
        nameFollowingItem();
        return;
    }
    if (isOn(PlaybackSwitch::ManualAdvance))
        StopPlayback();
    else
        PlayNext();
}

void FollowNextItem(const std::string& path)
{
    OmList* list = playlist();
    if (list == nullptr || g_namedNext != path || path.empty())
        return;
    g_namedNext.reset();
    ListItems& items = list->items();
    if (!isOn(PlaybackSwitch::RepeatItem)) {
        if (isOn(PlaybackSwitch::Random))
            stepAtRandom(items, 1);
        else
            stepInOrder(items, 1);
    }
    int32_t current = items.ListCurrent();
    if (current < 0 || current >= items.ListCount() || items.ListData(current) != path) {
        current = items.FindDataIndex(path, true);
        items.ListCurrent(current);
    }
    const QString title = current >= 0 ? QString::fromUtf8(items.List(current)) : QString::fromStdString(path);
    g_state->startItem(title, path);
    g_state->setLength(askLength());
    list->HighlightCurrent();
    nameFollowingItem();
}

void UpdatePosition()
{
    if (state() == nullptr)
        return;
    Variant seconds = 0;
    Variant unused = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_GET_POSITION, 0, seconds, unused);
    g_state->setPosition(seconds.toInt32Or(0));
}

void TogglePause()
{
    g_active = !g_active;
    if (g_active)
        startPollTimer();
    else
        stopPollTimer();
    mVisualizer::sendBrainValue(IMPULSE_PAUSE, false);
    // With nothing playing, the poll still starts following: its first tick
    // finds nothing active and advances.
    PlayerState* playing = state();
    if (playing == nullptr || playing->status() == PlayerState::Status::Stopped)
        return;
    const bool paused = playing->status() == PlayerState::Status::Paused;
    playing->setStatus(paused ? PlayerState::Status::Playing : PlayerState::Status::Paused);
}

void PausePlayback()
{
    g_active = false;
    mVisualizer::sendBrainValue(IMPULSE_PAUSE, true);
    if (PlayerState* playing = state(); playing != nullptr && playing->status() != PlayerState::Status::Stopped)
        playing->setStatus(PlayerState::Status::Paused);
}

void StopPlayback()
{
    g_active = false;
    g_namedNext.reset();
    stopPollTimer();
    mVisualizer::sendBrainValue(IMPULSE_STOP, 0);
    if (PlayerState* stopped = state())
        stopped->stop();
}

void SeekTo(int seconds)
{
    PlayerState* playing = state();
    const int target = std::clamp(seconds, 0, playing != nullptr ? playing->length() : 0);
    mVisualizer::sendBrainValue(IMPULSE_SEEK, target);
    if (playing != nullptr)
        playing->seekTo(target);
}

void SeekBy(int seconds)
{
    if (const PlayerState* playing = state(); playing != nullptr && playing->seekable())
        SeekTo(playing->position() + seconds);
}

void SetVolume(int value)
{
    const int volume = std::clamp(value, 0, 100);
    mVisualizer::sendBrainValue(IMPULSE_SET_VOLUME, volume);
    mSettings::WriteSetting("MusicVolume", integerToSetting(volume));
    if (PlayerState* shown = state())
        shown->setVolume(volume);
}

void SetEffect(Effect effect, int position)
{
    const EffectEntry& entry = effectEntry(effect);
    const int kept = effectPosition(effect, position);
    mSettings::WriteSetting(entry.key, integerToSetting(kept));
    if (PlayerState* shown = state())
        shown->setEffectPosition(effect, kept);
    mVisualizer::sendBrainValue(entry.impulse, kept - entry.offset);
}

}  // namespace omx::mPlayback
