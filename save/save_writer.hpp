#pragma once
// Saves off the frame. The game saves inside a frame (at the start of every year, after a video …);
// a slow disk must not stall that frame. So the text is built at once, from the state as it is at
// that moment, and with 后台(true) a background thread writes it with 原子写入 (tmp, fsync, backup,
// rename), one save after the other in the order they were made. A save that is still waiting when a
// newer one of the same file arrives is dropped for the newer: the file only ever moves forward.
// The game (app/main.cpp) turns the background on; without it, as in tests, 提交 writes at once.
//
// 等待 blocks until everything handed in is on disk; 读档 calls it first, so a read always sees the
// last save, and the writer's destructor calls it, so quitting waits for the last write.
// A write that fails is not lost: the next 提交 or 等待 rethrows it to the game.
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "model/records.hpp"

class 存档写入器 {
public:
    存档写入器() = default;
    ~存档写入器();
    存档写入器(const 存档写入器&) = delete;
    存档写入器& operator=(const 存档写入器&) = delete;

    // The one the game uses.
    static 存档写入器& 单例();

    // Background writing on or off (off: each 提交 writes before it returns, and throws what fails).
    void 后台(bool 开);
    // Hands a text in for writing; rethrows (after handing this one in) a failure of an earlier write.
    void 提交(std::filesystem::path 文件, std::string 文本);
    // Hands in text to append to 文件 (save/story_file.hpp), in order with the saves; never merged.
    void 追加(std::filesystem::path 文件, std::string 文本);
    // Removes 文件 once everything handed in before is written (a story whose life has ended).
    void 删除(std::filesystem::path 文件);
    // Waits until every text handed in is on disk; rethrows a failure of any of them (unless
    // 报告失败 is false: 读档 only waits, and the failure stays for the next save to tell).
    void 等待(bool 报告失败 = true);

private:
    struct 任务 {
        std::filesystem::path 文件;
        std::string 文本;
        enum class 种类 { 替换, 追加, 删除 } 做 = 种类::替换;
    };
    void 排队(任务 t);
    static void 执行(const 任务& t);
    void 运行();
    void 抛出失败();  // with 锁_ held

    std::mutex 锁_;
    std::condition_variable 有活_;
    std::condition_variable 已写完_;
    std::deque<任务> 队列_;
    bool 后台_ = false;
    bool 在写_ = false;
    bool 停_ = false;
    std::exception_ptr 失败_;
    std::thread 线程_;
};

// Builds the save text of 根 now and writes it to 文件 in the background (the game's 存档).
void 后台存档(const 存档数据& 根, const std::filesystem::path& 文件);
