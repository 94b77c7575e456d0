// The Linux host. Grows into the window, input and frame loop as the engine does.
#include "engine/Log.h"

int main()
{
    engine::log("billiards: desktop host started");
    return 0;
}
