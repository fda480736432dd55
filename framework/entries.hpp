#pragma once
// The two list-entry templates shared by the side panels, the shop, the mount list and the battle:
//   "UI/财富物品": "介绍" (text), "使用" (button, label "使用/使用文本"), "丢弃" (button, label
//   "丢弃/丢弃文本") "UI/角色单位": "介绍" (text), "按钮" (button, label "按钮/按钮文本")
// A new entry is a synchronous copy appended under its list with scale 1.
#include <string>

#include "engine/button.hpp"
#include "engine/node.hpp"
#include "engine/text.hpp"

struct 物品条目 {
    engine::Node& 节点;
    engine::Text& 介绍;
    engine::Button& 使用;
    engine::Text& 使用文本;
    engine::Button& 丢弃;
    engine::Text& 丢弃文本;
};

struct 角色条目 {
    engine::Node& 节点;
    engine::Text& 介绍;
    engine::Button& 按钮;
    engine::Text& 按钮文本;
};

// Throw engine::LookupError (naming the list) when the template lacks a child. A 名称 renames the
// copy after what it shows, so scripts and tests can reach one entry ("筑基丹/使用").
物品条目 新建物品条目(engine::Node& 列表, const std::string& 名称 = {});
角色条目 新建角色条目(engine::Node& 列表, const std::string& 名称 = {});

// Declares the children above for the template check.
void 声明条目模板名称();
