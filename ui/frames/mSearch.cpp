#include "frames/mSearch.h"

#include "OmList.h"
#include "Settings.h"
#include "VirtualKeys.h"
#include "frames/SearchBoxKeys.h"
#include "model/Commands.h"
#include "skin/mFrames.h"
#include "widgets/MainControls.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace omx::mSearch {

namespace {

// A text as the search compares it: upper case, then canonically decomposed
// with the combining marks left out, so "Café" and "CAFÉ" both give "CAFE".
// Leaving out marks keeps every base letter in its order, so whatever
// contained the filter in upper case still contains it.
QString folded(const QString& text)
{
    QString result = text.toUpper().normalized(QString::NormalizationForm_D);
    result.removeIf([](QChar c) { return c.isMark(); });
    return result;
}

}  // namespace

void FillSearchResults(MainControls& form, const QString& filter)
{
    ListItems& results = form.searchResults->items();
    // Clearing switches the redraw on again, so it is switched off after.
    results.Clear();
    results.RedrawFlag(false);
    const QString wanted = folded(filter);
    const ListItems& playlist = form.playlist->items();
    for (std::int32_t i = 0; i < playlist.ListCount(); ++i) {
        const std::string_view title = playlist.List(i);
        if (folded(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()))).contains(wanted))
            results.AddItem(std::string(title), std::to_string(i), -1);
    }
    results.RedrawFlag(true);
    if (results.ListCount() > 0) {
        results.Selected(0, true);
        results.ListIndex(0);
        results.cursorIndex(0);
    }
}

void PickResult(MainControls& form)
{
    const ListItems& results = form.searchResults->items();
    const std::int32_t index = results.ListIndex();
    if (index < 0 || index >= results.ListCount())
        return;
    // An index from before items were removed plays whatever item has it now.
    ListItems& playlist = form.playlist->items();
    playlist.ListIndex(settingToInteger(results.ListData(index)).value_or(-1));
    playlist.ListCurrent(playlist.ListIndex());
    form.playlist->HighlightCurrent();
    mFrames::ShowFrame(form, *form.commands, Frame::Search, false);
    // The playlist is painted before the item starts; keys typed meanwhile
    // wait for their turn.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    form.commands->run(Command::Play);
}

void StepResult(MainControls& form, int step)
{
    OmList& list = *form.searchResults;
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

void HideFrame(MainControls& form)
{
    mFrames::ShowFrame(form, *form.commands, Frame::Search, false);
}

void ConnectSearch(MainControls& form)
{
    QObject::connect(form.searchBox, &QLineEdit::textChanged, form.window,
        [&form](const QString& text) { FillSearchResults(form, text); });
    form.searchBox->installEventFilter(new SearchBoxKeys(form));
    OmList* list = form.searchResults;
    QObject::connect(list, &OmList::DblClick, form.window, [&form] { PickResult(form); });
    QObject::connect(list, &OmList::KeyDown, form.window, [&form](std::int16_t& KeyCode, std::int16_t&) {
        if (KeyCode == VirtualKey::Enter)
            PickResult(form);
        else if (KeyCode == VirtualKey::Esc)
            HideFrame(form);
    });
}

}  // namespace omx::mSearch
