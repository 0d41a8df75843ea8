// OmxListBench: the skinned list against Qt's QListWidget doing the same work
// in the same run: filling 100,000 items with drawing off, switching drawing
// on, and paging through with Page Down, each page painted to the window at
// once. Both are shown offscreen at the same size with the same font. It
// prints our time / QListWidget's time per operation and exits 0 whatever
// the numbers are.
#include "OmList.h"
#include "bench_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace omx::bench;

constexpr int kItems = 100'000;
constexpr int kPages = 1'000;
constexpr int kWidth = 400;
constexpr int kHeight = 600;

// Both lists get this same 12-pixel font, so neither draws larger or smaller text and the two
// fills and pages lay out comparable rows.
QFont benchFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// Until the window is on the (offscreen) screen, nothing paints.
void settle(QWidget& widget)
{
    // At most 100 passes of event processing; if the window is still not exposed after them, the
    // round goes on and measures anyway.
    for (int i = 0; i < 100 && !(widget.windowHandle() && widget.windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // One more full pass delivers what the last pass posted, such as the first paint, so it does
    // not land inside the first measurement.
    QApplication::processEvents();
}

// Counts the paints a widget and its children receive, so the run can show
// that both lists really painted every page.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes every event on to its widget, so counting never changes what gets
        // painted.
        return false;
    }
};

void pageDown(QWidget& widget)
{
    // Both key events are sent synchronously, and repaint() paints at once rather than scheduling
    // an update, so each page's paint falls inside the measured time.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
    widget.repaint();
}

struct Costs {
    Cost fill, redrawOn, paging;
    // Taken from the last round only, since keepBest always copies b's count.
    int pagingPaints = 0;
};

Costs keepBest(const Costs& a, const Costs& b, bool first)
{
    // In the first round `a` still holds a default Costs with nothing measured, so b is taken
    // whole.
    if (first)
        return b;
    // Each operation keeps its own best, so the three figures may come from different rounds.
    return { best(a.fill, b.fill), best(a.redrawOn, b.redrawOn), best(a.paging, b.paging), b.pagingPaints };
}

// One round of the three operations on a fresh widget made by `make`.
template <typename Widget>
Costs runRound(const std::function<std::unique_ptr<Widget>()>& make, const std::function<void(Widget&)>& fill,
    const std::function<void(Widget&)>& redrawOn)
{
    // A fresh widget each round, so every fill starts from an empty list.
    std::unique_ptr<Widget> widget = make();
    Costs c;
    c.fill = measure([&] {
        fill(*widget);
        return int64_t { kItems };
    });
    c.redrawOn = measure([&] {
        redrawOn(*widget);
        widget->repaint();
        return int64_t { 1 };
    });
    // The counter is installed only after the fill and drawing-on steps, so it counts paging's
    // paints alone; children get it too because QListWidget paints in its viewport, a child
    // widget.
    PaintCounter counter;
    widget->installEventFilter(&counter);
    for (QWidget* child : widget->template findChildren<QWidget*>())
        child->installEventFilter(&counter);
    c.paging = measure([&] {
        for (int page = 0; page < kPages; ++page)
            pageDown(*widget);
        return int64_t { kPages };
    });
    c.pagingPaints = counter.paints;
    return c;
}

void printRatio(const char* what, const Cost& ours, const Cost& theirs)
{
    // Below 1.00 means the skinned list took less wall time than QListWidget for that operation.
    std::printf("%-44s ours %8.4f s, QListWidget %8.4f s: ours / QListWidget = %5.2f (target <= 1.00)\n", what,
        ours.wallSeconds, theirs.wallSeconds, ours.wallSeconds / theirs.wallSeconds);
}

}  // namespace

int main(int argc, char* argv[])
{
    // The last argument 0 leaves an existing QT_QPA_PLATFORM in place, so a run can still use a
    // real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    std::vector<std::string> texts;
    std::vector<std::string> paths;
    std::vector<QString> qtTexts;
    texts.reserve(kItems);
    paths.reserve(kItems);
    qtTexts.reserve(kItems);
    // All strings are built once, outside any timing, so the fill measures only adding items; i %
    // 997 repeats artist names across items.
    for (int i = 0; i < kItems; ++i) {
        texts.push_back("Artist " + std::to_string(i % 997) + " - Some Title " + std::to_string(i));
        paths.push_back("/home/user/Music/Artist " + std::to_string(i % 997) + "/" + texts.back() + ".mp3");
        qtTexts.push_back(QString::fromStdString(texts.back()));
    }

    const auto makeOurs = [] {
        auto list = std::make_unique<omx::OmList>();
        // Unsorted, the list keeps insertion order, as QListWidget does by default.
        list->readProperties({ { QStringLiteral("ListFont"), benchFont() }, { QStringLiteral("Sorted"), false } });
        list->resize(kWidth, kHeight);
        list->show();
        settle(*list);
        list->Enabled(true);
        return list;
    };
    const auto fillOurs = [&](omx::OmList& list) {
        list.RedrawFlag(false);
        for (int i = 0; i < kItems; ++i)
            list.items().AddItem(texts[static_cast<std::size_t>(i)], paths[static_cast<std::size_t>(i)]);
    };
    const auto makeTheirs = [] {
        auto list = std::make_unique<QListWidget>();
        list->setFont(benchFont());
        // Uniform sizes let QListWidget take one item's height for all rather than measuring each
        // of the 100,000.
        list->setUniformItemSizes(true);
        list->resize(kWidth, kHeight);
        list->show();
        settle(*list);
        return list;
    };
    const auto fillTheirs = [&](QListWidget& list) {
        list.setUpdatesEnabled(false);
        for (int i = 0; i < kItems; ++i) {
            // addItem hands the item to the list, which deletes it with the widget at the end of
            // the round.
            auto* item = new QListWidgetItem(qtTexts[static_cast<std::size_t>(i)]);
            item->setData(Qt::UserRole, QString::fromStdString(paths[static_cast<std::size_t>(i)]));
            list.addItem(item);
        }
    };

    Costs ours;
    Costs theirs;
    // Both lists run within each round, so a change in machine load reaches both before the best
    // is kept.
    for (int round = 0; round < kRounds; ++round) {
        ours = keepBest(
            ours, runRound<omx::OmList>(makeOurs, fillOurs, [](omx::OmList& l) { l.RedrawFlag(true); }), round == 0);
        theirs = keepBest(theirs,
            runRound<QListWidget>(makeTheirs, fillTheirs, [](QListWidget& l) { l.setUpdatesEnabled(true); }),
            round == 0);
    }
    std::printf("%d items, %d x %d pixels, best of %d rounds each (wall time)\n", kItems, kWidth, kHeight, kRounds);
    printRatio("Fill with drawing off", ours.fill, theirs.fill);
    printRatio("Drawing switched on (one full paint)", ours.redrawOn, theirs.redrawOn);
    printRatio("Page Down x1000, each page painted", ours.paging, theirs.paging);
    std::printf("Paint events while paging: ours %d, QListWidget %d (its frame and its viewport)\n", ours.pagingPaints,
        theirs.pagingPaints);
    return 0;
}
