#pragma once
// The instruments, each a physical or simple model over the Synthesis ToolKit's parts that need no
// sample files: 琴 a plucked string (a guqin's), 箫 an end-blown flute, 磬 a struck bell, 木 struck
// wood, 风 a rush of air. Their noise comes from the music's own stream. All run on the audio thread.
#include <memory>

#include "music/random.hpp"
#include "music/score.hpp"

class 乐器 {
  public:
    explicit 乐器(乐随机& 噪) : 噪_(噪) {}
    virtual ~乐器() = default;
    // Starts a note; 长 seconds later the held ones let go.
    virtual void 起(float 频率, float 力度, float 长) = 0;
    // One sample (mono), or 0 once the note has died away.
    virtual float 出() = 0;
    bool 响着() const { return 余_ > 0; }
    // Stops at once (a voice taken for a new note); the caller fades it.
    void 止() { 余_ = 0; }

  protected:
    乐随机& 噪_;    // the music's stream: every voice's noise, in the order the voices sound
    float 力_ = 0;  // the note's force
    long 余_ = 0;   // samples until the note is over
};

std::unique_ptr<乐器> 造乐器(声部 部, 乐随机& 噪声源);

float 频率(int 音高);
