#include "window/frmMAIN.h"

#include "OmButton.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "OmSlider.h"
#include "OmToogle.h"
#include "Settings.h"
#include "StartupTask.h"
#include "common/mSettings.h"
#include "desktop/AppIcon.h"
#include "desktop/MprisService.h"
#include "desktop/OmHotKeys.h"
#include "desktop/TrayIcon.h"
#include "desktop/frmTIP.h"
#include "frames/AssocFrameLabels.h"
#include "frames/mBrowser.h"
#include "frames/mLyrics.h"
#include "frames/mSearch.h"
#include "playback/mPlayback.h"
#include "skin/SkinTable.h"
#include "skin/mFrames.h"
#include "skin/mSkin.h"
#include "window/BuildMainMenu.h"
#include "window/FramePanel.h"
#include "window/MainWindowFilter.h"
#include "window/ScrollTimer.h"
#include "window/TextSurface.h"
#include "window/WidgetColours.h"
#include "window/mOptions.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include <vector>

namespace omx {

namespace {

frmMAIN* g_instance = nullptr;

// Where the first element of each control array waits until the skin places it.
constexpr QPoint kParked(-50, -50);

QFont tahoma(double points, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QString& caption, Qt::Alignment alignment)
{
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    setWidgetColours(*label, 0xFFFFFF);
    return label;
}

}  // namespace

frmMAIN::frmMAIN()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    g_instance = this;
    // The skin's pictures and the icon decode on other cores while the
    // controls are built.
    SkinTable::resources().decodeAhead(settingToInteger(mSettings::ReadSetting("Skin", "1")).value_or(0));
    StartupTask<std::vector<QImage>> iconPictures(appIconPictures);
    setWindowTitle(QStringLiteral("Ombrix"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(128, 128, 238));
    setPalette(colours);
    tipWindow = std::make_unique<frmTIP>(*this);
    createControls();
    scrollTimer = new ScrollTimer(*this);
    trayIcon = new TrayIcon(*this);
    m_filter = std::make_unique<MainWindowFilter>(*this);
    m_filter->InstallWindowHooks();
    mBrowser::ConnectBrowser(*this);
    mSearch::ConnectSearch(*this);
    new AssocFrameLabels(*this);
    setWindowIcon(appIcon(iconPictures.get()));
    RestoreSettings();
}

frmMAIN::~frmMAIN()
{
    if (g_instance == this)
        g_instance = nullptr;
}

frmMAIN* frmMAIN::instance()
{
    return g_instance;
}

QString frmMAIN::versionCaption()
{
    return QStringLiteral("Ombrix v%1.%2").arg(OMX_VERSION_MAJOR).arg(OMX_VERSION_MINOR);
}

void frmMAIN::createControls()
{
    picScrollText = new TextSurface(this);
    picScrollText->installEventFilter(this);
    picInfoDisplay = new TextSurface(this);
    picInfoDisplay->installEventFilter(this);
    createLists();
    for (std::size_t i = 0; i < picFrame.size(); ++i) {
        picFrame[i] = new FramePanel(this);
        picFrame[i]->setFont(tahoma(9.75, true));
    }
    createFrameControls();
    nameControls();

    btnSkin[0] = skinButton(0);
    btnSkin[0]->setGeometry(QRect(kParked, QSize(0, 0)));
    btnSkin[12] = skinButton(12);
    tglSkin[0] = skinToggle(0);
    tglSkin[0]->setGeometry(QRect(kParked, QSize(0, 0)));
    sldSkin[0] = skinSlider(0);
    sldSkin[0]->move(kParked);
    for (int i = 2; i <= 9; ++i)
        skinSlider(i);
}

void frmMAIN::createLists()
{
    lstPlaylist = new OmList(this);
    lstPlaylist->setObjectName(QStringLiteral("lstPlaylist"));
    lstPlaylist->items().Sorted(false);
    lstPlaylist->setAcceptDrops(true);
    connect(lstPlaylist, &OmList::KeyDown, this,
        [this](std::int16_t& KeyCode, std::int16_t& Shift) { lstPlaylist_KeyDown(KeyCode, Shift); });
    connect(lstPlaylist, &OmList::KeyUp, this,
        [this](std::int16_t& KeyCode, std::int16_t&) { lstPlaylist_KeyUp(KeyCode); });
    connect(lstPlaylist, &OmList::MouseDown, this,
        [this](std::int16_t& Button, std::int16_t&, float&, float& Y) { lstPlaylist_MouseDown(Button, Y); });
    connect(lstPlaylist, &OmList::DblClick, this, [this] { lstPlaylist_DblClick(); });
    connect(lstPlaylist, &OmList::OLEDragDrop, this,
        [this](QStringList& Data, std::int32_t&, std::int16_t&, std::int16_t&, float&, float&) {
            lstPlaylist_OLEDragDrop(Data);
        });
}

void frmMAIN::createFrameControls()
{
    lstFilesAndFolders = new OmList(picFrame[1]);
    lstFilesAndFolders->items().Sorted(false);
    lstFilesAndFolders->ShowItemImages(true);
    lstFilesAndFolders->ShowNumeric(false);
    lblFrameAddPathName = new QLabel(lstFilesAndFolders);
    lblFrameAddPathName->setFrameShape(QFrame::Box);
    lblFrameAddPathName->hide();

    lblFileTypesSupported = makeLabel(picFrame[2], QString(), Qt::AlignHCenter | Qt::AlignTop);
    lblFrameFileAssocOK = makeLabel(picFrame[2], QStringLiteral("Close frame"), Qt::AlignHCenter | Qt::AlignTop);
    for (int k = 3; k <= 9; ++k)
        lblEffects[static_cast<std::size_t>(k)] = makeLabel(picFrame[3], QString(), Qt::AlignRight | Qt::AlignVCenter);
    lblFrameInfoDescription = makeLabel(picFrame[4], QStringLiteral("Info"), Qt::AlignHCenter | Qt::AlignTop);
    lblFrameInfoDescription->setWordWrap(true);

    txt_SearchFilter = new QLineEdit(picFrame[5]);
    txt_SearchFilter->setFrame(false);
    txt_SearchFilter->setAlignment(Qt::AlignHCenter);
    txt_SearchFilter->setFont(tahoma(8.25, false));
    lst_Search = new OmList(picFrame[5]);
    lst_Search->items().Sorted(false);
}

// The controls carry their form names, by which tests and tools find them.
void frmMAIN::nameControls()
{
    picScrollText->setObjectName(QStringLiteral("picScrollText"));
    picInfoDisplay->setObjectName(QStringLiteral("picInfoDisplay"));
    for (std::size_t i = 0; i < picFrame.size(); ++i)
        picFrame[i]->setObjectName(QStringLiteral("picFrame(%1)").arg(i));
    for (int k = 3; k <= 9; ++k)
        lblEffects[static_cast<std::size_t>(k)]->setObjectName(QStringLiteral("lblEffects(%1)").arg(k));
    lstFilesAndFolders->setObjectName(QStringLiteral("lstFilesAndFolders"));
    lblFrameAddPathName->setObjectName(QStringLiteral("lblFrameAddPathName"));
    lblFileTypesSupported->setObjectName(QStringLiteral("lblFileTypesSupported"));
    lblFrameFileAssocOK->setObjectName(QStringLiteral("lblFrameFileAssocOK"));
    lblFrameInfoDescription->setObjectName(QStringLiteral("lblFrameInfoDescription"));
    txt_SearchFilter->setObjectName(QStringLiteral("txt_SearchFilter"));
    lst_Search->setObjectName(QStringLiteral("lst_Search"));
}

OmButton* frmMAIN::skinButton(int index)
{
    auto& button = btnSkin[static_cast<std::size_t>(index)];
    if (button != nullptr)
        return button;
    button = new OmButton(index == 12 ? static_cast<QWidget*>(picFrame[3]) : this);
    button->setObjectName(QStringLiteral("btnSkin(%1)").arg(index));
    button->MaskColor(0xFFFFFF);
    connect(button, &OmButton::Click, this, [this, index] { btnSkin_Click(index); });
    connect(button, &OmButton::MouseMove, this, [this, button] { skinControl_MouseMove(*button); });
    return button;
}

OmToogle* frmMAIN::skinToggle(int index)
{
    auto& toggle = tglSkin[static_cast<std::size_t>(index)];
    if (toggle != nullptr)
        return toggle;
    toggle = new OmToogle(this);
    toggle->setObjectName(QStringLiteral("tglSkin(%1)").arg(index));
    toggle->MaskColor(0xFFFFFF);
    connect(toggle, &OmToogle::Check, this, [this, index] { tglSkin_Check(index); });
    connect(toggle, &OmToogle::MouseMove, this, [this, toggle] { skinControl_MouseMove(*toggle); });
    return toggle;
}

OmSlider* frmMAIN::skinSlider(int index)
{
    auto& slider = sldSkin[static_cast<std::size_t>(index)];
    if (slider != nullptr)
        return slider;
    QWidget* parent = this;
    if (index == 2)
        parent = picFrame[0];
    else if (index >= 3)
        parent = picFrame[3];
    slider = new OmSlider(parent);
    slider->setObjectName(QStringLiteral("sldSkin(%1)").arg(index));
    slider->StickMaskColor(0xFFFFFF);
    connect(slider, &OmSlider::Scroll, this, [this, index] { sldSkin_Scroll(index); });
    return slider;
}

void frmMAIN::RestoreSettings()
{
    const auto skin = settingToInteger(mSettings::ReadSetting("Skin", "1"));
    SetTitle(versionCaption());
    SetScrollText(windowTitle());
    BuildMainMenu(*this);
    mSkin::ApplySkin(*this, skin.value_or(0));
    restorePosition();
    if (const auto volume = settingToInteger(mSettings::ReadSetting("MusicVolume", "80")))
        mPlayback::SetVolume(*volume);
    displayMode = settingToInteger(mSettings::ReadSetting("DisplayMode", "1")).value_or(0);
    sldSkin[0]->Enabled(false);
    mOptions::RestorePlaybackFlags();
    sortFilesMode = settingToInteger(mSettings::ReadSetting("SortFilesMode", "0")).value_or(0);
    QFont lyricsFace = picFrame[0]->font();
    lyricsFace.setFamily(lstPlaylist->ListFont().family());
    picFrame[0]->setFont(lyricsFace);
    restoreEffects();
}

// Made when the lyrics frame first shows: a text box lays out its empty
// document in a font of its own on creation, some 4 ms of the start.
QPlainTextEdit& frmMAIN::lyricsBox()
{
    if (txtLyrics == nullptr) {
        txtLyrics = new QPlainTextEdit(picFrame[0]);
        txtLyrics->setObjectName(QStringLiteral("txtLyrics"));
        txtLyrics->setReadOnly(true);
        txtLyrics->setFrameShape(QFrame::NoFrame);
        txtLyrics->viewport()->setCursor(Qt::ArrowCursor);
        txtLyrics->stackUnder(sldSkin[2]);
        mFrames::PlaceLyricsBox(*this);
        mLyrics::ConnectLyrics(*this);
        txtLyrics->show();
    }
    return *txtLyrics;
}

void frmMAIN::restorePosition()
{
    // Without a stored position the window starts in the middle of the screen:
    // (1280 - 293) / 2 = 493 on a 1280-pixel-wide screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize();
    const int centredX = (screenSize.width() - width()) / 2;
    const int centredY = (screenSize.height() - height()) / 2;
    const int x = settingToInteger(mSettings::ReadSetting("X", std::to_string(centredX))).value_or(0);
    const int y = settingToInteger(mSettings::ReadSetting("Y", std::to_string(centredY))).value_or(0);
    const bool topMost = settingToBoolean(mSettings::ReadSetting("TopMost", "False")).value_or(false);
    hMenu->Checked(hMenu->IndexForKey(QStringLiteral("kTMst")), topMost);
    tglSkin[0]->Value(topMost);
    move(x, y);
    bringOntoScreen();
    setAttribute(Qt::WA_ShowWithoutActivating);
    mOptions::SetAlwaysOnTop(*this, topMost);
}

void frmMAIN::bringOntoScreen()
{
    // A position from another screen layout is kept as long as some part of
    // the title band (the rows above the playlist) can still be grabbed.
    const int bandHeight = std::max(1, lstPlaylist->y());
    const QRect band(pos(), QSize(width(), bandHeight));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(band))
            return;
    }
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect area = primary->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void frmMAIN::restoreEffects()
{
    using Setter = void (*)(int);
    struct Effect {
        const char* key;
        const char* defaultValue;
        Setter setter;
    };
    static constexpr Effect kEffects[] = {
        { "Effect_Tempo", "50", mPlayback::SetTempo },
        { "Effect_Pitch", "20", mPlayback::SetPitch },
        { "Effect_Echo", "0", mPlayback::SetEcho },
        { "Effect_Reverb", "0", mPlayback::SetReverb },
        { "Effect_Bass", "15", mPlayback::SetBass },
        { "Effect_Mid", "15", mPlayback::SetMid },
        { "Effect_Treble", "15", mPlayback::SetTreble },
    };
    for (std::size_t i = 0; i < std::size(kEffects); ++i) {
        OmSlider* slider = sldSkin[i + 3];
        if (const auto value = settingToInteger(mSettings::ReadSetting(kEffects[i].key, kEffects[i].defaultValue)))
            slider->Value(*value);
        kEffects[i].setter(slider->Value());
    }
}

void frmMAIN::Unload()
{
    tipWindow.reset();
    mLyrics::CancelLyrics();
    trayIcon->RemoveTrayIcon();
    scrollTimer->StopScrollTimer();
    if (m_filter)
        m_filter->RemoveWindowHooks();
    m_filter.reset();
    hMenu.reset();
    mediaService.reset();
    hKeys.reset();
    hide();
}

void frmMAIN::SetTitle(const QString& title)
{
    setWindowTitle(title);
    if (!isVisible() && settingToBoolean(mSettings::ReadSetting("HideInSystray", "False")).value_or(false))
        trayIcon->ModifyTrayIcon(title);
}

void frmMAIN::SetScrollText(const QString& text)
{
    scrollTimer->SetScrollText(text);
}

void frmMAIN::ShowOrMinimize(bool minimize)
{
    if (minimize) {
        showMinimized();
        return;
    }
    show();
    showNormal();
    raise();
    activateWindow();
}

void frmMAIN::focusPlaylist()
{
    lstPlaylist->setFocus();
}

void frmMAIN::setBackgroundPicture(const QImage& picture)
{
    m_background = picture;
    update();
}

void frmMAIN::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The skin's background covers the window it gives its size to.
    if (m_background.size() != size())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(0, 0, m_background);
    if (!hKeys)
        QMetaObject::invokeMethod(this, &frmMAIN::startDesktopServices, Qt::QueuedConnection);
}

void frmMAIN::showEvent(QShowEvent*)
{
    // A window the X server shows covered is not painted: it gets its keys
    // and its media service a little later all the same.
    constexpr int kCoveredDelayMs = 250;
    QTimer::singleShot(kCoveredDelayMs, this, &frmMAIN::startDesktopServices);
}

// Forty key grabs, each waiting for the X server's answer, and the bus
// name's request would otherwise hold up the window's first paint.
void frmMAIN::startDesktopServices()
{
    if (hKeys || !isVisible())
        return;
    hKeys = std::make_unique<OmHotKeys>();
    RegisterHotKeys();
    mediaService = std::make_unique<MprisService>(*this);
}

}  // namespace omx
