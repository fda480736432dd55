#pragma once
// A life's story kept beside the rules: the main page calls these at a few points and they keep the
// log and the feed in the story file (save/story_file.hpp), the life's figures in its slot
// (玩家.经历) and, when the life ends, its record in 往生录, then tell it on the summary "此生".
//
//   此生记事::页面打开(页)        first showing, before the first save: lines of earlier years back
//   此生记事::存档点(页)          each yearly save, before it: the year just completed is appended
//   此生记事::离开前(页, 名称)    a click on the page: "飞升1", or "0" once the protagonist is dead
//   此生记事::删档(槽)            the slot panel deletes a used slot
#include <string>

#include "engine/node.hpp"
#include "model/life_record.hpp"
#include "model/records.hpp"

namespace 此生记事 {

void 页面打开(engine::Node& 页);
void 声明模板名称();
void 存档点(engine::Node& 页);
void 离开前(engine::Node& 页, const std::string& 名称);
void 删档(玩家& 槽);

// The record of the life in 槽 as it stands, ended by 结局 (寿终, 战死, 飞升, 删档).
往生记录 记录此生(const 玩家& 槽, const std::string& 结局);

}  // namespace 此生记事
