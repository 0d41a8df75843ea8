#include "Plugin.h"
#include "Visualizator.h"

OMX_PLUGIN_CLASS("Dovide.Lumidor", omx::Visualizator)
