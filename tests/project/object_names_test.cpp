// Names the author types for objects: each becomes a variable of the game
// script and of the web page, so one that would break either is refused
// with the reason.
#include "project/object_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectNames, NamesThatWouldBreakTheScriptOrThePageAreRefusedWithTheReason) {
    for (const char* good : {"精灵1", "按钮_开始", "hero2", "_x", "文字Ａ", "αβ"})
        EXPECT_EQ(project::objectNameProblem(good), "") << good;
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", "名称不能为空"},
        {"1号", "名称不能以数字开头，它在脚本和网页中都是变量名"},
        {"精灵 1", "名称不能含有空格或换行，它在脚本和网页中都是变量名；请只用汉字、字母、数字和下划线"},
        {"他说\"好\"", "名称不能含有引号，它在脚本和网页中都是变量名；请只用汉字、字母、数字和下划线"},
        {"甲，乙", "名称不能含有逗号，它在脚本和网页中都是变量名；请只用汉字、字母、数字和下划线"},
        {"f(x)", "名称不能含有括号，它在脚本和网页中都是变量名；请只用汉字、字母、数字和下划线"},
        {"a+b", "名称不能含有符号“+”，它在脚本和网页中都是变量名；请只用汉字、字母、数字和下划线"},
        {"甲＝乙", "名称不能含有符号“＝”，它在脚本和网页中都是变量名；请只用汉字、字母、数字和下划线"},
        {"a\\b", "名称不能含有符号“\\”，它在脚本和网页中都是变量名；请只用汉字、字母、数字和下划线"},
        {"var", "名称“var”是网页脚本自己用的词，请换一个名称"},
        {"类型", "名称“类型”是网页脚本自己用的词，请换一个名称"},
        {"游戏", "名称“游戏”是网页脚本自己用的词，请换一个名称"},
        {"规则1", "名称不能含有脚本关键字“则”"},
        {"物品栏", "名称不能含有脚本关键字“物品”"},
    };
    for (const auto& [name, why] : refused)
        EXPECT_EQ(project::objectNameProblem(name), why) << name;
    // "场比" holds the bytes of ” across its two characters: still a name.
    EXPECT_EQ(project::objectNameProblem("一场比赛"), "");
}

} // namespace
