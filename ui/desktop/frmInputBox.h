#pragma once

#include "desktop/SkinnedBox.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace omx {

// A one-line question in the look of the skin in use: a prompt, a text box
// and a line for what was wrong with the answer. Enter hands the text to the
// check; an answer it refuses keeps the box open with the refusal shown, one
// it takes closes the box. Esc or the close button cancels.
class frmInputBox : public SkinnedBox {
    Q_OBJECT

public:
    // Takes the answer and gives the refusal, or an empty text when it took it.
    using Check = std::function<QString(const QString& answer)>;

    frmInputBox(QWidget& owner, int skin, const QString& title, const QString& prompt, Check check);
    // Shows the box over its owner with the keyboard focus in the text box.
    void Open();

private:
    void accept();

    Check m_check;
    QLineEdit* m_answer;
    QLabel* m_refusal;
};

}  // namespace omx
