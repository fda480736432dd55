// A slow disk on purpose: loaded with LD_PRELOAD, it makes every fsync and fdatasync wait
// XIANLU_SLOW_FSYNC_MS milliseconds (default 200) before doing the real call. tools/bench runs
// the slow-disk frame benchmark under it to show whether any frame waits on the disk.
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

void wait_like_a_slow_disk() {
    static const long delay_ms = [] {
        const char* text = std::getenv("XIANLU_SLOW_FSYNC_MS");
        return text ? std::strtol(text, nullptr, 10) : 200L;
    }();
    if (delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
}

template <typename Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto next = real<int (*)(int)>("fsync");
    wait_like_a_slow_disk();
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto next = real<int (*)(int)>("fdatasync");
    wait_like_a_slow_disk();
    return next(fd);
}
