/*
 * Supplies the wording for the table loaders and the validator as compile-time constants, kept
 * apart from the code that decides when a message applies. A finding is built in layers: short
 * fragments name a place, an item, an attribute or a button, larger templates take the finished
 * fragment as an argument, and 问题行 joins location and description into one report line. Texts
 * without placeholders are turned into std::string as they stand. A placeholder renamed here must
 * be renamed in the matching fmt call too, since fmt rejects a placeholder that has no argument of
 * that name.
 */
#pragma once
// Every text of data/ that a player or a modder reads: the tables' load errors, the validator's
// findings (the chain of the year's among them), the verdict of --check-data. A sentence with parts is a
// template whose {name} places are filled by fmt's named arguments ("name"_a = …); the names are ASCII, as
// fmt reads them.
#include <array>
#include <string_view>

namespace 数据文本 {

// ---- Where a fault is -----------------------------------------------------------------------------

inline constexpr std::string_view 文件行 = "{file}:{line}";
// This fragment and 所在属性 end in a space so that the next part can follow directly, as in "<坐骑> 属性
// 名称 缺少".
inline constexpr std::string_view 所在元素 = "<{element}> ";
inline constexpr std::string_view 所在属性 = "属性 {attribute} ";
// The row names from here to 坐骑行 stand in for file and line when the validator has no line for a
// row, e.g. "修炼阶段 索引 12".
inline constexpr std::string_view 修炼阶段行 = "修炼阶段 索引 {key}";
inline constexpr std::string_view 地点行 = "地点 索引 {key}";
inline constexpr std::string_view 道具行 = "道具 {name}";
inline constexpr std::string_view 发言行 = "发言 关系「{relation}」";
// {row} counts from 1: the validator passes the list position plus one.
inline constexpr std::string_view 坐骑行 = "坐骑 第 {row} 行";

// ---- Reading a table file -------------------------------------------------------------------------

inline constexpr std::string_view 路径不安全 = "资源路径不能是绝对路径或含有 ..";
inline constexpr std::string_view 不是普通文件 = "不是普通文件";
inline constexpr std::string_view 文件过大 = "文件过大";
inline constexpr std::string_view 读取失败 = "读取失败：{why}";
inline constexpr std::string_view 找不到数据表 = "找不到数据表（资源目录 {dir}）";
inline constexpr std::string_view 不是XML = "不是格式正确的 XML：{why}";
inline constexpr std::string_view UTF16标记 =
    "不是 UTF-8 编码：文件开头是 UTF-16 的字节顺序标记，请另存为 UTF-8";
// {value:02X} prints at least two upper-case hex digits, so a byte of value 10 reads 0x0A. The
// argument has to be an integer, because fmt refuses the X format for text.
inline constexpr std::string_view 非UTF8字节 =
    "不是 UTF-8 编码：第 {byte} 字节（0x{value:02X}）起不是合法的 UTF-8（GBK 等编码的文件请另存为 UTF-8）";
inline constexpr std::string_view 零字节 =
    "不是 UTF-8 编码：第 {byte} 字节是 0（像是 UTF-16），请另存为 UTF-8";
inline constexpr std::string_view 属性重复 = "重复出现";
inline constexpr std::string_view 缺少根元素 = "缺少根元素 <数据>";

// ---- The rows' layout -----------------------------------------------------------------------------

inline constexpr std::string_view 不是整数 = "的值「{value}」不是 32 位十进制整数";
// Starts with 的 because the attribute's name comes before it: "属性 逃跑概率 的值「abc」不是小数（如 0.25）".
inline constexpr std::string_view 不是小数 = "的值「{value}」不是小数（如 0.25）";
inline constexpr std::string_view 不是字段 = "不是这张表的字段";
// This and 分类下 are written to fill the {holder} of 只能放元素. The title reader passes 根下, which gives
// "<数据>下只能放元素，…".
inline constexpr std::string_view 根下 = "<数据>";
inline constexpr std::string_view 分类下 = "分类元素";
inline constexpr std::string_view 只能放元素 = "{holder}下只能放元素，这里却是文字或其他节点";
// Enough as a whole message, because the attribute name given to 报错 beside it says what is
// missing.
inline constexpr std::string_view 缺少 = "缺少";
inline constexpr std::string_view 不应有子元素 = "这里不应有子元素";
inline constexpr std::string_view 索引重复 = "的值 {key} 与前面的行重复";
inline constexpr std::string_view 分类属性多余 =
    "多余：分类元素只按位置读前四个属性（分类索引、分类名称、种类索引、种类名称）";
inline constexpr std::string_view 分类缺索引 = "缺少第 1 个属性（分类索引）";
inline constexpr std::string_view 分类属性太少 =
    "只有 {count} 个属性；分类元素要依次给出 分类索引、分类名称、种类索引、种类名称";
inline constexpr std::string_view 不是发言属性 = "不是发言的属性（只有 关系）";
inline constexpr std::string_view 不是坐骑属性 = "不是坐骑的属性（只有 名称、价格、逃跑概率）";
inline constexpr std::string_view 坐骑重复 = "「{name}」与前面的坐骑重复";

// ---- What the validator finds ---------------------------------------------------------------------

inline constexpr std::string_view 不是范围 = "{field}「{text}」不是 a-b（0 ≤ a ≤ b 的十进制整数）";
// {limit} is the cap the caller compared with, so one text serves both 数值上限 and 寿命上限.
inline constexpr std::string_view 范围超限 = "{field}「{text}」超过上限 {limit}，规则相加后会超出 32 位整数";
inline constexpr std::string_view 数值为负 = "{field} {value} 不能为负";
inline constexpr std::string_view 数值超限 = "{field} {value} 超过上限 {limit}，规则相加后会超出 32 位整数";
inline constexpr std::string_view 缺少名称 = "缺少名称";

inline constexpr std::string_view 缺少境界 = "缺少索引 {key} 的境界（0 到 90 都会被突破、父母或好友用到）";
// The bound 90 is written out here, in 缺少境界 and in 灵兽等级超出, while the validator compares with
// 最高境界键. A change to that key range has to be carried into these texts by hand.
inline constexpr std::string_view 境界索引超出 = "索引 {key} 超出 0 到 90，没有规则会用到它";
// Level 0 would give a difficulty of 2×0×0 = 0, and the breakthrough divides talent by it.
inline constexpr std::string_view 等级过小 = "等级 {level} 小于 1（突破的难度是 2×等级×等级）";
// {expected} is the row's key plus one: key 4 with level 7 reads "等级 7 应为索引 + 1 = 5".
inline constexpr std::string_view 等级不符 =
    "等级 {level} 应为索引 + 1 = {expected}（地图按 解锁等级 − 1 找所需境界的名称）";

// The validator formats this and 称道具 first and passes the result as {place} or {item} to the
// templates below, so the brackets round a name are written once.
inline constexpr std::string_view 称地点 = "地点「{name}」";
inline constexpr std::string_view 称道具 = "道具「{name}」";
inline constexpr std::string_view 缺少起点 = "缺少索引 0 的地点（每一世都从这里开始）";
inline constexpr std::string_view 概率越界 = "{field} 是每年的概率，应在 0 到 1 之间";
// {key} is the unlock level minus one: a place unlocked at level 11 needs the realm with key 10.
inline constexpr std::string_view 无所需境界 =
    "{place}：解锁等级 {level}，却没有索引 {key} 的境界可作为地图上显示的所需境界";
inline constexpr std::string_view 无境界可遇 =
    "{place}：没有境界的价值在价值 {low}-{high} 内，在此结识的好友无境界可选";
// A place's picks of one encounter: "{place}：{pick}价值 a-b）只有 n 件，至少要 m 件".
inline constexpr std::string_view 挑选太少 =
    "{place}：{pick}价值 {low}-{high}）只有 {count} 件，至少要 {least} 件";
// Each pick fragment leaves its bracket open, and 挑选太少 closes it after the range: "偶得道具（装备或消耗，价值
// 10-20）只有 0 件，至少要 1 件". A new fragment must also end inside an open bracket.
inline constexpr std::string_view 挑选偶得 = "偶得道具（装备或消耗，";
inline constexpr std::string_view 挑选灵兽 = "宠物与野兽（灵兽，";
inline constexpr std::string_view 挑选功法 = "可学功法（";
inline constexpr std::string_view 挑选商人装备 = "商人的装备（";
inline constexpr std::string_view 挑选商人消耗 = "商人的消耗品（";
// The multiple is part of the fragment because {low} and {high} receive the place's own range, not
// the widened one that the pick may reach.
inline constexpr std::string_view 挑选稀有灵兽 = "稀有灵兽（至多 30 倍上限，";
inline constexpr std::string_view 挑选宝物 = "稀有灵兽守护的宝物（至多 30 倍上限，";
inline constexpr std::string_view 挑选禁忌功法 = "走火入魔者的禁忌功法（至多 21 倍上限，";

inline constexpr std::string_view 道具索引重复 = "{item}：索引 {key} 与前面的道具重复";
// Name and quality together form the stack's identity, so two consumables sharing just the name do
// not lead to this finding.
inline constexpr std::string_view 消耗品重叠 =
    "{item}：与前面的消耗品 名称 和 道具品质「{quality}」都相同，放进背包会并成一叠";
// The result becomes the {field} of the range and number findings, e.g. "道具「青锋剑」 的攻击力 -5 不能为负".
inline constexpr std::string_view 道具的字段 = "{item} 的{field}";
inline constexpr std::string_view 灵兽等级超出 = "{item} 的等级「{level}」超出境界索引 0 到 90";
inline constexpr std::string_view 学习时间为负 = "{item} 的学习时间不能为负";
// The listed kinds follow the test in 检查种类, which also turns down negative indexes and the names
// 装备, 消耗 and 功法 whatever the index is.
inline constexpr std::string_view 灵兽种类不对 =
    "{item}：灵兽（分类 6）的种类不能是装备、消耗或功法（种类索引 0、1、2、4），否则会被当作道具拾取或出售";
inline constexpr std::string_view 分类越界 = "{item}：分类索引 {category} 不在 0 到 7 之间";
// Expected and given kind are both shown as index and name, because a mismatch in either one leads
// here.
inline constexpr std::string_view 种类不对 =
    "{item}：分类 {category} 的种类应为 {kind}「{kind_name}」，这里是 {given}「{given_name}」";

inline constexpr std::string_view 缺少补药 =
    "8 岁时母亲送的丹药：没有道具品质为「{quality}」的疗伤道具（分类 3）";
inline constexpr std::string_view 缺少传授功法 =
    "10 岁时父亲传授的功法：没有功法品质为「{quality}」的功法（分类 7）";
// {gift} takes one of the three 送不出 clauses below. Their 它 refers back to the realm's worth named
// here, so they make no sense without this opening.
inline constexpr std::string_view 父母送不出 = "境界 {key}「{realm}」（价值 {worth}）的{gift}";
inline constexpr std::string_view 送不出武器 = "父亲送不出武器：没有价值不超过它的武器";
inline constexpr std::string_view 送不出防具 = "母亲送不出防具：没有价值不超过它的防具";
inline constexpr std::string_view 送不出宠物 = "母亲送不出宠物：没有价值不超过它的灵兽";
// {gear} appears twice and is filled from one named argument, with a name out of 战斗装备名.
inline constexpr std::string_view 配不到装备 =
    "境界「{realm}」（价值 {worth}）的角色在战斗中配不到{gear}：没有价值不超过它的{gear}";
// What a battle equips, by category: 0 weapon, 1 armour, 7 technique.
inline constexpr std::array<std::string_view, 3> 战斗装备名{"武器", "防具", "功法"};

inline constexpr std::string_view 关系未知 = "关系「{relation}」不是任何角色的关系名称，这些台词不会出现";
inline constexpr std::string_view 空台词 = "关系「{relation}」有一句空台词";

inline constexpr std::string_view 坐骑缺名称 = "坐骑缺少名称";
inline constexpr std::string_view 坐骑名称重复 = "坐骑名称「{name}」重复";
// -1 is a valid price, so the first one reported is -2.
inline constexpr std::string_view 坐骑价格无效 = "坐骑「{name}」的价格 {price} 无效（-1 表示看视频解锁）";
inline constexpr std::string_view 坐骑逃跑概率 = "坐骑「{name}」的逃跑概率应在 0 到 1 之间";
inline constexpr std::string_view 缺少马匹 = "缺少名为「马匹」的坐骑（每一世的初始坐骑）";

// ---- The chain of the year (xml/年事.xml) ---------------------------------------------------------

inline constexpr std::string_view 缺少概率 = "缺少一个概率";
inline constexpr std::string_view 机会缺冒号 = "写作「条件 ? 甲 : 乙」，缺少「:」";
inline constexpr std::string_view 只能放按钮 = "<年事> 下只能放 <按钮>";
inline constexpr std::string_view 不是按钮属性 = "不是按钮的属性（只有 标签、种类、答、动态）";
// The accepted kinds are spelled out for the modder, so this list has to be kept in step with the
// kinds the reader accepts.
inline constexpr std::string_view 按钮种类不对 =
    "的值「{value}」不是按钮的种类（下一年、结束、广告延寿、看货、忍、战、放弃学习、学习、拒绝、同意）";
inline constexpr std::string_view 年事行元素 = "年事表的行是 <年事>";
inline constexpr std::string_view 应为是否 = "的值应为「是」或「否」";
inline constexpr std::string_view 不是年事列 = "不是年事表的列";
inline constexpr std::string_view 名重复 = "「{name}」与前面的行重复";

inline constexpr std::string_view 年事表空 = "没有一行（成年后的每一年都从这里选）";
inline constexpr std::string_view 年事行 = "年事 序 {order}";
// What is wrong with a row, after its name: "「奇遇」的属性 机会 是每年的概率，应在 0 到 1 之间".
inline constexpr std::string_view 年事行的 = "「{name}」的{what}";
inline constexpr std::string_view 称属性 = "属性 {attribute}";
inline constexpr std::string_view 名单分隔 = "、";
inline constexpr std::string_view 条件名未知 = "属性 {attribute} 的「{name}」不是条件能读的名字（{names}）";
inline constexpr std::string_view 机会列未知 = "属性 机会 的「{column}」既不是小数，也不是地点的概率列";
// Doubled braces are fmt's escape for a literal brace, so {{{name}}} prints the name inside
// braces: the name 甲 reads "{甲}".
inline constexpr std::string_view 占位未知 = "{where} 的占位「{{{name}}}」不是这一行的效果给出的";
inline constexpr std::string_view 不给占位 = "（它不给任何占位）";
inline constexpr std::string_view 段不对 = "属性 段「{value}」只能是「奇遇」或不写";
inline constexpr std::string_view 效果未知 = "属性 效果「{value}」不是代码里的效果（{names}）";
inline constexpr std::string_view 接着多余 = "属性 接着：接着往下的行不写文字、问和按钮";
inline constexpr std::string_view 缺少文字 = "属性 文字 缺少（日志里这一年的文字）";
inline constexpr std::string_view 变体用不上 = "属性 {attribute}：效果不会选「{variant}」，这句文字用不上";
inline constexpr std::string_view 第几个按钮 = "第 {number} 个按钮";
// {which} opens the button findings, so a button named once in full, such as "第 2 个按钮「战」", can
// lead into any of them.
inline constexpr std::string_view 按钮称 = "{which}「{label}」";
inline constexpr std::string_view 缺少标签 = "{which}缺少标签";
inline constexpr std::string_view 缺少答 = "{which}缺少 答（按下后日志里的文字）";
inline constexpr std::string_view 答用不上 =
    "{which}的 答 用不上（只有 忍、战、学习、放弃学习、拒绝 的按钮有答）";
inline constexpr std::string_view 缺少动态 = "{which}缺少 动态（按下后写进动态的一句）";
inline constexpr std::string_view 动态用不上 = "{which}的 动态 用不上（只有 拒绝 的按钮有）";
inline constexpr std::string_view 按钮的答 = "{which}的 答";
inline constexpr std::string_view 按钮的动态 = "{which}的 动态";
inline constexpr std::string_view 开战无战斗 = "{which}要开战，但这一行的效果不带战斗";
inline constexpr std::string_view 只跟功法机会 = "{which}只能跟在效果「功法机会」之后（要学的功法由它选出）";
inline constexpr std::string_view 只跟求婚 = "{which}只能跟在效果「求婚」之后（求婚的人由它选出）";
inline constexpr std::string_view 无路可走 = "没有按钮，也没有战斗：这一年会没有路可走";
inline constexpr std::string_view 最后一行 =
    "是最后一行，应当在 段「奇遇」里、不带条件、机会和会落空的效果（总要有一行发生）";

// ---- The verdict ----------------------------------------------------------------------------------

inline constexpr std::string_view 问题行 = "{where}: {what}\n";
// No line break follows {report}, because each 问题行 in it already ends with one.
inline constexpr std::string_view 有问题 = "数据表有 {count} 处问题：\n{report}";
inline constexpr std::string_view 无法加载 = "数据表无法加载（资源目录 {dir}）：\n{why}\n";
inline constexpr std::string_view 有问题于 = "数据表有 {count} 处问题（资源目录 {dir}）：\n{report}";
// {relations} counts the relation names and {lines} the sentences under all of them: two relations
// with 3 and 4 sentences read "2 种关系 7 句". The adjacent literals join into one line of output, so
// the breaks between them do not show.
inline constexpr std::string_view 完好 =
    "数据表完好（资源目录 {dir}）：修炼阶段 {realms} 行，地点 {places} 行，道具 {items} 行，发言 {relations} "
    "种关系 "
    "{lines} 句，坐骑 {mounts} 行，年事 {chain} 行，称号 {titles} 行\n";

// ---- 成就.xml and 称号.xml ----------------------------------------------------------------------------

inline constexpr std::string_view 成就行元素 = "成就表的行是 <成就>";
inline constexpr std::string_view 称号行元素 = "称号表的行是 <称号>";
inline constexpr std::string_view 称号无子节点 = "<称号> 不带子节点";
inline constexpr std::string_view 成就等级非整数 = "的值「{value}」不是整数";
inline constexpr std::string_view 是或否 = "的值应为「是」或「否」";
inline constexpr std::string_view 非成就列 = "不是成就表的列（只有 名称、说明、等级、隐藏、提示、条件）";
inline constexpr std::string_view 非称号列 = "不是称号表的列（只有 名称、条件、说明）";
inline constexpr std::string_view 成就位置 = "成就「{name}」";
// Used as the location when the validator has no line for the title's row.
inline constexpr std::string_view 称号位置 = "称号「{name}」";
// Wraps a finished finding: {what} receives an already formatted text such as 称号条件名未知, so the
// row's name need not be a placeholder there.
inline constexpr std::string_view 某行的 = "「{name}」的{what}";
inline constexpr std::string_view 成就缺说明 = "属性 说明 缺少（成就界面上的一句）";
inline constexpr std::string_view 成就等级越界 = "属性 等级 应在 1 到 {max} 之间";
inline constexpr std::string_view 隐藏缺提示 = "属性 提示 缺少（隐藏的成就达成前只见提示）";
inline constexpr std::string_view 成就条件名未知 =
    "属性 条件 的「{name}」不是人生记录里的名字（见 docs/model.md）";
inline constexpr std::string_view 成就条件有误 = "属性 条件：{why}";
inline constexpr std::string_view 称号条件名未知 =
    "属性 条件 的「{name}」不是称号能读的名字（此生的战绩、境界、计数、年龄与 此生结局:寿终 等）";

}  // namespace 数据文本
