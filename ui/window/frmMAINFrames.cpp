#include "window/frmMAIN.h"

#include "OmList.h"
#include "OmSlider.h"
#include "frames/AssocFrameLabels.h"
#include "frames/mBrowser.h"
#include "frames/mLyrics.h"
#include "frames/mSearch.h"
#include "skin/mSkin.h"
#include "widgets/FramePanel.h"
#include "widgets/WidgetColours.h"
#include "window/TabOrder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace omx {

namespace {

QLabel* makeLabel(QWidget* parent, const QString& caption, Qt::Alignment alignment)
{
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    setWidgetColours(*label, 0xFFFFFF);
    return label;
}

void createBrowserControls(MainControls& c)
{
    c.browserList = new OmList(c.frame(Frame::Browser));
    c.browserList->setObjectName(QStringLiteral("lstFilesAndFolders"));
    c.browserList->setAccessibleName(QStringLiteral("Files and folders"));
    c.browserList->items().Sorted(false);
    c.browserList->ShowItemImages(true);
    c.browserList->ShowNumeric(false);
    c.browserPath = new QLabel(c.browserList);
    c.browserPath->setObjectName(QStringLiteral("lblFrameAddPathName"));
    c.browserPath->setFrameShape(QFrame::Box);
    c.browserPath->hide();
    mBrowser::ConnectBrowser(c);
}

void createFileTypesControls(MainControls& c)
{
    c.fileTypes = makeLabel(c.frame(Frame::FileTypes), QString(), Qt::AlignHCenter | Qt::AlignTop);
    c.fileTypes->setObjectName(QStringLiteral("lblFileTypesSupported"));
    c.fileTypesClose
        = makeLabel(c.frame(Frame::FileTypes), QStringLiteral("Close frame"), Qt::AlignHCenter | Qt::AlignTop);
    c.fileTypesClose->setObjectName(QStringLiteral("lblFrameFileAssocOK"));
    new AssocFrameLabels(c);
}

// The sliders and the reset button come with the skin, as the frame's part
// of the window's control arrays.
void createEffectsLabels(MainControls& c)
{
    for (std::size_t i = 0; i < c.effectLabels.size(); ++i) {
        c.effectLabels[i] = makeLabel(c.frame(Frame::Effects), QString(), Qt::AlignRight | Qt::AlignVCenter);
        // The labels keep the numbers of their sliders, 3 to 9.
        c.effectLabels[i]->setObjectName(
            QStringLiteral("lblEffects(%1)").arg(i + static_cast<std::size_t>(Slider::FirstEffect)));
    }
}

void createInfoControls(MainControls& c)
{
    c.infoText = makeLabel(c.frame(Frame::Info), QStringLiteral("Info"), Qt::AlignHCenter | Qt::AlignTop);
    c.infoText->setObjectName(QStringLiteral("lblFrameInfoDescription"));
    c.infoText->setWordWrap(true);
}

void createSearchControls(MainControls& c)
{
    FramePanel& frame = *c.frame(Frame::Search);
    c.searchBox = new QLineEdit(&frame);
    c.searchBox->setObjectName(QStringLiteral("txt_SearchFilter"));
    c.searchBox->setAccessibleName(QStringLiteral("Search"));
    c.searchBox->setFrame(false);
    c.searchBox->setAlignment(Qt::AlignHCenter);
    // The frames' face, at 8.25 points and not bold.
    QFont font = frame.font();
    font.setPointSizeF(8.25);
    font.setBold(false);
    c.searchBox->setFont(font);
    c.searchResults = new OmList(&frame);
    c.searchResults->setObjectName(QStringLiteral("lst_Search"));
    c.searchResults->setAccessibleName(QStringLiteral("Search results"));
    c.searchResults->items().Sorted(false);
    mSearch::ConnectSearch(c);
}

}  // namespace

// A hidden frame's controls would cost the window's first paint the time of
// making them, laying out their texts and styling their lists in the skin
// (some 7 ms); most starts never open most frames.
void frmMAIN::makeFrameControls(Frame frame)
{
    if (m_controls.frameControlsMade(frame))
        return;
    switch (frame) {
    case Frame::Lyrics:
        lyricsBox();
        return;
    case Frame::Browser:
        createBrowserControls(m_controls);
        break;
    case Frame::FileTypes:
        createFileTypesControls(m_controls);
        break;
    case Frame::Effects:
        createEffectsLabels(m_controls);
        break;
    case Frame::Info:
        createInfoControls(m_controls);
        break;
    case Frame::Search:
        createSearchControls(m_controls);
        break;
    }
    mSkin::ApplyFrameSkin(m_controls, frame);
    if (frame == Frame::Effects) {
        for (const EffectEntry& effect : kEffects)
            showEffect(effect.effect);
    }
    orderTabStops(m_controls);
}

// A text box lays out its empty document in a font of its own on creation,
// some 4 ms of the start.
QPlainTextEdit& frmMAIN::lyricsBox()
{
    QPlainTextEdit*& box = m_controls.lyricsBox;
    if (box == nullptr) {
        box = new QPlainTextEdit(m_controls.frame(Frame::Lyrics));
        box->setObjectName(QStringLiteral("txtLyrics"));
        box->setAccessibleName(QStringLiteral("Lyrics"));
        box->setReadOnly(true);
        box->setFrameShape(QFrame::NoFrame);
        box->viewport()->setCursor(Qt::ArrowCursor);
        box->stackUnder(m_controls.slider(Slider::Lyrics));
        mSkin::ApplyFrameSkin(m_controls, Frame::Lyrics);
        mLyrics::FitLyrics(m_controls);
        mLyrics::ConnectLyrics(m_controls);
        orderTabStops(m_controls);
        box->show();
    }
    return *box;
}

}  // namespace omx
