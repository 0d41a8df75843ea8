#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace omx::demo {

// Skin pictures drawn on the spot, in the layouts the controls expect.

// A 16 x 16 note on a transparent ground, for list items.
QImage noteIcon(const QColor& colour);

// Three bands of `band` size, top to bottom: normal, pressed, disabled; the
// label is centred on each. Outside the rounded face the picture is white.
QImage buttonPicture(QSize band, const QColor& face, const QString& label);

// A rounded shape in black on white, the colour the controls cut out.
QImage roundMask(QSize size);

// Six bands of `band` size: normal, pressed, disabled while off, then the
// same three while on.
QImage switchPicture(QSize band);

// A slider track of `size` with its enabled and its disabled band: one above
// the other for a horizontal slider, side by side for a vertical one.
QImage trackPicture(QSize size, bool vertical);

}  // namespace omx::demo
