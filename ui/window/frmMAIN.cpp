/*
 * Builds the player's main window and fills the shared MainControls record that the skin, frame,
 * timer and tray code all work through. The constructor keeps a fixed order: it starts decoding
 * the skin and icon pictures, creates the text surfaces, lists and frames, connects playback to
 * the playlist, registers the command handlers and attaches its helpers. RestoreSettings then
 * applies the skin, position, volume and effects. Skin buttons, toggles and sliders are made on
 * first request by skinButton, skinToggle and skinSlider, which the record also reaches through
 * its make callbacks. Hot keys and the media service wait until the window is visible, and Unload
 * takes the pieces down before closing.
 */
#include "window/frmMAIN.h"

#include "OmButton.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "OmSlider.h"
#include "OmToogle.h"
#include "Settings.h"
#include "StartupTask.h"
#include "common/WindowSystem.h"
#include "common/mSettings.h"
#include "desktop/AppIcon.h"
#include "desktop/MprisService.h"
#include "desktop/OmHotKeys.h"
#include "desktop/TrayIcon.h"
#include "frames/mLyrics.h"
#include "model/Commands.h"
#include "model/PlayerState.h"
#include "playback/ResumePoint.h"
#include "playback/mCommandLine.h"
#include "playback/mPlayback.h"
#include "skin/SkinTable.h"
#include "skin/mSkin.h"
#include "widgets/ControlNames.h"
#include "widgets/FramePanel.h"
#include "widgets/TextSurface.h"
#include "widgets/frmTIP.h"
#include "window/BuildMainMenu.h"
#include "window/MainWindowFilter.h"
#include "window/PauseBlink.h"
#include "window/ScrollTimer.h"
#include "window/TabOrder.h"
#include "window/mInfoDisplay.h"
#include "window/mOptions.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <vector>

namespace omx {

namespace {

// Where the first element of each control array waits until the skin places it.
constexpr QPoint kParked(-50, -50);

// Builds a Tahoma face at a fractional point size; the frames use 9.75 bold.
QFont tahoma(double points, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

frmMAIN::frmMAIN(PlayerState& state, Commands& commands)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_state(state)
    , m_commands(commands)
{
    // The skin's pictures and the icon decode on other cores while the
    // controls are built.
    SkinTable::resources().decodeAhead(mSettings::ReadInteger("Skin", 1));
    // The start-size icon pictures are computed alongside the control building and read back with
    // get() near the end of the constructor.
    StartupTask<std::vector<QImage>> iconPictures([] { return appIconPictures(kStartIconSize); });
    setWindowTitle(QStringLiteral("Ombrix"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(128, 128, 238));
    setPalette(colours);
    // The tip window must exist before createControls, which stores its pointer in the controls
    // record.
    m_tip = std::make_unique<frmTIP>(*this);
    createControls();
    // The playlist exists by now because createControls made it in createLists.
    mPlayback::Connect(m_state, *m_controls.playlist);
    registerCommands();
    followState();
    setAccessibleDescription(statusName(m_state.status()));
    // The scroll timer and tray icon must exist before RestoreSettings, whose SetScrollText and
    // SetTitle go through them.
    m_scrollTimer = new ScrollTimer(m_controls);
    new PauseBlink(m_controls);
    m_trayIcon = new TrayIcon(m_controls);
    m_filter = std::make_unique<MainWindowFilter>(m_controls);
    m_filter->InstallWindowHooks();
    setWindowIcon(appIcon(iconPictures.get()));
    // Runs last, as it needs the controls, the command handlers, the timer and the menu owner all
    // in place.
    RestoreSettings();
}

frmMAIN::~frmMAIN() = default;

void frmMAIN::createControls()
{
    m_controls.window = this;
    m_controls.state = &m_state;
    m_controls.commands = &m_commands;
    m_controls.tip = m_tip.get();
    // The skin hands its background picture through this callback, and paintEvent draws it.
    m_controls.setBackground = [this](const QImage& picture) {
        m_background = picture;
        update();
    };
    // Through these callbacks the skin and frame code create controls lazily, by the same
    // functions used here, so each control is made once whoever asks first.
    m_controls.makeButton = [this](Button button) { return skinButton(button); };
    m_controls.makeToggle = [this](Toggle toggle) { return skinToggle(toggle); };
    m_controls.makeSlider = [this](std::size_t index) { return skinSlider(index); };
    m_controls.makeLyricsBox = [this]() -> QPlainTextEdit& { return lyricsBox(); };
    m_controls.makeFrameControls = [this](Frame frame) { makeFrameControls(frame); };
    m_controls.scrollText = new TextSurface(this);
    // The window filters the two surfaces' events in its own eventFilter.
    m_controls.scrollText->installEventFilter(this);
    m_controls.infoDisplay = new TextSurface(this);
    m_controls.infoDisplay->installEventFilter(this);
    createLists();
    // The frames are made before any control that lives inside one, such as the lyrics and effect
    // sliders and the reset button, since those take a frame as parent.
    for (FramePanel*& frame : m_controls.frames) {
        frame = new FramePanel(this);
        frame->setFont(tahoma(9.75, true));
    }
    // Runs after the lists and frames exist, because it dereferences all of them.
    nameControls();

    // The Close button, TopMost toggle and Position slider are created now at zero size until the
    // skin places them.
    skinButton(Button::Close)->setGeometry(QRect(kParked, QSize(0, 0)));
    skinToggle(Toggle::TopMost)->setGeometry(QRect(kParked, QSize(0, 0)));
    skinSlider(static_cast<std::size_t>(Slider::Position))->move(kParked);
    // Only created, not moved: it sits inside the lyrics frame rather than on the window.
    skinSlider(static_cast<std::size_t>(Slider::Lyrics));
}

void frmMAIN::createLists()
{
    auto* playlist = new OmList(this);
    m_controls.playlist = playlist;
    playlist->setObjectName(QStringLiteral("lstPlaylist"));
    // Items keep the order they are added in.
    playlist->items().Sorted(false);
    playlist->setAcceptDrops(true);
    // OmList passes its event values by reference; each lambda forwards only what its handler
    // uses.
    connect(playlist, &OmList::KeyDown, this,
        [this](std::int16_t& KeyCode, std::int16_t& Shift) { lstPlaylist_KeyDown(KeyCode, Shift); });
    connect(
        playlist, &OmList::KeyUp, this, [this](std::int16_t& KeyCode, std::int16_t&) { lstPlaylist_KeyUp(KeyCode); });
    connect(playlist, &OmList::MouseDown, this,
        [this](std::int16_t& Button, std::int16_t&, float&, float& Y) { lstPlaylist_MouseDown(Button, Y); });
    // A double click goes through the command table, like the menu's and keys' play commands.
    connect(playlist, &OmList::DblClick, this, [this] { m_commands.run(Command::PlaySelected); });
    // Only the dropped data is passed on; the effect, button, shift and coordinates are dropped.
    connect(playlist, &OmList::OLEDragDrop, this,
        [this](QStringList& Data, std::int32_t&, std::int16_t&, std::int16_t&, float&, float&) {
            lstPlaylist_OLEDragDrop(Data);
        });
}

// The controls carry their form names, by which tests and tools find them.
void frmMAIN::nameControls()
{
    MainControls& c = m_controls;
    c.scrollText->setObjectName(QStringLiteral("picScrollText"));
    c.infoDisplay->setObjectName(QStringLiteral("picInfoDisplay"));
    // Names run picFrame(0), picFrame(1), and so on, by array position.
    for (std::size_t i = 0; i < c.frames.size(); ++i)
        c.frames[i]->setObjectName(QStringLiteral("picFrame(%1)").arg(i));

    c.infoDisplay->setAccessibleName(QStringLiteral("Information display"));
    c.playlist->setAccessibleName(QStringLiteral("Playlist"));
    // Assumes the frames array is in the order of the Frame enumeration, as each index is cast to
    // Frame for its name.
    for (std::size_t i = 0; i < c.frames.size(); ++i)
        c.frames[i]->setAccessibleName(controlName(static_cast<Frame>(i)));
}

OmButton* frmMAIN::skinButton(Button which)
{
    // The Button value is the slot in the buttons array.
    const auto index = static_cast<std::size_t>(which);
    OmButton*& button = m_controls.buttons[index];
    // The slot is held by reference, so the new pointer is stored in the array and any later call
    // returns the same button.
    if (button != nullptr)
        return button;
    // Only ResetEffects lives inside the effects frame; every other button sits on the window.
    button
        = new OmButton(which == Button::ResetEffects ? static_cast<QWidget*>(m_controls.frame(Frame::Effects)) : this);
    button->setObjectName(QStringLiteral("btnSkin(%1)").arg(index));
    button->setAccessibleName(controlName(which));
    button->MaskColor(0xFFFFFF);
    // The button value is captured, so one handler serves every button.
    connect(button, &OmButton::Click, this, [this, which] { btnSkin_Click(which); });
    connect(button, &OmButton::MouseMove, this, [this, button] { skinControl_MouseMove(*button); });
    return button;
}

OmToogle* frmMAIN::skinToggle(Toggle which)
{
    const auto index = static_cast<std::size_t>(which);
    OmToogle*& toggle = m_controls.toggles[index];
    if (toggle != nullptr)
        return toggle;
    // Unlike the buttons, every toggle is parented to the window.
    toggle = new OmToogle(this);
    toggle->setObjectName(QStringLiteral("tglSkin(%1)").arg(index));
    toggle->setAccessibleName(controlName(which));
    toggle->MaskColor(0xFFFFFF);
    connect(toggle, &OmToogle::Check, this, [this, which] { tglSkin_Check(which); });
    connect(toggle, &OmToogle::MouseMove, this, [this, toggle] { skinControl_MouseMove(*toggle); });
    return toggle;
}

OmSlider* frmMAIN::skinSlider(std::size_t index)
{
    // Takes an index rather than the enumeration so that the effect sliders, numbered on from
    // FirstEffect, can be reached too.
    OmSlider*& slider = m_controls.sliders[index];
    if (slider != nullptr)
        return slider;
    QWidget* parent = this;
    // The lyrics test comes first; for example, Position and Volume go to the window, Lyrics to
    // the lyrics frame, and any index from FirstEffect up to the effects frame.
    if (index == static_cast<std::size_t>(Slider::Lyrics))
        parent = m_controls.frame(Frame::Lyrics);
    else if (index >= static_cast<std::size_t>(Slider::FirstEffect))
        parent = m_controls.frame(Frame::Effects);
    slider = new OmSlider(parent);
    slider->setObjectName(QStringLiteral("sldSkin(%1)").arg(index));
    slider->setAccessibleName(sliderName(index));
    slider->StickMaskColor(0xFFFFFF);
    connect(slider, &OmSlider::Scroll, this, [this, index] { sldSkin_Scroll(index); });
    return slider;
}

void frmMAIN::RestoreSettings()
{
    // The skin number defaults to 1 when nothing is stored.
    const int skin = mSettings::ReadInteger("Skin", 1);
    SetTitle(m_state.caption());
    SetScrollText(m_state.caption());
    mOptions::RestoreWindowOptions(m_commands);
    // The menu is created here rather than in the constructor; the controls record gets its
    // pointer, and Unload clears that pointer before releasing it.
    m_menu = std::make_unique<OmPopupMenu>();
    m_menu->hWndOwner(this);
    connect(m_menu.get(), &OmPopupMenu::Click, this, [this](std::int32_t& index) { hMenu_Click(index); });
    m_controls.menu = m_menu.get();
    // Uses the window title just set from the caption.
    BuildMainMenu(*m_menu, m_commands, windowTitle());
    // The skin goes first so that the width, height and playlist position used by restorePosition
    // and bringOntoScreen are the skin's.
    applySkin(skin);
    restorePosition();
    // Goes through the SetVolume handler registered in the constructor; 80 when nothing is stored.
    m_commands.run(Command::SetVolume, mSettings::ReadInteger("MusicVolume", 80));
    m_controls.displayMode = mInfoDisplay::storedDisplayMode();
    // The position slider can be dragged only when the current item is seekable.
    m_controls.slider(Slider::Position)->Enabled(m_state.seekable());
    mOptions::RestorePlaybackSwitches(m_state, m_commands);
    mOptions::RestoreReplayGain(m_commands);
    m_controls.sortFilesMode = mSettings::ReadInteger("SortFilesMode", 0);
    FramePanel& lyricsFrame = *m_controls.frame(Frame::Lyrics);
    // Only the family is taken from the playlist's font; the frame keeps the 9.75-point bold set
    // in createControls.
    QFont lyricsFace = lyricsFrame.font();
    lyricsFace.setFamily(m_controls.playlist->ListFont().family());
    lyricsFrame.setFont(lyricsFace);
    restoreEffects();
}

void frmMAIN::applySkin(int skin)
{
    mSkin::ApplySkin(m_controls, skin);
    // Runs after every skin change, since the skin may create controls; the tab order skips those
    // still missing.
    orderTabStops(m_controls);
    // The skin's steps show every slider; the lyrics' one shows only for
    // words that do not fit, in the new font.
    if (m_controls.lyricsBox != nullptr)
        mLyrics::FitLyrics(m_controls);
}

void frmMAIN::restorePosition()
{
    // Without a stored position the window starts in the middle of the screen:
    // (1280 - 293) / 2 = 493 on a 1280-pixel-wide screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the size is empty, and a 293-wide window centres at (0 - 293) / 2 =
    // -146; bringOntoScreen then finds no screen and leaves it there.
    const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize();
    const int centredX = (screenSize.width() - width()) / 2;
    const int centredY = (screenSize.height() - height()) / 2;
    const int x = mSettings::ReadInteger("X", centredX);
    const int y = mSettings::ReadInteger("Y", centredY);
    // Stored as text; anything that does not read as a boolean counts as false.
    const bool topMost = settingToBoolean(mSettings::ReadSetting("TopMost", "False")).value_or(false);
    // The command's check mark is set before the window takes the same state.
    m_commands.setChecked(Command::TopMost, topMost);
    // On Wayland the compositor places the window.
    if (!onWayland()) {
        move(x, y);
        bringOntoScreen();
    }
    // Later shows do not take focus from the active application.
    setAttribute(Qt::WA_ShowWithoutActivating);
    mOptions::SetAlwaysOnTop(*this, topMost);
}

void frmMAIN::bringOntoScreen()
{
    // A position from another screen layout is kept as long as some part of
    // the title band (the rows above the playlist) can still be grabbed.
    const int bandHeight = std::max(1, m_controls.playlist->y());
    // For example, a 293-wide window at (3000, 100) with the playlist at y = 40 gives a band of
    // (3000, 100) to (3292, 139).
    const QRect band(pos(), QSize(width(), bandHeight));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(band))
            return;
    }
    // Centred within the primary screen's available area; with a 1280×1024 area and a 293×400
    // window that is (493, 312).
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect area = primary->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void frmMAIN::restoreEffects()
{
    for (const EffectEntry& effect : kEffects) {
        // Each effect is sent its stored position, or its default when the key is missing.
        mPlayback::SetEffect(effect.effect, mSettings::ReadInteger(effect.key, effect.defaultPosition));
    }
}

void frmMAIN::Unload()
{
    // The resume point is stored first, while the state is untouched.
    ResumePoint::store(m_state);
    // The record's pointer is cleared before the tip is destroyed, so nothing reaches it through
    // the controls afterwards.
    m_controls.tip = nullptr;
    m_tip.reset();
    mLyrics::CancelLyrics();
    m_trayIcon->RemoveTrayIcon();
    m_scrollTimer->StopScrollTimer();
    // The filter may already be gone; the reset below handles both cases.
    if (m_filter)
        m_filter->RemoveWindowHooks();
    m_filter.reset();
    // Same order as for the tip: the pointer in the record goes before the menu itself.
    m_controls.menu = nullptr;
    m_menu.reset();
    m_mediaService.reset();
    m_hotKeys.reset();
    // The window's own hooks are gone: this close is not taken for a quit.
    close();
}

void frmMAIN::SetTitle(const QString& title)
{
    setWindowTitle(title);
    // The tray tip is refreshed only while the window is hidden in the tray.
    if (!isVisible() && m_commands.checked(Command::HideInSystray))
        m_trayIcon->ModifyTrayIcon(m_trayIcon->TipText());
}

void frmMAIN::SetScrollText(const QString& text)
{
    m_scrollTimer->SetScrollText(text);
}

void frmMAIN::ShowOrMinimize(bool minimize)
{
    if (minimize) {
        // When the tray does not take the window, it is minimised instead.
        if (!m_trayIcon->HideInTray())
            showMinimized();
        return;
    }
    // The tray icon is removed whenever the window is shown again.
    m_trayIcon->RemoveTrayIcon();
    // Out of the minimised state before it is mapped: a window mapped while
    // still marked minimised is taken in iconified by the window manager,
    // whose word Qt takes when it arrives, after the restore.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void frmMAIN::focusPlaylist()
{
    m_controls.playlist->setFocus();
}

void frmMAIN::HandleCommandLine(const std::string& text, bool atStartup)
{
    mCommandLine::HandleCommandLine(*m_controls.playlist, m_state, text, atStartup);
}

void frmMAIN::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The skin's background covers the window it gives its size to.
    if (m_background.size() != size())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(0, 0, m_background);
    // Queued, so it runs after this paint; later paints repeat the request until the hot keys
    // exist.
    if (!m_hotKeys)
        QMetaObject::invokeMethod(this, &frmMAIN::startDesktopServices, Qt::QueuedConnection);
}

void frmMAIN::showEvent(QShowEvent*)
{
    // A window the X server shows covered is not painted: it gets its keys
    // and its media service a little later all the same.
    constexpr int kCoveredDelayMs = 250;
    // Runs on every show; startDesktopServices itself ignores calls after the first.
    QTimer::singleShot(kCoveredDelayMs, this, &frmMAIN::startDesktopServices);
}

// Forty key grabs, each waiting for the X server's answer, and the bus
// name's request would otherwise hold up the window's first paint.
void frmMAIN::startDesktopServices()
{
    // The first call on a visible window does the work; later calls from paints and the show timer
    // return here.
    if (m_hotKeys || !isVisible())
        return;
    // The largest icon replaces the start-size one set in the constructor.
    setWindowIcon(appIcon(appIconPictures(kLargestIconSize)));
    m_hotKeys = std::make_unique<OmHotKeys>();
    RegisterHotKeys();
    m_mediaService = std::make_unique<MprisService>(m_state, m_commands, *m_controls.playlist);
}

}  // namespace omx
