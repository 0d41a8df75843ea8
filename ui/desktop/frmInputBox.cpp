#include "frmInputBox.h"

#include "WidgetColours.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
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
    m_answer->setFixedWidth(QFontMetrics(skinFont()).averageCharWidth() * 50);
    setWidgetColours(*m_answer, colours().selText.rgb() & 0xFFFFFFu, colours().selGrad1.rgb() & 0xFFFFFFu);
    body().addWidget(m_answer);
    // The refusal's line is there from the start, so the box keeps its size.
    m_refusal = addLine(QString(), 1, true);
    m_refusal->setObjectName(QStringLiteral("lblRefusal"));
    m_refusal->setMinimumHeight(m_refusal->fontMetrics().height());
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
    m_answer->selectAll();
}

}  // namespace omx
