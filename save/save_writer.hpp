#pragma once
// Saves off the frame. The game saves inside a frame (at the start of every year, after a video …);
// a slow disk must not stall that frame. So the text is built at once, from the state as it is at
// that moment, and with 后台(true) a background thread writes it with 原子写入 (tmp, fsync, backup,
// rename). The queue holds at most one save of each file: a save not started yet takes the text of a
// newer one of the same file in its place. So however slow the disk, the queue, the memory it holds
// and the wait at quitting stay those of one save a file.
//
// Story lines (追加) are kept per file until they are on disk; one write takes every line waiting for
// that file, in order. A failed append keeps its lines: the next append or save writes them first.
// A save is written only once every line handed in before it is on disk (a save behind a failed
// append fails with it), so the story on disk never lags the save.
//
// The game (app/main.cpp) turns the background on; without it, as in tests, 提交 writes at once.
// Where there are no threads (the browser build; tests ask for it with 不用线程), the background is
// never on: each save is written at the save point, on the calling thread, the same way.
//
// Every write that went through is followed by engine::persist_files() (the browser syncs its
// storage; nothing on the desktop); a platform refusing it fails the save like a refused write.
//
// A save that fails never stops the game: the play goes on, the failure is kept in 状况() for the
// screens to tell (the main page at once, the slot panel while it lasts), and the next save tries
// again. Until a save of that file reaches the disk, 未落盘文本 holds the newest text handed in, so a
// read serves it instead of waiting for the disk or reading an older file.
//
// 等待 blocks until everything handed in is on disk (or failed); the writer's destructor calls it, so
// quitting waits for the last write.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform.hpp"
#include "model/records.hpp"

// What the game knows of its saves.
struct 存档状况 {
    bool 落后 = false;      // the newest save did not reach the disk (or saving is impossible)
    std::string 原因;       // what failed and where, for the player
    uint64_t 失败次数 = 0;  // failures so far
};

class 存档写入器 {
  public:
    using 写法 = std::function<void(const std::filesystem::path&, std::string_view)>;

    存档写入器() = default;
    ~存档写入器();
    存档写入器(const 存档写入器&) = delete;
    存档写入器& operator=(const 存档写入器&) = delete;

    // The one the game uses.
    static 存档写入器& 单例();

    // Background writing on or off (off: each 提交 writes before it returns). Without threads it
    // stays off whatever is asked.
    void 后台(bool 开);
    // No thread of its own from now on (true) or again allowed (false, where the platform has threads).
    void 不用线程(bool 是);
    // Hands a text in for writing. A failure is never thrown: it goes to 状况().
    void 提交(std::filesystem::path 文件, std::string 文本);
    // Waits until every text handed in has been written or has failed. With 报告失败, rethrows the
    // failure of the newest save when it did not reach the disk.
    void 等待(bool 报告失败 = true);
    // Hands in text to append to 文件 (save/story_file.hpp), in order with the saves; never dropped.
    void 追加(std::filesystem::path 文件, std::string 文本);
    // Removes 文件 once everything handed in before is written (a story whose life has ended).
    void 删除(std::filesystem::path 文件);

    // The newest text of 文件 handed in that is not on disk yet (waiting, being written, or failed);
    // null when the file holds the newest save.
    std::shared_ptr<const std::string> 未落盘文本(const std::filesystem::path& 文件) const;
    // The appends to 文件 handed in and not on disk yet, in order (waiting, failed, or being written:
    // those may be on disk in part or in full). A reader that takes this before reading the file
    // misses nothing.
    std::string 未落盘追加(const std::filesystem::path& 文件) const;
    存档状况 状况() const;
    // Counts every change of 状况, so a screen polling each frame reads 状况 only when it changed.
    uint64_t 变化次数() const { return 变化_.load(std::memory_order_acquire); }
    // Saving is known to be impossible before any save is tried (a save folder that can't be made).
    void 记下失败(std::string 原因);

    // Replaces 原子写入 (tests: a disk that waits or refuses).
    void 换写法(写法 w);
    // Replaces 追加写入 the same way.
    void 换追加写法(写法 w);
    // After waiting for what is on its way: no failure, nothing unwritten, the real disk, threads as
    // the platform has them (a test's fresh start).
    void 重来();

  private:
    struct 任务 {
        std::filesystem::path 文件;
        std::shared_ptr<const std::string> 文本;  // a save's; an append's lines wait in 未落盘追加_
        enum class 种类 { 替换, 追加, 删除 } 做 = 种类::替换;
    };
    // The lines of one file not on disk yet. 代 tells one file's lines from those of a file removed
    // and begun again while a write was on its way.
    struct 待追加 {
        std::string 文本;
        uint64_t 代 = 0;
    };
    void 排队(任务 t);
    void 运行();
    void 写(const 任务& t);                                        // without 锁_; records the outcome
    std::exception_ptr 写追加(const std::filesystem::path& 文件);  // without 锁_; records the outcome
    std::exception_ptr 写全部追加();                               // every file with lines waiting
    // With 锁_ held. 计数: a failure of its own (a save failed by the append before it is not).
    void 记下结果(const std::filesystem::path& 文件, std::exception_ptr 错, bool 计数 = true);

    mutable std::mutex 锁_;
    std::condition_variable 有活_;
    std::condition_variable 已写完_;
    std::deque<任务> 队列_;
    std::map<std::filesystem::path, std::shared_ptr<const std::string>> 未落盘_;
    std::map<std::filesystem::path, 待追加> 未落盘追加_;
    uint64_t 代_ = 0;
    bool 后台_ = false;
    bool 要后台_ = false;  // what the game asked for; 后台_ is it where threads may be used
    bool 不用线程_ = !engine::has_threads;
    bool 在写_ = false;
    bool 停_ = false;
    // The failure of each file whose newest write failed (the empty path: saving found impossible
    // before any save); 状况 is behind while it is not empty.
    std::map<std::filesystem::path, std::exception_ptr> 失败_;
    std::string 原因_;
    uint64_t 失败次数_ = 0;
    std::atomic<uint64_t> 变化_{0};
    写法 写法_;
    写法 追加写法_;
    std::thread 线程_;
};

// Builds the save text of 根 now and writes it to 文件 in the background (the game's 存档).
void 后台存档(const 存档数据& 根, const std::filesystem::path& 文件);
