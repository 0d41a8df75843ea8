#include "frames/mSearch.h"

#include "OmList.h"
#include "Settings.h"
#include "frames/SearchBoxKeys.h"
#include "playback/mPlayback.h"
#include "skin/mFrames.h"
#include "window/frmMAIN.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace omx::mSearch {

namespace {

constexpr int kSearchFrame = 5;

// Key codes as the list reports them.
constexpr std::int16_t kKeyEnter = 13;
constexpr std::int16_t kKeyEsc = 27;

}  // namespace

void FillSearchResults(frmMAIN& form, const QString& filter)
{
    ListItems& results = form.lst_Search->items();
    // Clearing switches the redraw on again, so it is switched off after.
    results.Clear();
    results.RedrawFlag(false);
    const QString wanted = filter.toUpper();
    const ListItems& playlist = form.lstPlaylist->items();
    for (std::int32_t i = 0; i < playlist.ListCount(); ++i) {
        const std::string_view title = playlist.List(i);
        if (QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())).toUpper().contains(wanted))
            results.AddItem(std::string(title), std::to_string(i), -1);
    }
    results.RedrawFlag(true);
    if (results.ListCount() > 0) {
        results.Selected(0, true);
        results.ListIndex(0);
        results.cursorIndex(0);
    }
}

void PickResult(frmMAIN& form)
{
    const ListItems& results = form.lst_Search->items();
    const std::int32_t index = results.ListIndex();
    if (index < 0 || index >= results.ListCount())
        return;
    // An index from before items were removed plays whatever item has it now.
    ListItems& playlist = form.lstPlaylist->items();
    playlist.ListIndex(settingToInteger(results.ListData(index)).value_or(-1));
    playlist.ListCurrent(playlist.ListIndex());
    form.lstPlaylist->HighlightCurrent();
    mFrames::ShowFrame(form, kSearchFrame, false);
    // The playlist is painted before the item starts; keys typed meanwhile
    // wait for their turn.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    mPlayback::PlayCurrent();
}

void StepResult(frmMAIN& form, int step)
{
    OmList& list = *form.lst_Search;
    ListItems& results = list.items();
    const std::int32_t count = results.ListCount();
    const std::int32_t index = results.ListIndex();
    const std::int32_t target = index + step;
    if (count == 0 || target < 0 || target >= count || (step < 0 && index <= 0))
        return;
    results.ClearOrSelect(0, count - 1, false);
    results.ListIndex(target);
    results.cursorIndex(target);
    results.Selected(target, true);
    list.AdjustDisplayRange();
}

void HideFrame(frmMAIN& form)
{
    mFrames::ShowFrame(form, kSearchFrame, false);
}

void ConnectSearch(frmMAIN& form)
{
    QObject::connect(form.txt_SearchFilter, &QLineEdit::textChanged, &form,
        [&form](const QString& text) { FillSearchResults(form, text); });
    form.txt_SearchFilter->installEventFilter(new SearchBoxKeys(form));
    OmList* list = form.lst_Search;
    QObject::connect(list, &OmList::DblClick, &form, [&form] { PickResult(form); });
    QObject::connect(list, &OmList::KeyDown, &form, [&form](std::int16_t& KeyCode, std::int16_t&) {
        if (KeyCode == kKeyEnter)
            PickResult(form);
        else if (KeyCode == kKeyEsc)
            HideFrame(form);
    });
}

}  // namespace omx::mSearch
