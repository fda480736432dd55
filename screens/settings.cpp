#include "screens/settings.hpp"

#include <fmt/format.h>
#include "screens/texts.hpp"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/button.hpp"
#include "engine/platform.hpp"
#include "engine/input_field.hpp"
#include "engine/file_drop.hpp"
#include "engine/file_read.hpp"
#include "engine/template_check.hpp"
#include "framework/confirm.hpp"
#include "framework/method_script.hpp"
#include "framework/registry.hpp"
#include "framework/sound.hpp"
#include "framework/theme.hpp"
#include "save/data_set.hpp"
#include "save/save_file.hpp"
#include "save/save_json.hpp"
#include "save/save_transfer.hpp"
#include "screens/about.hpp"

using namespace fmt::literals;

void 设置面板::声明模板名称() {
    std::vector<std::string> 名;
    for (const auto& 项 : 设置选项名称()) {
        const std::string 键 = 项.substr(0, 项.rfind('_'));
        名.push_back("设置卡/" + 键 + "行/" + 键 + "选项/" + 项);
    }
    名.push_back("设置卡/存档行/存档选项/导出存档");
    名.push_back("设置卡/存档行/存档选项/导入存档");
    名.push_back("设置卡/关闭");
    名.push_back("设置卡/关于");
    名.push_back("设置卡/导入路径");
    名.push_back("设置卡/留存存档");
    engine::declare_template_names("面板/设置", 名);
    关于面板::声明模板名称();
}

void 设置面板::打开(方法脚本& 方法) {
    方法.显示一次<设置面板>("设置", 3, nullptr);
}

bool 设置面板::选择(设置& 值, const std::string& 名称) {
    // The same reader as start-up: an option is valid exactly when the file would read it back.
    return 选用选项(值, 名称);
}

void 设置面板::start() {
    当前 = 读取设置(engine::platform().preferences()).值;
    // A browser's tab keeps the files out of the player's reach: no path to type, and the copies kept
    // aside come as downloads.
    const bool 标签页 = engine::platform().in_browser_tab();
    节点("导入路径").set_active(engine::platform().reads_player_paths() && !标签页);
    节点("留存存档").set_active(标签页);
    // The browser keeps its own full screen; a phone's buzz is the tab's instead.
    节点("全屏行").set_active(!标签页);
    节点("震动行").set_active(标签页);
    节点("读屏模式行").set_active(engine::platform().has_text_page());
    if (auto* 路径 = 节点("导入路径").get<engine::InputField>())
        路径->on_submit([本 = engine::Ref<设置面板>(*this)](const std::string&) {
            if (本) 本->导入存档();
        });
    刷新();
}

void 设置面板::点击(const std::string& 名称) {
    if (名称 == "关闭") {
        关闭面板();
        return;
    }
    if (名称 == "关于") return 关于面板::打开(*方法);
    if (名称 == "导出存档") return 导出存档();
    if (名称 == "导入存档") return 导入存档();
    if (名称 == "留存存档") return 下载留存存档();
    if (!选择(当前, 名称)) return;
    try {
        写入设置(engine::platform().preferences(), 当前);
    } catch (const std::exception& e) {
        // The choice still holds for this run; only keeping it failed.
        std::cerr << "warning: " << e.what() << "\n";
        engine::platform().toast(std::string(页面文本::设置未能保存));
    }
    应用主题(当前.主题);
    应用字号(当前.字号);
    engine::platform().text_page_in_place(当前.读屏模式);
    设音量(当前.音乐, 当前.音效, 当前.静音);
    刷新();
}

void 设置面板::导出存档() {
    auto& 平台 = engine::platform();
    try {
        const 导出结果 r = 导出数据集(方法脚本::存档文件());
        if (!r.文本) {
            平台.toast(r.提示.empty() ? std::string(页面文本::没有存档可导出) : r.提示);
            return;
        }
        // A name the player reads in the documents folder; the time is added to it.
        const std::string 去处 = 平台.export_file(std::string(页面文本::导出文件名), *r.文本);
        平台.toast((去处.empty() ? std::string(页面文本::存档已导出)
                                 : fmt::format(页面文本::存档已导出到, "path"_a = 去处)) +
                   (r.提示.empty() ? std::string() : fmt::format(页面文本::另有提示, "notice"_a = r.提示)));
        if (!去处.empty() && 平台.can_open_folders())
            请确认(fmt::format(页面文本::打开文件夹, "path"_a = 去处),
                   [文件夹 = std::filesystem::path(去处).parent_path()] {
                       engine::platform().open_folder(文件夹);
                   });
    } catch (const std::exception& e) {
        平台.toast(fmt::format(页面文本::导出失败, "why"_a = e.what()));
    }
}

void 设置面板::下载留存存档() {
    auto& 平台 = engine::platform();
    int 份数 = 0;
    std::string 问题;
    for (const auto& 文件 : 留存文件(方法脚本::存档文件().parent_path())) {
        try {
            const auto 文本 = engine::read_file_limited(文件, false);
            if (!文本) throw std::runtime_error("读不出 " + 文件.filename().string());
            // .txt: the browser's file picker takes it back as an import.
            平台.export_file(文件.filename().string() + ".txt", *文本);
            ++份数;
        } catch (const std::exception& e) {
            问题 = e.what();
        }
    }
    if (份数 == 0 && 问题.empty())
        平台.toast("没有留存的存档");
    else
        平台.toast(fmt::format("已下载 {0} 份留存的存档", 份数) + (问题.empty() ? "" : "；" + 问题));
}

namespace {
// A life on the main page would write its own state over the imported save at its next year, and
// the slot panel shows the slots as it read them: import only from the home page itself.
bool 可以导入() {
    const auto& 面板 = 资源脚本::单例().面板字典;
    if (!面板.contains("主页") && !面板.contains("存档")) return true;
    engine::platform().toast(std::string(页面文本::回首页再导入));
    return false;
}
}  // namespace

void 设置面板::导入存档() {
    if (!可以导入()) return;
    // A path the player typed: that file, read as any the game reads.
    if (auto* 路径 = 节点("导入路径").get<engine::InputField>(); 路径 && 路径->node().active_in_hierarchy()) {
        const auto 起 = 路径->text().find_first_not_of(" \t");
        if (起 != std::string::npos) {
            const auto 止 = 路径->text().find_last_not_of(" \t");
            return 导入文件(engine::pick_file(路径->text().substr(起, 止 - 起 + 1)));
        }
    }
    // The browser answers after its file picker, in a later frame.
    // The data set; a bare cd.txt, as exported before it, still reads.
    engine::platform().import_file({std::string(数据集文件名), "cd.txt"}, 导入文件);
}

void 设置面板::导入文件(engine::PickedFile 文件) {
    if (!文件.text) {
        engine::platform().toast(文件.problem);
        return;
    }
    if (!可以导入()) return;
    导入结果 r = ::导入存档(方法脚本::存档文件(), *文件.text, 按表检查(资源脚本::单例()));
    if (r.成功) 资源脚本::单例().存档 = r.存档;
    engine::platform().toast(r.提示);
}

void 设置面板::刷新() {
    for (const auto& 名 : 设置选项名称()) {
        const std::string 键 = 名.substr(0, 名.rfind('_'));
        必取UI<engine::Button>(名).selected(名 == 选中选项(当前, 键));
    }
}
