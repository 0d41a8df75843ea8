/*
 * Makes the file-types frame's two labels act as buttons through one event filter installed on
 * both. Space, Return or Enter, or a left press released inside the label, runs that label's
 * action. The types label gets the types list and host path through brain impulses and hands both
 * to mAssocExt to write the associations. The close label asks mFrames to show or hide the frame
 * according to the AssociateFiles command's state. Mouse presses and releases also set the label's
 * text colour.
 */
#include "frames/AssocFrameLabels.h"

#include "Impulses.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "common/mVisualizer.h"
#include "desktop/mAssocExt.h"
#include "model/Commands.h"
#include "skin/mFrames.h"
#include "widgets/MainControls.h"
#include "widgets/WidgetColours.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace omx {

namespace {

// Sends the impulse with an empty text as the answer slot and returns whatever the receiver left
// there, or an empty text when it is not text.
QString askText(int32_t uMsg)
{
    Variant answer = "";
    Variant unused = Variant::null();
    mVisualizer::sendBrainImpulse(uMsg, Variant::null(), answer, unused);
    return QString::fromStdString(answer.toTextOr(""));
}

}  // namespace

AssocFrameLabels::AssocFrameLabels(MainControls& form)
    : QObject(form.window)
    , m_form(form)
{
    for (QLabel* label : { form.fileTypes, form.fileTypesClose }) {
        label->installEventFilter(this);
        // Reached with Tab and pressed with Space or Enter, like a button;
        // a dotted line round it shows the focus.
        label->setFocusPolicy(Qt::TabFocus);
        label->setStyleSheet(QStringLiteral("QLabel:focus { border: 1px dotted white; }"));
    }
}

bool AssocFrameLabels::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        if (watched == m_form.fileTypes)
            lblFileTypesSupported_Click();
        else
            lblFrameFileAssocOK_Click();
        // The key is consumed whichever label had the focus.
        return true;
    }
    const bool pressed = event->type() == QEvent::MouseButtonPress;
    if (!pressed && event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    // Only these two labels are watched, so anything other than the types label is the close
    // label.
    QLabel& label = watched == m_form.fileTypes ? *m_form.fileTypes : *m_form.fileTypesClose;
    // The press takes the selection colour, and any release restores the text colour, whether or
    // not it counts as a click.
    setTextColour(label, pressed);
    // A click is a release over the label it was pressed on.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!pressed && mouse->button() == Qt::LeftButton && label.rect().contains(mouse->position().toPoint())) {
        if (&label == m_form.fileTypes)
            lblFileTypesSupported_Click();
        else
            lblFrameFileAssocOK_Click();
    }
    // Taken here, the press does not reach the window, which would start
    // dragging itself.
    return true;
}

void AssocFrameLabels::lblFileTypesSupported_Click()
{
    mAssocExt::AssociateFileTypes(askText(IMPULSE_GET_FILE_TYPES), askText(IMPULSE_GET_HOST_PATH));
}

void AssocFrameLabels::lblFrameFileAssocOK_Click()
{
    // The show flag is the inverse of the command's checked state: the frame is shown while
    // AssociateFiles is unchecked, and hidden while it is checked.
    mFrames::ShowFrame(m_form, *m_form.commands, Frame::FileTypes, !m_form.commands->checked(Command::AssociateFiles));
}

void AssocFrameLabels::setTextColour(QLabel& label, bool pressed)
{
    const OmList& playlist = *m_form.playlist;
    setWidgetColours(label, pressed ? playlist.SelColor1() : playlist.TextColor());
}

}  // namespace omx
