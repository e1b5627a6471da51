#include "engine/platform/background_work.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

void GiveWayToTheFrame() {
#if defined(__linux__)
  // On Linux a thread's nice value is its own, set through its thread id.
  setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace engine
