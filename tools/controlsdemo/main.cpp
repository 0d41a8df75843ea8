// OmxControlsDemo: the skinned controls on one window, to look at and to try
// by hand: a filled list, buttons, a switch, two sliders and a popup menu
// (the "menu" button, or a right click on the list).
//
//   OmxControlsDemo [--screenshot FILE] [--menu]
//
// --screenshot saves a picture of the screen once the window shows (with the
// menu open when --menu is given) and ends. Under Xvfb:
//   xvfb-run -a -s "-screen 0 800x600x24" build/bin/OmxControlsDemo --menu --screenshot demo.png
#include "DemoMenu.h"
#include "DemoPictures.h"
#include "OmButton.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "OmSlider.h"
#include "OmToogle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

using namespace omx;

// Far more rows than the list shows at once, so scrolling and the thumb can be tried.
constexpr int kListItems = 300;

void fillList(OmList& list)
{
    // Artists cycle every 5 rows and titles every 6, so an artist and title pair repeats only
    // every 30 rows. The texts mix accents, CJK and '&'.
    static const char* const kArtists[] = { "Öster Café", "Night Drive", "Ana Müller", "東京 Sound", "The Rain" };
    static const char* const kTitles[]
        = { "Intro", "Long Way Home (Extended Mix)", "Über Straße", "Café del Mar", "Rain & Thunder", "Waves" };
    // Redrawing is switched off before the items go in and switched back on after the last change.
    list.items().RedrawFlag(false);
    for (int i = 0; i < kListItems; ++i) {
        const std::string text = std::string(kArtists[i % 5]) + " - " + kTitles[i % 6];
        list.items().AddItem(text, "/music/" + std::to_string(i) + ".mp3");
        // Every third row, starting with row 0, uses image 0 (light blue) and the others image 1
        // (grey). The images themselves are added after the items.
        list.items().ImageIndex(i, i % 3 == 0 ? 0 : 1);
    }
    list.items().AddImage(demo::noteIcon(QColor(0x8f, 0xd0, 0xff)));
    list.items().AddImage(demo::noteIcon(QColor(0xb0, 0xb0, 0xb0)));
    // Rows 1, 2, 3 and 6 are selected while row 4 is current, so selection and the current row can
    // be told apart.
    for (const int i : { 1, 2, 3, 6 })
        list.items().Selected(i, true);
    list.items().ListCurrent(4);
    list.items().RedrawFlag(true);
}

OmList* makeList(QWidget* window)
{
    auto* list = new OmList(window);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    list->readProperties({ { QStringLiteral("ListFont"), font }, { QStringLiteral("BackColor"), 0x1c2530u },
        { QStringLiteral("TextColor"), 0xc8d4e0u }, { QStringLiteral("SelTextColor"), 0xffffffu },
        { QStringLiteral("SelColor1"), 0x1c2530u }, { QStringLiteral("SelColor2"), 0x3f7fbfu },
        { QStringLiteral("ThumbColor1"), 0x2f5f8fu }, { QStringLiteral("ThumbColor2"), 0x8fc0f0u },
        { QStringLiteral("ThumbBorderColor"), 0xc0e0ffu }, { QStringLiteral("FocusRectColor"), 0xffd040u },
        { QStringLiteral("ShowItemImages"), true }, { QStringLiteral("Sorted"), false } });
    list->setGeometry(10, 10, 320, 330);
    list->Enabled(true);
    fillList(*list);
    return list;
}

void addControls(QWidget* window, OmPopupMenu& menu, QLabel* status)
{
    const QColor face(0x3f, 0x7f, 0xbf);
    // The buttons are 40 px wide with 8 px gaps, at x 350, 398 and 446. left ends at 494, where
    // the disabled button goes.
    int left = 350;
    for (const char* label : { "<<", ">", ">>" }) {
        auto* button = new OmButton(window);
        button->move(left, 10);
        button->Picture(demo::buttonPicture(QSize(40, 40), face, QString::fromLatin1(label)));
        button->MaskColor(0xFFFFFF);
        button->MaskPicture(demo::roundMask(QSize(40, 40)));
        QObject::connect(button, &OmButton::Click, status,
            [status, label] { status->setText(QStringLiteral("Click: %1").arg(QLatin1String(label))); });
        left += 48;
    }
    auto* disabled = new OmButton(window);
    disabled->move(left, 10);
    disabled->Picture(demo::buttonPicture(QSize(40, 40), face, QStringLiteral("x")));
    disabled->MaskColor(0xFFFFFF);
    disabled->MaskPicture(demo::roundMask(QSize(40, 40)));
    disabled->Enabled(false);

    auto* toogle = new OmToogle(window);
    toogle->setGeometry(350, 60, 60, 24);
    toogle->Picture(demo::switchPicture(QSize(60, 24)));
    toogle->MaskColor(0xFFFFFF);
    toogle->MaskPicture(demo::roundMask(QSize(60, 24)));
    toogle->Value(true);
    QObject::connect(toogle, &OmToogle::Check, status, [status, toogle] {
        status->setText(toogle->Value() ? QStringLiteral("Switch: on") : QStringLiteral("Switch: off"));
    });

    auto* position = new OmSlider(window);
    position->setGeometry(350, 100, 200, 0);
    position->Picture(demo::trackPicture(QSize(200, 16), false));
    position->StickPicture(demo::buttonPicture(QSize(14, 16), face, QString()));
    position->StickMaskColor(0xFFFFFF);
    position->StickMaskPicture(demo::roundMask(QSize(14, 16)));
    position->Value(35);
    QObject::connect(position, &OmSlider::Scroll, status,
        [status, position] { status->setText(QStringLiteral("Position: %1").arg(position->Value())); });

    auto* volume = new OmSlider(window);
    volume->setGeometry(570, 10, 0, 160);
    volume->Style(true);
    volume->Picture(demo::trackPicture(QSize(16, 160), true));
    volume->StickPicture(demo::buttonPicture(QSize(16, 14), face, QString()));
    volume->StickMaskColor(0xFFFFFF);
    volume->StickMaskPicture(demo::roundMask(QSize(16, 14)));
    volume->Value(80);

    auto* openMenu = new OmButton(window);
    openMenu->move(350, 130);
    openMenu->Picture(demo::buttonPicture(QSize(80, 28), face, QStringLiteral("Menu")));
    openMenu->MaskColor(0xFFFFFF);
    openMenu->MaskPicture(demo::roundMask(QSize(80, 28)));
    // Opens the menu just below the button's bottom-left corner, converted to global coordinates.
    QObject::connect(openMenu, &OmButton::Click, &menu, [&menu, openMenu] {
        const QPoint below = openMenu->mapToGlobal(QPoint(0, openMenu->height()));
        menu.ShowPopup(below.x(), below.y());
    });
    // The index from Click is turned into the item's key, e.g. "kPlay", for the status line.
    QObject::connect(&menu, &OmPopupMenu::Click, status,
        [status, &menu](std::int32_t& index) { status->setText(QStringLiteral("Menu: %1").arg(menu.ItemKey(index))); });
}

// Walks the open menu down to "Skins", into it, round to "More" and into it,
// so all three levels show at once.
void openSubmenus()
{
    for (const Qt::Key key :
        { Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Right }) {
        // The active popup is looked up again for each key. After a Right, the keys that follow go
        // to the submenu that just opened.
        QWidget* popup = QApplication::activePopupWidget();
        // Stops once no popup is open, e.g. when the menu was closed before this ran.
        if (popup == nullptr)
            return;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(popup, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(popup, &release);
        // Lets a submenu open before the next key is sent.
        QApplication::processEvents();
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"), QStringLiteral("Save the screen to FILE and end."), QStringLiteral("FILE"));
    const QCommandLineOption withMenu(QStringLiteral("menu"), QStringLiteral("Open the popup menu at start."));
    options.addOption(screenshot);
    options.addOption(withMenu);
    options.process(app);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ombrix controls"));
    window.setFixedSize(600, 380);
    window.setStyleSheet(QStringLiteral("background: #10161e; color: #c8d4e0;"));
    auto* status = new QLabel(QStringLiteral("Try the controls."), &window);
    status->setGeometry(350, 345, 240, 24);
    makeList(&window);
    // menu lives on main's stack until after exec returns, which the lambdas that capture it by
    // reference depend on.
    OmPopupMenu menu;
    buildDemoMenu(menu, &window);
    addControls(&window, menu, status);
    // Placed at the screen's origin, so in the whole-screen shot the window sits at a known spot.
    window.move(0, 0);
    window.show();

    if (options.isSet(withMenu)) {
        // The steps are staggered: the menu at 300 ms, the submenu walk at 600 ms, and the
        // screenshot at 1200 ms. Each step gets time to show before the next.
        QTimer::singleShot(300, &menu, [&menu] { menu.ShowPopup(120, 40); });
        QTimer::singleShot(600, &app, openSubmenus);
    }
    if (options.isSet(screenshot)) {
        const QString file = options.value(screenshot);
        QTimer::singleShot(1200, &app, [file] {
            // Window id 0 grabs the whole screen, so open popups outside the window appear in the
            // picture too.
            const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
            if (!shot.save(file)) {
                std::fprintf(stderr, "OmxControlsDemo: cannot save %s\n", qPrintable(file));
                QApplication::exit(1);
            }
            QApplication::exit(0);
        });
    }
    return QApplication::exec();
}
