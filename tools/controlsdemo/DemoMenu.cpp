/*
 * Builds a sample popup menu. It sets the owner, font, twelve colours and a tiled striped
 * background, then adds the items. The items form a tree: each AddItem call names its parent by an
 * index an earlier call returned, 0 being used for the top level.
 */
#include "DemoMenu.h"

#include "OmPopupMenu.h"

#include <QImage>
#include <QPixmap>

namespace omx {

namespace {

// Diagonal stripes, so that misaligned tiles would show as broken lines.
QPixmap stripes()
{
    // The colour flips every 4 steps of x + y, with a period of 8. A 16 px tile holds two whole
    // periods, so neighbouring tiles join without a break.
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, (x + y) % 8 < 4 ? QColor(0, 20, 230) : QColor(0, 40, 255));
    }
    return QPixmap::fromImage(image);
}

}  // namespace

void buildDemoMenu(OmPopupMenu& menu, QWidget* owner)
{
    // Must stay ahead of the AddItem calls, since setting the owner empties the menu.
    menu.hWndOwner(owner);
    menu.SetFontData(QStringLiteral("DejaVu Sans"), 8, false, 400, 1);
    const QColor light(192, 192, 255);
    const QColor dark(0, 0, 128);
    menu.SetColors(QColor(0, 14, 255), QColor(224, 224, 255), light, dark, light, QColor(64, 60, 225), QColor(0, 0, 64),
        light, dark, light, light, dark);
    menu.BackgroundPicture(stripes());

    menu.AddItem(QStringLiteral("-Demo menu"), 0, QStringLiteral("kHead"));
    menu.AddItem(QStringLiteral("Play#Ctrl+P"), 0, QStringLiteral("kPlay"));
    menu.AddItem(QStringLiteral("Always on top#Shift+A"), 0, QStringLiteral("kTop"), true);
    menu.AddItem(QStringLiteral("Not now#Ctrl+N"), 0, QStringLiteral("kOff"), false, false);
    menu.AddItem(QStringLiteral("-"));
    // The index returned for Skins, and below for More, is passed as the parent of the items that
    // nest under it.
    const int skins = menu.AddItem(QStringLiteral("Skins"), 0, QStringLiteral("kSkins"));
    const int first = menu.AddItem(QStringLiteral("Blue#Shift+1"), skins, QStringLiteral("kSk1"));
    menu.AddItem(QStringLiteral("Green#Shift+2"), skins, QStringLiteral("kSk2"));
    menu.AddItem(QStringLiteral("Grey#Shift+3"), skins, QStringLiteral("kSk3"), false, false);
    // Called with the first skin item's index, after Blue, Green and Grey are all added.
    menu.GroupToggle(first);
    menu.AddItem(QStringLiteral("-"), skins);
    const int more = menu.AddItem(QStringLiteral("More"), skins, QStringLiteral("kMore"));
    menu.AddItem(QStringLiteral("-Deep down"), more);
    menu.AddItem(QStringLiteral("Deep item#F5"), more, QStringLiteral("kDeep"));
    menu.AddItem(QStringLiteral("Checked deep item"), more, QStringLiteral("kDeepCheck"), true);
    menu.AddItem(QStringLiteral("-"));
    menu.AddItem(QStringLiteral("Exit#Alt+F4"), 0, QStringLiteral("kExit"));
}

}  // namespace omx
