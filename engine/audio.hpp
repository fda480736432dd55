#pragma once
// The audio device: one stereo output the game hands a source to. Opened on demand; with no device
// (or SDL's dummy driver) the game plays silent and nothing is an error. Text, headless and script
// runs open none unless allowed (--sound: over SSH the sound would play on the host).
//
//   engine::audio().allow(engine::AudioMode::live);
//   engine::audio().play(std::make_shared<MyMixer>());   // its render() runs on the device's thread
//   engine::audio().hidden(true);                         // the window or tab is hidden: fades out
//
// Two ways to feed the device. live: SDL's callback pulls samples on its own thread (in the browser
// on the page's thread between frames), so sound never wakes the frame loop. clocked: for runs
// whose frames go faster than real time (a script with --sound), every frame renders the samples of
// the virtual time that passed, so what the device records lines up with the frames; they reach the
// device when the run ends (stop; past a minute of them, as they come).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

inline constexpr int audio_rate = 44100;  // frames a second, stereo float
inline constexpr int audio_channels = 2;

// What the device plays. render() runs on the device's thread: it must not touch the scene.
class AudioSource {
  public:
    virtual ~AudioSource() = default;
    // Fills frames × 2 interleaved samples (left, right), each within [-1, 1].
    virtual void render(float* out, int frames) = 0;
};

enum class AudioMode { off, live, clocked };

class Audio {
  public:
    ~Audio();
    // What this run may do; off (the default) opens no device at all.
    void allow(AudioMode mode) { mode_ = mode; }
    AudioMode mode() const { return mode_; }
    // Opens the device (once) and plays source from now on; false, silently, when the run may not
    // or there is no device. Another source replaces the one playing. Live, where there are threads,
    // the device is looked for a moment later off the frame's thread: true then means it will be,
    // and open() turns false should none be found.
    bool play(std::shared_ptr<AudioSource> source);
    // Closes the device (clocked: after what was queued has played).
    void stop();
    bool open() const;
    // Hidden window or tab: the output fades to silence in a few milliseconds and the source is no
    // longer asked for samples (its time stands still) until shown again.
    void hidden(bool on) { hidden_.store(on); }
    bool hidden() const { return hidden_.load(); }
    // Clocked mode: renders and queues the samples up to scene time `now` (Scene::frame calls it).
    void advance(double now);
    // The device's own side, for the callback and for tests that render without a device: fills
    // frames with the source behind the hidden fade.
    void mix(float* out, int frames);

  private:
    bool start_device();  // the subsystem, and (live) the device
    bool open_device();
    void cancel_opening();
    void flush();  // clocked: the samples kept so far to the device

    AudioMode mode_ = AudioMode::off;
    std::atomic<bool> playing_{false};
    std::thread opener_;
    std::mutex open_lock_;
    std::condition_variable open_wait_;
    bool cancelled_ = false;
    uint32_t device_ = 0;
    std::shared_ptr<AudioSource> source_;
    std::mutex source_lock_;
    std::atomic<bool> hidden_{false};
    float shown_gain_ = 1;  // the device thread's fade towards hidden_ (0) or shown (1)
    double clock_ = -1;     // clocked: the scene time rendered up to
    int64_t queued_frames_ = 0;
    std::vector<float> pending_;
};

// The process's one device.
Audio& audio();

// The engine's own moments a game may give a sound: a button pressed, a toast shown.
struct UiSounds {
    std::function<void()> pressed;
    std::function<void()> toasted;
};
UiSounds& ui_sounds();

}  // namespace engine
