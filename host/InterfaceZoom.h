#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

namespace omx {

// The user interface's "Zoom" setting, applied to every window of the
// program. Qt takes the scale of widget windows only from the environment,
// and only while the application object is built, before any cell is loaded:
// so the host reads that one setting from the settings file beside the user
// interface's plug-in and sets the scale, and takes the variables back once
// the application object has read them, so that programs started from here
// (the web browser of "About", the register server) keep their own scale. A
// QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS of the user's own wins (a zoom
// would multiply the second). Without the setting the screen's own scale
// applies, rounded to a whole number: bitmaps always grow by whole pixels.
class InterfaceZoom {
public:
    explicit InterfaceZoom(const std::vector<std::string>& cellFiles);
    InterfaceZoom(const InterfaceZoom&) = delete;
    InterfaceZoom& operator=(const InterfaceZoom&) = delete;

    // Once the application object exists.
    void release();

private:
    bool m_scaleSet = false;
    // The user's own value of the variable that turns the screen's scale off.
    std::optional<QByteArray> m_screenScaling;
};

}  // namespace omx
