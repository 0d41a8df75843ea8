#include "frames/AssocFrameLabels.h"

#include "Impulses.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "common/mVisualizer.h"
#include "desktop/mAssocExt.h"
#include "skin/mFrames.h"
#include "window/WidgetColours.h"
#include "window/frmMAIN.h"

#include <QLabel>
#include <QMouseEvent>

namespace omx {

namespace {

constexpr int kAssocFrame = 2;

QString askText(int32_t uMsg)
{
    Variant answer = "";
    Variant unused = Variant::null();
    mVisualizer::sendBrainImpulse(uMsg, Variant::null(), answer, unused);
    return QString::fromStdString(answer.toTextOr(""));
}

}  // namespace

AssocFrameLabels::AssocFrameLabels(frmMAIN& form)
    : QObject(&form)
    , m_form(form)
{
    form.lblFileTypesSupported->installEventFilter(this);
    form.lblFrameFileAssocOK->installEventFilter(this);
}

bool AssocFrameLabels::eventFilter(QObject* watched, QEvent* event)
{
    const bool pressed = event->type() == QEvent::MouseButtonPress;
    if (!pressed && event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    QLabel& label
        = watched == m_form.lblFileTypesSupported ? *m_form.lblFileTypesSupported : *m_form.lblFrameFileAssocOK;
    setTextColour(label, pressed);
    // A click is a release over the label it was pressed on.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!pressed && mouse->button() == Qt::LeftButton && label.rect().contains(mouse->position().toPoint())) {
        if (&label == m_form.lblFileTypesSupported)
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
    const OmPopupMenu& menu = *m_form.hMenu;
    mFrames::ShowFrame(m_form, kAssocFrame, !menu.Checked(menu.IndexForKey(QStringLiteral("kAsF"))));
}

void AssocFrameLabels::setTextColour(QLabel& label, bool pressed)
{
    const OmList& playlist = *m_form.lstPlaylist;
    setWidgetColours(label, pressed ? playlist.SelColor1() : playlist.TextColor());
}

}  // namespace omx
