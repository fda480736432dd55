#include "engine/audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>
#include <thread>

#include "engine/platform.hpp"

#ifdef __EMSCRIPTEN__
// engine/web_audio.js: every press resumes the page's audio context while it is suspended.
extern "C" void xianlu_resume_audio_on_touch();
#endif

namespace engine {

namespace {
// A fade of 10 ms: short enough to feel at once, long enough to make no click.
constexpr float fade_step = 1.0f / (0.010f * audio_rate);
}  // namespace

Audio::~Audio() {
    cancel_opening();
    if (device_) SDL_CloseAudioDevice(device_);
}

bool Audio::open() const {
    return playing_;
}

bool Audio::play(std::shared_ptr<AudioSource> source) {
    if (mode_ == AudioMode::off) return false;
    {
        std::lock_guard lock(source_lock_);
        source_ = std::move(source);
    }
    if (playing_) return true;
    // Live, where there are threads: the device is found and opened a moment later on a thread of its
    // own. That can take a tenth of a second (ALSA with no sound server), which no frame of the start
    // should wait for; the music fades in from there.
    if (mode_ == AudioMode::live && has_threads) {
        playing_ = true;
        cancelled_ = false;
        opener_ = std::thread([this] {
            {
                std::unique_lock lock(open_lock_);
                if (open_wait_.wait_for(lock, std::chrono::milliseconds(700), [&] { return cancelled_; }))
                    return;
            }
            if (!start_device()) playing_ = false;
            // SDL keeps its error text per thread; a thread it did not make frees it itself.
            SDL_TLSCleanup();
        });
        return true;
    }
    return playing_ = start_device();
}

void Audio::cancel_opening() {
    if (!opener_.joinable()) return;
    {
        std::lock_guard lock(open_lock_);
        cancelled_ = true;
    }
    open_wait_.notify_all();
    opener_.join();
}

bool Audio::start_device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // The dummy driver plays nothing: no thread of ours rendering for it.
    if (const char* driver = SDL_GetCurrentAudioDriver(); !driver || std::string_view(driver) == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Clocked: the device opens when the samples are there (flush), since an open device that has
    // none plays silence, and a recording would get it between the frames.
    if (mode_ == AudioMode::clocked) return true;
    if (!open_device()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool Audio::open_device() {
    SDL_AudioSpec want{}, got{};
    want.freq = audio_rate;
    want.format = AUDIO_F32SYS;
    want.channels = audio_channels;
    want.samples = 1024;
    if (mode_ == AudioMode::live) {
        want.callback = [](void* self, Uint8* stream, int bytes) {
            static_cast<Audio*>(self)->mix(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(sizeof(float) * audio_channels));
        };
        want.userdata = this;
    }
    // SDL converts to whatever the device wants; the source always renders this one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) return false;
#ifdef __EMSCRIPTEN__
    xianlu_resume_audio_on_touch();
#endif
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Audio::flush() {
    if (pending_.empty()) return;
    if (!device_ && !open_device()) {
        pending_.clear();
        return;
    }
    SDL_QueueAudio(device_, pending_.data(), static_cast<Uint32>(pending_.size() * sizeof(float)));
    pending_.clear();
}

void Audio::stop() {
    cancel_opening();
    if (!playing_) return;
    if (mode_ == AudioMode::clocked) {
        flush();
        // What is queued plays out at the device's pace (the disk driver records it whole).
        const auto limit = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(2000 + 1000 * queued_frames_ / audio_rate);
        while (device_ && SDL_GetQueuedAudioSize(device_) > 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The driver's own buffer, taken from the queue, still has to reach the device.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    playing_ = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(source_lock_);
    source_.reset();
    clock_ = -1;
    queued_frames_ = 0;
}

void Audio::advance(double now) {
    if (mode_ != AudioMode::clocked || !playing_) return;
    if (clock_ < 0) clock_ = now;
    const auto due = static_cast<int64_t>(std::llround((now - clock_) * audio_rate));
    const auto frames = static_cast<int>(std::min<int64_t>(due - queued_frames_, 10 * audio_rate));
    if (frames <= 0) return;
    const size_t at = pending_.size();
    pending_.resize(at + static_cast<size_t>(frames) * audio_channels);
    mix(pending_.data() + at, frames);
    queued_frames_ = due;
    // Kept until the run ends (stop), so a frame slower than real time never has the device play
    // silence between; past a minute it goes to the device as it comes, so memory stays bounded.
    if (device_ || pending_.size() >= static_cast<size_t>(60 * audio_rate * audio_channels)) flush();
}

void Audio::mix(float* out, int frames) {
    const size_t n = static_cast<size_t>(frames) * audio_channels;
    const float target = hidden_.load() ? 0.0f : 1.0f;
    if (shown_gain_ == 0 && target == 0) {
        std::fill(out, out + n, 0.0f);
        return;
    }
    {
        std::lock_guard lock(source_lock_);
        if (source_)
            source_->render(out, frames);
        else
            std::fill(out, out + n, 0.0f);
    }
    if (shown_gain_ == 1 && target == 1) return;
    for (int i = 0; i < frames; ++i) {
        shown_gain_ = target > shown_gain_ ? std::min(target, shown_gain_ + fade_step)
                                           : std::max(target, shown_gain_ - fade_step);
        out[2 * i] *= shown_gain_;
        out[2 * i + 1] *= shown_gain_;
    }
}

Audio& audio() {
    static Audio the_device;
    return the_device;
}

UiSounds& ui_sounds() {
    static UiSounds hooks;
    return hooks;
}

}  // namespace engine
