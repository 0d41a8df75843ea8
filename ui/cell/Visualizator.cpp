/*
 * The user-interface cell's impulse handling. Host impulses arrive at handleImpulse, and the UI
 * family's sub-impulses go on to handleFamily, which creates the main window on first request and
 * opens, minimises or quits it. Quitting unloads the window at most once, sets m_unloaded so that
 * later requests skip the window, and sends the shutdown impulse to the Brain. The window object
 * is deleted only in destroyWindow, on disconnect or destruction. The shared instance is set at
 * the start impulse and cleared on the way out only while it still points at this cell.
 */
#include "cell/Visualizator.h"

#include "Impulses.h"
#include "common/mVisualizer.h"
#include "playback/mPlayback.h"
#include "window/frmMAIN.h"

namespace omx {

Visualizator::Visualizator()
{
    // Quitting has one way, whatever asks for it: the menu, the close
    // button, the hot key, the tray, the media service or the desktop.
    m_commands.setHandler(Command::Quit, [this](int) {
        // Quitting never reads the command line, so a 32-bit 0 is enough here.
        Variant none = 0;
        openOrQuit(false, none);
    });
    // The command table's minimise always minimises, and the state it answers is dropped.
    m_commands.setHandler(Command::Minimize, [this](int) { minimize(true); });
}

Visualizator::~Visualizator()
{
    // Another cell set as shared instance since then is left in place.
    if (mVisualizer::SharedInstance() == this)
        mVisualizer::SetSharedInstance(nullptr);
    destroyWindow();
}

int32_t Visualizator::ProcessImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2)
{
    // handleImpulse takes wParam by non-const reference, so a local copy is passed; anything it
    // writes there never reaches the caller.
    Variant parameter = wParam;
    return handleImpulse(uMsg, parameter, lParam1, lParam2);
}

int32_t Visualizator::sendBrainImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2)
{
    sendToBrain(uMsg, wParam, lParam1, lParam2);
    // The Brain's answers come back only in lParam1 and lParam2, so the result is 0 on every call.
    return 0;
}

int32_t Visualizator::handleImpulse(int32_t uMsg, Variant& wParam, Variant& lParam1, Variant& lParam2)
{
    switch (uMsg) {
    case IMPULSE_START:
        // From here on, mVisualizer's sends and Server reach this cell; the work area is read
        // once, at this point.
        mVisualizer::SetSharedInstance(this);
        mVisualizer::RefreshWorkArea();
        return RESULT_PROCESSED;
    case IMPULSE_QUERY_FAMILY:
        lParam1 = FAMILY_UI;
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_QUERY_CELL:
        lParam1 = ObjectRef::share(this);
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_SHUTDOWN:
        return RESULT_PROCESSED;
    case IMPULSE_NEXT_ITEM_STARTED:
        // A wParam that holds no text becomes an empty item text.
        mPlayback::FollowNextItem(wParam.toTextOr(""));
        return RESULT_PROCESSED;
    case IMPULSE_UI_FAMILY:
        // wParam carries the sub-impulse number; a value that is no number becomes 0.
        handleFamily(wParam.toInt32Or(0), lParam1, lParam2);
        return RESULT_SELFISH_PROCESSED;
    default:
        return RESULT_NOT_PROCESSED;
    }
}

void Visualizator::handleFamily(int32_t sub, Variant& lParam1, Variant& lParam2)
{
    switch (sub) {
    case SUB_QUERY_CELL:
        lParam1 = ObjectRef::share(this);
        break;
    case SUB_UI_CREATE_WINDOW:
        // The window is made once: a later create request answers the same window, even one
        // already unloaded.
        if (!m_main)
            m_main = std::make_unique<frmMAIN>(m_state, m_commands);
        // The window id is narrowed to 32 bits to fit the Variant.
        lParam1 = static_cast<int32_t>(m_main->winId());
        break;
    case SUB_UI_OPEN_OR_QUIT:
        // lParam1 chooses open (true) or quit (false or no bool); lParam2 is the command line used
        // when opening.
        openOrQuit(lParam1.toBoolOr(false), lParam2);
        break;
    case SUB_UI_MINIMIZE:
        if (m_main && !m_unloaded)
            lParam2 = minimize(lParam1.toBoolOr(false));
        break;
    case SUB_UI_SET_SCROLL_TEXT:
        if (m_main && !m_unloaded)
            m_main->SetScrollText(QString::fromStdString(lParam1.toTextOr("")));
        break;
    default:
        break;
    }
}

void Visualizator::openOrQuit(bool open, const Variant& commandLine)
{
    if (open) {
        // Opening before the window exists, or after quitting, does nothing.
        if (!m_main || m_unloaded)
            return;
        m_main->HandleCommandLine(commandLine.toTextOr(""), true);
        m_main->showNormal();
        m_main->focusPlaylist();
        return;
    }
    // A second quit skips the unload but still sends the shutdown impulse again.
    if (m_main && !m_unloaded) {
        m_unloaded = true;
        m_main->Unload();
    }
    Variant none1 = 0;
    Variant none2 = 0;
    // The shutdown goes to the Brain even when there never was a window.
    sendBrainImpulse(IMPULSE_SHUTDOWN, 0, none1, none2);
}

void Visualizator::onDisconnect()
{
    // The Brain is letting its cells go: a window still loaded is unloaded
    // without sending anything more to it.
    if (mVisualizer::SharedInstance() == this)
        mVisualizer::SetSharedInstance(nullptr);
    // An unloaded window is deleted here, when none of its handlers can still be running.
    destroyWindow();
}

int32_t Visualizator::minimize(bool minimize)
{
    if (!m_main || m_unloaded)
        return 0;
    // As the desktop reports it: 1 while minimised, -1 while hidden (in the
    // tray), 0 for a window in its normal state.
    const int32_t iconic = m_main->isMinimized() ? 1 : 0;
    // Hidden wins because -1 has every bit set: minimised and visible gives 1 | 0 = 1, while
    // hidden gives -1 whether minimised or not.
    const int32_t before = iconic | (m_main->isVisible() ? 0 : -1);
    m_main->ShowOrMinimize(minimize);
    return before;
}

void Visualizator::destroyWindow()
{
    // A window already unloaded by quitting is not unloaded twice; clearing the flag lets a new
    // window be created later.
    if (m_main && !m_unloaded)
        m_main->Unload();
    m_unloaded = false;
    m_main.reset();
}

CallStatus Visualizator::callExtra(std::string_view member, Args args, Variant& result)
{
    // Both member names are matched without regard to letter case.
    if (equalsIgnoringCase(member, "Server")) {
        if (!args.empty())
            return CallStatus::BadArgumentCount;
        result = server();
        return CallStatus::Ok;
    }
    if (equalsIgnoringCase(member, "sendBrainImpulse")) {
        if (args.size() != 4)
            return CallStatus::BadArgumentCount;
        // The first argument must convert to a 32-bit number; the third and fourth receive the
        // Brain's answers in place.
        const auto uMsg = args[0]->toInt32();
        if (!uMsg)
            return CallStatus::TypeMismatch;
        result = sendBrainImpulse(*uMsg, *args[1], *args[2], *args[3]);
        return CallStatus::Ok;
    }
    return CallStatus::UnknownMember;
}

}  // namespace omx
