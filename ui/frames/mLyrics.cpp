/*
 * Runs the lyrics frame: ShowLyrics clears the box, works out the song of the playlist's current
 * item and, when online, hands it to FetchLyrics, whose callback writes the lyrics only if that
 * item is still current. The box's "Tag" property keeps the item whose text the box holds; the
 * context menu reads it to enable and aim editing. FitLyrics sizes the box on each text change and
 * sets up the frame's slider, and ScrollLyrics moves the box by the slider's change since
 * g_scrollLast. One shared fetcher, made on first use, serves every request, and CancelLyrics
 * stops it before each new one.
 */
#include "frames/mLyrics.h"

#include "OmList.h"
#include "OmPopupMenu.h"
#include "OmSlider.h"
#include "common/TrackTags.h"
#include "common/mSettings.h"
#include "frames/LyricsBoxKeys.h"
#include "frames/LyricsNetwork.h"
#include "frames/LyricsPage.h"
#include "model/Commands.h"
#include "widgets/FramePanel.h"
#include "widgets/MainControls.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace omx::mLyrics {

namespace {

// CR LF, the same break LyricsPage gives the line feeds of fetched lyrics.
const QString kBreak = QStringLiteral("\r\n");
const QString kDefaultFallback = QStringLiteral("https://lrclib.net");

// QPointer turns null if the source is deleted, so FetchLyrics then makes a new one and
// CancelLyrics skips it.
QPointer<LyricsSource> g_fetcher;
// The slider value the box was last scrolled to.
int g_scrollLast = 0;

QString setting(const char* key, const QString& defaultValue)
{
    return QString::fromStdString(mSettings::ReadSetting(key, defaultValue.toStdString()));
}

// Empty when no item is current; that stops ShowLyrics, and comparing it later tells a callback
// whether the song has changed.
QString currentItemText(const MainControls& form)
{
    const ListItems& items = form.playlist->items();
    const std::int32_t current = items.ListCurrent();
    if (current < 0 || current >= items.ListCount())
        return {};
    const std::string_view text = items.List(current);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The song of the current item: artist and title from the file's tags, else
// the item's text split at " - ".
LyricsPage::Song currentSong(const MainControls& form, const QString& item)
{
    const ListItems& items = form.playlist->items();
    // ShowLyrics gets here only after currentItemText found a current item, so this index is in
    // range there.
    const TrackTags tags = ReadTrackTags(std::string(items.ListData(items.ListCurrent())));
    if (tags.hasArtistAndTitle())
        return { tags.artist, tags.title };
    return LyricsPage::splitItemText(item);
}

QString headerLine(const LyricsPage::Song& song)
{
    // With no artist the header starts with " - ", e.g. " - Some Title".
    return song.artist + QStringLiteral(" - ") + song.title + kBreak + kBreak;
}

// The lines the box lays its text out in at its present width, counted
// before the box is shown: a hidden box lays its text out only when it shows.
// Its lines are as wide as the box less the document's margin on each side.
int lineCount(const QPlainTextEdit& box)
{
    const QTextDocument& document = *box.document();
    // E.g. a 300-pixel box with a 4-pixel margin lays its lines out 292 pixels wide.
    const qreal width = box.width() - 2 * document.documentMargin();
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), box.font());
        layout.setTextOption(document.defaultTextOption());
        layout.beginLayout();
        int blockLines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++blockLines;
        }
        layout.endLayout();
        // An empty block still takes a line on screen, so it counts as one.
        lines += std::max(1, blockLines);
    }
    return lines;
}

void setLyricsText(MainControls& form, const QString& text)
{
    // Setting the text fires textChanged, so FitLyrics refits the box and slider before the scroll
    // goes back to the top.
    form.makeLyricsBox().setPlainText(text);
    form.makeLyricsBox().verticalScrollBar()->setValue(0);
}

}  // namespace

void FitLyrics(MainControls& form)
{
    QPlainTextEdit& box = form.makeLyricsBox();
    OmSlider& slider = *form.slider(Slider::Lyrics);
    const FramePanel& frame = *form.frame(Frame::Lyrics);
    // From the box's left edge to the frame's right content edge.
    const int fullWidth = frame.contentsRect().width() - box.x();
    // Word-wrapped at full width in a height of 2^20 pixels, so the height is never the limit.
    const QRect measured
        = QFontMetrics(frame.font()).boundingRect(QRect(0, 0, fullWidth, 1 << 20), Qt::TextWordWrap, box.toPlainText());
    // All of it fits: no slider, and the box takes the slider's room too.
    if (measured.height() <= box.height()) {
        slider.hide();
        box.resize(fullWidth, box.height());
        return;
    }
    box.resize(fullWidth - slider.width(), box.height());
    // Resetting g_scrollLast together with the slider keeps the next difference ScrollLyrics takes
    // correct.
    g_scrollLast = 0;
    slider.Value(0);
    box.verticalScrollBar()->setValue(0);
    // The maximum is the line count at the new, narrower width, so the slider spans the whole
    // text.
    slider.Max(lineCount(box));
    slider.show();
}

void ShowLyrics(MainControls& form, bool reload)
{
    CancelLyrics();
    setLyricsText(form, QString());
    // An empty "Tag" keeps Edit lyrics disabled until this item's text is shown.
    form.makeLyricsBox().setProperty("Tag", QString());
    const QString item = currentItemText(form);
    if (item.isEmpty())
        return;
    const LyricsPage::Song song = currentSong(form, item);
    if (!IsOnline()) {
        setLyricsText(
            form, headerLine(song) + QStringLiteral("[It looks like you don't have connectivity to the internet]"));
        // Tagged even offline, so Edit lyrics can still open the service's page for this item.
        form.makeLyricsBox().setProperty("Tag", item);
        return;
    }
    setLyricsText(form, headerLine(song) + QStringLiteral("Loading lyrics..."));
    FetchLyrics(form, song.artist, song.title, reload, item);
}

void FetchLyrics(MainControls& form, const QString& artist, const QString& title, bool reload, const QString& item)
{
    const LyricsPage::Song song { artist, title };
    LyricsNetwork* network = lyricsNetwork();
    // Without the network library the box names the missing file, and "Tag" stays empty.
    if (network == nullptr) {
        setLyricsText(form,
            headerLine(song)
                + QStringLiteral("[Lyrics cannot be fetched: %1 is missing]")
                      .arg(QLatin1String(kLyricsNetworkFileName)));
        return;
    }
    if (g_fetcher.isNull())
        g_fetcher = network->makeSource(form.window);
    g_fetcher->fetch(setting("LyricsService", QString()), setting("LyricsFallback", kDefaultFallback), song, reload,
        [&form, song, item](const QString& lyrics) {
            if (currentItemText(form) != item)
                return;
            setLyricsText(form, headerLine(song) + lyrics);
            form.makeLyricsBox().setProperty("Tag", item);
        });
}

void OpenLyricsEditor(const QString& artist, const QString& title)
{
    // Trailing slashes are cut so the joined URL has only the slashes that editPath brings.
    QString service = setting("LyricsService", QString()).trimmed();
    while (service.endsWith(QLatin1Char('/')))
        service.chop(1);
    if (service.isEmpty())
        return;
    // editPath is already percent-encoded, so the bytes are taken as an encoded URL as they are.
    QDesktopServices::openUrl(QUrl::fromEncoded(service.toUtf8() + LyricsPage::editPath({ artist, title })));
}

bool IsOnline()
{
    LyricsNetwork* network = lyricsNetwork();
    // With no network library this reports online, so ShowLyrics goes on to FetchLyrics, which
    // shows the missing-library notice instead.
    return network == nullptr || network->isOnline();
}

void CancelLyrics()
{
    if (!g_fetcher.isNull())
        g_fetcher->cancel();
}

void ScrollLyrics(MainControls& form)
{
    const int value = form.slider(Slider::Lyrics)->Value();
    QScrollBar& bar = *form.makeLyricsBox().verticalScrollBar();
    // Moves by the slider's change, not to its value, so a reset of the bar is kept: last 3,
    // slider 5 and bar 10 give 12.
    bar.setValue(bar.value() + value - g_scrollLast);
    g_scrollLast = value;
}

void StepLyrics(MainControls& form, int lines)
{
    OmSlider& slider = *form.slider(Slider::Lyrics);
    slider.Value(slider.Value() + lines);
    ScrollLyrics(form);
}

void ShowContextMenu(MainControls& form)
{
    if ((form.menu == nullptr))
        return;
    OmPopupMenu& menu = *form.menu;
    QPlainTextEdit& box = form.makeLyricsBox();
    const QString tag = box.property("Tag").toString();
    // Editing needs a shown item and a configured service.
    const bool canEdit = !tag.isEmpty() && !setting("LyricsService", QString()).trimmed().isEmpty();
    const std::int32_t popup
        = menu.AddItem(QStringLiteral("Popup"), menu.ItemParentIndex(menu.IndexForKey(QStringLiteral("kPkLy"))));
    menu.Header(menu.AddItem(QStringLiteral("Lyrics"), popup, QStringLiteral("kPkLyP")), true);
    menu.AddItem(QStringLiteral("Copy#Ctrl+C"), popup, QStringLiteral("kPkLyPC"));
    menu.AddItem(QStringLiteral("Edit lyrics"), popup, QStringLiteral("kPkLyPEd"), false, canEdit);
    menu.AddItem(QStringLiteral("Reload lyrics#F5"), popup, QStringLiteral("kPkLyPRL"));
    menu.AddItem(QStringLiteral("-"), popup);
    menu.AddItem(QStringLiteral("Close frame#Esc"), popup, QStringLiteral("kPkLyPCl"));
    const std::int32_t chosen = menu.ShowPopup(
        -1, -1, menu.IndexForKey(QStringLiteral("kPkLyP")), OmPopupMenu::AlignCenter, OmPopupMenu::RightButton);
    // Zero or less means the popup was dismissed.
    const QString key = chosen > 0 ? menu.ItemKey(chosen) : QString();
    // Found again: the main tree is the same after every popup.
    menu.RemoveItemByIndex(menu.ItemParentIndex(menu.IndexForKey(QStringLiteral("kPkLyP"))));
    if (key == u"kPkLyPC") {
        // A selection across lines comes with paragraph separators.
        QString text = box.textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        // With no selection the whole box is copied, header included.
        if (text.isEmpty())
            text = box.toPlainText();
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(text);
        }
    } else if (key == u"kPkLyPEd") {
        // While the tagged item is still current its tags are read again; otherwise the tagged
        // text is split at " - ".
        const LyricsPage::Song song
            = currentItemText(form) == tag ? currentSong(form, tag) : LyricsPage::splitItemText(tag);
        OpenLyricsEditor(song.artist, song.title);
    } else if (key == u"kPkLyPRL") {
        ShowLyrics(form, true);
    } else if (key == u"kPkLyPCl") {
        form.commands->run(Command::ShowLyrics);
    }
}

void ConnectLyrics(MainControls& form)
{
    QPlainTextEdit& box = form.makeLyricsBox();
    // The frame's slider is the box's only scroll bar, and the box shows no
    // caret: it is read, never edited.
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setCursorWidth(0);
    // Each text change refits the box and slider.
    QObject::connect(&box, &QPlainTextEdit::textChanged, form.window, [&form] { FitLyrics(form); });
    auto* keys = new LyricsBoxKeys(form);
    box.installEventFilter(keys);
    // One filter watches the box, its viewport, where mouse events arrive, and the frame.
    box.viewport()->installEventFilter(keys);
    form.frame(Frame::Lyrics)->installEventFilter(keys);
}

}  // namespace omx::mLyrics
