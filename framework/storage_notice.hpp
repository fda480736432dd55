#pragma once
// The browser may clear the saves when it refused to keep the site's storage for good; the player is
// told once a run, the first frame the platform knows it (its answer comes some frames after start).
#include <string>

#include "engine/component.hpp"

inline constexpr const char* 存储未保留提示 =
    "浏览器未允许长期保存，存档可能被清除；请在设置中导出存档留作备份";

class 存储提示 : public engine::Component {
  public:
    std::string type_name() const override { return "存储提示"; }

  protected:
    void start() override;
    void on_destroy() override;
};
