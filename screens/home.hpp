#pragma once
// 首页: the home page on layer 0, below every other panel. "0" opens the save slots, "1" only says
// that more is to come, "2" opens the players' group link, "3" quits, 设置 opens the settings.
#include <string>
#include <string_view>

#include "framework/panel.hpp"

class 首页 : public 面板 {
  public:
    std::string type_name() const override { return "首页"; }
    void 点击(const std::string& 名称) override;
    static void 声明模板名称();
    // "2": opens the link with the platform's opener; a toast says so when the build has no link
    // (XIANLU_JOIN_LINK empty) or the link could not be opened.
    static void 打开加群链接(std::string_view 链接);

  protected:
    void start() override;
};
