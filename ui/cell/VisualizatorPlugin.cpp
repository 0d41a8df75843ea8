/*
 * Registers Visualizator as the plug-in's class under this identifier.
 */
#include "Plugin.h"
#include "cell/Visualizator.h"

OMX_PLUGIN_CLASS("Dovide.Lumidor", omx::Visualizator)
