/*
 * Registers Voice as the cell class that this library exports.
 */
#include "Plugin.h"
#include "Voice.h"

OMX_PLUGIN_CLASS("Dovide.Sonell", omx::Voice)
