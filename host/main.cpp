/*
 * Hands the whole program start to the host's start procedure.
 */
#include "mMain.h"

int main(int argc, char* argv[])
{
    return omx::mMain::start(argc, argv);
}
