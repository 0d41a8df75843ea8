#!/bin/sh
# Runs a test program on the test X server with the xcb platform, where it
# meets a real notification area; without that server it runs offscreen and
# its tests that need one skip.
if [ -n "$OMX_TEST_DISPLAY" ]; then
  export DISPLAY="$OMX_TEST_DISPLAY" QT_QPA_PLATFORM=xcb
fi
exec "$@"
