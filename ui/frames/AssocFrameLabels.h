#pragma once

#include <QObject>

class QLabel;

namespace omx {

struct MainControls;

// The file-types frame's two labels, which act as buttons: the types list
// associates every type with the player when clicked, "Close frame" closes
// the frame. While a mouse button is held on either, its text takes the
// playlist's selection colour.
class AssocFrameLabels : public QObject {
public:
    // Watches the form's labels; lives as long as the window.
    explicit AssocFrameLabels(MainControls& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lblFileTypesSupported_Click();
    void lblFrameFileAssocOK_Click();
    void setTextColour(QLabel& label, bool pressed);

    MainControls& m_form;
};

}  // namespace omx
