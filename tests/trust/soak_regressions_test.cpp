// Faults the soak bot found, kept as tests.
#include "tests/battle/battle_fixture.hpp"

using R = ScriptedRandom;

// Seed 11 of the soak: the player fled a fight in which the enemy fell to 0, pressed "奋起反抗"
// again (the buttons stay after a flee), and the new battle counted the fallen enemy as living: no
// unit could target it, no turn ended, every button stayed disabled.
TEST_F(战斗夹具, AnEnemyThatFellInABattleThePlayerFledStaysFallenAndTheNextBattleEnds) {
    auto 敌 = 造("恶霸", 50, 5, 0);
    敌->_血量 = 0;
    资源.随机.push(std::vector<R::Value>{0, 0});  // the speech lines of the two cards
    开战(敌, 1);                                  // its first frames already see no living enemy
    d.frames(2);
    EXPECT_EQ(报.结果, std::vector<int32_t>{1});
    EXPECT_FALSE(z);  // the battle is over and its panel gone
}
