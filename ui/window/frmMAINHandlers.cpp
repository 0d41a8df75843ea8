// The main window's handlers: the skin's buttons, toggles and sliders, the
// mouse on the background, the playlist's keys, clicks and drops, and adding
// files.
#include "window/frmMAIN.h"

#include "Impulses.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "OmSlider.h"
#include "OmToogle.h"
#include "Settings.h"
#include "cell/Visualizator.h"
#include "common/mGeneral.h"
#include "common/mSettings.h"
#include "common/mVisualizer.h"
#include "desktop/frmTIP.h"
#include "frames/FolderWalk.h"
#include "frames/mLyrics.h"
#include "playback/mPlayback.h"
#include "window/TextSurface.h"
#include "window/mDocking.h"
#include "window/mInfoDisplay.h"
#include "window/mOptions.h"

#include <QLabel>
#include <QMouseEvent>

namespace omx {

namespace {

// Key codes and shift bits as the list reports them.
constexpr std::int16_t kKeyEnter = 13;
constexpr std::int16_t kKeyLeft = 37;
constexpr std::int16_t kKeyRight = 39;
constexpr std::int16_t kKeyPadPlus = 107;
constexpr std::int16_t kKeyPadMinus = 109;
constexpr std::int16_t kShift = 1;
constexpr std::int16_t kCtrl = 2;

void sendOwnFamilyImpulse(int32_t sub, bool flag)
{
    if (Visualizator* cell = mVisualizer::SharedInstance()) {
        Variant value = flag;
        Variant unused = 0;
        cell->ProcessImpulse(IMPULSE_UI_FAMILY, sub, value, unused);
    }
}

}  // namespace

void frmMAIN::btnSkin_Click(int Index)
{
    static const QString kSubMenuKeys[]
        = { QStringLiteral("kAHe"), QStringLiteral("kRHe"), QStringLiteral("kSHe"), QStringLiteral("kLHD") };
    switch (Index) {
    case 0:
        sendOwnFamilyImpulse(SUB_UI_OPEN_OR_QUIT, false);
        break;
    case 1:
        sendOwnFamilyImpulse(SUB_UI_MINIMIZE, true);
        break;
    case 2:
        showMenu(QString(), OmPopupMenu::AlignCenter);
        break;
    case 3:
        mPlayback::PlayPrevious();
        break;
    case 4:
        mPlayback::PlayCurrent();
        break;
    case 5:
        mPlayback::TogglePause();
        break;
    case 6:
        mPlayback::StopPlayback();
        break;
    case 7:
        mPlayback::PlayNext();
        break;
    case 8:
    case 9:
    case 10:
    case 11:
        // These sub-menus open upwards, their bottom edge at the pointer.
        showMenu(kSubMenuKeys[Index - 8], OmPopupMenu::AlignCenter | OmPopupMenu::AlignBottom);
        break;
    case 12: {
        // Every effect is sent again, also those already at their default.
        static constexpr int kDefaults[] = { 50, 20, 0, 0, 15, 15, 15 };
        for (std::size_t k = 3; k <= 9; ++k)
            sldSkin[k]->Value(kDefaults[k - 3]);
        mPlayback::SetTempo(sldSkin[3]->Value());
        mPlayback::SetPitch(sldSkin[4]->Value());
        mPlayback::SetEcho(sldSkin[5]->Value());
        mPlayback::SetReverb(sldSkin[6]->Value());
        mPlayback::SetBass(sldSkin[7]->Value());
        mPlayback::SetMid(sldSkin[8]->Value());
        mPlayback::SetTreble(sldSkin[9]->Value());
        break;
    }
    default:
        break;
    }
}

void frmMAIN::tglSkin_Check(int Index)
{
    static const QString kFrameKeys[] = { QStringLiteral("kPkLy"), QStringLiteral("kPkEFX"), QStringLiteral("kPkNFO") };
    if (Index == 0)
        mOptions::SetTopMost(tglSkin[0]->Value());
    else if (Index >= 1 && Index <= 3)
        runMenuCommand(kFrameKeys[Index - 1]);
}

void frmMAIN::skinControl_MouseMove(const QWidget& control)
{
    if (tipWindow)
        tipWindow->ShowTooltip(control.property("Tag").toString(), 500);
}

void frmMAIN::sldSkin_Scroll(int Index)
{
    OmSlider& slider = *sldSkin[static_cast<std::size_t>(Index)];
    using Setter = void (*)(int);
    static constexpr Setter kEffects[] = { mPlayback::SetTempo, mPlayback::SetPitch, mPlayback::SetEcho,
        mPlayback::SetReverb, mPlayback::SetBass, mPlayback::SetMid, mPlayback::SetTreble };
    switch (Index) {
    case 0:
        // A drag seeks once, when the button is let go.
        if (!slider.IsSliderMouseControled())
            mPlayback::SeekTo(slider.Value());
        break;
    case 1:
        mPlayback::SetVolume(slider.Value());
        break;
    case 2:
        mLyrics::ScrollLyrics(*this);
        break;
    default:
        if (Index >= 3 && Index <= 9)
            kEffects[Index - 3](slider.Value());
        break;
    }
}

void frmMAIN::mousePressEvent(QMouseEvent* event)
{
    background_MouseDown(event->button(), event->position().toPoint());
}

void frmMAIN::mouseMoveEvent(QMouseEvent* event)
{
    background_MouseMove(event->buttons(), event->position().toPoint());
}

void frmMAIN::mouseReleaseEvent(QMouseEvent*)
{
    background_MouseUp();
}

bool frmMAIN::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picInfoDisplay) {
        // The box takes its own clicks: none reaches the background's menu
        // or dragging. Each press of a quick pair counts.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            mInfoDisplay::picInfoDisplay_MouseDown(static_cast<QMouseEvent*>(event)->button());
            return true;
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return QWidget::eventFilter(watched, event);
        }
    }
    if (watched != picScrollText)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mousePressEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        mouseMoveEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(static_cast<QMouseEvent*>(event));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void frmMAIN::background_MouseDown(Qt::MouseButton button, QPoint point)
{
    if (button == Qt::LeftButton)
        m_pressPoint = point;
    else
        showMenu(QString(), OmPopupMenu::AlignCenter);
}

void frmMAIN::background_MouseMove(Qt::MouseButtons buttons, QPoint point)
{
    if (buttons == Qt::LeftButton)
        mDocking::DragWindowTo(*this, point, m_pressPoint);
}

void frmMAIN::background_MouseUp()
{
    const QRect frame = frameGeometry();
    mSettings::WriteSetting("X", integerToSetting(frame.left()));
    mSettings::WriteSetting("Y", integerToSetting(frame.top()));
}

void frmMAIN::lstPlaylist_KeyDown(std::int16_t KeyCode, std::int16_t Shift)
{
    ListItems& items = lstPlaylist->items();
    OmSlider& position = *sldSkin[0];
    switch (KeyCode) {
    case kKeyEnter:
        if (items.ListIndex() >= 0) {
            items.ListCurrent(items.ListIndex());
            mPlayback::PlayCurrent();
        }
        return;
    case kKeyPadPlus:
        mPlayback::SetVolume(sldSkin[1]->Value() + 5);
        return;
    case kKeyPadMinus:
        mPlayback::SetVolume(sldSkin[1]->Value() - 5);
        return;
    case kKeyLeft:
    case kKeyRight: {
        if (!position.Enabled())
            return;
        // Seconds per key press: Ctrl 6, Shift 12, otherwise (both, or
        // neither, or with Alt) 3.
        const int stepSeconds = Shift == kCtrl ? 6 : Shift == kShift ? 12 : 3;
        mPlayback::PausePlayback();
        mPlayback::SeekTo(position.Value() + (KeyCode == kKeyLeft ? -stepSeconds : stepSeconds));
        return;
    }
    default:
        break;
    }
    if (Shift != 0)
        return;
    switch (KeyCode) {
    case 'Z':
        mPlayback::PlayPrevious();
        break;
    case 'X':
        mPlayback::PlayCurrent();
        break;
    case 'C':
        mPlayback::TogglePause();
        break;
    case 'V':
        mPlayback::StopPlayback();
        break;
    case 'B':
        mPlayback::PlayNext();
        break;
    default:
        break;
    }
}

void frmMAIN::lstPlaylist_KeyUp(std::int16_t KeyCode)
{
    // Resumes what the key's first press paused.
    if ((KeyCode == kKeyLeft || KeyCode == kKeyRight) && sldSkin[0]->Enabled())
        mPlayback::TogglePause();
}

void frmMAIN::lstPlaylist_MouseDown(std::int16_t Button, float Y)
{
    if (Button != 2)
        return;
    const int32_t index = lstPlaylist->MouseOverIndex(Y);
    if (index >= 0)
        lstPlaylist->items().ListIndex(index);
    showMenu(QStringLiteral("kMMH"), OmPopupMenu::AlignCenter);
}

void frmMAIN::lstPlaylist_DblClick()
{
    ListItems& items = lstPlaylist->items();
    items.ListCurrent(items.ListIndex());
    mPlayback::PlayCurrent();
}

void frmMAIN::lstPlaylist_OLEDragDrop(const QStringList& Data)
{
    for (const QString& dropped : Data) {
        const std::string path = dropped.toStdString();
        const std::string folder = path.ends_with('/') ? path : path + '/';
        if (mGeneral::PathExists(folder))
            SearchFiles(folder, "*.*", false);
        else if (mGeneral::FileExists(path))
            AddFileToList(path, path);
    }
}

// The mask is always "*.*": every file of the folder.
void frmMAIN::SearchFiles(const std::string& filePath, const std::string& /*filename*/, bool Recursive)
{
    FolderWalk walk(filePath, Recursive);
    for (FolderWalk::Step step = walk.next(); step.kind != FolderWalk::Step::Done; step = walk.next()) {
        if (step.kind == FolderWalk::Step::File) {
            AddFileToList(step.name, step.path);
        } else {
            lblFrameAddPathName->setText(QString::fromStdString(step.path));
            lblFrameAddPathName->repaint();
        }
    }
}

void frmMAIN::AddFileToList(const std::string& filename, const std::string& path)
{
    Variant playable = false;
    Variant unused = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_IS_PLAYABLE, path, playable, unused);
    if (!playable.toBoolOr(false))
        return;
    Variant title = filename;
    Variant none = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_GET_TITLE, path, title, none);
    lstPlaylist->items().AddItem(title.toTextOr(filename), path, -1);
}

}  // namespace omx
