#pragma once
#include <stdexcept>
#include <string>

// A data table that cannot be used: missing, malformed, or breaking a layout rule.
// The message names the file, the line, the element and the attribute where they are known, so that
// whoever edits the table can go straight to the spot.
struct 数据表错误 : std::runtime_error {
    std::string 文件;  // "xml/道具.xml"
    int 行 = 0;        // 1-based; 0 when the fault has no line (a missing file)
    std::string 元素;  // element name, empty when none
    std::string 属性;  // attribute name, empty when none
    std::string 说明;  // what is wrong

    数据表错误(std::string 文件, int 行, std::string 元素, std::string 属性, std::string 说明);
};
