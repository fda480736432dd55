// Hooks of the command line that other parts of the game fill in.
#include <fstream>

#include <fmt/format.h>
#include "app/texts.hpp"
#include <iostream>

#include "app/start_scene.hpp"
#include "battle/battle.hpp"
#include "battle/battle_result.hpp"
#include "battle/fallen_mark.hpp"
#include "data/validator.hpp"
#include "engine/template_check.hpp"
#include "framework/checked_assets.hpp"
#include "framework/confirm.hpp"
#include "framework/panel.hpp"
#include "life/main_page.hpp"
#include "framework/entries.hpp"
#include "panels/map.hpp"
#include "panels/side_panels.hpp"
#include "screens/startup.hpp"

using namespace fmt::literals;

namespace {

// The node names every screen looks up, so the check can tell a template that lacks one.
void 声明全部模板名称() {
    声明前台模板名称();
    主页::声明模板名称();
    声明侧板模板名称();
    声明条目模板名称();
    地图::声明模板名称();
    战斗::声明模板名称();
    声明确认框模板();
    声明战果模板();
    声明阵亡标记模板();
}

// Parses, instantiates and draws every template and looks up the declared names; 0 when all is well.
int 检查模板(const std::filesystem::path& 资源目录, std::ostream& 输出) {
    声明全部模板名称();
    const auto 问题 = engine::check_templates(资源目录, 模板目录);
    if (问题.empty()) {
        输出 << fmt::format(程序文本::模板完好, "dir"_a = 资源目录.string(),
                            "count"_a = engine::template_files(资源目录, 模板目录).size());
        return 0;
    }
    输出 << fmt::format(程序文本::模板有问题, "count"_a = 问题.size(), "dir"_a = 资源目录.string());
    for (const auto& 行 : 问题) 输出 << 行 << "\n";
    return 1;
}

}  // namespace

int check_data(const std::filesystem::path& assets_root, const std::filesystem::path& record) {
    std::vector<std::string> 读过;
    const int 数据表 = 运行数据检查(assets_root.string(), std::cout, &读过);
    const int 模板 = 检查模板(assets_root, std::cout);
    if (数据表 != 0 || 模板 != 0) return 1;
    if (record.empty()) return 0;
    for (const auto& p : engine::template_files(assets_root, 模板目录)) 读过.push_back(p + ".xml");
    try {
        const std::string 清单 = 已检查资源::记录(assets_root, 读过);
        std::ofstream 输出(record, std::ios::binary | std::ios::trunc);
        if (!(输出 << 清单) || !(输出.flush())) throw std::runtime_error("无法写入 " + record.string());
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
