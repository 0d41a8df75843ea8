/*
 * Fills an OmPopupMenu from top to bottom: a caption header, then the Playlist, Settings, Playback
 * and Components submenus, a separator, About and Quit. Each helper adds items with AddItem, whose
 * returned id is passed as the parent of the items that follow. Command items take their caption,
 * shortcut and menu key from the command table, and their check mark and enabled state from
 * Commands. Radio marks for zoom and skin come from GroupToggle on the chosen item, and the
 * component list is asked of the visualizer's server by late-bound calls.
 */
#include "window/BuildMainMenu.h"

#include "Object.h"
#include "OmPopupMenu.h"
#include "common/mSettings.h"
#include "common/mVisualizer.h"
#include "common/mZoom.h"
#include "model/Commands.h"
#include "skin/SkinTable.h"

#include "Settings.h"

namespace omx {

namespace {

// Added like any item, then marked with Header(id, true); the key stays empty unless one is given.
void addHeader(OmPopupMenu& menu, const QString& caption, int parent, const QString& key = {})
{
    menu.Header(menu.AddItem(caption, parent, key), true);
}

// The command's item, with its caption, shortcut, check mark and state.
int addCommand(OmPopupMenu& menu, const Commands& commands, Command command, int parent)
{
    const CommandEntry& entry = commandEntry(command);
    QString caption = QString::fromLatin1(entry.caption);
    // '#' joins the caption and its shortcut, as the skin items below also do; a null shortcut
    // adds nothing.
    if (entry.shortcut != nullptr)
        caption += u'#' + QString::fromLatin1(entry.shortcut);
    // The check mark and enabled state are read from Commands at the moment the menu is built.
    return menu.AddItem(
        caption, parent, QString::fromLatin1(entry.menuKey), commands.checked(command), commands.enabled(command));
}

void addPlaylistMenu(OmPopupMenu& menu, const Commands& commands)
{
    // The submenu's id becomes the parent of its header and items, so each of them lands in the
    // submenu just created.
    const int playlist = menu.AddItem(QStringLiteral("Playlist"));
    addHeader(menu, QStringLiteral("Playlist menu"), playlist, QStringLiteral("kMMH"));
    const int add = menu.AddItem(QStringLiteral("Add"), playlist);
    addHeader(menu, QStringLiteral("Add media"), add, QStringLiteral("kAHe"));
    addCommand(menu, commands, Command::AddFilesAndFolders, add);
    addCommand(menu, commands, Command::AddStreams, add);
    const int remove = menu.AddItem(QStringLiteral("Remove"), playlist);
    addHeader(menu, QStringLiteral("Remove media"), remove, QStringLiteral("kRHe"));
    addCommand(menu, commands, Command::RemoveSelected, remove);
    addCommand(menu, commands, Command::CropSelected, remove);
    addCommand(menu, commands, Command::RemoveDead, remove);
    // A caption of "-" adds a separator under the given parent.
    menu.AddItem(QStringLiteral("-"), remove);
    addCommand(menu, commands, Command::ClearAll, remove);
    const int misc = menu.AddItem(QStringLiteral("Misc"), playlist);
    addHeader(menu, QStringLiteral("Misc"), misc, QStringLiteral("kSHe"));
    addCommand(menu, commands, Command::SelectAll, misc);
    addCommand(menu, commands, Command::SelectNone, misc);
    addCommand(menu, commands, Command::InvertSelection, misc);
    menu.AddItem(QStringLiteral("-"), misc);
    addCommand(menu, commands, Command::Undo, misc);
    addCommand(menu, commands, Command::Redo, misc);
    // This separator goes into the Playlist menu itself, between Misc and Lists.
    menu.AddItem(QStringLiteral("-"), playlist);
    const int lists = menu.AddItem(QStringLiteral("Lists"), playlist);
    addHeader(menu, QStringLiteral("Lists"), lists, QStringLiteral("kLHD"));
    addCommand(menu, commands, Command::ListManager, lists);
    menu.AddItem(QStringLiteral("-"), lists);
}

// "1×" to "3×", the zoom of the next start with the radio mark.
void addZoomMenu(OmPopupMenu& menu, int parent)
{
    // The Zoom command's caption serves as both the submenu text and its header; its menu key
    // followed by the factor keys each item, for example the key plus "2" for 2×.
    const CommandEntry& entry = commandEntry(Command::Zoom);
    const int zoom = menu.AddItem(QString::fromLatin1(entry.caption), parent);
    addHeader(menu, QString::fromLatin1(entry.caption), zoom);
    const int chosen = mZoom::Chosen();
    // Factors run from 1 to kLargestZoom; only the one equal to mZoom::Chosen() gets the radio
    // mark, so a chosen value outside that range marks none.
    for (int i = 1; i <= kLargestZoom; ++i) {
        const int item = menu.AddItem(
            QString::number(i) + QChar(0x00D7), zoom, QString::fromLatin1(entry.menuKey) + QString::number(i));
        if (i == chosen)
            menu.GroupToggle(item);
    }
}

void addSettingsMenu(OmPopupMenu& menu, const Commands& commands, int skinInUse)
{
    const int settings = menu.AddItem(QStringLiteral("Settings"));
    addHeader(menu, QStringLiteral("Settings"), settings);
    addCommand(menu, commands, Command::TopMost, settings);
    addCommand(menu, commands, Command::HideInSystray, settings);
    addCommand(menu, commands, Command::AssociateFiles, settings);
    addZoomMenu(menu, settings);
    // The skins' header sits in the Settings menu itself after the zoom submenu; the skin items
    // follow it there.
    addHeader(menu, QStringLiteral("Skins"), settings);
    const SkinTable& table = SkinTable::resources();
    for (int i = 1; i <= table.skinCount(); ++i) {
        // Skins are numbered from 1; a skin without a name still gets an item, with an empty name
        // and the key kSk plus its number.
        const QString name = table.skinName(i).value_or(QString());
        // Only skins 1 to 9 show a Shift+number shortcut: skin 3 reads "name#Shift+3", skin 10
        // just "name".
        const QString caption = i < 10 ? name + QStringLiteral("#Shift+") + QString::number(i) : name;
        const int item = menu.AddItem(caption, settings, QStringLiteral("kSk") + QString::number(i));
        if (i == skinInUse)
            menu.GroupToggle(item);
    }
}

void addPlaybackMenu(OmPopupMenu& menu, const Commands& commands)
{
    const int playback = menu.AddItem(QStringLiteral("Playback"), 0, QStringLiteral("kPbk"));
    addHeader(menu, QStringLiteral("Playback"), playback);
    addCommand(menu, commands, Command::ShowLyrics, playback);
    addCommand(menu, commands, Command::ShowEffects, playback);
    addCommand(menu, commands, Command::ShowInfo, playback);
    menu.AddItem(QStringLiteral("-"), playback);
    addCommand(menu, commands, Command::ShowSearch, playback);
    menu.AddItem(QStringLiteral("-"), playback);
    addCommand(menu, commands, Command::ManualAdvance, playback);
    addCommand(menu, commands, Command::PlayAtStartup, playback);
    menu.AddItem(QStringLiteral("-"), playback);
    addCommand(menu, commands, Command::RepeatItem, playback);
    addCommand(menu, commands, Command::RepeatList, playback);
    addCommand(menu, commands, Command::Random, playback);
    menu.AddItem(QStringLiteral("-"), playback);
    // The three ReplayGain modes go into their own submenu and take their check marks from
    // Commands like any other command.
    const int replayGain = menu.AddItem(QStringLiteral("ReplayGain"), playback, QStringLiteral("kPRG"));
    addHeader(menu, QStringLiteral("ReplayGain"), replayGain);
    for (const Command mode : { Command::ReplayGainOff, Command::ReplayGainTrack, Command::ReplayGainAlbum })
        addCommand(menu, commands, mode, replayGain);
}

// One disabled item per cell, named by its ProgID, asked of the Brain by name.
void addComponentsMenu(OmPopupMenu& menu)
{
    const int components = menu.AddItem(QStringLiteral("Components"), 0, QStringLiteral("kCell"));
    addHeader(menu, QStringLiteral("Components"), components);
    const ObjectRef brain = mVisualizer::Server();
    Variant capacity;
    // Without a server, or when Capacity fails, the Components menu keeps only its header.
    if (!brain || callLateBound(brain, "Capacity", {}, capacity) != CallStatus::Ok)
        return;
    // A capacity that is not a number converts to 0 and adds no items; otherwise cells 1 to
    // capacity are asked in turn.
    for (int32_t i = 1; i <= capacity.toInt32Or(0); ++i) {
        Variant index = i;
        Variant item;
        Variant progId;
        // A cell whose item or class name cannot be fetched is skipped, while later keys keep
        // their own cell index, so keys can have gaps such as kCell1 followed by kCell3.
        if (callLateBound(brain, "CellItem", { &index }, item) != CallStatus::Ok
            || callLateBound(item.object(), "getClass", {}, progId) != CallStatus::Ok)
            continue;
        // The class name as text is the caption, empty when it is not text; every such item is
        // unchecked and disabled.
        menu.AddItem(QString::fromStdString(progId.toTextOr("")), components,
            QStringLiteral("kCell") + QString::number(i), false, false);
    }
}

}  // namespace

void BuildMainMenu(OmPopupMenu& menu, const Commands& commands, const QString& caption)
{
    addHeader(menu, caption, 0);
    addPlaylistMenu(menu, commands);
    // Read again on each build from the stored Skin setting, with 1 when none is stored.
    const int skin = mSettings::ReadInteger("Skin", 1);
    addSettingsMenu(menu, commands, skin);
    addPlaybackMenu(menu, commands);
    addComponentsMenu(menu);
    // A top-level separator before About and Quit.
    menu.AddItem(QStringLiteral("-"));
    addCommand(menu, commands, Command::About, 0);
    addCommand(menu, commands, Command::Quit, 0);
}

}  // namespace omx
