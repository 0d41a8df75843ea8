/*
 * Gives each test its own program folder with the user-interface cell and either the recording
 * audio cell or the real audio and tag cells, and drives them through a real Brain in the host's
 * order: construct, then start() to load the cells and create the window, then open() to show it.
 * Helpers reach controls by object name, type keys into menus while they are open, and read back
 * two files the cells write: the audio log named by OMX_TEST_CELL_LOG and the settings file. The
 * saved session bus address is shared by every fixture in the process.
 */
#include "UiFixture.h"

#include "Impulses.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace omx::test {

namespace {

// Only the first address seen is kept: after the first hide the variable is unset, so a later hide
// finds nothing and the guard keeps the saved value.
std::optional<std::string> g_sessionBus;

}  // namespace

void UiFixture::hideSessionBus()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && !g_sessionBus)
        g_sessionBus = address;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// If no address was ever saved, the variable stays unset.
void UiFixture::restoreSessionBus()
{
    if (g_sessionBus)
        setenv("DBUS_SESSION_BUS_ADDRESS", g_sessionBus->c_str(), 1);
}

UiFixture::UiFixture(Cells cells)
{
    hideSessionBus();
    installTestCell(uiFolder(), "Dovide.Lumidor.so", OMX_UI_PLUGIN);
    // The lyrics frame's network side, loaded from beside the cell.
    const auto lyricsNetwork = std::filesystem::path(OMX_UI_PLUGIN).parent_path() / "libomxlyricsnet.so";
    // The link goes into the Lumidor folder next to the installed cell, so the cell finds the
    // library beside itself.
    std::filesystem::create_symlink(lyricsNetwork, uiFolder() / lyricsNetwork.filename());
    if (cells == Cells::Real) {
        for (const char* name : { "Sonell", "Marlet" }) {
            const auto folder = m_folder.path() / name;
            std::filesystem::create_directory(folder);
            // Each file of the built Sonell and Marlet folders is linked into a folder of the same
            // name, so the Brain's search finds the real cells among the test's files.
            for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(OMX_BIN_DIR) / name))
                std::filesystem::create_symlink(file.path(), folder / file.path().filename());
        }
        // Points at a path in the test folder that no server uses, so the real audio cell finds no
        // sound server.
        setenv("PULSE_SERVER", (m_folder.path() / "no-sound-server").c_str(), 1);
        // The UI cell plus Sonell and Marlet; start() asserts the Brain holds exactly this many,
        // and the recording setup keeps the default 2.
        m_cellCount = 3;
    } else {
        installTestCell(m_folder.path(), "Test.Audio.so", OMX_TEST_AUDIO_CELL);
    }
    // Set before start() loads the cells, so the audio cell writes its log into the test folder.
    setenv("OMX_TEST_CELL_LOG", logFile().c_str(), 1);
    m_brain = makeBrain(m_folder.path() / "Ombrix");
    // Tests wait on m_shutDown to see that a quit reached the Brain.
    m_brain->setShutdownHandler([this] { m_shutDown = true; });
}

UiFixture::~UiFixture()
{
    // Drops the Brain in the destructor body, while every member, including the m_shutDown its
    // shutdown handler writes, still exists.
    m_brain.reset();
}

void UiFixture::writeSettings(const std::string& lines)
{
    // Must run before start(); for example "HideInSystray=True\n" becomes
    // "[Memory]\nHideInSystray=True\n".
    writeText(uiFolder() / "Dovide.Lumidor.ini", "[Memory]\n" + lines);
}

void UiFixture::storeThreeItemPlaylist() const
{
    // The header line, then the count 3, then 1, which makes b, the second entry, current; each
    // entry then adds a name line and a path line, all ending in CRLF.
    std::string text = "OMX v1.1\r\n 3 \r\n 1 \r\n";
    for (const char* name : { "a", "b", "c" }) {
        const auto path = m_folder.path() / (std::string(name) + ".mp3");
        writeText(path, "not really sound");
        text += std::string(name) + "\r\n" + path.string() + "\r\n";
    }
    writeText(uiFolder() / "Dovide.Lumidor.omx", text);
}

void UiFixture::start()
{
    m_brain->search4Cells(m_folder.withSlash(), "*.so", true);
    ASSERT_EQ(m_brain->Capacity(), m_cellCount);
    Variant missing1 = Variant::missing();
    Variant missing2 = Variant::missing();
    m_brain->sendImpulse(IMPULSE_START, Variant::missing(), missing1, missing2);
    Variant handle = 0;
    Variant unused = Variant::null();
    ASSERT_EQ(m_brain->sendImpulse(IMPULSE_UI_FAMILY, SUB_UI_CREATE_WINDOW, handle, unused), RESULT_SELFISH_PROCESSED);
    // Going through uint32_t keeps a negative handle from sign-extending: -2 becomes 0xFFFFFFFE,
    // not a 64-bit all-ones value.
    m_window = QWidget::find(static_cast<WId>(static_cast<uint32_t>(handle.toInt32Or(0))));
    ASSERT_NE(m_window, nullptr);
}

void UiFixture::open(const std::string& commandLine)
{
    Variant openFlag = true;
    Variant line = commandLine;
    send(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, openFlag, line);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    // Once painted, the window grabs its hot keys on a posted call.
    QCoreApplication::sendPostedEvents();
}

int32_t UiFixture::send(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2)
{
    return m_brain->sendImpulse(uMsg, wParam, lParam1, lParam2);
}

QWidget* UiFixture::control(const QString& name) const
{
    // EXPECT rather than ASSERT, so the name is reported and the test goes on with null.
    auto* found = m_window->findChild<QWidget*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

void UiFixture::click(const QString& name) const
{
    QWidget* target = control(name);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

void UiFixture::pickFromMenu(const std::vector<Qt::Key>& keys) const
{
    bool shown = false;
    // The menu runs its own event loop inside click(), so the keys are typed from a timer. Each
    // key goes to whichever popup is active at that moment, so Key_Right opening a submenu sends
    // the keys after it into the submenu.
    QTimer::singleShot(50, [&] {
        shown = QApplication::activePopupWidget() != nullptr;
        for (const Qt::Key key : keys) {
            if (QWidget* popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, key);
        }
    });
    click(QStringLiteral("btnSkin(2)"));
    // Checked after click() returns, when the timer has already run inside the menu's loop.
    ASSERT_TRUE(shown);
}

void UiFixture::switchFrame(int frame) const
{
    struct Shortcut {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Indexed by frame number 0 to 5; Key_unknown marks the file-types frame, which has no
    // shortcut.
    static const Shortcut kShortcuts[] = { { Qt::Key_L, Qt::ControlModifier }, { Qt::Key_Insert, {} },
        { Qt::Key_unknown, {} }, { Qt::Key_E, Qt::ControlModifier }, { Qt::Key_I, Qt::ControlModifier },
        { Qt::Key_F, Qt::ControlModifier } };
    const Shortcut& shortcut = kShortcuts[frame];
    if (shortcut.key == Qt::Key_unknown) {
        // Settings, its third item.
        pickFromMenu({ Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return });
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    // A shortcut reaches the window through whichever widget has focus.
    QTest::keyClick(focus != nullptr ? focus : m_window, shortcut.key, shortcut.modifiers);
}

std::vector<std::string> UiFixture::audioLog() const
{
    std::vector<std::string> lines;
    std::istringstream text(readText(logFile()));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> UiFixture::transportImpulses() const
{
    std::vector<std::string> lines;
    for (const std::string& line : audioLog()) {
        // std::stoi reads the leading code, so "28 0" gives 28; a line that does not begin with a
        // number makes it throw.
        const int code = std::stoi(line);
        if (code == IMPULSE_PAUSE || code == IMPULSE_STOP || code == IMPULSE_SEEK || code == IMPULSE_SET_VOLUME)
            lines.push_back(line);
    }
    return lines;
}

std::string UiFixture::caption() const
{
    const std::string text = window()->windowTitle().toStdString();
    // For example "Ombrix v1.2" gives "-".
    return text.starts_with("Ombrix v") ? "-" : text;
}

std::vector<std::string> UiFixture::audioLog(int32_t uMsg) const
{
    std::vector<std::string> lines;
    // The trailing blank keeps code 2 from matching a line such as "27 False".
    const std::string prefix = std::to_string(uMsg) + " ";
    for (const std::string& line : audioLog()) {
        if (line.starts_with(prefix))
            lines.push_back(line);
    }
    return lines;
}

void UiFixture::clearAudioLog() const
{
    // Removing the file is the clear; the cell's next line starts a new log.
    std::filesystem::remove(logFile());
}

std::vector<std::string> UiFixture::settingKeys() const
{
    std::vector<std::string> keys;
    std::istringstream text(readText(uiFolder() / "Dovide.Lumidor.ini"));
    for (std::string line; std::getline(text, line);) {
        const auto equals = line.find('=');
        // Lines without "=", such as "[Memory]", give no key.
        if (equals != std::string::npos)
            keys.push_back(line.substr(0, equals));
    }
    return keys;
}

std::string UiFixture::setting(const std::string& key) const
{
    std::istringstream text(readText(uiFolder() / "Dovide.Lumidor.ini"));
    for (std::string line; std::getline(text, line);) {
        // Matching on key plus "=" keeps "Music" from finding "MusicVolume=50".
        if (line.starts_with(key + "=")) {
            // The blanks after "=" are kept when a value is rewritten.
            const std::size_t value = line.find_first_not_of(' ', key.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    // "(none)" tells a missing key apart from an empty value.
    return "(none)";
}

}  // namespace omx::test
