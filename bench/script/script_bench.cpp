// Rate of the script engine on a counting loop (an assignment with 加, a
// 判断 with ＞, a concatenation), beside Lua 5.4 running the same loop in the
// same process, interleaved round by round; printed are the medians and the
// ratio of the two times. Usage: script_bench [passes [rounds [engine|lua]]];
// naming one side runs only that one (to profile it) and prints its time.
#include "../bench_timing.h"
#include "base/files.h"
#include "base/text.h"
#include "player/runtime/engine_command_names.h"
#include "player/script/script_engine.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The player's dispatch knows the sixty names; the bench runs none of them.
class IdleCommands : public player::script::EngineCommands {
  public:
    bool isEngineCommand(std::string_view name) const override {
        return player::runtime::engineCommandNamed(name).has_value();
    }
    std::string runEngineCommand(const std::string&) override { return {}; }
};

// The statements of one pass, the same in both languages.
constexpr int statementsPerPass = 3;
// Lines the engine goes through in one pass: the tail, the assignment, the
// 判断 with its 则, skipped 跳出循环 and 结束判断, and the concatenation.
constexpr int engineLinesPerPass = 7;

std::string engineLoop(long passes) {
    std::string limit = base::formatDecimal(passes);
    return "变量 计数\r\n变量 文字\r\n计数＝0\r\n循环\r\n计数＝加(计数,1)\r\n判断(计数＞" + limit +
           ")\r\n则\r\n跳出循环\r\n结束判断\r\n文字＝“第”＋计数＋“次”\r\n循环尾";
}

std::string luaLoop(long passes) {
    return "local n, s = 0, ''\n"
           "while true do\n"
           "  n = n + 1\n"
           "  if n > " +
           std::to_string(passes) +
           " then break end\n"
           "  s = '第' .. n .. '次'\n"
           "end\n"
           "return s\n";
}

} // namespace

int main(int argc, char** argv) {
    long passes = argc > 1 ? std::atol(argv[1]) : 10000000;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    std::string only = argc > 3 ? argv[3] : "";
    bool runEngine = only != "lua", runLua = only != "engine";

    // A run folder whose module folder holds one module and was installed
    // long ago, as a built game's is.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("quilkit-script-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::string runDirectory = base::systemPathFromNative(root.string());
    player::script::ModuleFolder installed(base::joinPath(runDirectory, "模块"));
    base::createFolder(installed.path());
    base::writeWholeFile(installed.filePath("打招呼"), "信息框(参数1)[mk-125]参数1");
    std::string nativeModules = base::nativePath(installed.path());
    timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, nativeModules.c_str(), longAgo, 0);

    player::script::ScriptHost host;
    base::SystemRandom random;
    player::script::ScriptEngine engine(host, random, runDirectory);
    IdleCommands commands;
    engine.setEngineCommands(&commands);
    // The folder's change time is now; a real game's is not.
    struct stat info {};
    ::stat(nativeModules.c_str(), &info);
    std::int64_t quiet = (static_cast<std::int64_t>(info.st_ctim.tv_sec) + 60) * 1'000'000'000;
    engine.moduleFolder().setWallClock([quiet] { return quiet; });

    std::string script = engineLoop(passes);
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    std::string luaScript = luaLoop(passes);
    if (luaL_loadstring(lua, luaScript.c_str()) != LUA_OK) {
        std::fprintf(stderr, "lua: %s\n", lua_tostring(lua, -1));
        return 1;
    }

    // Round by round, the engine then Lua, each on the whole loop.
    std::vector<double> engineMs, luaMs;
    std::string engineResult, luaResult;
    for (int round = 0; round < rounds; ++round) {
        double start = bench::nowMs();
        if (runEngine) {
            engine.runRoutineText(script, "");
            engineMs.push_back(bench::nowMs() - start);
            engineResult = engine.variables().value(engine.findVariable("文字"));
        }
        if (!runLua)
            continue;
        lua_pushvalue(lua, -1);
        start = bench::nowMs();
        if (lua_pcall(lua, 0, 1, 0) != LUA_OK) {
            std::fprintf(stderr, "lua: %s\n", lua_tostring(lua, -1));
            return 1;
        }
        luaMs.push_back(bench::nowMs() - start);
        luaResult = lua_tostring(lua, -1);
        lua_pop(lua, 1);
    }
    lua_close(lua);
    std::filesystem::remove_all(root);
    if (!runEngine || !runLua) {
        std::vector<double>& ms = runEngine ? engineMs : luaMs;
        std::printf("%s alone: %.3f s\n", runEngine ? "engine" : "lua 5.4",
                    rounds > 0 ? bench::median(ms) / 1000.0 : 0.0);
        return 0;
    }

    // The engine's pass that breaks still finishes: one concatenation more.
    if (engineResult != "第" + base::formatDecimal(passes + 1) + "次" ||
        luaResult != "第" + base::formatDecimal(passes) + "次") {
        std::fprintf(stderr, "the two loops disagree\n");
        return 1;
    }
    double engineSeconds = bench::median(engineMs) / 1000.0;
    double luaSeconds = bench::median(luaMs) / 1000.0;
    double enginePasses = static_cast<double>(passes) / engineSeconds;
    double luaPasses = static_cast<double>(passes) / luaSeconds;
    std::printf("passes: %ld, median of %d interleaved rounds\n", passes, rounds);
    std::printf("engine: %.3f s, %.0f statement lines/s (%.0f lines visited/s)\n", engineSeconds,
                enginePasses * statementsPerPass, enginePasses * engineLinesPerPass);
    std::printf("lua 5.4: %.3f s, %.0f statement lines/s\n", luaSeconds,
                luaPasses * statementsPerPass);
    std::printf("engine time / lua time: %.2f (goal: at most 1.00)\n", engineSeconds / luaSeconds);
    return 0;
}
