/*
 * Names omx::Tags as the plug-in class "Cell.Marlet", the same text as Tags::kProgramName.
 */
#include "Plugin.h"
#include "Tags.h"

OMX_PLUGIN_CLASS("Cell.Marlet", omx::Tags)
