// The playback controller and the command table without a window: a player
// state, a playlist and a stand-in audio cell that answers at once, so the
// end of a track is one poll away instead of seconds of real playing.
#include "OmList.h"
#include "common/BrainLink.h"
#include "common/mVisualizer.h"
#include "model/Commands.h"
#include "model/KeyCommands.h"
#include "model/PlayerState.h"
#include "playback/mPlayback.h"

#include "Impulses.h"
#include "VirtualKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace omx;

// Plays every path it was given a length for (0: a stream); a path it was not
// given does not play, is "not found", and costs the item playing, as with
// the real audio cell. Pause, stop, seek and volume are written down.
class StandInAudio : public BrainLink {
public:
    // Each path that plays, with the length reported for it; 0 marks a stream, and a path missing
    // from the map is not found.
    std::map<std::string, int> lengths;
    // Empty after a play whose path was not found.
    std::string playing;
    // What IMPULSE_IS_ACTIVE reports; trackEnds clears it so the next poll sees the track over.
    bool active = false;
    // Tests set this directly before a poll to move the reported time.
    int position = 0;
    // Result of the last play, kept so a later play-error query can answer.
    bool found = false;
    // Each pause, stop, seek or volume message as "message argument", with -99 when wParam holds
    // no integer.
    std::vector<std::string> sent;
    std::vector<std::string> named;  // IMPULSE_SET_NEXT_ITEM, in turn

    // Answers through lParam1 and lParam2 and always returns 0.
    int32_t sendBrainImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2) override
    {
        switch (uMsg) {
        case IMPULSE_PLAY_FILE:
            // Only a path listed in lengths starts; any other leaves nothing playing and nothing
            // active.
            found = lengths.contains(lParam1.toTextOr(""));
            playing = found ? lParam1.toTextOr("") : "";
            active = found;
            position = 0;
            // Only a play that started writes true into lParam2.
            if (found)
                lParam2 = true;
            break;
        case IMPULSE_AUDIO_FAMILY:
            // Of the audio family only the play-error query is answered, from the outcome of the
            // last play.
            if (wParam.toInt32Or(0) == SUB_AUDIO_PLAY_ERROR)
                lParam1 = found ? PLAY_ERROR_NONE : PLAY_ERROR_NOT_FOUND;
            break;
        case IMPULSE_GET_LENGTH:
            // operator[] inserts a zero length for a path not yet in the map, so a path with no
            // entry reports 0 like a stream.
            lParam1 = lengths[playing];
            break;
        case IMPULSE_IS_ACTIVE:
            lParam1 = active;
            break;
        case IMPULSE_GET_POSITION:
            lParam1 = position;
            break;
        case IMPULSE_SET_NEXT_ITEM:
            // "?" is recorded when wParam holds no text.
            named.push_back(wParam.toTextOr("?"));
            break;
        case IMPULSE_PAUSE:
        case IMPULSE_STOP:
        case IMPULSE_SEEK:
        case IMPULSE_SET_VOLUME:
            // A stop with argument 0, for example, is recorded as the number of IMPULSE_STOP
            // followed by " 0".
            sent.push_back(std::to_string(uMsg) + " " + std::to_string(wParam.toInt32Or(-99)));
            break;
        default:
            break;
        }
        return 0;
    }
    ObjectRef Server() const override { return {}; }
};

// Connects mPlayback to this fixture's state and playlist and gives handlers to Next, Previous,
// Play, Pause and Stop only; any other command run through m_commands has no handler here.
class PlaybackControllerTest : public testing::Test {
protected:
    PlaybackControllerTest()
    {
        // m_audio becomes the shared instance; the destructor clears it again before m_audio is
        // destroyed.
        mVisualizer::SetSharedInstance(&m_audio);
        // Unsorted, so the indices the cases use follow the order in which fill adds items.
        m_playlist.items().Sorted(false);
        mPlayback::Connect(m_state, m_playlist);
        // mPlayback is reached through static calls, so the random history is reset for each test.
        mPlayback::ResetRandomHistory();
        m_commands.setHandler(Command::Next, [](int) { mPlayback::PlayNext(); });
        m_commands.setHandler(Command::Previous, [](int) { mPlayback::PlayPrevious(); });
        m_commands.setHandler(Command::Play, [](int) { mPlayback::PlayCurrent(); });
        m_commands.setHandler(Command::Pause, [](int) { mPlayback::TogglePause(); });
        m_commands.setHandler(Command::Stop, [](int) { mPlayback::StopPlayback(); });
    }
    ~PlaybackControllerTest() override
    {
        // Stopping first ends any running poll timer before the shared instance is cleared.
        mPlayback::StopPlayback();
        mVisualizer::SetSharedInstance(nullptr);
    }

    // Items by name; "gone" names nothing the audio cell plays.
    void fill(const std::vector<std::string>& names, int current)
    {
        for (const std::string& name : names) {
            // Each name gets the path "/music/" plus the name.
            m_playlist.items().AddItem(name, "/music/" + name, -1);
            // "gone" enters the playlist but gets no length, so it is not found; "stream" gets 0
            // and every other name 30.
            if (name != "gone")
                m_audio.lengths["/music/" + name] = name == "stream" ? 0 : 30;
        }
        // -1 leaves no current item.
        m_playlist.items().ListCurrent(current);
    }
    // The key as the playlist reports it, through the command table.
    void key(char letter)
    {
        // Upper-case ASCII letters are passed as their own key codes with no shift; ASSERT stops
        // the step when the key maps to no command.
        const auto call = playlistKeyDown(static_cast<std::int16_t>(letter), 0);
        ASSERT_TRUE(call.has_value());
        m_commands.run(call->command, call->argument);
    }
    // "-" when nothing plays; otherwise the title, which the cases expect to equal the name given
    // to fill.
    std::string playing() const { return m_state.title().isEmpty() ? "-" : m_state.title().toStdString(); }
    // The playing track ends; the next poll notices.
    void trackEnds()
    {
        m_audio.active = false;
        mPlayback::PollPlayback();
    }

    // Declared first, so it is destroyed after the state, the command table and the playlist.
    StandInAudio m_audio;
    PlayerState m_state;
    Commands m_commands;
    OmList m_playlist { nullptr };
};

struct OrderCase {
    const char* name;
    std::vector<PlaybackSwitch> switches;
    int current;
    // Any other letter goes through key(); the rows use 'X' to start the current item.
    const char* keys;  // B next, Z previous, C pause, E the track ends
    // One title for each key, read with the same index, so it must be at least as long as keys.
    std::vector<std::string> playingAfterEachKey;
};

class PlaybackOrderTable : public PlaybackControllerTest, public testing::WithParamInterface<OrderCase> { };

TEST_P(PlaybackOrderTable, KeysAndTrackEndsStepThroughTheList)
{
    const OrderCase& c = GetParam();
    for (PlaybackSwitch option : c.switches)
        m_state.setSwitch(option, true);
    // Index 1 is "gone", so the rows show it passed over: from "a", Next lands on "b" and Previous
    // from "b" on "a".
    fill({ "a", "gone", "b", "c" }, c.current);
    // Steps until the terminating character of keys.
    for (std::size_t i = 0; c.keys[i] != '\0'; ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i << " " << c.keys[i]);
        if (c.keys[i] == 'E')
            trackEnds();
        else
            key(c.keys[i]);
        EXPECT_EQ(playing(), c.playingAfterEachKey[i]);
    }
}

// InOrder traced from "a": B gives b, B gives c, B stays on c at the end, then Z gives b, Z gives
// a, Z stays on a. With RepeatList the third B wraps to a and Z goes back to c; with no current
// item and RepeatList, Z starts at the last item c and B wraps to a. TrackEndsAdvancesThenStops
// plays a, then each end moves on until the end after c stops. The last argument names each
// instance after its row.
INSTANTIATE_TEST_SUITE_P(Cases, PlaybackOrderTable,
    testing::Values(OrderCase { "InOrder", {}, 0, "BBBZZZ", { "b", "c", "c", "b", "a", "a" } },
        OrderCase { "RepeatList", { PlaybackSwitch::RepeatList }, 0, "BBBZ", { "b", "c", "a", "c" } },
        OrderCase { "NoCurrentItem", {}, -1, "BZ", { "-", "-" } },
        OrderCase { "NoCurrentItemRepeatList", { PlaybackSwitch::RepeatList }, -1, "ZB", { "c", "a" } },
        OrderCase { "RepeatItem", { PlaybackSwitch::RepeatItem }, 2, "BZ", { "b", "b" } },
        // Pause with nothing playing starts following: the first poll finds
        // nothing active and advances, or with manual advance stops.
        OrderCase { "PauseWithNothingPlaying", {}, 0, "CE", { "-", "b" } },
        OrderCase { "PauseWithNothingPlayingManualAdvance", { PlaybackSwitch::ManualAdvance }, 0, "CE", { "-", "-" } },
        OrderCase { "TrackEndsAdvancesThenStops", {}, 0, "XEEE", { "a", "b", "c", "-" } },
        OrderCase { "TrackEndsManualAdvance", { PlaybackSwitch::ManualAdvance }, 0, "XE", { "a", "-" } },
        OrderCase { "TrackEndsRepeatList", { PlaybackSwitch::RepeatList }, 2, "XEE", { "b", "c", "a" } }),
    [](const testing::TestParamInfo<OrderCase>& row) { return std::string(row.param.name); });

TEST_F(PlaybackControllerTest, StatusPositionAndLengthAreTheState)
{
    fill({ "a", "stream" }, 0);
    // "a" has length 30, so it plays, is seekable and has that length.
    m_commands.run(Command::Play);
    EXPECT_EQ(m_state.status(), PlayerState::Status::Playing);
    EXPECT_EQ(m_state.length(), 30);
    EXPECT_TRUE(m_state.seekable());

    m_audio.position = 7;
    // The poll copies the reported position, 7, into the state.
    mPlayback::PollPlayback();
    EXPECT_EQ(m_state.position(), 7);
    // Pause toggles: the first run pauses, the second resumes.
    m_commands.run(Command::Pause);
    EXPECT_EQ(m_state.status(), PlayerState::Status::Paused);
    m_commands.run(Command::Pause);
    EXPECT_EQ(m_state.status(), PlayerState::Status::Playing);

    // A seek stays inside the track.
    mPlayback::SeekBy(100);
    // From 7, a seek by 100 stops at the length 30; a seek to -5 stops at 0.
    EXPECT_EQ(m_state.position(), 30);
    mPlayback::SeekTo(-5);
    EXPECT_EQ(m_state.position(), 0);

    // A stream plays with no length: nothing to seek in.
    key('B');
    // Next from "a" reaches the stream, whose length is 0.
    EXPECT_EQ(playing(), "stream");
    EXPECT_EQ(m_state.status(), PlayerState::Status::Playing);
    EXPECT_EQ(m_state.length(), 0);
    EXPECT_FALSE(m_state.seekable());

    // Stop returns the caption to the version caption, ends the poll timer and sends a stop with
    // argument 0 last.
    m_commands.run(Command::Stop);
    EXPECT_EQ(m_state.status(), PlayerState::Status::Stopped);
    EXPECT_EQ(m_state.caption(), PlayerState::versionCaption());
    EXPECT_FALSE(mPlayback::isPollTimerRunning());
    EXPECT_EQ(m_audio.sent.back(), std::to_string(IMPULSE_STOP) + " 0");
}

TEST_F(PlaybackControllerTest, AnItemThatDoesNotStartStopsTheStateSaysWhyAndStaysDimmedUntilItPlays)
{
    fill({ "a", "gone" }, 0);
    std::vector<std::string> refusals;
    // Each refusal is kept as "title: reason".
    QObject::connect(&m_state, &PlayerState::refused, [&](const QString& title, const QString& reason) {
        refusals.push_back((title + QStringLiteral(": ") + reason).toStdString());
    });
    m_commands.run(Command::Play);
    ASSERT_EQ(playing(), "a");
    // Index 1 is "gone", which has no length and so is not found.
    m_playlist.items().ListIndex(1);
    mPlayback::PlaySelected();
    EXPECT_EQ(m_state.status(), PlayerState::Status::Stopped);
    EXPECT_EQ(playing(), "-");
    EXPECT_FALSE(mPlayback::isPollTimerRunning());
    // Exactly one refusal, naming the item and the not-found reason.
    EXPECT_EQ(refusals, std::vector<std::string> { "gone: not found" });
    // Only the item that failed is dimmed.
    EXPECT_TRUE(m_playlist.items().Dimmed(1));
    EXPECT_FALSE(m_playlist.items().Dimmed(0));

    // Once the path is known, the same selection plays and the dimming is cleared.
    m_audio.lengths["/music/gone"] = 30;
    mPlayback::PlaySelected();
    EXPECT_EQ(playing(), "gone");
    EXPECT_FALSE(m_playlist.items().Dimmed(1));
}

// Its time goes on, its length is taken once the audio cell knows it, and
// its end is noticed.
TEST_F(PlaybackControllerTest, AStreamIsFollowedThoughItHasNoLength)
{
    fill({ "stream" }, 0);
    m_commands.run(Command::Play);
    EXPECT_EQ(m_state.length(), 0);
    // The poll timer runs though the length is 0, so the position and the end are still followed.
    EXPECT_TRUE(mPlayback::isPollTimerRunning());
    m_audio.position = 5;
    mPlayback::PollPlayback();
    EXPECT_EQ(m_state.position(), 5);
    EXPECT_FALSE(m_state.seekable());
    // The stream ending with nothing playable after it leaves the state Stopped.
    trackEnds();
    EXPECT_EQ(m_state.status(), PlayerState::Status::Stopped);

    m_commands.run(Command::Play);
    // The length appears only while playing; the next poll takes it and makes the item seekable.
    m_audio.lengths["/music/stream"] = 30;
    mPlayback::PollPlayback();
    EXPECT_EQ(m_state.length(), 30);
    EXPECT_TRUE(m_state.seekable());
}

TEST_F(PlaybackControllerTest, VolumeAndEffectsStayInTheirRanges)
{
    // Volume is kept between 0 and 100; the clamped 0 is also what is sent to the audio.
    mPlayback::SetVolume(120);
    EXPECT_EQ(m_state.volume(), 100);
    mPlayback::SetVolume(-3);
    EXPECT_EQ(m_state.volume(), 0);
    EXPECT_EQ(m_audio.sent.back(), std::to_string(IMPULSE_SET_VOLUME) + " 0");

    struct Case {
        Effect effect;
        int position;
        int kept;
    };
    // Tempo turns 49 and 51 into 50 while 52 stands, Pitch cuts 90 to 40, Echo raises -1 to 0, and
    // Treble keeps 0.
    for (const Case& c :
        { Case { Effect::Tempo, 49, 50 }, Case { Effect::Tempo, 51, 50 }, Case { Effect::Tempo, 52, 52 },
            Case { Effect::Pitch, 90, 40 }, Case { Effect::Echo, -1, 0 }, Case { Effect::Treble, 0, 0 } }) {
        mPlayback::SetEffect(c.effect, c.position);
        // A failure names the effect key and the position asked for.
        EXPECT_EQ(m_state.effectPosition(c.effect), c.kept) << effectEntry(c.effect).key << " " << c.position;
    }
}

TEST(CommandTableTest, MenuKeysHotKeysAndCheckMarks)
{
    Commands commands;
    std::vector<int> ran;
    // Skin and Zoom results are offset by 100 and 200, so ran shows both which handler ran and its
    // argument.
    commands.setHandler(Command::RemoveSelected, [&](int argument) { ran.push_back(argument); });
    commands.setHandler(Command::Skin, [&](int skin) { ran.push_back(100 + skin); });
    commands.setHandler(Command::Zoom, [&](int zoom) { ran.push_back(200 + zoom); });
    // "kRS" runs RemoveSelected with 0, "kSk2" gives Skin 2 and "kZm3" gives Zoom 3; a non-digit
    // suffix, a missing number or an unknown key returns false and runs nothing, which is why ran
    // holds just three values.
    EXPECT_TRUE(commands.runMenuKey(QStringLiteral("kRS")));
    EXPECT_TRUE(commands.runMenuKey(QStringLiteral("kSk2")));
    EXPECT_TRUE(commands.runMenuKey(QStringLiteral("kZm3")));
    EXPECT_FALSE(commands.runMenuKey(QStringLiteral("kSkX")));
    EXPECT_FALSE(commands.runMenuKey(QStringLiteral("kZm")));
    EXPECT_FALSE(commands.runMenuKey(QStringLiteral("kNone")));
    EXPECT_EQ(ran, (std::vector<int> { 0, 102, 203 }));

    // Every menu key and hot key names one command.
    std::set<std::string> keys;
    std::set<std::string> hotKeys;
    for (const CommandEntry& entry : kCommandTable) {
        if (entry.menuKey != nullptr) {
            // insert reports false for a duplicate, and the message names it.
            EXPECT_TRUE(keys.insert(entry.menuKey).second) << entry.menuKey;
        }
        if (entry.hotKeyName != nullptr) {
            EXPECT_TRUE(hotKeys.insert(entry.hotKeyName).second) << entry.hotKeyName;
        }
    }
    // Exactly ten distinct hot key names.
    EXPECT_EQ(hotKeys.size(), 10U);

    std::vector<std::pair<Command, bool>> marks;
    QObject::connect(&commands, &Commands::checkedChanged,
        [&](Command command, bool checked) { marks.emplace_back(command, checked); });
    // One change of mark gives exactly one signal.
    commands.setChecked(Command::Random, true);
    EXPECT_TRUE(commands.checked(Command::Random));
    EXPECT_EQ(marks, (std::vector<std::pair<Command, bool>> { { Command::Random, true } }));
    // A greyed item runs nothing.
    bool ranListManager = false;
    commands.setHandler(Command::ListManager, [&](int) { ranListManager = true; });
    // ListManager is expected to be greyed, so running it must not reach its handler.
    commands.run(Command::ListManager);
    EXPECT_FALSE(ranListManager);
}

TEST(KeyCommandsTest, PlaylistKeysAsCommands)
{
    struct Case {
        std::int16_t key;
        std::int16_t shift;
        std::optional<Command> command;
        int argument;
    };
    // Left alone seeks by -3, Ctrl+Right by 6, Shift+Right by 12 and both modifiers with Right by
    // 3; Shift+B and Q map to nothing.
    for (const Case& c : { Case { VirtualKey::Enter, 0, Command::PlaySelected, 0 },
             Case { VirtualKey::PadPlus, 0, Command::VolumeUp, 0 },
             Case { VirtualKey::Left, 0, Command::HoldAndSeek, -3 },
             Case { VirtualKey::Right, ShiftBit::Ctrl, Command::HoldAndSeek, 6 },
             Case { VirtualKey::Right, ShiftBit::Shift, Command::HoldAndSeek, 12 },
             Case { VirtualKey::Right, ShiftBit::Shift | ShiftBit::Ctrl, Command::HoldAndSeek, 3 },
             Case { 'Z', 0, Command::Previous, 0 }, Case { 'B', 0, Command::Next, 0 },
             Case { 'B', ShiftBit::Shift, std::nullopt, 0 }, Case { 'Q', 0, std::nullopt, 0 } }) {
        const auto call = playlistKeyDown(c.key, c.shift);
        // ASSERT first, so the command is read only when there is one.
        ASSERT_EQ(call.has_value(), c.command.has_value()) << c.key << " " << c.shift;
        if (call) {
            EXPECT_EQ(call->command, *c.command) << c.key;
            EXPECT_EQ(call->argument, c.argument) << c.key;
        }
    }
    // Releasing Left gives a call with argument 0; Z has no key-up call.
    EXPECT_EQ(playlistKeyUp(VirtualKey::Left)->argument, 0);
    EXPECT_FALSE(playlistKeyUp('Z').has_value());
}

}  // namespace

namespace {

// The audio cell is told what follows whenever a track starts and whenever
// a switch or an edit changes it, and only then.
TEST_F(PlaybackControllerTest, TheItemThatFollowsIsNamedOnStartAndWhenItChanges)
{
    fill({ "a", "b", "c" }, 0);
    m_commands.run(Command::Play);
    // Clears the record, applies the change and polls twice; the second poll checks that a name is
    // given once per change and not again on every poll.
    const auto namedAfter = [this](const std::function<void()>& change) {
        m_audio.named.clear();
        change();
        mPlayback::PollPlayback();
        mPlayback::PollPlayback();
        return m_audio.named;
    };
    using Named = std::vector<std::string>;
    // With "a" playing: RepeatItem on names a, off names b again, ManualAdvance on names nothing
    // to follow, and removing b at index 1 leaves c to follow.
    EXPECT_EQ(namedAfter([] {}), Named {}) << "nothing changed";
    EXPECT_EQ(namedAfter([this] { m_state.setSwitch(PlaybackSwitch::RepeatItem, true); }), Named { "/music/a" });
    EXPECT_EQ(namedAfter([this] { m_state.setSwitch(PlaybackSwitch::RepeatItem, false); }), Named { "/music/b" });
    EXPECT_EQ(namedAfter([this] { m_state.setSwitch(PlaybackSwitch::ManualAdvance, true); }), Named { "" });
    EXPECT_EQ(namedAfter([this] { m_state.setSwitch(PlaybackSwitch::ManualAdvance, false); }), Named { "/music/b" });
    EXPECT_EQ(namedAfter([this] { m_playlist.items().RemoveItem(1); }), Named { "/music/c" });
    // With Random the next draw is made at once, never the item playing,
    // and is what plays next.
    m_state.setSwitch(PlaybackSwitch::Random, true);
    // Random names at most one draw; with b removed and a playing, c is the only other item, so it
    // stands in when none was named.
    EXPECT_LE(namedAfter([] {}).size(), 1U);
    const std::string drawn = m_audio.named.empty() ? "/music/c" : m_audio.named.back();
    EXPECT_NE(drawn, "/music/a");
    trackEnds();
    // The drawn item is the one that plays when the track ends.
    EXPECT_EQ("/music/" + playing(), drawn);
    m_state.setSwitch(PlaybackSwitch::Random, false);
    m_playlist.items().ListCurrent(0);
    m_commands.run(Command::Play);
    // The last item: nothing follows, unless the list repeats.
    EXPECT_EQ(namedAfter([this] { key('B'); }), Named { "" });
    EXPECT_EQ(playing(), "c");
    EXPECT_EQ(namedAfter([this] { m_state.setSwitch(PlaybackSwitch::RepeatList, true); }), Named { "/music/a" });
}

// Once the audio cell says the item named has started, it is the one
// playing: title, length and the item after it follow.
TEST_F(PlaybackControllerTest, TheItemAnnouncedAsStartedBecomesTheOnePlaying)
{
    fill({ "a", "b", "c" }, 0);
    m_audio.lengths["/music/b"] = 45;
    m_commands.run(Command::Play);
    m_audio.named.clear();
    // c is not the item after "a", so the announcement is ignored.
    mPlayback::FollowNextItem("/music/c");
    EXPECT_EQ(playing(), "a") << "not the item named";
    // The audio now reports b as playing, so its length 45 is what the state takes.
    m_audio.playing = "/music/b";
    mPlayback::FollowNextItem("/music/b");
    EXPECT_EQ(playing(), "b");
    EXPECT_EQ(m_state.status(), PlayerState::Status::Playing);
    EXPECT_EQ(m_state.length(), 45);
    // The current index moves to b at 1, and c, the item after it, is named next.
    EXPECT_EQ(m_playlist.items().ListCurrent(), 1);
    EXPECT_EQ(m_audio.named, std::vector<std::string> { "/music/c" });
}

}  // namespace
