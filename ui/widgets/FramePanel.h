#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

namespace omx {

// One of the six panels laid over the playlist's area; Tag holds the key of
// the menu command that shows it.
class FramePanel : public QWidget {
public:
    explicit FramePanel(QWidget* parent);

    void BackColor(std::uint32_t rgb);
    QString Tag;
};

}  // namespace omx
