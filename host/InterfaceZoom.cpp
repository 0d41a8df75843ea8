#include "InterfaceZoom.h"

#include "Settings.h"

#include <QGuiApplication>

#include <filesystem>

namespace omx {

namespace {

constexpr const char* kScaleVariable = "QT_SCALE_FACTOR";
constexpr const char* kScreenScalesVariable = "QT_SCREEN_SCALE_FACTORS";
constexpr const char* kScreenScalingVariable = "QT_ENABLE_HIGHDPI_SCALING";
// The user interface's plug-in, whose folder holds its settings file.
constexpr std::string_view kUserInterfaceFile = "Dovide.Lumidor.so";

std::optional<int> storedZoom(const std::vector<std::string>& cellFiles)
{
    for (const std::string& file : cellFiles) {
        const std::filesystem::path path(file);
        if (path.filename() == kUserInterfaceFile)
            return ReadZoomSetting(path.parent_path());
    }
    return std::nullopt;
}

}  // namespace

InterfaceZoom::InterfaceZoom(const std::vector<std::string>& cellFiles)
{
    // A screen at 1.5 draws the interface at 2: a bitmap's pixel is never
    // spread over one and a half screen pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // The user's own scale, for the program or for each screen, wins.
    if (qEnvironmentVariableIsSet(kScaleVariable) || qEnvironmentVariableIsSet(kScreenScalesVariable))
        return;
    const std::optional<int> zoom = storedZoom(cellFiles);
    if (!zoom)
        return;
    if (qEnvironmentVariableIsSet(kScreenScalingVariable))
        m_screenScaling = qgetenv(kScreenScalingVariable);
    // The zoom stands for the whole scale: the screen's own would multiply it.
    qputenv(kScreenScalingVariable, "0");
    qputenv(kScaleVariable, QByteArray::number(*zoom));
    m_scaleSet = true;
}

void InterfaceZoom::release()
{
    if (!m_scaleSet)
        return;
    m_scaleSet = false;
    qunsetenv(kScaleVariable);
    if (m_screenScaling)
        qputenv(kScreenScalingVariable, *m_screenScaling);
    else
        qunsetenv(kScreenScalingVariable);
}

}  // namespace omx
