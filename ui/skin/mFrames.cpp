#include "skin/mFrames.h"

#include "Impulses.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "OmSlider.h"
#include "common/mVisualizer.h"
#include "frames/mLyrics.h"
#include "skin/SkinRecord.h"
#include "window/FramePanel.h"
#include "window/WidgetColours.h"
#include "window/frmMAIN.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>

namespace omx::mFrames {

namespace {

QString askFileTypes()
{
    Variant answer = "";
    Variant unused = Variant::null();
    mVisualizer::sendBrainImpulse(IMPULSE_GET_FILE_TYPES, Variant::null(), answer, unused);
    return QString::fromStdString(answer.toTextOr(""));
}

void layoutFileTypes(frmMAIN& form, int w, std::uint32_t textColour)
{
    QLabel& label = *form.lblFileTypesSupported;
    label.setGeometry(5, 5, w - 10, 80);
    label.setText(fileTypesText(askFileTypes()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The label takes the height of its text, at the frame's width.
    label.setWordWrap(true);
    label.setFixedWidth(w - 10);
    label.adjustSize();
    setWidgetColours(label, textColour);
    form.lblFrameFileAssocOK->setGeometry(
        5, label.y() + label.height() + 5, w - 10, form.lblFrameFileAssocOK->sizeHint().height());
    setWidgetColours(*form.lblFrameFileAssocOK, textColour);
}

void layoutBrowser(frmMAIN& form, int B, const SkinTable& table)
{
    OmList& list = *form.lstFilesAndFolders;
    list.items().RemoveImages();
    for (int offset = SkinRecord::DriveImage; offset <= SkinRecord::FileImage; ++offset) {
        if (const auto image = table.picture(B + offset))
            list.items().AddImage(*image);
    }
    QLabel& path = *form.lblFrameAddPathName;
    const int labelHeight = path.sizeHint().height();
    path.setGeometry(0, list.height() - labelHeight, list.width(), labelHeight);
    setWidgetColours(path, list.SelTextColor(), list.BackColor());
}

void layoutEffects(frmMAIN& form, std::uint32_t textColour)
{
    // Ranges of tempo, pitch, echo, reverb, bass, middle and treble.
    static constexpr int kMax[] = { 100, 40, 6, 20, 30, 30, 30 };
    FramePanel& frame = *form.picFrame[3];
    frame.setFont(form.lstPlaylist->ListFont());
    const int labelHeight = QFontMetrics(frame.font()).height();
    for (int k = 3; k <= 9; ++k) {
        OmSlider& slider = *form.sldSkin[static_cast<std::size_t>(k)];
        slider.Max(kMax[k - 3]);
        QLabel& label = *form.lblEffects[static_cast<std::size_t>(k)];
        label.setFont(frame.font());
        label.setGeometry(0, slider.y(), slider.x() - 10, labelHeight);
        setWidgetColours(label, textColour);
    }
}

}  // namespace

QString fileTypesText(const QString& answer)
{
    const QStringList patterns = answer.isEmpty() ? QStringList() : answer.split(u';');
    const bool framed = patterns.size() > 2;
    QString text = framed ? QStringLiteral("File types supported:\r\n\r\n") : QString();
    for (qsizetype i = 0; i < patterns.size(); ++i)
        text += patterns[i] + ((i + 1) % 6 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" "));
    if (framed)
        text += QStringLiteral("\r\n\r\nClick here to accociate types in shell!\r\n");
    return text;
}

void LayoutFrames(frmMAIN& form, int B, const SkinTable& table)
{
    const auto x = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Left);
    const auto y = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Top);
    const auto w = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Width);
    const auto h = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Height);
    const std::uint32_t back = form.lstPlaylist->BackColor();
    const std::uint32_t textColour = form.lstPlaylist->TextColor();
    if (x && y && w && h) {
        for (FramePanel* frame : form.picFrame) {
            frame->setGeometry(*x, *y, *w, *h);
            frame->BackColor(back);
        }
    }
    static const QString kTags[] = { QStringLiteral("kPkLy"), QStringLiteral("kAL"), QStringLiteral("kAsF"),
        QStringLiteral("kPkEFX"), QStringLiteral("kPkNFO"), QStringLiteral("kPkSh") };
    for (std::size_t i = 0; i < form.picFrame.size(); ++i)
        form.picFrame[i]->Tag = kTags[i];
    if (w)
        layoutFileTypes(form, *w, textColour);
    layoutBrowser(form, B, table);
    if (w && h) {
        form.lblFrameInfoDescription->setGeometry(10, 10, *w - 20, *h - 20);
        setWidgetColours(*form.lblFrameInfoDescription, textColour, back);
    }
    OmSlider& lyricsBar = *form.sldSkin[2];
    const FramePanel& lyricsFrame = *form.picFrame[0];
    lyricsBar.setGeometry(lyricsFrame.width() - lyricsBar.width(), 0, lyricsBar.width(), lyricsFrame.height());
    layoutEffects(form, textColour);
}

void PlaceLyricsBox(frmMAIN& form)
{
    QPlainTextEdit* box = form.txtLyrics;
    if (box == nullptr)
        return;
    const OmList& list = *form.lstPlaylist;
    box->setGeometry(2, 0, list.width() - 2, list.height());
    box->setFont(list.ListFont());
    setWidgetColours(*box, list.TextColor(), list.BackColor());
    // The skin's steps show every slider; the lyrics' one shows only for
    // words that do not fit, in the new font.
    mLyrics::FitLyrics(form);
}

void ShowFrame(frmMAIN& form, int i, bool visible)
{
    if (i < 0 || i >= static_cast<int>(form.picFrame.size()))
        return;
    if (i == 0 && visible)
        form.lyricsBox();
    FramePanel& frame = *form.picFrame[static_cast<std::size_t>(i)];
    if (form.hMenu)
        form.hMenu->Checked(form.hMenu->IndexForKey(frame.Tag), visible);
    frame.setVisible(visible);
    if (visible)
        frame.raise();
    form.lstPlaylist->setVisible(!visible);
    if (!visible)
        form.lstPlaylist->setFocus();
}

}  // namespace omx::mFrames
