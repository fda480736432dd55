#include "framework/method_script.hpp"

#include <map>

#include "engine/platform.hpp"
#include "model/errors.hpp"
#include "save/safe_read.hpp"
#include "save/save_json.hpp"
#include "save/save_writer.hpp"

void 方法脚本::清理(engine::Node& t, int32_t v) {
    for (engine::Node* 子 : t.children()) {
        if (v != 0)
            子->destroy_children();
        else
            子->destroy();
    }
}

void 方法脚本::放入层级(engine::Node& 副本, int32_t 父级, const std::string& 名称) {
    auto& 层级 = 资源脚本::单例().层级;
    auto it = 层级.find(父级);
    if (it == 层级.end() || !it->second)
        throw 面板错误("显示面板「" + 名称 + "」: 没有第 " + std::to_string(父级) + " 层");
    副本.set_parent(*it->second);
    副本.local_scale({1, 1});
    铺满(副本);
}

std::shared_ptr<int> 方法脚本::登记显示(const std::string& 名称) {
    static std::map<std::string, std::weak_ptr<int>> 途中;
    auto& 票 = 途中[名称];
    if (!票.expired()) return nullptr;
    const auto& 字典 = 资源脚本::单例().面板字典;
    if (auto 已有 = 字典.find(名称); 已有 != 字典.end() && 已有->second) return nullptr;
    auto 新票 = std::make_shared<int>(0);
    票 = 新票;
    return 新票;
}

std::filesystem::path 方法脚本::存档文件() {
    return 存档路径(engine::platform().data_dir());
}

void 方法脚本::存档() {
    const auto& 根 = 资源脚本::单例().存档;
    if (!根) throw 规则错误("没有可写的存档");
    后台存档(*根, 存档文件());  // written off the frame; quitting waits for it
}

读档结果 方法脚本::读档() {
    const auto 文件 = 存档文件();
    if (auto 文本 = 存档写入器::单例().未落盘文本(文件)) {
        try {
            读档结果 r;
            r.存档 =
                解析存档(*文本, nullptr, 按表检查(资源脚本::单例()));  // the game's own text of a moment ago
            return r;
        } catch (const 存档损坏&) {
            // The reader refuses what the game wrote: the file decides, as it would after a restart.
        }
    }
    return 稳妥读档(文件, 按表检查(资源脚本::单例()));
}
