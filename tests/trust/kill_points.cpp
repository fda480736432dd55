/*
 * Forks a child to do the work and reports how it ended, in one of two ways. The tracing way
 * resumes the child from stop to stop, counts the system-call stops and kills it at the chosen
 * one. The other sets a file size limit in the child and just waits. Both run the work through the
 * same wrapper, which turns an exception into an exit code, and both decode the wait status with
 * the same helper.
 */
#include "tests/trust/kill_points.hpp"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace trust {
namespace {

[[noreturn]] void run_child(const std::function<void()>& work) {
    int code = 0;
    try {
        work();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child work threw: %s\n", e.what());
        code = 3;
    } catch (...) {
        code = 3;
    }
    // _exit: no atexit handlers, no leak check, no flushing of the parent's copied stdio buffers.
    _exit(code);
}

// Takes the outcome so far by value, so the stops counted while tracing survive into the final
// result.
KillOutcome outcome_of(int status, KillOutcome result) {
    if (WIFEXITED(status)) {
        result.finished = true;
        result.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.killed = true;
    }
    return result;
}

void check(long rc, const char* what) {
    if (rc < 0) throw std::runtime_error(std::string(what) + " failed: errno " + std::to_string(errno));
}

}  // namespace

KillOutcome run_and_kill_at(const std::function<void()>& work, int kill_at) {
    // Empties the stdio buffers so the child does not inherit unprinted text.
    std::fflush(nullptr);
    const pid_t child = fork();
    check(child, "fork");
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        // Holds the child until the parent has set the trace options, so the work can't start
        // untraced.
        raise(SIGSTOP);
        run_child(work);
    }

    int status = 0;
    check(waitpid(child, &status, 0), "waitpid");
    // The first option marks system-call stops with 0x80, the second kills the child if the tracer
    // dies, the third traces new threads too.
    check(ptrace(PTRACE_SETOPTIONS, child, nullptr,
                 reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE)),
          "PTRACE_SETOPTIONS");

    KillOutcome result;
    pid_t stopped = child;
    int deliver = 0;
    for (;;) {
        check(ptrace(PTRACE_SYSCALL, stopped, nullptr, reinterpret_cast<void*>(long(deliver))),
              "PTRACE_SYSCALL");
        deliver = 0;
        for (;;) {
            // Waits for any thread, so the one resumed next is whichever stopped last.
            stopped = waitpid(-1, &status, __WALL);
            check(stopped, "waitpid");
            if (WIFSTOPPED(status)) break;
            if (stopped == child) return outcome_of(status, result);
            // Another thread of the child ended: wait for the next stop.
        }
        const int sig = WSTOPSIG(status);
        if (sig == (SIGTRAP | 0x80)) {
            // Counts before leaving: with kill_at 2 the third stop matches and stops ends at 3. A
            // negative kill_at never matches.
            if (result.stops++ == kill_at) {
                kill(child, SIGKILL);
                // Reap every thread; the child itself is reported last.
                for (pid_t gone; (gone = waitpid(-1, &status, __WALL)) >= 0;) {
                    if (gone == child && (WIFSIGNALED(status) || WIFEXITED(status))) break;
                }
                result.killed = true;
                return result;
            }
        } else if (sig != SIGTRAP && sig != SIGSTOP) {
            // A real signal for the child (clone events and new threads' first stops are not).
            deliver = sig;
        }
    }
}

KillOutcome run_with_file_size_limit(const std::function<void()>& work, long max_file_bytes,
                                     bool fail_instead) {
    std::fflush(nullptr);
    const pid_t child = fork();
    check(child, "fork");
    if (child == 0) {
        if (fail_instead) signal(SIGXFSZ, SIG_IGN);
        // Set after the fork, so the parent's own limit is untouched.
        rlimit limit{static_cast<rlim_t>(max_file_bytes), static_cast<rlim_t>(max_file_bytes)};
        setrlimit(RLIMIT_FSIZE, &limit);
        run_child(work);
    }
    int status = 0;
    check(waitpid(child, &status, 0), "waitpid");
    return outcome_of(status, KillOutcome{});
}

}  // namespace trust
