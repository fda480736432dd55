/*
 * Checks the event centre by adding owner-and-operation listeners under event names, triggering
 * those names and comparing what the listeners wrote to one shared log. The fixture owns that log
 * and its own 事件脚本, and the recorders reach the log through a plain pointer, so the order of the
 * entries is the order of the calls. Later tests cover removal, listener identity, argument types,
 * changes made during a trigger, and exceptions.
 */
#include "framework/events.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct 记录者 {
    std::vector<std::string>* 日志;
    std::string 名;
    void 无参() { 日志->push_back(名); }
    void 一参(std::shared_ptr<int> x) { 日志->push_back(名 + std::to_string(*x)); }
    void 两参(int a, const std::string& b) { 日志->push_back(名 + std::to_string(a) + b); }
    void 三参(int32_t a, int32_t b, std::string c) { 日志->push_back(名 + std::to_string(a + b) + c); }
};

class 事件Test : public ::testing::Test {
  protected:
    单例替换<事件脚本> 中心;
    std::vector<std::string> 日志;
    记录者 A{&日志, "A"}, B{&日志, "B"};
};

}  // namespace

TEST_F(事件Test, UnknownNameIsSilent) {
    中心->触发事件("灵石");
    中心->触发事件("阵亡", 1);
    中心->移除监听事件("灵石", &A, &记录者::无参);
    EXPECT_TRUE(日志.empty());
    // Neither a trigger nor a removal may enter an unknown name in the dictionary.
    EXPECT_TRUE(中心->事件字典.empty());
}

TEST_F(事件Test, ListenersRunInOrderAndRemovalLeavesTheNameKnown) {
    中心->添加监听事件("灵石", &A, &记录者::无参);
    中心->添加监听事件("灵石", &B, &记录者::无参);
    中心->触发事件("灵石");
    EXPECT_EQ(日志, (std::vector<std::string>{"A", "B"}));
    中心->移除监听事件("灵石", &A, &记录者::无参);
    中心->触发事件("灵石");
    EXPECT_EQ(日志, (std::vector<std::string>{"A", "B", "B"}));
    中心->移除监听事件("灵石", &B, &记录者::无参);
    中心->移除监听事件("灵石", &B, &记录者::无参);  // not in the list any more: nothing happens
    中心->触发事件("灵石");
    EXPECT_EQ(日志.size(), 3u);
    EXPECT_TRUE(中心->事件字典.contains("灵石"));
}

TEST_F(事件Test, ListenerIdentityIsOwnerAndOperation) {
    中心->添加监听事件("灵石", &A, &记录者::无参);
    中心->添加监听事件("灵石", &A, &记录者::无参);
    中心->添加监听事件("灵石", &B, &记录者::无参);
    中心->移除监听事件("灵石", &A, &记录者::无参);  // one of the two
    中心->触发事件("灵石");
    EXPECT_EQ(日志, (std::vector<std::string>{"A", "B"}));

    // A lambda acting for an owner: the same owner and expression is the same listener.
    日志.clear();
    // Both owners' listeners come from this one lambda expression and so share a closure type. The
    // owner pointer alone tells them apart.
    auto 监听 = [this](const void* 主人) { return 监听器<>(主人, [this] { 日志.push_back("L"); }); };
    auto 加 = [&](const void* 主人) { 中心->添加监听事件("更新地图", 监听(主人)); };
    auto 减 = [&](const void* 主人) { 中心->移除监听事件("更新地图", 监听(主人)); };
    加(&A);
    加(&B);
    减(&B);
    中心->触发事件("更新地图");
    EXPECT_EQ(日志, (std::vector<std::string>{"L"}));
    减(&B);  // B's is gone; A's stays
    中心->触发事件("更新地图");
    // A's listener ran in both triggers, which gives two entries; a removal that ignored the owner
    // would have left one.
    EXPECT_EQ(日志.size(), 2u);
}

TEST_F(事件Test, ArgumentsOfAnyTypesReachTheListeners) {
    中心->添加监听事件("阵亡", &A, &记录者::一参);
    中心->添加监听事件("两个", &A, &记录者::两参);
    中心->添加监听事件("更新属性", &B, &记录者::三参);
    中心->触发事件("阵亡", std::make_shared<int>(7));
    中心->触发事件("两个", 1, std::string("x"));
    // The two integers are added before logging, so 1 and 0 come out as the 1 in "B1修仙世家".
    中心->触发事件("更新属性", 1, 0, "修仙世家");  // a string literal stands for std::string
    EXPECT_EQ(日志, (std::vector<std::string>{"A7", "A1x", "B1修仙世家"}));
}

TEST_F(事件Test, ANameRefusesAnotherSignature) {
    中心->添加监听事件("阵亡", &A, &记录者::一参);
    EXPECT_THROW(中心->触发事件("阵亡"), 事件签名错误);
    EXPECT_THROW(中心->添加监听事件("阵亡", &A, &记录者::无参), 事件签名错误);
    EXPECT_THROW(中心->移除监听事件("阵亡", &A, &记录者::无参), 事件签名错误);
    // The argument count matches here, but an int is no std::shared_ptr<int>.
    EXPECT_THROW(中心->触发事件("阵亡", 3), 事件签名错误);
}

TEST_F(事件Test, ASecondPanelInstanceIsTheOnlyOneCalledAfterTheFirstLeft) {
    记录者 旧{&日志, "旧"}, 新{&日志, "新"};
    中心->添加监听事件("更新属性", &旧, &记录者::三参);
    中心->移除监听事件("更新属性", &旧, &记录者::三参);
    中心->添加监听事件("更新属性", &新, &记录者::三参);
    中心->触发事件("更新属性", 3, 0, "天资");
    EXPECT_EQ(日志, (std::vector<std::string>{"新3天资"}));
}

TEST_F(事件Test, ListenersMayRemoveThemselvesAndOthersDuringATrigger) {
    struct 自删 {
        事件脚本* 中心;
        std::vector<std::string>* 日志;
        std::unique_ptr<记录者>* 下一个;
        void 运行() {
            日志->push_back("自删");
            中心->移除监听事件("灵石", this, &自删::运行);
            中心->移除监听事件("灵石", 下一个->get(), &记录者::无参);
            // The removal above must come first, because get() would return null once the owner is
            // reset.
            下一个->reset();                                // the owner is gone: it must not be called
            中心->添加监听事件("灵石", this, &自删::运行);  // runs from the next trigger on
        }
    };
    auto 后 = std::make_unique<记录者>(记录者{&日志, "后"});
    记录者* 后指针 = 后.get();
    自删 s{&*中心, &日志, &后};
    中心->添加监听事件("灵石", &s, &自删::运行);
    中心->添加监听事件("灵石", 后指针, &记录者::无参);
    中心->添加监听事件("灵石", &A, &记录者::无参);
    中心->触发事件("灵石");
    // The list was s, 后, A when the trigger began. 后 is skipped after its removal, A still runs,
    // and the copy of s added again waits.
    EXPECT_EQ(日志, (std::vector<std::string>{"自删", "A"}));
    // This takes out the registration s made for itself while running; otherwise the next trigger
    // would log another "自删".
    中心->移除监听事件("灵石", &s, &自删::运行);
    中心->触发事件("灵石");
    EXPECT_EQ(日志, (std::vector<std::string>{"自删", "A", "A"}));
}

TEST_F(事件Test, AFailingListenerStopsTheRestAndReachesTheTrigger) {
    struct 失败 {
        void 运行() { throw std::runtime_error("坏"); }
    } f;
    中心->添加监听事件("灵石", &f, &失败::运行);
    中心->添加监听事件("灵石", &A, &记录者::无参);
    // The exception arrives with its own type, and A, added after f, is not reached.
    EXPECT_THROW(中心->触发事件("灵石"), std::runtime_error);
    EXPECT_TRUE(日志.empty());
}
