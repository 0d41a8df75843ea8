/*
 * Key filter for the search box: Up and Down step through the results by -1 or +1, Esc hides the
 * frame, and Return or keypad Enter picks a result, each consumed so the box never sees it;
 * anything else passes on.
 */
#include "frames/SearchBoxKeys.h"

#include "frames/mSearch.h"
#include "model/Commands.h"
#include "widgets/MainControls.h"

#include <QKeyEvent>
#include <QWidget>

namespace omx {

// Parented to the window, so Qt deletes it with the window.
SearchBoxKeys::SearchBoxKeys(MainControls& form)
    : QObject(form.window)
    , m_form(form)
{
}

bool SearchBoxKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
        mSearch::StepResult(m_form, -1);
        return true;
    case Qt::Key_Down:
        mSearch::StepResult(m_form, 1);
        return true;
    case Qt::Key_Escape:
        mSearch::HideFrame(m_form);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        mSearch::PickResult(m_form);
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

}  // namespace omx
