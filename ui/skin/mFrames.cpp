/*
 * Sizes and fills the frames, the panels shown in the playlist's place. LayoutFrames puts every
 * frame on the playlist rectangle read from the skin and gives each frame its tag.
 * LayoutFrameControls lays out one frame's contents with the playlist's font and colours as they
 * stand when it is called. ShowFrame makes a frame's controls when it is shown, ticks the matching
 * menu command and swaps the frame with the playlist. fileTypesText formats the Brain's list of
 * file patterns.
 */
#include "skin/mFrames.h"

#include "Impulses.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "OmSlider.h"
#include "common/mVisualizer.h"
#include "model/Commands.h"
#include "skin/SkinRecord.h"
#include "widgets/FramePanel.h"
#include "widgets/MainControls.h"
#include "widgets/WidgetColours.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>

namespace omx::mFrames {

namespace {

QString askFileTypes()
{
    // answer starts empty, so with no reply the label gets empty text.
    Variant answer = "";
    Variant unused = Variant::null();
    mVisualizer::sendBrainImpulse(IMPULSE_GET_FILE_TYPES, Variant::null(), answer, unused);
    return QString::fromStdString(answer.toTextOr(""));
}

// The text takes the skin's list font, as the effects frame does: in the
// frames' bold face the types of the audio cell and its plug-ins (18 of
// them) wrap into twice the lines and push "Close frame" below the frame.
void layoutFileTypes(MainControls& form, int w, std::uint32_t textColour)
{
    QLabel& label = *form.fileTypes;
    label.setFont(form.playlist->ListFont());
    form.fileTypesClose->setFont(form.playlist->ListFont());
    label.setGeometry(5, 5, w - 10, 80);
    // QLabel breaks lines on "\n", while fileTypesText builds its text with "\r\n" pairs.
    label.setText(fileTypesText(askFileTypes()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The label takes the height of its text, at the frame's width.
    label.setWordWrap(true);
    label.setFixedWidth(w - 10);
    label.adjustSize();
    setWidgetColours(label, textColour);
    // The close button sits 5 px under the label's height after adjustSize, so it moves down as
    // the text wraps.
    form.fileTypesClose->setGeometry(
        5, label.y() + label.height() + 5, w - 10, form.fileTypesClose->sizeHint().height());
    setWidgetColours(*form.fileTypesClose, textColour);
}

void layoutBrowser(MainControls& form, int B, const SkinTable& table)
{
    OmList& list = *form.browserList;
    // The old images are cleared first, so a skin switch does not add to them; only the pictures
    // the skin has are added, in drive, folder, file order.
    list.items().RemoveImages();
    for (int offset = SkinRecord::DriveImage; offset <= SkinRecord::FileImage; ++offset) {
        if (const auto image = table.picture(B + offset))
            list.items().AddImage(*image);
    }
    QLabel& path = *form.browserPath;
    const int labelHeight = path.sizeHint().height();
    // The path label runs along the list's bottom edge, full width.
    path.setGeometry(0, list.height() - labelHeight, list.width(), labelHeight);
    setWidgetColours(path, list.SelTextColor(), list.BackColor());
}

void layoutEffects(MainControls& form, std::uint32_t textColour)
{
    FramePanel& frame = *form.frame(Frame::Effects);
    frame.setFont(form.playlist->ListFont());
    const int labelHeight = QFontMetrics(frame.font()).height();
    for (const EffectEntry& effect : kEffects) {
        OmSlider& slider = *form.effectSlider(effect.effect);
        slider.Max(effect.max);
        QLabel& label = *form.effectLabel(effect.effect);
        label.setFont(frame.font());
        // Each label runs from the frame's left edge to 10 px short of its slider, on the slider's
        // row.
        label.setGeometry(0, slider.y(), slider.x() - 10, labelHeight);
        setWidgetColours(label, textColour);
    }
}

void placeLyricsBox(MainControls& form)
{
    QPlainTextEdit& box = *form.lyricsBox;
    const OmList& list = *form.playlist;
    box.setGeometry(2, 0, list.width() - 2, list.height());
    box.setFont(list.ListFont());
    setWidgetColours(box, list.TextColor(), list.BackColor());
}

}  // namespace

QString fileTypesText(const QString& answer)
{
    // Splitting an empty string would give one empty pattern, so an empty answer gives none.
    const QStringList patterns = answer.isEmpty() ? QStringList() : answer.split(u';');
    // The header and footer appear only with more than two patterns; "*.mp3;*.ogg" gives just
    // "*.mp3 *.ogg ".
    const bool framed = patterns.size() > 2;
    QString text = framed ? QStringLiteral("File types supported:\r\n\r\n") : QString();
    for (qsizetype i = 0; i < patterns.size(); ++i)
        text += patterns[i] + ((i + 1) % 6 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" "));
    if (framed)
        text += QStringLiteral("\r\n\r\nClick here to associate types in shell!\r\n");
    return text;
}

void LayoutFrames(MainControls& form, int B, const SkinTable& table)
{
    const auto x = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Left);
    const auto y = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Top);
    const auto w = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Width);
    const auto h = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Height);
    const std::uint32_t back = form.playlist->BackColor();
    // If any of the four entries is missing, the frames keep their geometry, but the tags and the
    // lyrics bar below are still set.
    if (x && y && w && h) {
        for (FramePanel* frame : form.frames) {
            frame->setGeometry(*x, *y, *w, *h);
            frame->BackColor(back);
        }
    }
    // Tags go to frames by index; ShowFrame turns a frame's tag into its menu command.
    static const QString kTags[] = { QStringLiteral("kPkLy"), QStringLiteral("kAL"), QStringLiteral("kAsF"),
        QStringLiteral("kPkEFX"), QStringLiteral("kPkNFO"), QStringLiteral("kPkSh") };
    for (std::size_t i = 0; i < form.frames.size(); ++i)
        form.frames[i]->Tag = kTags[i];
    OmSlider& lyricsBar = *form.slider(Slider::Lyrics);
    const FramePanel& lyricsFrame = *form.frame(Frame::Lyrics);
    // The lyrics bar keeps its width and fills the lyrics frame's right edge from top to bottom.
    lyricsBar.setGeometry(lyricsFrame.width() - lyricsBar.width(), 0, lyricsBar.width(), lyricsFrame.height());
}

void LayoutFrameControls(MainControls& form, Frame frame, int B, const SkinTable& table)
{
    const auto w = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Width);
    const auto h = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Height);
    const std::uint32_t textColour = form.playlist->TextColor();
    switch (frame) {
    case Frame::Lyrics:
        placeLyricsBox(form);
        break;
    case Frame::Browser:
        layoutBrowser(form, B, table);
        break;
    case Frame::FileTypes:
        // Without a width in the skin, the file-types frame is left as it is.
        if (w)
            layoutFileTypes(form, *w, textColour);
        break;
    case Frame::Effects:
        layoutEffects(form, textColour);
        break;
    case Frame::Info:
        if (w && h) {
            // A 10 px margin on every side of the frame.
            form.infoText->setGeometry(10, 10, *w - 20, *h - 20);
            setWidgetColours(*form.infoText, textColour, form.playlist->BackColor());
        }
        break;
    case Frame::Search:
        break;
    }
}

void ShowFrame(MainControls& form, Commands& commands, Frame which, bool visible)
{
    if (visible)
        form.makeFrameControls(which);
    FramePanel& frame = *form.frame(which);
    // A tag that names no command leaves the menu's ticks as they are.
    if (const auto command = Commands::fromMenuKey(frame.Tag))
        commands.setChecked(*command, visible);
    frame.setVisible(visible);
    if (visible)
        frame.raise();
    // The playlist is hidden while a frame shows; when the frame hides, the playlist comes back
    // and takes the focus.
    form.playlist->setVisible(!visible);
    if (!visible)
        form.playlist->setFocus();
}

}  // namespace omx::mFrames
