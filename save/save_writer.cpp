#include "save/save_writer.hpp"

#include <fmt/format.h>

#include "save/save_file.hpp"
#include "save/save_json.hpp"
#include "save/story_file.hpp"
#include "save/texts.hpp"

using namespace fmt::literals;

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

void 存档写入器::换追加写法(写法 w) {
    等待(false);
    std::lock_guard 锁(锁_);
    追加写法_ = std::move(w);
}

void 存档写入器::重来() {
    等待(false);
    std::lock_guard 锁(锁_);
    未落盘_.clear();
    未落盘追加_.clear();
    失败_.clear();
    原因_.clear();
    写法_ = nullptr;
    追加写法_ = nullptr;
    不用线程_ = !engine::has_threads;
    后台_ = 要后台_ && !不用线程_;
    记下变化(变化_);
}

void 存档写入器::提交(fs::path 文件, std::string 文本) {
    排队({std::move(文件), std::make_shared<const std::string>(std::move(文本)), 任务::种类::替换});
}

void 存档写入器::追加(fs::path 文件, std::string 文本) {
    {
        std::lock_guard 锁(锁_);
        auto& 待 = 未落盘追加_[文件];
        if (待.代 == 0) 待.代 = ++代_;
        待.文本 += 文本;
    }
    排队({std::move(文件), nullptr, 任务::种类::追加});
}

void 存档写入器::删除(fs::path 文件) {
    排队({std::move(文件), nullptr, 任务::种类::删除});
}

void 存档写入器::排队(任务 t) {
    std::unique_lock 锁(锁_);
    if (t.做 == 任务::种类::替换) 未落盘_[t.文件] = t.文本;
    if (t.做 == 任务::种类::删除) 未落盘追加_.erase(t.文件);  // whatever was on its way goes with the file
    if (!后台_) {
        锁.unlock();
        写(t);
        return;
    }
    // A save not started yet takes the newer text in its place: it writes every story line waiting
    // before its own text, so it stays behind the lines handed in before it, and it is not put off
    // behind each year's new line. A write of a file's lines still to come takes new lines too
    // (unless the file goes before it).
    for (auto it = 队列_.rbegin(); it != 队列_.rend(); ++it) {
        if (it->文件 != t.文件) continue;
        if (it->做 == t.做 && t.做 == 任务::种类::替换) {
            it->文本 = std::move(t.文本);
            return;
        }
        if (it->做 == t.做 && t.做 == 任务::种类::追加) return;
        if (it->做 == 任务::种类::删除) break;
    }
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
    auto it = 未落盘追加_.find(文件);
    return it == 未落盘追加_.end() ? std::string() : it->second.文本;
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

std::exception_ptr 存档写入器::写追加(const fs::path& 文件) {
    std::string 文本;
    uint64_t 代 = 0;
    写法 追加法;
    {
        std::lock_guard 锁(锁_);
        auto it = 未落盘追加_.find(文件);
        if (it == 未落盘追加_.end() || it->second.文本.empty()) return nullptr;
        文本 = it->second.文本;
        代 = it->second.代;
        追加法 = 追加写法_;
    }
    std::exception_ptr 错;
    try {
        if (追加法)
            追加法(文件, 文本);
        else
            追加写入(文件, 文本);
        engine::persist_files();
    } catch (...) {
        错 = std::current_exception();
    }
    std::lock_guard 锁(锁_);
    // On disk now: these lines are no longer waiting (lines handed in meanwhile still are).
    if (auto it = 未落盘追加_.find(文件); !错 && it != 未落盘追加_.end() && it->second.代 == 代) {
        it->second.文本.erase(0, 文本.size());
        if (it->second.文本.empty()) 未落盘追加_.erase(it);
    }
    记下结果(文件, 错);
    return 错;
}

std::exception_ptr 存档写入器::写全部追加() {
    std::vector<fs::path> 文件;
    {
        std::lock_guard 锁(锁_);
        for (const auto& [f, 待] : 未落盘追加_)
            if (!待.文本.empty()) 文件.push_back(f);
    }
    std::exception_ptr 首错;
    for (const auto& f : 文件)
        if (auto 错 = 写追加(f); 错 && !首错) 首错 = 错;
    return 首错;
}

void 存档写入器::写(const 任务& t) {
    if (t.做 == 任务::种类::追加) {
        写追加(t.文件);
        return;
    }
    std::exception_ptr 错;
    bool 自己的 = true;
    try {
        switch (t.做) {
            case 任务::种类::替换:
                // The story first: a save on disk never holds a year its story lacks.
                if ((错 = 写全部追加())) {
                    自己的 = false;
                    break;
                }
                if (写法_)
                    写法_(t.文件, *t.文本);
                else
                    原子写入(t.文件, *t.文本);
                break;
            case 任务::种类::删除:
                fs::remove(t.文件);
                break;
            case 任务::种类::追加:
                break;
        }
        // On disk is not yet kept where the platform holds files elsewhere (the browser's storage).
        if (!错) engine::persist_files();
    } catch (...) {
        错 = std::current_exception();
    }
    std::lock_guard 锁(锁_);
    if (!错 && t.做 == 任务::种类::替换)
        if (auto it = 未落盘_.find(t.文件); it != 未落盘_.end() && it->second == t.文本) 未落盘_.erase(it);
    记下结果(t.文件, 错, 自己的);
}

void 存档写入器::记下结果(const fs::path& 文件, std::exception_ptr 错, bool 计数) {
    if (错) {
        失败_[文件] = 错;
        try {
            std::rethrow_exception(错);
        } catch (const std::exception& e) {
            原因_ = e.what();
        } catch (...) {
            原因_ = fmt::format(存档文本::写入器无法写入, "path"_a = 文件.string());
        }
        if (计数) ++失败次数_;
    } else {
        // On disk now: the file no longer lags, and a folder that could not be made evidently can.
        失败_.erase(文件);
        失败_.erase(fs::path());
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
