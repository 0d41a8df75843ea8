// The hot-key object against the test X server: combinations pressed with
// XTEST (xdotool) come back as named events whatever has the focus, a
// combination another X client holds is refused with the server's text,
// and released keys are free again for other clients.
#include "OtherXClient.h"
#include "Xdotool.h"
#include "desktop/OmHotKeys.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using namespace omx;

constexpr std::int32_t kCtrlShift = 6;

// "none", or the error as "<number in hex>|<description>|<source>".
std::string text(const std::optional<HotKeyError>& error)
{
    if (!error)
        return "none";
    return QStringLiteral("%1|%2|%3").arg(error->number, 0, 16).arg(error->description, error->source).toStdString();
}

class HotKeysTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
        m_keys = std::make_unique<OmHotKeys>();
        m_spy = std::make_unique<QSignalSpy>(m_keys.get(), &OmHotKeys::HotKeyPress);
    }

    // Presses Ctrl+Shift+letter, then the marker Ctrl+Shift+Z (registered
    // as "marker"), and returns the names of the events up to the marker.
    QStringList press(char letter)
    {
        m_spy->clear();
        test::xdotool(
            { QStringLiteral("key"), QStringLiteral("ctrl+shift+%1").arg(letter), QStringLiteral("ctrl+shift+z") });
        EXPECT_TRUE(QTest::qWaitFor([this] { return names().contains(QStringLiteral("marker")); }, 30000));
        QStringList pressed = names();
        pressed.removeAll(QStringLiteral("marker"));
        return pressed;
    }
    QStringList names() const
    {
        QStringList result;
        for (const QList<QVariant>& event : *m_spy)
            result.append(event.at(0).toString());
        return result;
    }
    // The error's source names the library that holds the keys: here the
    // test program, in the player "Dovide.Lumidor".
    static std::string error(const char* number, const QString& description)
    {
        const QString source
            = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".cRegHotKey");
        return QString::fromLatin1(number).toStdString() + "|" + description.toStdString() + "|" + source.toStdString();
    }

    std::unique_ptr<OmHotKeys> m_keys;
    std::unique_ptr<QSignalSpy> m_spy;
};

TEST_F(HotKeysTest, PressesComeBackByNameAndRemovingOneFromTheMiddleKeepsTheOthers)
{
    ASSERT_FALSE(m_keys->RegisterKey(QStringLiteral("marker"), kCtrlShift, 'Z'));
    ASSERT_FALSE(m_keys->RegisterKey(QStringLiteral("A"), kCtrlShift, 'A'));
    ASSERT_FALSE(m_keys->RegisterKey(QStringLiteral("B"), kCtrlShift, 'B'));
    ASSERT_FALSE(m_keys->RegisterKey(QStringLiteral("C"), kCtrlShift, 'C'));
    EXPECT_EQ(press('b'), QStringList { QStringLiteral("B") });
    ASSERT_EQ(m_spy->at(0).at(1).toInt(), kCtrlShift);
    ASSERT_EQ(m_spy->at(0).at(2).toInt(), 'B');

    EXPECT_FALSE(m_keys->UnregisterKey(QStringLiteral("B")));
    EXPECT_EQ(press('a'), QStringList { QStringLiteral("A") });
    EXPECT_EQ(press('b'), QStringList());
    EXPECT_EQ(press('c'), QStringList { QStringLiteral("C") });
    const test::OtherXClient other;
    EXPECT_TRUE(other.grab('b')) << "the removed key is free for other programs";
    EXPECT_FALSE(other.grab('c'));

    // Released with the object: every combination is free again.
    m_keys.reset();
    EXPECT_TRUE(other.grab('a'));
    EXPECT_TRUE(other.grab('c'));
    EXPECT_TRUE(other.grab('z'));
}

TEST_F(HotKeysTest, CapsLockAndNumLockDoNotHideAKey)
{
    ASSERT_FALSE(m_keys->RegisterKey(QStringLiteral("marker"), kCtrlShift, 'Z'));
    ASSERT_FALSE(m_keys->RegisterKey(QStringLiteral("A"), kCtrlShift, 'A'));
    for (const char* locks : { "Caps_Lock", "Num_Lock", "Caps_Lock" }) {
        SCOPED_TRACE(locks);
        test::xdotool({ QStringLiteral("key"), QString::fromLatin1(locks) });
        EXPECT_EQ(press('a'), QStringList { QStringLiteral("A") });
    }
    test::xdotool({ QStringLiteral("key"), QStringLiteral("Num_Lock") });
}

TEST_F(HotKeysTest, ACombinationAnotherProgramHoldsIsRefusedWithTheServersText)
{
    const test::OtherXClient other;
    ASSERT_TRUE(other.grab('d'));
    EXPECT_EQ(text(m_keys->RegisterKey(QStringLiteral("D"), kCtrlShift, 'D')),
        error("8004041b",
            QStringLiteral("Failed to Register Hot Key [BadAccess (attempt to access private resource denied)]")));
    // Nothing of the refused combination stays behind: the name is free and
    // the key registers once the other program lets go.
    other.ungrab('d');
    EXPECT_FALSE(m_keys->RegisterKey(QStringLiteral("D"), kCtrlShift, 'D'));
    // Within the process a combination belongs to one name only.
    EXPECT_EQ(text(m_keys->RegisterKey(QStringLiteral("D again"), kCtrlShift, 'D')),
        error("8004041b",
            QStringLiteral("Failed to Register Hot Key [BadAccess (attempt to access private resource denied)]")));
}

TEST_F(HotKeysTest, NamesAreUniqueAndCutTo32Characters)
{
    const QString longName = QStringLiteral("Forty characters of hot-key name, cut!!!");
    const QString cut = longName.left(32);
    const auto taken = [](const QString& name) {
        return error("8004041c", QStringLiteral("The Key Name '") + name + QStringLiteral("' is already registered."));
    };
    const auto unknown = [](const QString& name) {
        return error("80040419", QStringLiteral("No hot key registered under the name '") + name + "'");
    };
    struct Case {
        const char* what;
        std::function<std::optional<HotKeyError>()> call;
        std::string expected;
    };
    const Case cases[] = {
        { "first", [&] { return m_keys->RegisterKey(QStringLiteral("Play"), kCtrlShift, 'P'); }, "none" },
        { "same name, other key", [&] { return m_keys->RegisterKey(QStringLiteral("Play"), kCtrlShift, 'Q'); },
            taken(QStringLiteral("Play")) },
        { "other letter case", [&] { return m_keys->RegisterKey(QStringLiteral("play"), kCtrlShift, 'Q'); }, "none" },
        { "long", [&] { return m_keys->RegisterKey(longName, kCtrlShift, 'L'); }, "none" },
        { "same first 32", [&] { return m_keys->RegisterKey(cut + QStringLiteral("xyz"), kCtrlShift, 'M'); },
            taken(cut) },
        // Removing compares the whole name given with the stored, cut one.
        { "remove by the long name", [&] { return m_keys->UnregisterKey(longName); }, unknown(longName) },
        { "remove by the cut name", [&] { return m_keys->UnregisterKey(cut); }, "none" },
        { "remove again", [&] { return m_keys->UnregisterKey(cut); }, unknown(cut) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.call()), c.expected) << c.what;
    ASSERT_FALSE(m_keys->RegisterKey(QStringLiteral("marker"), kCtrlShift, 'Z'));
    EXPECT_EQ(press('l'), QStringList()) << "the removed long name's key";
    EXPECT_EQ(press('p'), QStringList { QStringLiteral("Play") });
}

TEST_F(HotKeysTest, MessagesForOtherIdsAreTheSystemsOrUnknown)
{
    m_keys->WM_HOTKEY(-1, 0x00230003);
    m_keys->WM_HOTKEY(-2, 0x00230003);
    EXPECT_EQ(m_spy->count(), 0);
    m_keys->WM_HOTKEY(12, 0x00230003);
    ASSERT_EQ(m_spy->count(), 1);
    EXPECT_EQ(m_spy->at(0), (QList<QVariant> { QStringLiteral("Unknown HotKey"), 3, 0x23 }));
    // Clear, and the window's destruction after it, find nothing to free.
    m_keys->Clear();
    m_keys->WM_DESTROY();
}

}  // namespace
