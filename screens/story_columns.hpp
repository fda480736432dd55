#pragma once
// The years of a story file under a list of lines: nodes only near the view (engine/lazy_column.hpp),
// read from the newest year back, a slice a frame, so that a long life opens in one frame with its
// newest years. The main page puts a life's earlier years above the year it plays; 生平 shows an
// ended life's story the same way.
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/node.hpp"
#include "save/story_file.hpp"

// Fills the lists from 读者: the log lines into 志 (of template 志模板), the feed lines into 相 (of
// 相模板; none: 相 is null), each list's first child a lazy column "往年". What is left after the
// first slice is read by a routine of 主人. Whoever reads the lines whole (texts, text mode, a test)
// gets them all. Damage found is told by a toast once all is read. With 合并无事, runs of quiet
// years are folded as they are read (framework/quiet_years.hpp). Returns whether any year was there
// to read.
bool 展开往年(engine::Component& 主人, std::unique_ptr<生平读者> 读者, engine::Node& 志,
              const std::string& 志模板, engine::Node* 相, const std::string& 相模板, bool 合并无事 = false);
