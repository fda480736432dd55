#include "save/save_writer.hpp"

#include "save/save_file.hpp"
#include "save/save_json.hpp"
#include "save/story_file.hpp"

存档写入器& 存档写入器::单例() {
    static 存档写入器 写入器;
    return 写入器;
}

存档写入器::~存档写入器() {
    {
        std::lock_guard 锁(锁_);
        停_ = true;
    }
    有活_.notify_all();
    if (线程_.joinable()) 线程_.join();  // the thread empties the queue before it stops
}

void 存档写入器::后台(bool 开) {
    if (!开) 等待();  // what is on its way still goes first
    std::lock_guard 锁(锁_);
    后台_ = 开;
}

void 存档写入器::提交(std::filesystem::path 文件, std::string 文本) {
    排队({std::move(文件), std::move(文本), 任务::种类::替换});
}

void 存档写入器::追加(std::filesystem::path 文件, std::string 文本) {
    排队({std::move(文件), std::move(文本), 任务::种类::追加});
}

void 存档写入器::删除(std::filesystem::path 文件) { 排队({std::move(文件), {}, 任务::种类::删除}); }

void 存档写入器::执行(const 任务& t) {
    switch (t.做) {
        case 任务::种类::替换: 原子写入(t.文件, t.文本); break;
        case 任务::种类::追加: 追加写入(t.文件, t.文本); break;
        case 任务::种类::删除: std::filesystem::remove(t.文件); break;
    }
}

void 存档写入器::排队(任务 t) {
    std::unique_lock 锁(锁_);
    if (!后台_) {
        锁.unlock();
        执行(t);
        return;
    }
    if (t.做 == 任务::种类::替换 && !队列_.empty() && 队列_.back().做 == 任务::种类::替换 && 队列_.back().文件 == t.文件)
        队列_.back().文本 = std::move(t.文本);  // not started yet: the newer save replaces it
    else
        队列_.push_back(std::move(t));
    if (!线程_.joinable()) 线程_ = std::thread([this] { 运行(); });
    有活_.notify_one();
    抛出失败();
}

void 存档写入器::等待(bool 报告失败) {
    std::unique_lock 锁(锁_);
    已写完_.wait(锁, [this] { return 队列_.empty() && !在写_; });
    if (报告失败) 抛出失败();
}

void 存档写入器::抛出失败() {
    if (失败_) std::rethrow_exception(std::exchange(失败_, nullptr));
}

void 存档写入器::运行() {
    std::unique_lock 锁(锁_);
    for (;;) {
        有活_.wait(锁, [this] { return 停_ || !队列_.empty(); });
        if (队列_.empty()) return;  // stopping, and nothing left to write
        任务 t = std::move(队列_.front());
        队列_.pop_front();
        在写_ = true;
        锁.unlock();
        std::exception_ptr 错;
        try {
            执行(t);
        } catch (...) {
            错 = std::current_exception();
        }
        锁.lock();
        在写_ = false;
        if (错 && !失败_) 失败_ = 错;
        if (队列_.empty()) 已写完_.notify_all();
    }
}

void 后台存档(const 存档数据& 根, const std::filesystem::path& 文件) {
    存档写入器::单例().提交(文件, 序列化存档(根));
}
