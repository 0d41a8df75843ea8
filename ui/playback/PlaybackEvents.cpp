/*
 * A single process-wide instance, built on the first call.
 */
#include "playback/PlaybackEvents.h"

namespace omx {

PlaybackEvents& PlaybackEvents::instance()
{
    static PlaybackEvents events;
    return events;
}

}  // namespace omx
