#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "data/table_error.hpp"

// Text assets by path: "xml/道具" is the table 道具. A reader returns the asset's text or throws
// 数据表错误 naming the file. The game reads from the assets directory; the engine's asset store can
// install its own reader with 设置文本资源读取.
using 文本资源读取 = std::function<std::string(const std::string& 路径)>;

// Reads 路径 + ".xml" under 根目录. Refuses absolute paths and "..", so a table name never leaves the folder.
文本资源读取 目录资源(std::filesystem::path 根目录);

// The reader 读取xml uses; by default the assets of the source tree (the app points it at --assets).
const 文本资源读取& 当前文本资源读取();
void 设置文本资源读取(文本资源读取 读取);
void 设置资源目录(const std::filesystem::path& 根目录);

// One parsed table. Keeps the text so that every node can tell its line.
class xml文档 {
  public:
    // Parses 文本 as the file 文件 ("xml/道具.xml"); text that is not UTF-8, malformed XML or a repeated
    // attribute throws 数据表错误 with the line.
    xml文档(std::string 文件, std::string 文本);

    const std::string& 文件() const { return 文件_; }
    // Line (1-based) of a node of this document.
    int 行(const pugi::xml_node& 节点) const;
    // The root element "数据"; throws 数据表错误 when the document has none.
    pugi::xml_node 根() const;

  private:
    int 偏移行(std::ptrdiff_t 偏移) const;
    // Refuse text that is not UTF-8 (UTF-16, GBK), naming the line and byte where it breaks.
    void 检查编码() const;
    // Refuse an element that gives one attribute twice (not well-formed XML; pugixml would keep both).
    void 检查重复属性() const;

    std::string 文件_;
    std::string 文本_;
    std::vector<std::size_t> 行首_;
    pugi::xml_document 文档_;
};

// A node handed to a table loader, with the document it came from, so errors can say where.
struct xml节点 {
    pugi::xml_node 节点;
    const xml文档* 文档;

    int 行() const { return 文档->行(节点); }
    const std::string& 文件() const { return 文档->文件(); }
    xml节点 子(const pugi::xml_node& 子节点) const { return {子节点, 文档}; }
    // Throws 数据表错误 at this node, naming 属性 (may be empty).
    [[noreturn]] void 报错(std::string_view 属性, std::string 说明) const;
};

// Loads the text asset "xml/" + p, parses it, selects the root element "数据" and calls 事件 for
// every child node in document order. Comments are not nodes (the tables may carry them); any other
// child reaches 事件, whose loader refuses what is not an element.
void 读取xml(const std::string& p, const std::function<void(const xml节点&)>& 事件);
void 读取xml(const 文本资源读取& 读取, const std::string& p, const std::function<void(const xml节点&)>& 事件);
