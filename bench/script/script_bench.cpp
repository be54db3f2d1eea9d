// The script engine beside the lua5.4 program on three workloads, each side
// doing the same work in the same shape, round by round in turn:
// - texts: a text built with ＋ and a seven-way 判断 chain of 寻找文本 tests,
//   10^6 passes (Lua: `..` and an if-chain of string.find);
// - objects: the clock routine of a game run 10,000 times, each run setting
//   the left and top of 200 sprites from their getters through the player's
//   engine commands (Lua: getter and setter functions over a table of
//   objects, the shape of a host binding);
// - counting: a loop of an assignment with 加, a 判断 and a concatenation,
//   10^7 passes.
// Lua runs as its own process; its start-up (the same program on an empty
// file, timed in the same rounds) is taken off. The outputs of the two sides
// are compared. Printed: the medians and the ratio engine / Lua.
// Usage: script_bench [rounds [scale]]   (scale divides the passes, to try it)
//        script_bench engine <workload 1-3> [scale]   (that one on the engine
//        alone, once, to profile it)
#include "../bench_timing.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "player/runtime/engine_commands.h"
#include "player/script/script_engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace rt = player::runtime;

// The lua5.4 program on `file`: what it printed and the wall time it took.
struct LuaRun {
    bool ok = false;
    std::string output;
    double ms = 0;
};

LuaRun runLua(const std::string& file) {
    LuaRun result;
    int ends[2];
    if (::pipe(ends) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::string program = "lua5.4";
    std::vector<char*> argv{program.data(), const_cast<char*>(file.c_str()), nullptr};
    const double start = bench::nowMs();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "lua5.4", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        return result;
    }
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.ms = bench::nowMs() - start;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    while (!result.output.empty() && result.output.back() == '\n')
        result.output.pop_back();
    return result;
}

// The engine commands' window, pictures and scene: a game without a window.
struct NoWindow : rt::GameActions {
    void openGameWindow(const std::string&, int, int) override {}
    void loadScriptFile(const std::string&) override {}
    void stopClock() override {}
    void playMusic(const std::string&) override {}
    void stopMusic() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    std::string screenshotTime() override { return {}; }
    int windowWidth() override { return 640; }
    int windowHeight() override { return 480; }
    std::string windowTitle() override { return {}; }
    void setWindowWidth(int) override {}
    void setWindowHeight(int) override {}
    void setWindowTitle(const std::string&) override {}
    void setCursorHidden(bool) override {}
};
struct NoPictures : rt::PictureFiles {
    std::optional<std::pair<int, int>> pictureSize(const std::string&) override { return {}; }
    bool convertToBmp(const std::string&, const std::string&) override { return false; }
};

// A player's script side: its state, engine and engine commands, in a run
// folder whose module folder holds one module and was installed long ago,
// as a built game's is.
struct Player {
    explicit Player(const std::string& runDirectory)
        : state(runDirectory, 16), engine(host, random, runDirectory),
          commands(state, engine, window, pictures, scene) {
        engine.setEngineCommands(&commands);
        // The folder's change time is now; a real game's is not.
        struct stat info {};
        ::stat(base::nativePath(engine.moduleFolder().path()).c_str(), &info);
        const std::int64_t quiet = (static_cast<std::int64_t>(info.st_ctim.tv_sec) + 60) * 1'000'000'000;
        engine.moduleFolder().setWallClock([quiet] { return quiet; });
    }
    std::string value(const char* name) {
        return engine.variables().value(engine.findVariable(base::utf8ToGbk(name)));
    }

    player::script::ScriptHost host;
    base::SystemRandom random;
    NoWindow window;
    NoPictures pictures;
    rt::SceneServices scene;
    rt::PlayerState state;
    player::script::ScriptEngine engine;
    rt::EngineCommandRunner commands;
};

// One workload: what each side runs and how its output is read.
struct Workload {
    const char* name;
    double goal;                                     // engine / Lua at most
    std::function<std::string(Player&)> runEngine;   // runs, gives the output (UTF-8)
    std::string luaSource;
    std::vector<double> engineMs, luaMs;
    std::string engineOutput, luaOutput;
};

std::string lines(const std::vector<std::string>& text) {
    std::string joined;
    for (const std::string& line : text)
        joined += (joined.empty() ? "" : "\r\n") + base::utf8ToGbk(line);
    return joined;
}

// Texts: 第<n>号 built, then sorted into seven ways by 寻找文本.
Workload textWorkload(long passes) {
    const std::string limit = std::to_string(passes);
    std::vector<std::string> engine{"变量 计数", "变量 文字", "变量 种类", "计数＝0", "种类＝0", "循环",
                                    "计数＝加(计数,1)", "文字＝“第”＋计数＋“号”"};
    for (int k = 1; k <= 6; ++k) {
        engine.push_back("判断(寻找文本(文字,“" + std::to_string(k) + "号”)＝“真”)");
        engine.push_back("则");
        engine.push_back("种类＝加(种类," + std::to_string(k) + ")");
        engine.push_back("否则");
    }
    engine.push_back("种类＝加(种类,7)");
    for (int k = 1; k <= 6; ++k)
        engine.push_back("结束判断");
    for (const char* line : {"判断(计数≥", "则", "跳出循环", "结束判断", "循环尾"})
        engine.push_back(line);
    engine[engine.size() - 5] += limit + ")";
    std::string lua = "local n, s, kind = 0, '', 0\n"
                      "local find = string.find\n"
                      "while true do\n"
                      "  n = n + 1\n"
                      "  s = '第' .. n .. '号'\n";
    for (int k = 1; k <= 6; ++k)
        lua += std::string(k == 1 ? "  if" : "  elseif") + " find(s, '" + std::to_string(k) +
               "号', 1, true) then kind = kind + " + std::to_string(k) + "\n";
    lua += "  else kind = kind + 7 end\n"
           "  if n >= " + limit + " then break end\n"
           "end\n"
           "print(kind .. ' ' .. s)\n";
    std::string script = lines(engine);
    return {"texts, ＋ and a 7-way 判断 of 寻找文本, 10^6", 1.0,
            [script](Player& p) {
                p.engine.runRoutineText(script, "");
                return base::gbkToUtf8(p.value("种类")) + " " + base::gbkToUtf8(p.value("文字"));
            },
            lua, {}, {}, {}, {}};
}

// Objects: a clock routine moving 200 sprites by their getters and setters.
Workload objectWorkload(long ticks) {
    constexpr int sprites = 200;
    const std::string setUp = lines({"变量 i", "i＝0", "循环", "i＝加(i,1)",
                                     "创建精灵(“a.bmp”,i,0,0,0,32,32)", "判断(i≥200)", "则",
                                     "跳出循环", "结束判断", "循环尾"});
    const std::string tick = lines({"i＝0", "循环", "i＝加(i,1)", "置精灵左边(i,加(取精灵左边(i),1))",
                                    "置精灵顶边(i,加(取精灵顶边(i),2))", "判断(i≥200)", "则", "跳出循环",
                                    "结束判断", "循环尾"});
    std::string lua = "local objects = {}\n"
                      "for i = 1, " + std::to_string(sprites) + " do objects[i] = {left = i, top = 0} end\n"
                      "local function getLeft(n) local o = objects[n] if o then return o.left end return 0 end\n"
                      "local function getTop(n) local o = objects[n] if o then return o.top end return 0 end\n"
                      "local function setLeft(n, v) local o = objects[n] if o then o.left = v end end\n"
                      "local function setTop(n, v) local o = objects[n] if o then o.top = v end end\n"
                      "local function tick()\n"
                      "  local i = 0\n"
                      "  while true do\n"
                      "    i = i + 1\n"
                      "    setLeft(i, getLeft(i) + 1)\n"
                      "    setTop(i, getTop(i) + 2)\n"
                      "    if i >= " + std::to_string(sprites) + " then break end\n"
                      "  end\n"
                      "end\n"
                      "for t = 1, " + std::to_string(ticks) + " do tick() end\n"
                      "local left, top = 0, 0\n"
                      "for i = 1, #objects do left = left + objects[i].left top = top + objects[i].top end\n"
                      "print(#objects .. ' ' .. left .. ' ' .. top)\n";
    return {"objects, 200 sprites' getters and setters, 10^4 ticks", 1.0,
            [setUp, tick, ticks](Player& p) {
                p.engine.runRoutineText(setUp, "");
                for (long t = 0; t < ticks; ++t)
                    p.engine.runRoutineText(tick, "");
                long long left = 0, top = 0;
                p.state.objects.updateAll([&](int, rt::GameObject& o) {
                    left += o.left;
                    top += o.top;
                });
                return std::to_string(p.state.objects.size()) + " " + std::to_string(left) + " " +
                       std::to_string(top);
            },
            lua, {}, {}, {}, {}};
}

// Counting: the loop of the first version of this benchmark.
Workload countingWorkload(long passes) {
    const std::string limit = std::to_string(passes);
    const std::string script = lines({"变量 计数", "变量 文字", "计数＝0", "循环", "计数＝加(计数,1)",
                                      "判断(计数＞" + limit + ")", "则", "跳出循环", "结束判断",
                                      "文字＝“第”＋计数＋“次”", "循环尾"});
    // The engine's pass that breaks still finishes: one concatenation more,
    // which the Lua twin makes too.
    std::string lua = "local n, s = 0, ''\n"
                      "while true do\n"
                      "  n = n + 1\n"
                      "  if n > " + limit + " then s = '第' .. n .. '次' break end\n"
                      "  s = '第' .. n .. '次'\n"
                      "end\n"
                      "print(s)\n";
    return {"counting loop, 10^7", 0.70,
            [script](Player& p) {
                p.engine.runRoutineText(script, "");
                return base::gbkToUtf8(p.value("文字"));
            },
            lua, {}, {}, {}, {}};
}

} // namespace

int main(int argc, char** argv) {
    const bool engineAlone = argc > 2 && std::string(argv[1]) == "engine";
    const int rounds = engineAlone ? 1 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int argumentShift = engineAlone ? 1 : 0;
    const long scale = argc > 2 + argumentShift ? std::max(1L, std::atol(argv[2 + argumentShift])) : 1;

    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("quilkit-script-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    const std::string runDirectory = base::systemPathFromNative(root.string());
    const std::string modules = base::joinPath(runDirectory, "模块");
    base::createFolder(modules);
    base::writeWholeFile(base::joinPath(modules, "打招呼"), "信息框(参数1)[mk-125]参数1");
    const std::string nativeModules = base::nativePath(modules);
    timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, nativeModules.c_str(), longAgo, 0);

    std::vector<Workload> workloads{textWorkload(1000000 / scale), objectWorkload(10000 / scale),
                                    countingWorkload(10000000 / scale)};
    if (engineAlone) {
        const int k = std::clamp(std::atoi(argv[2]), 1, static_cast<int>(workloads.size())) - 1;
        Player player(runDirectory);
        const double start = bench::nowMs();
        const std::string output = workloads[k].runEngine(player);
        std::printf("%s: %.0f ms, %s\n", workloads[k].name, bench::nowMs() - start, output.c_str());
        std::filesystem::remove_all(root);
        return 0;
    }
    std::vector<std::string> luaFiles;
    for (std::size_t i = 0; i < workloads.size(); ++i) {
        luaFiles.push_back((root / ("workload" + std::to_string(i) + ".lua")).string());
        std::ofstream(luaFiles.back()) << workloads[i].luaSource;
    }
    const std::string emptyLua = (root / "empty.lua").string();
    std::ofstream(emptyLua) << "";

    // Round by round: every workload on the engine (a fresh player each
    // time), then in Lua, then Lua's start-up alone.
    std::vector<double> startUpMs;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < workloads.size(); ++i) {
            Workload& w = workloads[i];
            {
                Player player(runDirectory);
                const double start = bench::nowMs();
                w.engineOutput = w.runEngine(player);
                w.engineMs.push_back(bench::nowMs() - start);
            }
            LuaRun lua = runLua(luaFiles[i]);
            if (!lua.ok) {
                std::printf("the lua5.4 program did not run: script benchmark left out\n");
                std::filesystem::remove_all(root);
                return 0;
            }
            w.luaOutput = lua.output;
            w.luaMs.push_back(lua.ms);
            startUpMs.push_back(runLua(emptyLua).ms);
        }
    }
    std::filesystem::remove_all(root);

    const double startUp = bench::median(startUpMs);
    std::printf("medians of %d interleaved rounds; lua5.4 as a process, its start-up (%.1f ms) taken off\n",
                rounds, startUp);
    std::printf("%-56s %10s %10s %7s %6s\n", "", "engine", "lua5.4", "ratio", "goal");
    bool agree = true;
    for (const Workload& w : workloads) {
        const double engine = bench::median(w.engineMs);
        const double lua = std::max(bench::median(w.luaMs) - startUp, 0.001);
        std::printf("%-56s %7.0f ms %7.0f ms %7.2f %6.2f%s\n", w.name, engine, lua, engine / lua, w.goal,
                    engine / lua <= w.goal ? "" : "  (not met)");
        if (w.engineOutput != w.luaOutput) {
            std::printf("  outputs differ: engine \"%s\", lua \"%s\"\n", w.engineOutput.c_str(),
                        w.luaOutput.c_str());
            agree = false;
        }
    }
    return agree ? 0 : 1;
}
