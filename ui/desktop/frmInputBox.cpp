/*
 * Builds a skinned one-line question box and runs its answer loop. The constructor lays out the
 * prompt, the text box, a fixed-size refusal label and a hint, and wires Enter to accept. Open
 * shows the box and puts the focus in the text box. accept hands the text to the check, then
 * either closes the box or shows the refusal and keeps the box open.
 */
#include "desktop/frmInputBox.h"

#include "widgets/WidgetColours.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

namespace omx {

frmInputBox::frmInputBox(QWidget& owner, int skin, const QString& title, const QString& prompt, Check check)
    : SkinnedBox(owner, skin, title)
    , m_check(std::move(check))
    , m_answer(new QLineEdit(this))
{
    addLine(prompt);
    m_answer->setObjectName(QStringLiteral("txtAnswer"));
    m_answer->setFont(skinFont());
    m_answer->setFrame(false);
    // Room for a long address: 50 average characters, 300 pixels in Tahoma 8.
    const int width = QFontMetrics(skinFont()).averageCharWidth() * 50;
    m_answer->setFixedWidth(width);
    setWidgetColours(*m_answer, rgbOf(colours().selText), rgbOf(colours().selGrad1));
    QPalette selection = m_answer->palette();
    selection.setColor(QPalette::Highlight, colours().headGrad2);
    selection.setColor(QPalette::HighlightedText, colours().headText);
    m_answer->setPalette(selection);
    body().addWidget(m_answer);
    // The refusal gets two lines from the start, so the box keeps its size.
    m_refusal = addLine(QString(), 1, true);
    m_refusal->setObjectName(QStringLiteral("lblRefusal"));
    m_refusal->setWordWrap(true);
    // Sized as wide as the text box and two line spacings high, so a refusal that wraps onto two
    // lines never changes the layout.
    m_refusal->setFixedSize(width, 2 * m_refusal->fontMetrics().lineSpacing());
    addLine(QStringLiteral("Enter takes it, Esc cancels"));
    connect(m_answer, &QLineEdit::returnPressed, this, &frmInputBox::accept);
}

void frmInputBox::Open()
{
    showOverOwner();
    m_answer->setFocus();
}

void frmInputBox::accept()
{
    const QString refusal = m_check(m_answer->text());
    if (refusal.isEmpty()) {
        close();
        return;
    }
    m_refusal->setText(refusal);
    // Selected so that typing at once replaces the refused answer.
    m_answer->selectAll();
}

}  // namespace omx
