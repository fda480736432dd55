#pragma once
// 年事: what one year's roll leaves for the buttons it creates. It lives as long as those buttons.
#include <cstdint>
#include <memory>

#include "engine/handle.hpp"
#include "engine/text.hpp"
#include "model/character.hpp"
#include "model/item.hpp"

struct 年事 {
    int32_t 年龄 = 0;
    engine::Ref<engine::Text> 日志;   // the year's log line, once it has arrived
    std::shared_ptr<角色> 人物;        // friend, bully, beast, offender, stranger
    std::shared_ptr<道具> 物品;        // treasure, technique
    std::shared_ptr<角色> 求婚者;
    bool 有道侣表白 = false;           // the proposal came although there is a partner
};
