#include "BackgroundWork.h"

#include <sys/resource.h>
#include <unistd.h>

namespace omx {

void yieldToMainThread()
{
    // On Linux a thread id names one thread here; a refusal leaves the
    // thread as it was, which only costs speed.
    constexpr int kNice = 10;
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
}

}  // namespace omx
