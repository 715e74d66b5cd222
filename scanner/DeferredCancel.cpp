// SANE's thread helper makes each backend's reader thread asynchronously
// cancellable and cancels it when a page ends or a scan is stopped, while
// the reader may still be on its way out. A thread cancelled asynchronously
// dies wherever it is, also inside the C library while it holds the
// dynamic loader's locks (a reader's first exit loads the unwinder library
// exactly then), and from that moment every thread start and library load
// of the process waits forever. The scan worker, which hosts the backends,
// therefore keeps every thread's cancellation deferred: a cancelled reader
// stops at its next cancellation point (its pipe write, a sleep, a wait),
// where it holds nothing. This definition takes the place of the C
// library's for the backends, which the worker loads at run time; the
// program exports it for them (see CMakeLists.txt).
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>

extern "C" int pthread_setcanceltype(int, int* oldType)
{
    using SetCancelType = int (*)(int, int*);
    static const auto library = reinterpret_cast<SetCancelType>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    return library ? library(PTHREAD_CANCEL_DEFERRED, oldType) : ENOSYS;
}
