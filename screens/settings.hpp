#pragma once
// 设置面板: the settings on the top layer, opened from the home page and the main page. A press on an
// option ("键_值") takes it at once and writes the preference store; 导出存档 hands the player the
// data set (the save and the stories) and 导入存档 reads one back (save/save_transfer.hpp); where the
// player cannot reach the files, 留存存档 downloads the copies kept aside; 关闭 closes.
#include <string>

#include "engine/platform.hpp"
#include "framework/panel.hpp"
#include "framework/settings.hpp"

class 方法脚本;

class 设置面板 : public 面板 {
  public:
    std::string type_name() const override { return "设置面板"; }
    void start() override;
    void 点击(const std::string& 名称) override;
    static void 声明模板名称();
    // Shows the panel (once: a second press while it is open does nothing).
    static void 打开(方法脚本& 方法);

    // A file to import, picked by 导入存档 or dropped onto the window: checked and taken as 导入存档
    // takes it, from the home page only.
    static void 导入文件(engine::PickedFile 文件);

    // The settings with the option 名称 ("键_值") taken; false when 名称 is no option.
    static bool 选择(设置& 值, const std::string& 名称);

  private:
    void 刷新();
    void 导出存档();
    void 导入存档();
    // Every copy kept aside beside the save, each as a download (where the player cannot reach files).
    void 下载留存存档();
    设置 当前;
};
