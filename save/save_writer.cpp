#include "save/save_writer.hpp"

#include "save/save_file.hpp"
#include "save/save_json.hpp"
#include "save/story_file.hpp"

namespace fs = std::filesystem;

namespace {
// The screens read 状况 when this count moves; a window asleep is woken to look.
void 记下变化(std::atomic<uint64_t>& 变化) {
    变化.fetch_add(1, std::memory_order_release);
    engine::wake_window();
}
}  // namespace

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
    if (!开) 等待(false);  // what is on its way still goes first
    std::lock_guard 锁(锁_);
    要后台_ = 开;
    后台_ = 开 && !不用线程_;
}

void 存档写入器::不用线程(bool 是) {
    等待(false);
    std::lock_guard 锁(锁_);
    不用线程_ = 是 || !engine::has_threads;
    后台_ = 要后台_ && !不用线程_;
}

void 存档写入器::换写法(写法 w) {
    等待(false);
    std::lock_guard 锁(锁_);
    写法_ = std::move(w);
}

void 存档写入器::重来() {
    等待(false);
    std::lock_guard 锁(锁_);
    未落盘_.clear();
    未落盘追加_.clear();
    失败_.clear();
    原因_.clear();
    写法_ = nullptr;
    不用线程_ = !engine::has_threads;
    后台_ = 要后台_ && !不用线程_;
    记下变化(变化_);
}

void 存档写入器::提交(fs::path 文件, std::string 文本) {
    排队({std::move(文件), std::make_shared<const std::string>(std::move(文本)), 任务::种类::替换});
}

void 存档写入器::追加(fs::path 文件, std::string 文本) {
    排队({std::move(文件), std::make_shared<const std::string>(std::move(文本)), 任务::种类::追加});
}

void 存档写入器::删除(fs::path 文件) {
    排队({std::move(文件), std::make_shared<const std::string>(), 任务::种类::删除});
}

void 存档写入器::排队(任务 t) {
    std::unique_lock 锁(锁_);
    if (t.做 == 任务::种类::替换) 未落盘_[t.文件] = t.文本;
    if (t.做 == 任务::种类::追加) 未落盘追加_[t.文件].push_back(t.文本);
    if (t.做 == 任务::种类::删除) 未落盘追加_.erase(t.文件);  // whatever was on its way goes with the file
    if (!后台_) {
        锁.unlock();
        写(t);
        return;
    }
    // A save not started yet is replaced by a newer one of the same file; appends and removals
    // keep their place in the order.
    if (t.做 == 任务::种类::替换 && !队列_.empty() && 队列_.back().做 == 任务::种类::替换 &&
        队列_.back().文件 == t.文件)
        队列_.back().文本 = std::move(t.文本);
    else
        队列_.push_back(std::move(t));
    if (!线程_.joinable()) 线程_ = std::thread([this] { 运行(); });
    有活_.notify_one();
}

void 存档写入器::等待(bool 报告失败) {
    std::unique_lock 锁(锁_);
    已写完_.wait(锁, [this] { return 队列_.empty() && !在写_; });
    if (!报告失败 || 失败_.empty()) return;
    std::rethrow_exception(失败_.rbegin()->second ? 失败_.rbegin()->second
                                                  : std::make_exception_ptr(std::runtime_error(原因_)));
}

std::shared_ptr<const std::string> 存档写入器::未落盘文本(const fs::path& 文件) const {
    std::lock_guard 锁(锁_);
    auto it = 未落盘_.find(文件);
    return it == 未落盘_.end() ? nullptr : it->second;
}

std::string 存档写入器::未落盘追加(const fs::path& 文件) const {
    std::lock_guard 锁(锁_);
    std::string 文本;
    if (auto it = 未落盘追加_.find(文件); it != 未落盘追加_.end())
        for (const auto& 段 : it->second) 文本 += *段;
    return 文本;
}

存档状况 存档写入器::状况() const {
    std::lock_guard 锁(锁_);
    return {!失败_.empty(), 原因_, 失败次数_};
}

void 存档写入器::记下失败(std::string 原因) {
    std::lock_guard 锁(锁_);
    失败_[fs::path()] = nullptr;
    原因_ = std::move(原因);
    ++失败次数_;
    记下变化(变化_);
}

void 存档写入器::写(const 任务& t) {
    std::exception_ptr 错;
    try {
        switch (t.做) {
            case 任务::种类::替换:
                if (写法_)
                    写法_(t.文件, *t.文本);
                else
                    原子写入(t.文件, *t.文本);
                break;
            case 任务::种类::追加:
                追加写入(t.文件, *t.文本);
                break;
            case 任务::种类::删除:
                fs::remove(t.文件);
                break;
        }
        // On disk is not yet kept where the platform holds files elsewhere (the browser's storage).
        engine::persist_files();
    } catch (...) {
        错 = std::current_exception();
    }
    std::lock_guard 锁(锁_);
    记下结果(t, 错);
}

void 存档写入器::记下结果(const 任务& t, std::exception_ptr 错) {
    // An append is no longer on its way once tried: a failed one is told through 状况, and keeping it
    // would put it after the appends that follow it.
    if (t.做 == 任务::种类::追加)
        if (auto it = 未落盘追加_.find(t.文件);
            it != 未落盘追加_.end() && !it->second.empty() && it->second.front() == t.文本) {
            it->second.pop_front();
            if (it->second.empty()) 未落盘追加_.erase(it);
        }
    if (错) {
        失败_[t.文件] = 错;
        try {
            std::rethrow_exception(错);
        } catch (const std::exception& e) {
            原因_ = e.what();
        } catch (...) {
            原因_ = "无法写入 " + t.文件.string();
        }
        ++失败次数_;
    } else {
        // On disk now: the file no longer lags, and a folder that could not be made evidently can.
        失败_.erase(t.文件);
        失败_.erase(fs::path());
        if (auto it = 未落盘_.find(t.文件); it != 未落盘_.end() && it->second == t.文本) 未落盘_.erase(it);
    }
    记下变化(变化_);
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
        写(t);
        锁.lock();
        在写_ = false;
        if (队列_.empty()) 已写完_.notify_all();
    }
}

void 后台存档(const 存档数据& 根, const fs::path& 文件) {
    存档写入器::单例().提交(文件, 序列化存档(根));
}
