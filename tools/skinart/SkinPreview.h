#pragma once

#include "SkinArt.h"

#include <QImage>
#include <QPainter>

#include <map>

namespace omx::skinart {

// A review sheet of one skin, made of its bitmap files as written: the main
// window as the player assembles it
// (background, every control at its table position, sample playlist rows
// and texts in the table's fonts and colours), the effects and lyrics frames,
// a tooltip, a popup menu and the file browser's rows, and every band of
// every control beside each other.
class SkinPreview {
public:
    explicit SkinPreview(const SkinArt& art);

    QImage render() const;

private:
    const QImage& picture(Art art) const;
    // Pastes one band of a strip, cut by the mask (white = transparent).
    void paintBand(QPainter& painter, QPoint at, Art art, int band, int bands) const;
    void paintButtonRecord(QPainter& painter, QPoint origin, int recordOffset, int band = 0) const;
    void paintSliderRecord(
        QPainter& painter, QPoint origin, int recordOffset, double value, int width = 0, int height = 0) const;
    void paintTextBox(QPainter& painter, QPoint origin, int recordOffset, const QString& text, bool centred) const;
    void paintPlaylist(QPainter& painter, QRect area) const;
    void paintWindow(QPainter& painter, QPoint origin) const;
    void paintEffectsFrame(QPainter& painter, QRect area) const;
    void paintLyricsFrame(QPainter& painter, QRect area) const;
    void paintBrowser(QPainter& painter, QRect area) const;
    void paintTooltip(QPainter& painter, QPoint at, const QString& text) const;
    int paintMenu(QPainter& painter, QPoint at) const;
    QSize paintContactSheet(QPainter& painter, QPoint at) const;

    QFont tableFont(int nameId) const;

    const SkinArt& m_art;
    std::map<Art, QImage> m_pictures;
};

}  // namespace omx::skinart
