// Linked into every program of the ThreadSanitizer build (cmake/Sanitizers.cmake).
//
// Qt starts a process with clone(CLONE_VM | CLONE_VFORK): the child runs in the parent's memory
// until it execs. ThreadSanitizer's clone interceptor keeps its own state of the thread in that
// memory and changes it in the child, so the parent finds it wrong and the runtime stops the
// process ("CHECK failed ... tsan_rtl.cpp"). A vfork called by name it turns into a fork; this does
// the same for a vfork made with clone: without CLONE_VM and CLONE_VFORK the child runs on a copy
// and execs as before, and the interceptor treats it as a fork. The runtime's own clone is a weak
// symbol, so this definition takes its place.

#include <linux/sched.h>

int __interceptor_clone(int (*fn)(void*), void* stack, int flags, void* arg, int* parentTid, void* tls,
                        int* childTid);

int clone(int (*fn)(void*), void* stack, int flags, void* arg, int* parentTid, void* tls, int* childTid) {
    if ((flags & CLONE_VM) && (flags & CLONE_VFORK)) flags &= ~(CLONE_VM | CLONE_VFORK);
    return __interceptor_clone(fn, stack, flags, arg, parentTid, tls, childTid);
}
