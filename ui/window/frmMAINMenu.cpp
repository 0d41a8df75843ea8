// The main window's menu: showing it and the commands of its items.
#include "window/frmMAIN.h"

#include "Impulses.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "OmToogle.h"
#include "common/mGeneral.h"
#include "common/mVisualizer.h"
#include "desktop/frmABOUT.h"
#include "desktop/frmInputBox.h"
#include "frames/mBrowser.h"
#include "frames/mLyrics.h"
#include "frames/mSearch.h"
#include "playback/StreamAddress.h"
#include "playback/mPlayback.h"
#include "skin/mFrames.h"
#include "skin/mSkin.h"
#include "window/mOptions.h"

#include <QLabel>
#include <QLineEdit>

namespace omx {

namespace {

// Removes, from the last item down, every item the test picks.
template <class Test> void removeItems(OmList& list, Test remove)
{
    ListItems& items = list.items();
    items.RedrawFlag(false);
    for (int32_t i = items.ListCount() - 1; i >= 0; --i) {
        if (remove(i))
            items.RemoveItem(i);
    }
    list.Refresh();
    items.RedrawFlag(true);
}

// Asks for a stream address; each one taken goes to the end of the playlist
// with the address as its text and its data. One box at a time.
void askForStream(frmMAIN& form)
{
    if (auto* open = form.findChild<frmInputBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* box = new frmInputBox(form, form.skinInUse, QStringLiteral("Add streams"),
        QStringLiteral("Address of the stream (http://, https:// or ftp://):"), [&form](const QString& text) {
            const StreamAddress stream = checkStreamAddress(text);
            if (stream.refusal.isEmpty()) {
                const std::string address = stream.address.toStdString();
                form.lstPlaylist->items().AddItem(address, address, -1);
            }
            return stream.refusal;
        });
    box->setObjectName(QStringLiteral("frmAddStreams"));
    box->Open();
}

}  // namespace

void frmMAIN::showMenu(const QString& key, int alignment)
{
    if (!hMenu)
        return;
    const int32_t index = key.isEmpty() ? 0 : hMenu->IndexForKey(key);
    hMenu->ShowPopup(-1, -1, index, alignment, OmPopupMenu::RightButton);
}

void frmMAIN::runMenuCommand(const QString& key)
{
    if (hMenu)
        hMenu_Click(hMenu->IndexForKey(key));
}

void frmMAIN::hMenu_Click(std::int32_t ItemNumber)
{
    if (!hMenu)
        return;
    const QString key = hMenu->ItemKey(ItemNumber);
    const bool checked = hMenu->Checked(ItemNumber);
    ListItems& items = lstPlaylist->items();
    if (key == u"kExt") {
        Variant quit = false;
        Variant unused = 0;
        mVisualizer::sendBrainImpulse(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, quit, unused);
    } else if (key == u"kAbt") {
        frmABOUT::Open(*this, skinInUse);
    } else if (key == u"kAEx") {
        askForStream(*this);
    } else if (key == u"kTMst") {
        mOptions::SetTopMost(!checked);
    } else if (key == u"kHIS") {
        mOptions::SetHideInSystray(!checked);
    } else if (key == u"kPMA") {
        mOptions::SetManualAdvance(!checked);
    } else if (key == u"kPPAS") {
        mOptions::SetPlayAtStartup(!checked);
    } else if (key == u"kPRdm") {
        mOptions::SetRandom(!checked);
    } else if (key == u"kPRpI") {
        mOptions::SetRepeatItem(!checked);
    } else if (key == u"kPRpP") {
        mOptions::SetRepeatList(!checked);
    } else if (key == u"kPkLy") {
        if (!checked)
            mLyrics::ShowLyrics(*this, false);
        tglSkin[1]->Value(!checked);
        mFrames::ShowFrame(*this, 0, !checked);
    } else if (key == u"kPkEFX") {
        tglSkin[2]->Value(!checked);
        mFrames::ShowFrame(*this, 3, !checked);
    } else if (key == u"kPkNFO") {
        if (!checked) {
            const int32_t current = items.ListCurrent();
            Variant text = "";
            Variant none = 0;
            const std::string path
                = current >= 0 && current < items.ListCount() ? std::string(items.ListData(current)) : std::string();
            mVisualizer::sendBrainImpulse(IMPULSE_GET_INFO_TEXT, path, text, none);
            lblFrameInfoDescription->setText(QString::fromStdString(text.toTextOr("")));
        }
        tglSkin[3]->Value(!checked);
        mFrames::ShowFrame(*this, 4, !checked);
    } else if (key == u"kPkSh") {
        if (!checked) {
            mSearch::FillSearchResults(*this, txt_SearchFilter->text());
            txt_SearchFilter->setFocus();
        }
        mFrames::ShowFrame(*this, 5, !checked);
    } else if (key == u"kAsF") {
        mFrames::ShowFrame(*this, 2, !checked);
    } else if (key == u"kAL") {
        if (!checked)
            mBrowser::ListFolder(*this, *lstFilesAndFolders, mBrowser::LastDir());
        mFrames::ShowFrame(*this, 1, !checked);
        if (!hMenu->Checked(ItemNumber))
            lstFilesAndFolders->items().Clear();
    } else if (key == u"kRAll") {
        items.Clear();
        mPlayback::ResetRandomHistory();
    } else if (key == u"kRS") {
        if (items.SelCount() >= 1 && items.ListCount() >= 1)
            removeItems(*lstPlaylist, [&](int32_t i) { return items.Selected(i); });
    } else if (key == u"kRCS") {
        if (items.SelCount() < items.ListCount() && items.ListCount() > 0)
            removeItems(*lstPlaylist, [&](int32_t i) { return !items.Selected(i); });
    } else if (key == u"kRD") {
        if (items.ListCount() >= 1)
            removeItems(*lstPlaylist, [&](int32_t i) { return !mGeneral::FileExists(std::string(items.ListData(i))); });
    } else if (key == u"kSeA" || key == u"kSeN") {
        if (items.ListCount() > 0)
            items.ClearOrSelect(0, items.ListCount() - 1, key == u"kSeA");
    } else if (key == u"kSeI") {
        items.RedrawFlag(false);
        for (int32_t i = 0; i < items.ListCount(); ++i)
            items.Selected(i, !items.Selected(i));
        items.RedrawFlag(true);
    } else if (key.startsWith(u"kSk")) {
        bool isNumber = false;
        const int skin = key.mid(3).toInt(&isNumber);
        if (isNumber && skin != skinInUse) {
            mSkin::ApplySkin(*this, skin);
            hMenu->GroupToggle(ItemNumber);
        }
    }
}

}  // namespace omx
