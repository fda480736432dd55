/*
 * Turns raw draws into inclusive ranges, rolls of "min-max" texts and character names. The
 * overloads without a source look up random_source() on each call, so a scoped replacement takes
 * effect at once. Names are drawn by position from two tables split out of UTF-8 text at first
 * use.
 */
#include "model/random_helpers.hpp"

#include <cstdint>

#include "model/random.hpp"
#include "model/range.hpp"
#include "model/errors.hpp"

namespace {

// Entries repeat on purpose: a repeated surname or character is simply drawn more often.
constexpr std::string_view k姓氏 =
    "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章云苏潘葛奚范彭郎鲁韦"
    "昌马苗凤花方俞任袁柳酆鲍史唐费廉岑薛雷贺倪汤赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨白毕蔡曹岑常车陈成程池邓"
    "丁范方樊闫倪周冯符元袁岳云曾詹张章赵郑钟周邹朱庄卓傅甘高葛龚关郭韩何贺洪侯胡华黄霍简江姜蒋金康柯孔赖"
    "郎乐黎李连廉梁林凌刘柳龙卢鲁陆路吕罗马孟莫穆宁欧潘彭戚钱强秦丘邱任沈石史苏孙谭汤唐陶田童涂王韦魏温文"
    "翁巫邬吴夏萧谢辛邢徐许薛严颜杨叶易尤于余俞赵钱孙李周吴郑王冯陈卫蒋沉韩杨朱秦尤许赵钱孙李周吴郑王冯陈"
    "卫蒋沉韩杨朱秦尤许赵钱孙李周吴郑王冯陈卫蒋韩杨朱秦许何张孔曹严金魏陶姜谢邹章云苏潘葛范彭郎鲁马方俞任"
    "袁柳史唐薛雷贺倪汤罗毕郝邬常于傅皮齐康伍元卜顾孟平黄和穆萧尹姚邵汪祁毛计伏成戴谈宋庞熊纪舒屈项祝董梁"
    "杜阮蓝闵席季麻强贾路娄危江童颜郭梅盛林钟徐邱高夏蔡田胡凌万卢干解应宗丁宣邓单杭洪包诸左石崔吉钮龚程嵇"
    "邢滑裴陆荣翁荀羊于甄曲段乌焦巴山车侯全班仰仲伊宫甘符刘詹龙叶溥印白卓乔谭申边扈燕温庄晏柴瞿阎慕连习艾"
    "向易衡匡巩冷曾关相益桓岳楚闫佘佟福迟展敬";

// Holds no separators: 拆成字 would make each one an entry that could be drawn into a name.
constexpr std::string_view k名字池 =
    "震南洛栩嘉光琛潇闻鹏宇斌威汉火科技梦琪忆柳之召腾飞慕青问兰尔岚元香初夏沛菡傲珊曼文乐菱痴珊恨玉惜香寒新柔"
    "语蓉海安夜蓉涵柏"
    "水桃醉蓝春语琴从彤傲晴语菱碧彤元霜怜梦紫寒妙彤曼易南莲紫翠雨寒易烟如萱若南寻真晓亦向珊慕灵以蕊寻雁映易雪"
    "柳孤岚笑霜海云凝"
    "天沛珊寒云冰旋宛儿绿真盼晓霜碧凡夏菡曼香若烟半梦雅绿冰蓝灵槐平安书翠翠风香巧代云梦曼幼翠友巧听寒梦柏醉易"
    "访旋亦玉凌萱访卉"
    "怀亦笑蓝春翠靖柏夜蕾冰夏梦松书雪乐枫念薇靖雁寻春恨山从寒忆香觅波静曼凡旋以亦念露芷蕾千帅新波代真新蕾雁玉"
    "冷卉紫千琴恨天傲"
    "芙盼山怀蝶冰山柏翠萱恨松问旋南白易问筠如霜半芹丹珍冰彤亦寒寒雁怜云寻文乐丹翠柔谷山之瑶冰露尔珍谷雪乐萱涵"
    "菡海莲傲蕾青槐洛"
    "冬易梦惜雪宛海之柔夏青妙菡春竹痴梦紫蓝晓巧幻柏元风冰枫访蕊南春芷蕊凡蕾凡柔安蕾天荷含玉书雅琴书瑶春雁从安"
    "夏槐念芹怀萍代曼"
    "幻珊谷丝秋翠白晴海露代荷含玉书蕾听访琴灵雁秋春雪青乐瑶含烟涵双平蝶雅蕊傲之灵薇绿春含蕾梦蓉初丹听听蓉语芙"
    "夏彤凌瑶忆翠幻灵"
    "怜菡紫南依珊妙竹访烟怜蕾映寒友绿冰萍惜霜凌香芷蕾雁卉迎梦元柏代萱紫真千青凌寒紫安寒安怀蕊秋荷涵雁以山凡梅"
    "盼曼翠彤谷新巧冷"
    "安千萍冰烟雅友绿南松诗云飞风寄灵书芹幼蓉以蓝笑寒忆寒秋烟芷巧水香映之醉波幻莲夜山芷卉向彤小玉幼";

// Takes each character's length from its lead byte: "赵" starts with 0xE8, below 0xF0, so it spans
// 3 bytes. The text must be valid UTF-8, as continuation bytes are not checked.
std::vector<std::string> 拆成字(std::string_view 文本) {
    std::vector<std::string> 字;
    for (std::size_t i = 0; i < 文本.size();) {
        unsigned char c = static_cast<unsigned char>(文本[i]);
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        字.emplace_back(文本.substr(i, n));
        i += n;
    }
    return 字;
}

}  // namespace

const std::vector<std::string>& 姓氏表() {
    static const std::vector<std::string> 表 = 拆成字(k姓氏);
    return 表;
}

const std::vector<std::string>& 名字池() {
    static const std::vector<std::string> 池 = 拆成字(k名字池);
    return 池;
}

// Ends 3 and 5 become range(3, 6). Equal ends still take a draw, so a script must supply a value
// for them. In the two-draw case each half holds 2^31 values, which keeps the result uniform.
int32_t 随机数(RandomSource& 源, int32_t 最小值, int32_t 最大值) {
    if (最大值 < 最小值)
        throw 规则错误("随机数的最大值 " + std::to_string(最大值) + " 小于最小值 " + std::to_string(最小值));
    if (最大值 < INT32_MAX) return 源.range(最小值, 最大值 + 1);
    // 最大值 + 1 is not an int: draw one lower and shift up, so the exclusive top stays representable.
    if (最小值 > INT32_MIN) return 源.range(最小值 - 1, 最大值) + 1;
    // Every int: a first draw picks the half, a second the value in it.
    return 源.range(0, 2) == 0 ? 源.range(INT32_MIN, 0) : 源.range(-1, INT32_MAX) + 1;
}

// With ends 2 and 6, a unit draw of 0.25 gives 3. Unlike the integer form, it does not reject
// reversed ends.
float 随机数(RandomSource& 源, float 最小值, float 最大值) {
    return 最小值 + 源.unit() * (最大值 - 最小值);
}

int32_t 随机数(int32_t 最小值, int32_t 最大值) {
    return 随机数(random_source(), 最小值, 最大值);
}

float 随机数(float 最小值, float 最大值) {
    return 随机数(random_source(), 最小值, 最大值);
}

int32_t 切割属性(std::string_view 范围) {
    整数范围 r = 解析范围(范围);
    // Checked here so that the error quotes the range text; 随机数 would name only the two numbers.
    if (r.最大 < r.最小) throw 规则错误("范围「" + std::string(范围) + "」的最小值大于最大值");
    return 随机数(r.最小, r.最大);
}

// Both candidate names are built before one is chosen, so a call takes five int draws and then a
// float whichever is returned. Skipping or reordering one would shift the later draws of a seeded
// or scripted run.
std::string 随机名字() {
    const auto& 姓 = 姓氏表();
    const auto& 池 = 名字池();
    const auto 姓数 = static_cast<int32_t>(姓.size());
    const auto 池数 = static_cast<int32_t>(池.size());
    // Six draws in this order; the second given character never takes the pool's last position.
    std::string 三字 = 姓[random_source().range(0, 姓数)];
    三字 += 池[random_source().range(0, 池数)];
    三字 += 池[random_source().range(0, 池数 - 1)];
    // The shorter name draws its own surname, so it is not a cut of the longer one.
    std::string 两字 = 姓[random_source().range(0, 姓数)];
    两字 += 池[random_source().range(0, 池数)];
    // A draw of exactly 0.5 picks the three-character name.
    return random_source().unit() <= 0.5f ? 三字 : 两字;
}
