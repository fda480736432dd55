#pragma once
// Runs a piece of work in a forked child that the parent traces system call by system call, so a
// test can kill the child at every step of that work (before each open, write, fsync, rename ...)
// and look at what is left on disk. Works without root on Linux (the parent traces its own child).
#include <functional>

namespace trust {

struct KillOutcome {
    bool killed = false;    // SIGKILL arrived before the work finished
    bool finished = false;  // the work returned normally
    int exit_code = -1;     // when finished: 0, or 3 when the work threw
    int stops = 0;          // system-call stops seen (each call has an entry and an exit stop)
};

// kill_at < 0 lets the work run to the end (to count its stops); otherwise the child is killed at
// the stop numbered kill_at (0-based), before that system call runs or right after it returned.
KillOutcome run_and_kill_at(const std::function<void()>& work, int kill_at);

// Runs the work in a forked child whose files may grow to at most `max_file_bytes` bytes: the write
// that would pass the limit kills the child (SIGXFSZ), like a crash at that byte offset. With
// `fail_instead` the signal is ignored and the write fails with EFBIG instead (a full disk).
KillOutcome run_with_file_size_limit(const std::function<void()>& work, long max_file_bytes,
                                     bool fail_instead);

}  // namespace trust
