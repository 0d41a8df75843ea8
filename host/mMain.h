#pragma once

namespace omx::mMain {

// The host's start procedure: the first instance loads the cells, asks the
// user-interface cell for its main window and runs until the cells shut the
// system down; a later start hands its command line to the first and ends.
int start(int argc, char* argv[]);

}  // namespace omx::mMain
