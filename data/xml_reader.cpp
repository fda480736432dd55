/*
 * Loads XML tables by name and hands the children of their root element to a callback, reporting
 * bad input as 数据表错误. 读取xml asks a reader for the text, builds an xml文档 from it and passes each
 * child on with a pointer to that document, so an error raised later can still name its line. The
 * constructor builds the line index first, because the encoding, parse and repeated-attribute
 * checks after it use the index in their messages. The setters replace one process-wide reader,
 * which the 读取xml without a reader argument picks up on its next call.
 */
#include "data/xml_reader.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "data/texts.hpp"
#include "engine/file_read.hpp"

using namespace fmt::literals;

namespace {

std::string 拼消息(const std::string& 文件, int 行, const std::string& 元素, const std::string& 属性,
                   const std::string& 说明) {
    // A line of 0 or below leaves just the file name, the form used for errors about the file as a
    // whole.
    std::string 消息 = 行 > 0 ? fmt::format(数据文本::文件行, "file"_a = 文件, "line"_a = 行) : 文件;
    消息.append(": ");
    if (!元素.empty()) 消息 += fmt::format(数据文本::所在元素, "element"_a = 元素);
    if (!属性.empty()) 消息 += fmt::format(数据文本::所在属性, "attribute"_a = 属性);
    return 消息.append(说明);
}

bool 路径安全(const std::string& 路径) {
    if (路径.empty() || 路径.front() == '/' || 路径.front() == '\\') return false;
    // Compares whole segments, so "a..b" passes while "a/../b" is refused.
    for (const auto& 段 : std::filesystem::path(路径))
        if (段 == "..") return false;
    return true;
}

// Where the text stops being UTF-8: the offset of the first byte that starts no valid sequence (overlong
// forms, surrogates and code points beyond U+10FFFF included), or npos when all of it is UTF-8.
std::size_t 非UTF8位置(std::string_view 文本) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative
    // numbers.
    const auto 字节 = [&](std::size_t i) { return static_cast<unsigned char>(文本[i]); };
    for (std::size_t i = 0; i < 文本.size();) {
        const unsigned char c = 字节(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        unsigned char 下 = 0x80, 上 = 0xBF;  // the allowed range of the second byte
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF)
            n = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            // The narrowed second byte settles the special cases: E0 80 80 would be overlong, ED
            // A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000.
            if (c == 0xE0) 下 = 0xA0;
            if (c == 0xED) 上 = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            if (c == 0xF0) 下 = 0x90;
            if (c == 0xF4) 上 = 0x8F;
        } else {
            return i;
        }
        // The length test comes first so that a sequence cut off by the end of the text is never
        // read past it; the offset returned is that of its lead byte.
        if (i + n > 文本.size() || 字节(i + 1) < 下 || 字节(i + 1) > 上) return i;
        for (std::size_t k = 2; k < n; ++k)
            if (字节(i + k) < 0x80 || 字节(i + k) > 0xBF) return i;
        i += n;
    }
    return std::string_view::npos;
}

文本资源读取& 全局读取() {
#ifdef XIANLU_SOURCE_ASSETS
    static 文本资源读取 读取 = 目录资源(XIANLU_SOURCE_ASSETS);
#else
    static 文本资源读取 读取 = 目录资源("assets");
#endif
    return 读取;
}

}  // namespace

// The base class is initialised before the members, so the message is built from the parameters
// while they still hold their text.
数据表错误::数据表错误(std::string 文件_, int 行_, std::string 元素_, std::string 属性_, std::string 说明_)
    : std::runtime_error(拼消息(文件_, 行_, 元素_, 属性_, 说明_)),
      文件(std::move(文件_)),
      行(行_),
      元素(std::move(元素_)),
      属性(std::move(属性_)),
      说明(std::move(说明_)) {}

文本资源读取 目录资源(std::filesystem::path 根目录) {
    // The reader owns its copy of the root directory and can outlive the caller's argument.
    return [根目录 = std::move(根目录)](const std::string& 路径) {
        const std::string 文件 = 路径 + ".xml";
        if (!路径安全(路径)) throw 数据表错误(文件, 0, "", "", std::string(数据文本::路径不安全));
        std::optional<std::string> 内容;
        try {
            内容 = engine::read_file_limited(根目录 / std::filesystem::path(文件));
        } catch (const engine::FileRefused& e) {
            throw 数据表错误(
                文件, 0, "", "",
                std::string(e.why == engine::FileRefused::Why::not_regular ? 数据文本::不是普通文件
                                                                           : 数据文本::文件过大));
        } catch (const std::system_error& e) {
            throw 数据表错误(文件, 0, "", "", fmt::format(数据文本::读取失败, "why"_a = e.what()));
        }
        if (!内容)
            throw 数据表错误(文件, 0, "", "", fmt::format(数据文本::找不到数据表, "dir"_a = 根目录.string()));
        // Dereferencing the optional does not name a local variable, so without the move the text
        // would be copied.
        return std::move(*内容);
    };
}

const 文本资源读取& 当前文本资源读取() {
    return 全局读取();
}
void 设置文本资源读取(文本资源读取 读取) {
    // Assigns into the shared object, so a reference obtained earlier from 当前文本资源读取 calls the new
    // reader too.
    全局读取() = std::move(读取);
}
void 设置资源目录(const std::filesystem::path& 根目录) {
    设置文本资源读取(目录资源(根目录));
}

xml文档::xml文档(std::string 文件, std::string 文本) : 文件_(std::move(文件)), 文本_(std::move(文本)) {
    // A line ends at "\n", "\r\n" or a lone "\r" (old Mac files).
    行首_.push_back(0);
    // For "a\r\nb" the "\r" at 1 is passed over and the "\n" at 2 adds 3, giving starts {0, 3}.
    for (std::size_t i = 0; i < 文本_.size(); ++i)
        if (文本_[i] == '\n' || (文本_[i] == '\r' && (i + 1 == 文本_.size() || 文本_[i + 1] != '\n')))
            行首_.push_back(i + 1);
    // Must come before the parse, since pugixml is told the text is UTF-8 and does not validate
    // it.
    检查编码();
    // Parsed from our own copy without conversion, so node offsets are offsets into 文本_.
    auto 结果 = 文档_.load_buffer(文本_.data(), 文本_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!结果)
        throw 数据表错误(文件_, 偏移行(结果.offset), "", "",
                         fmt::format(数据文本::不是XML, "why"_a = 结果.description()));
    检查重复属性();
}

void xml文档::检查编码() const {
    const auto 开头 = [&](std::string_view 标记) {
        return std::string_view(文本_).substr(0, 标记.size()) == 标记;
    };
    // These bytes would fail the UTF-8 check at offset 0 anyway; testing them first gives a
    // message that names UTF-16.
    if (开头("\xFF\xFE") || 开头("\xFE\xFF"))
        throw 数据表错误(文件_, 0, "", "", std::string(数据文本::UTF16标记));
    const auto 位置 = 非UTF8位置(文本_);
    if (位置 != std::string_view::npos) {
        throw 数据表错误(
            文件_, 偏移行(static_cast<std::ptrdiff_t>(位置)), "", "",
            fmt::format(数据文本::非UTF8字节, "byte"_a = 位置 + 1,
                        "value"_a = static_cast<unsigned>(static_cast<unsigned char>(文本_[位置]))));
    }
    // UTF-16 without a byte-order mark passes the check above (its zero bytes are ASCII), but XML never
    // holds a zero byte.
    if (const auto 零 = 文本_.find('\0'); 零 != std::string::npos)
        throw 数据表错误(文件_, 偏移行(static_cast<std::ptrdiff_t>(零)), "", "",
                         fmt::format(数据文本::零字节, "byte"_a = 零 + 1));
}

void xml文档::检查重复属性() const {
    // pugixml keeps both copies of a repeated attribute; the XML rules refuse it, and so do we, in every
    // table.
    std::vector<pugi::xml_node> 待查{文档_.root()};
    // An explicit stack keeps deep nesting off the call stack. The last child pushed is visited
    // first, so of two faulty siblings the later one is reported.
    while (!待查.empty()) {
        const auto 节点 = 待查.back();
        待查.pop_back();
        for (auto 属性 = 节点.first_attribute(); 属性; 属性 = 属性.next_attribute())
            for (auto 前 = 节点.first_attribute(); 前 != 属性; 前 = 前.next_attribute())
                if (std::string_view(前.name()) == 属性.name())
                    throw 数据表错误(文件_, 行(节点), 节点.name(), 属性.name(),
                                     std::string(数据文本::属性重复));
        for (auto 子 : 节点.children())
            if (子.type() == pugi::node_element) 待查.push_back(子);
    }
}

int xml文档::偏移行(std::ptrdiff_t 偏移) const {
    if (偏移 < 0) return 0;
    // Counts the line starts at or before the offset, which is the 1-based line. With starts {0,
    // 3}, offset 2 gives 1 and offset 3 gives 2; lower_bound would put a line's first character on
    // the line before.
    auto it = std::upper_bound(行首_.begin(), 行首_.end(), static_cast<std::size_t>(偏移));
    return static_cast<int>(it - 行首_.begin());
}

int xml文档::行(const pugi::xml_node& 节点) const {
    std::ptrdiff_t 偏移 = 节点.offset_debug();
    // Stray text starts right after the previous tag; its line is where the first visible character is.
    if (节点.type() == pugi::node_pcdata && 偏移 >= 0)
        while (static_cast<std::size_t>(偏移) < 文本_.size() &&
               std::isspace(static_cast<unsigned char>(文本_[偏移])))
            ++偏移;
    return 偏移行(偏移);
}

pugi::xml_node xml文档::根() const {
    auto 根 = 文档_.child("数据");
    if (!根) throw 数据表错误(文件_, 0, "", "", std::string(数据文本::缺少根元素));
    return 根;
}

void xml节点::报错(std::string_view 属性, std::string 说明) const {
    throw 数据表错误(文件(), 行(), 节点.type() == pugi::node_element ? 节点.name() : "", std::string(属性),
                     std::move(说明));
}

void 读取xml(const 文本资源读取& 读取, const std::string& p,
             const std::function<void(const xml节点&)>& 事件) {
    const std::string 路径 = "xml/" + p;
    // The document lives only for this call, so a callback must copy what it needs and not keep an
    // xml节点. Parsing and checking finish before the first callback, so a malformed table delivers
    // no nodes at all.
    const xml文档 文档(路径 + ".xml", 读取(路径));
    for (auto 子 : 文档.根().children()) 事件(xml节点{子, &文档});
}

void 读取xml(const std::string& p, const std::function<void(const xml节点&)>& 事件) {
    读取xml(当前文本资源读取(), p, 事件);
}
