#pragma once

#include "PixelGlyph.h"

#include <QHash>
#include <QString>

namespace omx::skinart {

// Capital letters drawn pixel by pixel, for labels on 17-pixel buttons and
// lettering on the window; a hinted outline font at 5 to 7 pixels is blurred
// or uneven. Letters are one pixel apart; a space is three pixels wide;
// characters without a letter are skipped.
class PixelFont {
public:
    // Letters 7 pixels tall, for button and switch labels.
    static const PixelFont& label();
    // Letters 5 pixels tall, for lettering engraved on the window.
    static const PixelFont& small();

    // The text set as one glyph, `height()` pixels tall.
    PixelGlyph render(const QString& text) const;

private:
    explicit PixelFont(const QHash<QChar, QStringList>& letters, int height);

    QHash<QChar, QStringList> m_letters;
    int m_height;
};

}  // namespace omx::skinart
