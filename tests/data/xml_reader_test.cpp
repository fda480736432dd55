/*
 * Feeds small XML texts to 读取xml and checks what its callback receives and what its 数据表错误 carries
 * when reading fails. 内存资源 supplies a text under the key xml/表, while the later tests read from a
 * directory, the default assets and the engine's asset store. Most of the text cases run through
 * 子元素名, which gathers child names; 读取失败 wraps it and turns the thrown error into a value whose
 * line, file and message can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/engine_assets.hpp"
#include "data/xml_reader.hpp"
#include "engine/assets.hpp"
#include "table_fixtures.hpp"

namespace {

std::vector<std::string> 子元素名(const std::string& 文本) {
    std::vector<std::string> 名;
    读取xml(内存资源({{"xml/表", 文本}}), "表", [&](const xml节点& n) { 名.push_back(n.节点.name()); });
    return 名;
}

数据表错误 读取失败(const std::string& 文本) {
    try {
        子元素名(文本);
    } catch (const 数据表错误& e) {
        return e;
    }
    // ADD_FAILURE does not leave the function, so an empty error is returned and the caller's own
    // checks still run.
    ADD_FAILURE() << "expected a 数据表错误";
    return 数据表错误("", 0, "", "", "");
}

}  // namespace

TEST(XmlReader, CallsBackForEveryChildInDocumentOrderAndSkipsComments) {
    EXPECT_EQ(子元素名(数据("<丙/>\n<!-- 注释 -->\n<甲/>\n<乙></乙>\n")),
              (std::vector<std::string>{"丙", "甲", "乙"}));
    EXPECT_TRUE(子元素名(数据("")).empty());
    EXPECT_TRUE(子元素名("<数据/>").empty());
}

TEST(XmlReader, NodesKnowTheirLine) {
    std::vector<int> 行;
    读取xml(内存资源({{"xml/表", 数据("<甲/>\n\n  <乙 a=\"1\"\n   b=\"2\"/>\n")}}), "表",
            [&](const xml节点& n) { 行.push_back(n.行()); });
    EXPECT_EQ(行, (std::vector<int>{3, 5}));

    行.clear();  // Windows line ends and a byte-order mark count the same
    读取xml(内存资源({{"xml/表", "\xEF\xBB\xBF<数据>\r\n<甲/>\r\n\r\n<乙/>\r\n</数据>\r\n"}}), "表",
            [&](const xml节点& n) { 行.push_back(n.行()); });
    EXPECT_EQ(行, (std::vector<int>{2, 4}));
}

TEST(XmlReader, OldMacLineEndsCountAsLines) {
    std::vector<int> 行;
    // A lone \r ends a line and \r\n ends just one: 甲 is on 2, the doubled \r leaves 3 empty, 乙 is
    // on 4 and 丙 on 5.
    读取xml(内存资源({{"xml/表", "<数据>\r<甲/>\r\r<乙/>\r\n<丙/>\n</数据>\r"}}), "表",
            [&](const xml节点& n) { 行.push_back(n.行()); });
    EXPECT_EQ(行, (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(读取失败("<数据>\r<甲/>\r<乙 a=\"1\" a=\"2\"/>\r</数据>").行, 3);
}

// Text that is not UTF-8 is refused as such, with the line and the byte where it breaks.
TEST(XmlReader, TextThatIsNotUtf8IsRefusedWithLineAndByte) {
    struct 情形 {
        const char* 名;
        std::string 文本;
        int 行;
        std::string 片段;
    };
    const std::string 声明 = "<?xml version=\"1.0\" encoding=\"gbk\"?>\n";
    // The length is given because the bytes include zeros; without it the string would end after
    // the <.
    const std::string 十六("\xFF\xFE<\0p\x65n\x63>\0", 10);  // "<数据>" in UTF-16 LE
    for (const auto& c : std::vector<情形>{
             // "<数据>" in GBK: the first byte of 数 starts no UTF-8 sequence.
             情形{"Gbk", 声明 + "<\xCA\xFD\xBE\xDD>\n</\xCA\xFD\xBE\xDD>\n", 2,
                  "第 " + std::to_string(声明.size() + 2) + " 字节（0xCA）"},
             情形{"Utf16WithMark", 十六, 0, "UTF-16 的字节顺序标记"},
             情形{"Utf16WithoutMark", std::string("<\0d\0>\0", 6), 1, "第 2 字节是 0"},
             情形{"BrokenSequenceInAValue", 数据("<甲 名称=\"\xE9\xA9\"/>\n"), 3, "（0xE9）"},
             情形{"OverlongForm", 数据("<甲/>\n<乙 名称=\"\xC0\xBC\"/>\n"), 4, "（0xC0）"},
             情形{"Surrogate", 数据("<甲 名称=\"\xED\xA0\x80\"/>\n"), 3, "（0xED）"},
         }) {
        SCOPED_TRACE(c.名);
        const auto e = 读取失败(c.文本);
        EXPECT_EQ(e.行, c.行) << e.what();
        EXPECT_NE(e.说明.find("不是 UTF-8 编码"), std::string::npos) << e.what();
        EXPECT_NE(e.说明.find(c.片段), std::string::npos) << e.what();
    }
    // A UTF-8 byte-order mark and four-byte characters are UTF-8.
    EXPECT_EQ(子元素名("\xEF\xBB\xBF" + 数据("<\xF0\xA0\x80\x80/>\n")).size(), 1u);
}

TEST(XmlReader, MalformedXmlNamesFileAndLine) {
    auto e = 读取失败("<数据>\n  <甲/>\n  <乙 名称=\"x>\n</数据>\n");
    EXPECT_EQ(e.文件, "xml/表.xml");
    EXPECT_GE(e.行, 3);
    EXPECT_NE(std::string(e.what()).find("xml/表.xml:"), std::string::npos) << e.what();

    e = 读取失败("<数据>\n<甲>\n</数据>\n");
    EXPECT_EQ(e.行, 3) << e.what();
}

TEST(XmlReader, DocumentWithoutRootDataFails) {
    auto e = 读取失败("<表格><甲/></表格>");
    EXPECT_NE(std::string(e.what()).find("<数据>"), std::string::npos) << e.what();
}

TEST(XmlReader, MissingAssetNamesTheFile) {
    try {
        读取xml(目录资源(XIANLU_TEST_DATA), "没有这张表", [](const xml节点&) {});
        FAIL();
    } catch (const 数据表错误& e) {
        EXPECT_EQ(e.文件, "xml/没有这张表.xml");
    }
}

TEST(XmlReader, DirectorySourceRefusesPathsThatLeaveIt) {
    auto 读取 = 目录资源(XIANLU_TEST_DATA);
    // The third path resolves to b, still inside the directory, and is expected to be refused as
    // well.
    for (std::string 路径 : {"xml/../../etc/passwd", "/etc/passwd", "xml/a/../../b"})
        EXPECT_THROW(读取(路径), 数据表错误) << 路径;
}

TEST(XmlReader, ReadsTheAssetsDirectoryByDefault) {
    int 行数 = 0;
    读取xml("坐骑", [&](const xml节点&) { ++行数; });
    EXPECT_GT(行数, 0);
}

TEST(XmlReader, ReadsThroughTheEngineAssetStore) {
    engine::Assets 资源(XIANLU_SOURCE_ASSETS);
    const auto 读取 = 引擎资源(资源);
    int 行数 = 0;
    读取xml(读取, "坐骑", [&](const xml节点&) { ++行数; });
    EXPECT_GT(行数, 0);
    try {
        读取xml(读取, "没有这张表", [](const xml节点&) {});
        // Reached only when nothing was thrown; the catch below checks that this source reports
        // the same file name as the directory source.
        FAIL();
    } catch (const 数据表错误& e) {
        EXPECT_EQ(e.文件, "xml/没有这张表.xml");
    }
}
