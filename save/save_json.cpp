#include "save/save_json.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/compat.hpp"
#include "model/errors.hpp"
#include "model/number_bounds.hpp"
#include "model/range.hpp"
#include "save/name_cleaning.hpp"
#include "model/record_fields.hpp"
#include "save/texts.hpp"

using namespace fmt::literals;

namespace {

namespace 文 = 存档文本;

using json = nlohmann::json;

// ---------------------------------------------------------------- writing

class 写出器 {
  public:
    std::string 输出;

    void 根(const 存档数据& d) {
        输出.reserve(1 << 18);
        输出 += "{\"格式版本\":";
        // The lowest format that holds what is written: a save without a 一命 life is format 4's.
        输出 += std::to_string(有一命(d) ? 存档格式版本 : 4);
        输出 += ",\"存档数据\":";
        对象(d, [](auto& v, auto& r) { 存档数据字段(v, r); });
        // Characters first: writing them discovers the items, realms and further characters they hold.
        表(",\"角色\":[", 角色表_, [](auto& v, auto& r) { 角色字段(v, r); });
        表("],\"道具\":[", 道具表_, [](auto& v, auto& r) { 道具字段(v, r); });
        表("],\"境界\":[", 境界表_, [](auto& v, auto& r) { 境界字段(v, r); });
        输出 += "]}";
    }

    template <class T>
    void operator()(std::string_view 键, const T& 值) {
        if (!首个_) 输出 += ',';
        首个_ = false;
        输出 += '"';
        输出.append(键);
        输出 += "\":";
        写(值);
    }
    template <class T>
    void 可选(std::string_view 键, const T& 值) {
        (*this)(键, 值);
    }
    // A mark written only when set, so a file without any is the older format's, byte for byte.
    void 若真(std::string_view 键, bool 值) {
        if (值) (*this)(键, 值);
    }

  private:
    static bool 有一命(const 存档数据& d) {
        for (const auto& 槽 : d.存档数组)
            if (槽 && (槽->经历.一命 || 槽->经历.已了)) return true;
        for (const auto& r : d.往生.记录)
            if (r.一命) return true;
        return false;
    }

    // Walks by index: the table may grow while it is written (friends of friends).
    template <class T, class F>
    void 表(const char* 开头, const std::vector<const T*>& 记录, F 字段) {
        输出 += 开头;
        for (std::size_t i = 0; i < 记录.size(); ++i) {
            if (i) 输出 += ',';
            对象(*记录[i], 字段);
        }
    }

    template <class R, class F>
    void 对象(const R& 记录, F 字段) {
        const bool 外层首个 = 首个_;
        输出 += '{';
        首个_ = true;
        字段(*this, 记录);
        输出 += '}';
        首个_ = 外层首个;
    }

    void 写(int32_t v) { 整数(v); }
    void 写(int64_t v) { 整数(v); }
    void 写(bool v) { 输出 += v ? "true" : "false"; }
    void 写(float v) {
        // Through double, whose shortest text reads back to exactly the same float.
        if (!std::isfinite(v)) v = 0;
        char buf[32];
        auto [end, ec] = engine::to_chars(buf, buf + sizeof buf, static_cast<double>(v));
        输出.append(buf, end);
    }
    void 写(const std::string& v) { 字符串(v); }
    void 写(const std::vector<std::string>& v) {
        输出 += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) 输出 += ',';
            字符串(v[i]);
        }
        输出 += ']';
    }
    void 写(const std::shared_ptr<角色>& p) { 引用(p.get(), 角色编号_, 角色表_); }
    void 写(const std::shared_ptr<道具>& p) { 引用(p.get(), 道具编号_, 道具表_); }
    void 写(const std::shared_ptr<境界>& p) { 引用(p.get(), 境界编号_, 境界表_); }
    template <class T>
    void 写(const std::vector<std::shared_ptr<T>>& 列表) {
        输出 += '[';
        for (std::size_t i = 0; i < 列表.size(); ++i) {
            if (i) 输出 += ',';
            写(列表[i]);
        }
        输出 += ']';
    }
    void 写(const std::shared_ptr<地点>& p) {
        if (!p) return void(输出 += "null");
        对象(*p, [](auto& v, auto& r) { 地点字段(v, r); });
    }
    void 写(const 里程碑& m) {
        对象(m, [](auto& v, auto& r) { 里程碑字段(v, r); });
    }
    void 写(const 人生经历& e) {
        对象(e, [](auto& v, auto& r) { 人生经历字段(v, r); });
    }
    void 写(const 敌手& e) {
        对象(e, [](auto& v, auto& r) { 敌手字段(v, r); });
    }
    void 写(const 往生记录& r) {
        对象(r, [](auto& v, auto& x) { 往生记录字段(v, x); });
    }
    void 写(const 往生录& b) {
        对象(b, [](auto& v, auto& r) { 往生录字段(v, r); });
    }
    void 写(const 人生计数& c) {
        对象(c, [](auto& v, auto& r) { 人生计数字段(v, r); });
    }
    void 写(const 往生累计& a) {
        对象(a, [](auto& v, auto& r) { 往生累计字段(v, r); });
    }
    // Counts by name as an object.
    void 写(const 计次表& 表) {
        输出 += '{';
        bool 首 = true;
        for (const auto& [名, 次] : 表) {
            if (!首) 输出 += ',';
            首 = false;
            字符串(名);
            输出 += ':';
            整数(次);
        }
        输出 += '}';
    }
    template <class T>
    void 写(const std::vector<T>& 列表) requires(std::is_same_v<T, 里程碑> || std::is_same_v<T, 往生记录>) {
        输出 += '[';
        for (std::size_t i = 0; i < 列表.size(); ++i) {
            if (i) 输出 += ',';
            写(列表[i]);
        }
        输出 += ']';
    }
    void 写(const std::shared_ptr<玩家>& p) {
        if (!p) return void(输出 += "null");
        对象(*p, [](auto& v, auto& r) { 玩家字段(v, r); });
    }
    // Mounts as [name, unlocked, price, escape chance] in their order.
    void 写(const 有序字典<std::string, 坐骑状态>& 坐骑) {
        输出 += '[';
        bool 首 = true;
        for (const auto& [名, 状态] : 坐骑) {
            if (!首) 输出 += ',';
            首 = false;
            输出 += '[';
            字符串(名);
            输出 += ',';
            写(状态.已解锁);
            输出 += ',';
            写(状态.价格);
            输出 += ',';
            写(状态.逃跑概率);
            输出 += ']';
        }
        输出 += ']';
    }
    void 写(const std::pair<std::string, float>& 坐骑) {
        输出 += '[';
        字符串(坐骑.first);
        输出 += ',';
        写(坐骑.second);
        输出 += ']';
    }

    template <class T>
    void 引用(const T* p, std::unordered_map<const T*, int32_t>& 编号, std::vector<const T*>& 表) {
        if (!p) return void(输出 += "null");
        auto [it, 新] = 编号.try_emplace(p, static_cast<int32_t>(表.size()));
        if (新) 表.push_back(p);
        整数(it->second);
    }

    template <class I>
    void 整数(I v) {
        char buf[24];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        输出.append(buf, end);
    }

    // JSON string; bytes that are not UTF-8 become U+FFFD so the file always parses back.
    // Runs of characters that need nothing are appended whole.
    void 字符串(std::string_view s) {
        输出 += '"';
        std::size_t 起 = 0;
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
                ++i;
                continue;
            }
            if (c >= 0x80) {
                if (const std::size_t n = UTF8长度(s, i)) {
                    i += n;
                    continue;
                }
            }
            输出.append(s.data() + 起, i - 起);
            if (c >= 0x80) {
                输出 += "\xEF\xBF\xBD";
            } else if (c == '"' || c == '\\') {
                输出 += '\\';
                输出 += static_cast<char>(c);
            } else {
                static const char* hex = "0123456789abcdef";
                输出 += "\\u00";
                输出 += hex[c >> 4];
                输出 += hex[c & 15];
            }
            起 = ++i;
        }
        输出.append(s.data() + 起, s.size() - 起);
        输出 += '"';
    }

    static std::size_t UTF8长度(std::string_view s, std::size_t i) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF)
            n = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 4, cp = c & 0x07;
        else
            return 0;
        if (i + n > s.size()) return 0;
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        return n;
    }

    bool 首个_ = true;
    std::unordered_map<const 角色*, int32_t> 角色编号_;
    std::unordered_map<const 道具*, int32_t> 道具编号_;
    std::unordered_map<const 境界*, int32_t> 境界编号_;
    std::vector<const 角色*> 角色表_;
    std::vector<const 道具*> 道具表_;
    std::vector<const 境界*> 境界表_;
};

// ---------------------------------------------------------------- reading

// Where a value sits in the file (存档数据.存档数组[2].角色). Kept as a chain of links on the stack
// and spelled out only when a read fails: most reads succeed, and building the text for each
// field cost a quarter of the read.
struct 位置 {
    const 位置* 上 = nullptr;
    std::string_view 键;  // a field, or the name of a root item
    std::size_t 下标 = 0;
    bool 是下标 = false;

    位置 项(std::size_t i) const { return {this, {}, i, true}; }
    位置 字段(std::string_view k) const { return {this, k}; }

    std::string 文本() const {
        std::string s = 上 ? 上->文本() : std::string();
        if (是下标) return s + "[" + std::to_string(下标) + "]";
        if (!s.empty()) s += '.';
        s.append(键);
        return s;
    }
};

[[noreturn]] void 损坏(std::string_view 位置, std::string_view 原因) {
    throw 存档损坏(fmt::format(文::损坏于, "where"_a = 位置, "why"_a = 原因));
}
[[noreturn]] void 损坏(const 位置& 处, std::string_view 原因) {
    损坏(处.文本(), 原因);
}

// Builds the document as json::parse does, with two refusals: a key given twice in one object (the
// plain parser keeps the later one, and so a second, empty "存档数据" hid every life) and nesting
// far deeper than any save (the save is a few levels deep; deeper only costs memory).
class 文档构建器 {
  public:
    static constexpr std::size_t 最深 = 64;
    json 根;

    bool null() { return 值(nullptr); }
    bool boolean(bool v) { return 值(v); }
    bool number_integer(json::number_integer_t v) { return 值(v); }
    bool number_unsigned(json::number_unsigned_t v) { return 值(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return 值(v); }
    bool string(json::string_t& v) { return 值(std::move(v)); }
    bool binary(json::binary_t&) { return false; }  // JSON text has none
    bool start_object(std::size_t) { return 进(json::value_t::object); }
    bool start_array(std::size_t) { return 进(json::value_t::array); }
    bool end_object() { return 出(); }
    bool end_array() { return 出(); }
    bool key(json::string_t& k) {
        auto& 对象 = 栈_.back()->get_ref<json::object_t&>();
        auto [it, 新] = 对象.try_emplace(std::move(k));
        if (!新) 损坏(路径(), fmt::format(文::键重复, "key"_a = it->first));
        待填_ = &it->second;
        return true;
    }
    bool parse_error(std::size_t 字节, const std::string&, const json::exception&) {
        // The position, not the parser's own text: that quotes the last bytes read, which in a cut
        // file end inside a character, and it is English; this reason is shown to the player.
        throw 存档损坏(fmt::format(文::读不下去, "byte"_a = 字节));
    }

  private:
    template <class V>
    bool 值(V&& v) {
        放(std::forward<V>(v));
        return true;
    }
    bool 出() {
        栈_.pop_back();
        return true;
    }
    template <class V>
    json* 放(V&& v) {
        if (栈_.empty()) return &(根 = json(std::forward<V>(v)));
        json& 上 = *栈_.back();
        if (上.is_array()) return &上.get_ref<json::array_t&>().emplace_back(std::forward<V>(v));
        *待填_ = json(std::forward<V>(v));
        return 待填_;
    }
    bool 进(json::value_t 种类) {
        if (栈_.size() >= 最深) 损坏(路径(), fmt::format(文::嵌套过深, "depth"_a = 最深));
        栈_.push_back(放(种类));
        return true;
    }
    // The open containers from the root down, named as the reader names them; only for a message.
    std::string 路径() const {
        std::string s;
        for (std::size_t i = 1; i < 栈_.size(); ++i) {
            const json& 上 = *栈_[i - 1];
            if (上.is_array()) {
                s += "[" + std::to_string(栈_[i] - 上.get_ref<const json::array_t&>().data()) + "]";
                continue;
            }
            for (const auto& [k, v] : 上.get_ref<const json::object_t&>())
                if (&v == 栈_[i]) s += (s.empty() ? "" : ".") + k;
        }
        return s.empty() ? std::string(文::整个存档) : s;
    }

    std::vector<json*> 栈_;
    json* 待填_ = nullptr;
};

struct 对象表 {
    std::vector<std::shared_ptr<::角色>> 角色;
    std::vector<std::shared_ptr<::道具>> 道具;
    std::vector<std::shared_ptr<::境界>> 境界;
};

// The characters the root's slots reach, through partners, pets, kin and friends.
std::unordered_set<::角色*> 可达角色(const 存档数据* 根) {
    std::unordered_set<::角色*> 可达;
    std::vector<::角色*> 待;
    if (根)
        for (const auto& 槽 : 根->存档数组)
            if (槽 && 槽->角色) 待.push_back(槽->角色.get());
    while (!待.empty()) {
        ::角色* c = 待.back();
        待.pop_back();
        if (!可达.insert(c).second) continue;
        for (const auto* 列表 : {&c->宠物列表, &c->亲人列表, &c->好友列表})
            for (const auto& o : *列表)
                if (o) 待.push_back(o.get());
        if (c->道侣) 待.push_back(c->道侣.get());
    }
    return 可达;
}

// Characters can point at each other in cycles (a partner pointing back), which shared_ptr never
// frees by itself. The characters read from a refused file, and those the root does not reach, get
// their links cut so that they go with the text that held them.
void 断开未用角色(const 对象表& 全部, const std::unordered_set<::角色*>& 可达) {
    for (const auto& c : 全部.角色) {
        if (可达.contains(c.get())) continue;
        c->宠物列表.clear();
        c->亲人列表.clear();
        c->好友列表.clear();
        c->道侣.reset();
    }
}

class 读入器 {
  public:
    读入器(const json& 对象, const 位置& 处, const 对象表& 表) : 对象_(对象), 处_(处), 表_(表) {
        if (!对象_.is_object()) 损坏(处_, 文::应为对象);
    }

    template <class T>
    void operator()(std::string_view 键, T& 值) {
        auto it = 对象_.find(键);
        const 位置 处 = 处_.字段(键);
        if (it == 对象_.end()) 损坏(处, 文::缺少这一项);
        读(*it, 值, 处);
    }
    // A field added in a later format: a file without it keeps the default.
    template <class T>
    void 可选(std::string_view 键, T& 值) {
        if (对象_.contains(键)) (*this)(键, 值);
    }
    void 若真(std::string_view 键, bool& 值) { 可选(键, 值); }

  private:
    // Every 32-bit field stays within what the rules can compute with (model/number_bounds.hpp).
    void 读(const json& j, int32_t& v, const 位置& 处) {
        v = static_cast<int32_t>(整数(j, 处, -数值界限, 数值界限));
    }
    void 读(const json& j, int64_t& v, const 位置& 处) {
        v = 整数(j, 处, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    }
    void 读(const json& j, bool& v, const 位置& 处) {
        if (!j.is_boolean()) 损坏(处, 文::应为布尔);
        v = j.get<bool>();
    }
    void 读(const json& j, float& v, const 位置& 处) {
        if (!j.is_number()) 损坏(处, 文::应为数);
        const double d = j.get<double>();
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) 损坏(处, 文::数值超出范围);
        v = static_cast<float>(d);
    }
    void 读(const json& j, std::string& v, const 位置& 处) {
        if (!j.is_string()) 损坏(处, 文::应为文字);
        v = j.get<std::string>();
    }
    void 读(const json& j, std::vector<std::string>& v, const 位置& 处) {
        const auto& a = 数组(j, 处);
        v.assign(a.size(), {});
        for (std::size_t i = 0; i < a.size(); ++i) 读(a[i], v[i], 处.项(i));
    }
    void 读(const json& j, std::shared_ptr<角色>& v, const 位置& 处) { v = 引用(j, 表_.角色, 处, "角色"); }
    void 读(const json& j, std::shared_ptr<道具>& v, const 位置& 处) { v = 引用(j, 表_.道具, 处, "道具"); }
    void 读(const json& j, std::shared_ptr<境界>& v, const 位置& 处) { v = 引用(j, 表_.境界, 处, "境界"); }
    template <class T>
    void 读(const json& j, std::vector<std::shared_ptr<T>>& 列表, const 位置& 处) {
        const auto& a = 数组(j, 处);
        列表.assign(a.size(), nullptr);
        for (std::size_t i = 0; i < a.size(); ++i) 读(a[i], 列表[i], 处.项(i));
    }
    void 读(const json& j, std::shared_ptr<地点>& v, const 位置& 处) {
        if (j.is_null()) return v.reset();
        v = std::make_shared<地点>();
        读入器 r(j, 处, 表_);
        地点字段(r, *v);
    }
    void 读(const json& j, 里程碑& v, const 位置& 处) {
        读入器 r(j, 处, 表_);
        里程碑字段(r, v);
    }
    void 读(const json& j, 人生经历& v, const 位置& 处) {
        读入器 r(j, 处, 表_);
        人生经历字段(r, v);
    }
    void 读(const json& j, 敌手& v, const 位置& 处) {
        读入器 r(j, 处, 表_);
        敌手字段(r, v);
    }
    void 读(const json& j, 往生记录& v, const 位置& 处) {
        读入器 r(j, 处, 表_);
        往生记录字段(r, v);
    }
    void 读(const json& j, 往生录& v, const 位置& 处) {
        读入器 r(j, 处, 表_);
        往生录字段(r, v);
        if (v.下个编号 < 1) 损坏(处.字段("下个编号"), 文::应为正数);
        v.并同一();  // an older file may hold a record for each end of a resumed life
        if (!j.contains("累计")) v.重算累计();
    }
    void 读(const json& j, 人生计数& v, const 位置& 处) {
        读入器 r(j, 处, 表_);
        人生计数字段(r, v);
    }
    void 读(const json& j, 往生累计& v, const 位置& 处) {
        读入器 r(j, 处, 表_);
        往生累计字段(r, v);
    }
    // Names once each (the parser refuses a key given twice), counts never below 0.
    void 读(const json& j, 计次表& 表, const 位置& 处) {
        if (!j.is_object()) 损坏(处, "应为对象");
        表.clear();
        for (const auto& [名, 次] : j.items()) {
            const 位置 项 = 处.字段(名);
            表.emplace(名, 整数(次, 项, 0, std::numeric_limits<int64_t>::max()));
        }
    }
    template <class T>
    void 读(const json& j, std::vector<T>& 列表,
            const 位置& 处) requires(std::is_same_v<T, 里程碑> || std::is_same_v<T, 往生记录>) {
        const auto& a = 数组(j, 处);
        列表.assign(a.size(), {});
        for (std::size_t i = 0; i < a.size(); ++i) 读(a[i], 列表[i], 处.项(i));
    }
    void 读(const json& j, std::shared_ptr<玩家>& v, const 位置& 处) {
        if (j.is_null()) return v.reset();
        v = std::make_shared<玩家>(空白构造);
        读入器 r(j, 处, 表_);
        玩家字段(r, *v);
    }
    void 读(const json& j, 有序字典<std::string, 坐骑状态>& 坐骑, const 位置& 处) {
        const auto& a = 数组(j, 处);
        坐骑.clear();
        for (std::size_t i = 0; i < a.size(); ++i) {
            const 位置 项 = 处.项(i);
            const auto& e = 数组(a[i], 项);
            if (e.size() != 4) 损坏(项, 文::坐骑项);
            std::string 名;
            坐骑状态 状态;
            读(e[0], 名, 项);
            读(e[1], 状态.已解锁, 项);
            读(e[2], 状态.价格, 项);
            读(e[3], 状态.逃跑概率, 项);
            if (!坐骑.insert(名, 状态)) 损坏(项, fmt::format(文::坐骑重复, "name"_a = 名));
        }
    }
    void 读(const json& j, std::pair<std::string, float>& 坐骑, const 位置& 处) {
        const auto& e = 数组(j, 处);
        if (e.size() != 2) 损坏(处, 文::当前坐骑项);
        读(e[0], 坐骑.first, 处);
        读(e[1], 坐骑.second, 处);
    }

    static int64_t 整数(const json& j, const 位置& 处, int64_t 最小, int64_t 最大) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(最大)) 损坏(处, 文::数值超出范围);
            return static_cast<int64_t>(u);
        }
        if (!j.is_number_integer()) 损坏(处, 文::应为整数);
        const auto v = j.get<int64_t>();
        if (v < 最小 || v > 最大) 损坏(处, 文::数值超出范围);
        return v;
    }
    static const json& 数组(const json& j, const 位置& 处) {
        if (!j.is_array()) 损坏(处, 文::应为数组);
        return j;
    }
    template <class T>
    static std::shared_ptr<T> 引用(const json& j, const std::vector<std::shared_ptr<T>>& 表, const 位置& 处,
                                   const char* 表名) {
        if (j.is_null()) return nullptr;
        const int64_t id = 整数(j, 处, 0, std::numeric_limits<int32_t>::max());
        if (static_cast<std::size_t>(id) >= 表.size())
            损坏(处, fmt::format(文::引用不存在, "table"_a = 表名, "id"_a = id));
        return 表[static_cast<std::size_t>(id)];
    }

    const json& 对象_;
    const 位置& 处_;
    const 对象表& 表_;
};

const json& 表(const json& 文档, const char* 名) {
    auto it = 文档.find(名);
    if (it == 文档.end() || !it->is_array()) 损坏(名, 文::缺少这张表);
    return *it;
}

struct 字段计数 {
    std::size_t n = 0;
    template <class T>
    void operator()(std::string_view, const T&) {
        ++n;
    }
    template <class T>
    void 可选(std::string_view, const T&) {}
    void 若真(std::string_view, bool) {}
};

// How many fields a record stores.
template <class R, class F>
std::size_t 字段数(F 字段) {
    字段计数 c;
    static const R 样本;
    字段(c, 样本);
    return c.n;
}

// The records of a table are all made before any is read (references may point forward), so every
// entry must first show it can be one: an object with at least as many keys as the record has
// fields. A table of nulls or empty objects would otherwise make a whole character per few bytes.
template <class T, class F>
void 造表(const json& 数组, std::vector<std::shared_ptr<T>>& 对象, const char* 名, F 字段) {
    const 位置 表处{nullptr, 名};
    const std::size_t 应有 = 字段数<T>(字段);
    for (std::size_t i = 0; i < 数组.size(); ++i) {
        const json& e = 数组[i];
        if (!e.is_object()) 损坏(表处.项(i), 文::应为对象);
        if (e.size() < 应有) {
            // Read into a throwaway record, which names the first missing field.
            const 位置 处 = 表处.项(i);
            const 对象表 无;
            T 试读;
            读入器 r(e, 处, 无);
            字段(r, 试读);
        }
    }
    对象.reserve(数组.size());
    for (std::size_t i = 0; i < 数组.size(); ++i) 对象.push_back(std::make_shared<T>());
}

template <class T, class F>
void 填表(const json& 数组, const std::vector<std::shared_ptr<T>>& 对象, const char* 名, const 对象表& 全部,
          F 字段) {
    const 位置 表处{nullptr, 名};
    for (std::size_t i = 0; i < 数组.size(); ++i) {
        const 位置 处 = 表处.项(i);
        读入器 r(数组[i], 处, 全部);
        字段(r, *对象[i]);
    }
}

// A code outside its name table reads as damage here, rather than failing later on the screen that
// shows the name.
void 代码都在表中(const 角色& c, const 位置& 处) {
    const auto 查 = [&](int32_t 代码, const std::vector<std::string>& 表, const char* 字段,
                        const char* 表名) {
        if (代码 < 0 || static_cast<std::size_t>(代码) >= 表.size())
            损坏(处.字段(字段), fmt::format(文::代码不在表中, "code"_a = 代码, "table"_a = 表名));
    };
    查(c.性别, c.xb, "性别", "xb");
    查(c.出身, c.cs, "出身", "cs");
    查(c.资质, c.zz, "资质", "zz");
    查(c.关系1, c.gx1, "关系1", "gx1");
    查(c.关系2, c.gx2, "关系2", "gx2");
}

// A realm as the rules use it: the breakthrough divides by 2 × 等级², and the realm's key leads to the
// next one in the table.
void 境界可用(const 境界& j, const 位置& 处) {
    if (j.等级 < 1 || j.等级 > 境界等级界限)
        损坏(处.字段("等级"), fmt::format(文::等级越界, "max"_a = 境界等级界限));
    if (j.索引 < 0 || j.索引 > 最高境界键)
        损坏(处.字段("索引"), fmt::format(文::境界键越界, "max"_a = 最高境界键));
}

// Whom a character points at is someone else, and each list entry is a record: nobody is his own
// partner, friend or kin (he would be listed, saved and freed through himself).
void 引用可用(const 角色& c, const 位置& 处) {
    if (c.道侣.get() == &c) 损坏(处.字段("道侣"), 文::是自己);
    const auto 人 = [&](const std::vector<std::shared_ptr<角色>>& 列表, const char* 字段) {
        for (std::size_t i = 0; i < 列表.size(); ++i) {
            if (!列表[i]) 损坏(处.字段(字段).项(i), 文::只能是人物);
            if (列表[i].get() == &c) 损坏(处.字段(字段).项(i), 文::是自己);
        }
    };
    人(c.宠物列表, "宠物列表");
    人(c.亲人列表, "亲人列表");
    人(c.好友列表, "好友列表");
    const auto 物 = [&](const std::vector<std::shared_ptr<道具>>& 列表, const char* 字段) {
        for (std::size_t i = 0; i < 列表.size(); ++i)
            if (!列表[i]) 损坏(处.字段(字段).项(i), 文::只能是道具);
    };
    物(c.装备背包, "装备背包");
    物(c.消耗背包, "消耗背包");
    物(c.功法背包, "功法背包");
    物(c.功法列表, "功法列表");
}

// What every life needs to be played: the rules read a character's realm on every property, a
// slot's protagonist and place on every year, and the place's range for every friend met there.
void 人生可用(const 对象表& 全部, const 存档数据& 根) {
    const 位置 角色处{nullptr, "角色"};
    for (std::size_t i = 0; i < 全部.角色.size(); ++i) {
        const 位置 处 = 角色处.项(i);
        const 角色& c = *全部.角色[i];
        代码都在表中(c, 处);
        if (!c.境界) 损坏(处.字段("境界"), 文::人物无境界);
        if (c.境界索引 < 0 || c.境界索引 > 最高境界键)
            损坏(处.字段("境界索引"), fmt::format(文::境界键越界, "max"_a = 最高境界键));
        引用可用(c, 处);
    }
    const 位置 境界处{nullptr, "境界"};
    for (std::size_t i = 0; i < 全部.境界.size(); ++i) 境界可用(*全部.境界[i], 境界处.项(i));
    const 位置 根处{nullptr, "存档数据"};
    const 位置 槽处 = 根处.字段("存档数组");
    for (std::size_t i = 0; i < 根.存档数组.size(); ++i) {
        const auto& 槽 = 根.存档数组[i];
        if (!槽) continue;
        const 位置 处 = 槽处.项(i);
        if (!槽->角色) 损坏(处.字段("角色"), 文::没有主角);
        if (!槽->地点) 损坏(处.字段("地点"), 文::没有地点);
        const 位置 地点处 = 处.字段("地点");  // each link must outlive the ones made from it
        const 位置 范围处 = 地点处.字段("价值范围");
        整数范围 r;
        try {
            r = 解析范围(槽->地点->价值范围);
        } catch (const 规则错误& e) {
            损坏(范围处, e.what());
        }
        if (r.最小 > r.最大) 损坏(范围处, fmt::format(文::范围颠倒, "range"_a = 槽->地点->价值范围));
    }
}

}  // namespace

存档检查 按表检查(const 游戏表格& 表) {
    return [&表](const 存档数据& 根) {
        if (表.境界生成规则.empty()) return;
        for (std::size_t i = 0; i < 根.存档数组.size(); ++i) {
            const auto& 槽 = 根.存档数组[i];
            if (!槽 || !槽->地点) continue;
            const 整数范围 r = 解析范围(槽->地点->价值范围);  // the reader has checked its form
            if (表.价值内境界(r.最小, r.最大).empty())
                损坏("存档数据.存档数组[" + std::to_string(i) + "].地点.价值范围",
                     fmt::format(文::范围内无境界, "range"_a = 槽->地点->价值范围));
        }
    };
}

std::string 序列化存档(const 存档数据& 根) {
    写出器 w;
    w.根(根);
    return std::move(w.输出);
}

std::shared_ptr<存档数据> 解析存档(std::string_view 文本, 读入说明* 说明, const 存档检查& 检查) {
    文档构建器 构建;
    try {
        if (!json::sax_parse(文本, &构建)) throw 存档损坏(std::string(文::不是完整JSON));
    } catch (const json::exception&) {
        throw 存档损坏(std::string(文::不是完整JSON));
    }
    const json& 文档 = 构建.根;
    if (!文档.is_object()) 损坏(文::整个存档, 文::应为对象);
    auto 版本 = 文档.find("格式版本");
    if (版本 == 文档.end() || !版本->is_number_integer()) 损坏("格式版本", 文::版本缺失);
    const auto v = 版本->get<int64_t>();
    if (v > 存档格式版本)
        throw 存档版本过新(fmt::format(文::版本过新, "version"_a = v, "supported"_a = 存档格式版本));
    if (v < 1) 损坏("格式版本", fmt::format(文::版本无效, "version"_a = v));

    const json& 角色数组 = 表(文档, "角色");
    const json& 道具数组 = 表(文档, "道具");
    const json& 境界数组 = 表(文档, "境界");
    // Every object first, then the fields, so references (and cycles) resolve to the same object.
    对象表 全部;
    auto 根 = std::make_shared<存档数据>(1);
    try {
        造表(角色数组, 全部.角色, "角色", [](auto& r, auto& c) { 角色字段(r, c); });
        造表(道具数组, 全部.道具, "道具", [](auto& r, auto& d) { 道具字段(r, d); });
        造表(境界数组, 全部.境界, "境界", [](auto& r, auto& d) { 境界字段(r, d); });
        填表(角色数组, 全部.角色, "角色", 全部, [](auto& r, auto& c) { 角色字段(r, c); });
        填表(道具数组, 全部.道具, "道具", 全部, [](auto& r, auto& d) { 道具字段(r, d); });
        填表(境界数组, 全部.境界, "境界", 全部, [](auto& r, auto& d) { 境界字段(r, d); });

        auto it = 文档.find("存档数据");
        if (it == 文档.end()) 损坏("存档数据", 文::缺少这一项);
        const 位置 根处{nullptr, "存档数据"};
        读入器 r(*it, 根处, 全部);
        存档数据字段(r, *根);
        if (根->存档上限 < 1 || 根->存档数组.size() != static_cast<std::size_t>(根->存档上限))
            损坏("存档数据.存档数组", fmt::format(文::长度不符, "limit"_a = 根->存档上限));
        // Outside this range the slot list hides stored lives (or shows no slot at all).
        if (根->存档数量 < 1 || 根->存档数量 > 根->存档上限)
            损坏("存档数据.存档数量", fmt::format(文::数量越界, "limit"_a = 根->存档上限));
        人生可用(全部, *根);
        if (检查) 检查(*根);
    } catch (...) {
        断开未用角色(全部, {});
        throw;
    }
    const auto 可达 = 可达角色(根.get());
    断开未用角色(全部, 可达);
    std::vector<::角色*> 人物;
    for (const auto& c : 全部.角色)
        if (可达.contains(c.get())) 人物.push_back(c.get());
    auto 清理过 = 清理名字(人物, *根);
    if (说明) 说明->清理过的名字 = std::move(清理过);
    return 根;
}
