// The start-up parse of every template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.hpp"
#include "engine/template_check.hpp"

using namespace engine;

// Three files are written: a good template, one with a misspelt attribute on its second line, and
// a text file that must be passed over.
TEST(TemplateParse, ReportsBrokenAndMissingTemplatesAndKeepsTheGoodOnes) {
    TestDriver d;
    auto& assets = d.scene().assets();
    auto root = assets.root();
    std::filesystem::create_directories(root / "UI");
    std::filesystem::create_directories(root / "面板");
    std::ofstream(root / "UI/好.xml") << "<node name=\"好\"><text>字</text></node>";
    std::ofstream(root / "面板/坏.xml") << "<node>\n<text sise=\"3\"/></node>";
    std::ofstream(root / "面板/说明.txt") << "not a template";

    // Names come back relative to the root and without .xml, with UI first although 面板 was asked
    // for first.
    EXPECT_EQ(template_files(root, {"面板", "UI"}), (std::vector<std::string>{"UI/好", "面板/坏"}));
    // The last list holds names that must exist: 面板/首页 does not and becomes the second problem,
    // while UI/好 adds none.
    const auto problems = parse_templates(assets, {"面板", "UI"}, {"面板/首页", "UI/好"});
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    // rfind from position 0 matches at the very start or not at all, so this checks how the
    // message begins.
    EXPECT_EQ(problems[0].rfind("面板/坏.xml:2: <text> attribute \"sise\"", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("面板/首页: ", 0), 0u) << problems[1];
    // Parsed once: showing it later reuses the same description.
    EXPECT_EQ(assets.template_at("UI/好"), assets.template_at("UI/好"));
}
