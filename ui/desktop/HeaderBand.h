#pragma once

#include "MenuColors.h"

#include <QWidget>

namespace omx {

// A title line between groups of lines, drawn as a menu draws its headers:
// the header gradient with the text centred.
class HeaderBand : public QWidget {
public:
    HeaderBand(const QString& text, const MenuColors& colours, const QFont& font, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    MenuColors m_colours;
};

}  // namespace omx
