/*
 * Checks the engine command names in both directions, number to name and name to number, and which
 * commands take an object number first.
 */
#include "player/runtime/engine_command_names.h"

#include <gtest/gtest.h>

#include <set>

namespace player::runtime {
namespace {

TEST(EngineCommandNames, SixtyDistinctNamesFoundByTheirPosition) {
    std::set<std::string> seen;
    for (int k = 1; k <= engineCommandCount; ++k) {
        auto command = static_cast<EngineCommand>(k);
        const std::string& name = engineCommandName(command);
        // The insertion fails for a name seen before, so two commands sharing a name are caught
        // here.
        EXPECT_TRUE(seen.insert(name).second) << k;
        EXPECT_EQ(engineCommandNamed(name), command) << k;
    }
    EXPECT_EQ(engineCommandNamed("创建引擎"), EngineCommand::createEngine);
    EXPECT_EQ(engineCommandNamed("取碰撞"), EngineCommand::getCollision);
    EXPECT_EQ(engineCommandNamed("置精灵旋转"), EngineCommand::setRotation);
}

TEST(EngineCommandNames, OnlyExactNamesMatch) {
    for (const char* name : {"", " 创建精灵", "创建精灵 ", "创建", "创建精灵(", "取精灵数()"})
        EXPECT_FALSE(engineCommandNamed(name).has_value()) << name;
}

TEST(EngineCommandNames, ObjectFirstCommands) {
    // These are the enum's own values, counted from 1, so moving a command in the enum means
    // changing this list as well.
    std::set<int> expected = {4, 5, 6, 7, 8, 9, 15, 21, 22, 23, 25, 26, 27, 28, 30, 35, 39, 40, 41, 52, 53, 54, 55, 60};
    for (int k = 1; k <= engineCommandCount; ++k)
        EXPECT_EQ(takesObjectFirst(static_cast<EngineCommand>(k)), expected.count(k) == 1) << k;
}

} // namespace
} // namespace player::runtime
