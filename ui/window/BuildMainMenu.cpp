#include "window/BuildMainMenu.h"

#include "OmPopupMenu.h"
#include "Settings.h"
#include "cell/Visualizator.h"
#include "common/mSettings.h"
#include "common/mVisualizer.h"
#include "skin/SkinTable.h"
#include "window/frmMAIN.h"

namespace omx {

namespace {

void addHeader(OmPopupMenu& menu, const QString& caption, int parent, const QString& key = {})
{
    menu.Header(menu.AddItem(caption, parent, key), true);
}

bool settingIsOn(const char* key)
{
    return settingToBoolean(mSettings::ReadSetting(key, "False")).value_or(false);
}

void addPlaylistMenu(OmPopupMenu& menu)
{
    const int playlist = menu.AddItem(QStringLiteral("Playlist"));
    addHeader(menu, QStringLiteral("Playlist menu"), playlist, QStringLiteral("kMMH"));
    const int add = menu.AddItem(QStringLiteral("Add"), playlist);
    addHeader(menu, QStringLiteral("Add media"), add, QStringLiteral("kAHe"));
    menu.AddItem(QStringLiteral("Add files, dirs#Insert"), add, QStringLiteral("kAL"));
    menu.AddItem(QStringLiteral("Add streams#Ctrl+Insert"), add, QStringLiteral("kAEx"));
    const int remove = menu.AddItem(QStringLiteral("Remove"), playlist);
    addHeader(menu, QStringLiteral("Remove media"), remove, QStringLiteral("kRHe"));
    menu.AddItem(QStringLiteral("Remove selected#Del"), remove, QStringLiteral("kRS"));
    menu.AddItem(QStringLiteral("Crop selected#Ctrl+Del"), remove, QStringLiteral("kRCS"));
    menu.AddItem(QStringLiteral("Remove dead entries#Alt+Del"), remove, QStringLiteral("kRD"));
    menu.AddItem(QStringLiteral("-"), remove);
    menu.AddItem(QStringLiteral("Clear all entries#Shift+C"), remove, QStringLiteral("kRAll"));
    const int misc = menu.AddItem(QStringLiteral("Misc"), playlist);
    addHeader(menu, QStringLiteral("Misc"), misc, QStringLiteral("kSHe"));
    menu.AddItem(QStringLiteral("Select all#Ctrl+A"), misc, QStringLiteral("kSeA"));
    menu.AddItem(QStringLiteral("Select none"), misc, QStringLiteral("kSeN"));
    menu.AddItem(QStringLiteral("Invert selection"), misc, QStringLiteral("kSeI"));
    menu.AddItem(QStringLiteral("-"), playlist);
    const int lists = menu.AddItem(QStringLiteral("Lists"), playlist);
    addHeader(menu, QStringLiteral("Lists"), lists, QStringLiteral("kLHD"));
    menu.AddItem(QStringLiteral("List manager#Ctrl+M"), lists, QStringLiteral("kLMgr"), false, false);
    menu.AddItem(QStringLiteral("-"), lists);
}

void addSettingsMenu(OmPopupMenu& menu, int skinInUse)
{
    const int settings = menu.AddItem(QStringLiteral("Settings"));
    addHeader(menu, QStringLiteral("Settings"), settings);
    menu.AddItem(QStringLiteral("Always on top#Shift+A"), settings, QStringLiteral("kTMst"), settingIsOn("TopMost"));
    menu.AddItem(QStringLiteral("Minimize in systray"), settings, QStringLiteral("kHIS"), settingIsOn("HideInSystray"));
    menu.AddItem(QStringLiteral("Associate files"), settings, QStringLiteral("kAsF"));
    addHeader(menu, QStringLiteral("Skins"), settings);
    const SkinTable& table = SkinTable::resources();
    for (int i = 1; i <= table.skinCount(); ++i) {
        const QString name = table.skinName(i).value_or(QString());
        const QString caption = i < 10 ? name + QStringLiteral("#Shift+") + QString::number(i) : name;
        const int item = menu.AddItem(caption, settings, QStringLiteral("kSk") + QString::number(i));
        if (i == skinInUse)
            menu.GroupToggle(item);
    }
}

void addPlaybackMenu(OmPopupMenu& menu)
{
    const int playback = menu.AddItem(QStringLiteral("Playback"), 0, QStringLiteral("kPbk"));
    addHeader(menu, QStringLiteral("Playback"), playback);
    menu.AddItem(QStringLiteral("Show lyrics#Ctrl+L"), playback, QStringLiteral("kPkLy"));
    menu.AddItem(QStringLiteral("Audio effects#Ctrl+E"), playback, QStringLiteral("kPkEFX"));
    menu.AddItem(QStringLiteral("Item information#Ctrl+I"), playback, QStringLiteral("kPkNFO"));
    menu.AddItem(QStringLiteral("-"), playback);
    menu.AddItem(QStringLiteral("Search items#Ctrl+F"), playback, QStringLiteral("kPkSh"));
    menu.AddItem(QStringLiteral("-"), playback);
    menu.AddItem(QStringLiteral("Manual advance"), playback, QStringLiteral("kPMA"));
    menu.AddItem(QStringLiteral("Play at startup"), playback, QStringLiteral("kPPAS"));
    menu.AddItem(QStringLiteral("-"), playback);
    menu.AddItem(QStringLiteral("Repeat single item"), playback, QStringLiteral("kPRpI"));
    menu.AddItem(QStringLiteral("Repeat whole playlist"), playback, QStringLiteral("kPRpP"));
    menu.AddItem(QStringLiteral("Random playback#Ctrl+R"), playback, QStringLiteral("kPRdm"));
}

// One disabled item per cell, named by its ProgID, asked of the Brain by name.
void addComponentsMenu(OmPopupMenu& menu)
{
    const int components = menu.AddItem(QStringLiteral("Components"), 0, QStringLiteral("kCell"));
    addHeader(menu, QStringLiteral("Components"), components);
    const Visualizator* cell = mVisualizer::SharedInstance();
    if (cell == nullptr)
        return;
    const ObjectRef brain = cell->Server();
    Variant capacity;
    if (!brain || callLateBound(brain, "Capacity", {}, capacity) != CallStatus::Ok)
        return;
    for (int32_t i = 1; i <= capacity.toInt32Or(0); ++i) {
        Variant index = i;
        Variant item;
        Variant progId;
        if (callLateBound(brain, "CellItem", { &index }, item) != CallStatus::Ok
            || callLateBound(item.object(), "getClass", {}, progId) != CallStatus::Ok)
            continue;
        menu.AddItem(QString::fromStdString(progId.toTextOr("")), components,
            QStringLiteral("kCell") + QString::number(i), false, false);
    }
}

}  // namespace

void BuildMainMenu(frmMAIN& form)
{
    form.hMenu = std::make_unique<OmPopupMenu>();
    OmPopupMenu& menu = *form.hMenu;
    menu.hWndOwner(&form);
    QObject::connect(&menu, &OmPopupMenu::Click, &form, [&form](std::int32_t& index) { form.hMenu_Click(index); });
    addHeader(menu, form.windowTitle(), 0);
    addPlaylistMenu(menu);
    const int skin = settingToInteger(mSettings::ReadSetting("Skin", "1")).value_or(0);
    addSettingsMenu(menu, skin);
    addPlaybackMenu(menu);
    addComponentsMenu(menu);
    menu.AddItem(QStringLiteral("-"));
    menu.AddItem(QStringLiteral("About#F1"), 0, QStringLiteral("kAbt"));
    menu.AddItem(QStringLiteral("Exit#Alt+F4"), 0, QStringLiteral("kExt"));
}

}  // namespace omx
