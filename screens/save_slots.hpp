#pragma once
// 存档: the save-slot panel between the home page and the main page. It lists the unlocked slots
// and one locked slot, and walks a new protagonist through the five creation steps (sex, origin,
// name, aptitude, look) to a summary with the delete and start buttons (creation.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/texts.hpp"
#include "engine/handle.hpp"
#include "engine/text.hpp"
#include "framework/panel.hpp"
#include "model/records.hpp"

class 存档 : public 面板 {
  public:
    std::shared_ptr<::玩家> 玩家;  // the slot looked at or being created
    std::shared_ptr<::角色> 角色;  // its protagonist
    int32_t 操作存档索引 = 0;
    std::vector<std::string> 皮肤;  // the look on trial: back hair, body, clothes, hair
    std::string 选中存档名称;
    engine::Ref<engine::Text> 选中存档文本;
    const std::array<std::string, 5> 属性文本名称{
        std::string(页面文本::选择角色性别), std::string(页面文本::选择出身), std::string(页面文本::起名字),
        std::string(页面文本::修炼天赋), std::string(页面文本::选择外形)};

    std::string type_name() const override { return "存档"; }
    // Before it is first shown: go straight on into the life of slot 槽 (the home's 继续上次) when the
    // save read holds it and says nothing to the player; otherwise the slots show as ever.
    void 继续(int32_t 槽) { 继续槽_ = 槽; }
    void 点击(const std::string& 名称) override;

    // Listener of "广告1播放完毕": one more slot was unlocked.
    void 广告奖励();
    // Listener of "更新属性" (a premium choice granted by a video) and the press of an ordinary choice.
    void 更新属性(int32_t 步骤, int32_t 索引, std::string 内容);
    // -1 resets, 0..4 the creation steps, 5 the summary.
    void 初始化存档属性(int32_t v);
    // What the choices of creation step 步骤 give (出身, 资质), and at the end what 踏上仙路 will roll.
    std::string 选项说明(int32_t 步骤) const;
    void 创建选项按钮(int32_t 操作索引, const std::string& 属性名称, int32_t 属性索引,
                      const std::string& 属性内容, bool 广告, const std::string& 按钮名称);
    void 创建输入框();
    void 显示皮肤面板();

    // The node names the panel and its templates must have (for the template check).
    static void 声明模板名称();

  protected:
    void start() override;
    void update() override;
    void on_destroy() override;

  private:
    struct 存档按钮状态 {
        int32_t i = 0;
        std::shared_ptr<::玩家> 玩家;
        bool 存档已解锁 = false;
        std::string 文本;
        engine::Ref<engine::Text> 标签;
        int32_t 存档状态 = 1;  // 0 used, 1 empty, 2 locked
    };

    void 初始化存档();
    void 创建存档按钮(int32_t i, std::shared_ptr<::玩家> 存档玩家, bool 存档已解锁);
    void 按下存档按钮(const 存档按钮状态& 按钮);
    void 确认名字(engine::Node& 输入);
    void 掷出皮肤();
    void 确定外形();
    void 删除存档();
    void 开始游戏();
    void 订阅();
    void 退订();
    void 设置属性行(int32_t i, const std::string& 文本);
    engine::Node& 放入选项列表(engine::Node& 副本);

    void 更新提示();
    // 一命 on the slot summary (screens/one_life_slot.cpp): the toggle of a life being made, the
    // summary of one that ended for good.
    void 一命选项();
    void 已了此生();

    bool 已订阅_ = false;
    std::string 读档提示_;                // what the opening read found (damage, the backup used)
    int32_t 继续槽_ = -1;                 // 继续: the slot to go straight on with
    uint64_t 已见存档变化_ = UINT64_MAX;  // of 存档写入器::变化次数, when the notice was last set
    // Copies requested for an older list (or option list) than the one shown are dropped on arrival.
    uint64_t 存档列表代次_ = 0;
    uint64_t 选项代次_ = 0;
};
