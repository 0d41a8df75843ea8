// The main window's menu: showing it or one of its parts, and running the
// command of a picked item.
#include "window/frmMAIN.h"

#include "OmList.h"
#include "OmPopupMenu.h"
#include "desktop/frmInputBox.h"
#include "model/Commands.h"
#include "playback/StreamAddress.h"

namespace omx {

namespace {

// The header item each part of the menu opens at.
QString partKey(MenuPart part)
{
    switch (part) {
    case MenuPart::Add:
        return QStringLiteral("kAHe");
    case MenuPart::Remove:
        return QStringLiteral("kRHe");
    case MenuPart::Misc:
        return QStringLiteral("kSHe");
    case MenuPart::Lists:
        return QStringLiteral("kLHD");
    case MenuPart::Playlist:
        return QStringLiteral("kMMH");
    case MenuPart::Whole:
        break;
    }
    return {};
}

}  // namespace

void frmMAIN::showMenu(MenuPart part)
{
    if (!m_menu)
        return;
    const QString key = partKey(part);
    const int32_t index = key.isEmpty() ? 0 : m_menu->IndexForKey(key);
    // The buttons' sub-menus open upwards, their bottom edge at the pointer.
    const bool upwards = part != MenuPart::Whole && part != MenuPart::Playlist;
    const int alignment = OmPopupMenu::AlignCenter | (upwards ? OmPopupMenu::AlignBottom : 0);
    m_menu->ShowPopup(-1, -1, index, alignment, OmPopupMenu::RightButton);
}

void frmMAIN::hMenu_Click(std::int32_t ItemNumber)
{
    if (m_menu)
        m_commands.runMenuKey(m_menu->ItemKey(ItemNumber));
}

// Asks for a stream address; each one taken goes to the end of the playlist
// with the address as its text and its data. One box at a time.
void frmMAIN::askForStream()
{
    if (auto* open = findChild<frmInputBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* box = new frmInputBox(*this, m_controls.skinInUse, QStringLiteral("Add streams"),
        QStringLiteral("Address of the stream (http://, https:// or ftp://):"), [this](const QString& text) {
            const StreamAddress stream = checkStreamAddress(text);
            if (stream.refusal.isEmpty()) {
                const std::string address = stream.address.toStdString();
                ListHistory::Step step(m_controls.playlist->history());
                m_controls.playlist->items().AddItem(address, address, -1);
            }
            return stream.refusal;
        });
    box->setObjectName(QStringLiteral("frmAddStreams"));
    box->Open();
}

}  // namespace omx
