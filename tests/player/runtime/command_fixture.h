// The engine commands over a real script engine in a scratch run folder, with
// the window, picture and scene sides recorded.
#pragma once

#include "../../project/scratch_run_directory.h"
#include "base/clock.h"
#include "player/runtime/engine_commands.h"

#include <map>
#include <string>
#include <vector>

namespace player::runtime::testing {

// Stands in for the game window. Size and title are kept as plain values that the getters give
// back and leave no entry in calls; the other actions add a line of the form name:arguments, so a
// test can compare their order as well.
struct RecordingActions : GameActions {
    std::vector<std::string> calls;
    // What "loading" a script file runs: its first two pieces, given here.
    std::map<std::string, std::string> files;
    // Not owned. It stays null until the fixture's SetUp has built the engine, and until then
    // loading a script is only recorded.
    script::ScriptEngine* engine = nullptr;
    int width = 380, height = 250;
    std::string title;

    // The height comes before the width and the recorded text keeps that order: a call with h 300
    // and w 400 ends in "300,400".
    void openGameWindow(const std::string& t, int h, int w) override {
        calls.push_back("创建引擎:" + t + "," + std::to_string(h) + "," + std::to_string(w));
    }
    // A name without an entry in files is recorded and runs nothing, which gives a test an empty
    // script file.
    void loadScriptFile(const std::string& name) override {
        calls.push_back("载入:" + name);
        if (engine && files.count(name))
            engine->runRoutineText(files[name], "");
    }
    void stopClock() override { calls.push_back("关闭时钟"); }
    void playMusic(const std::string& path) override { calls.push_back("音乐:" + path); }
    void stopMusic() override { calls.push_back("停止音乐"); }
    bool saveScreenshot(const std::string& name) override {
        calls.push_back("截图:" + name);
        return true;
    }
    // A fixed time makes the name of a screenshot predictable.
    std::string screenshotTime() override { return "20240102030405"; }
    int windowWidth() override { return width; }
    int windowHeight() override { return height; }
    std::string windowTitle() override { return title; }
    void setWindowWidth(int w) override { width = w; }
    void setWindowHeight(int h) override { height = h; }
    void setWindowTitle(const std::string& t) override { title = t; }
    void setCursorHidden(bool hidden) override { calls.push_back(hidden ? "隐藏鼠标" : "显示鼠标"); }
};

struct RecordingPictures : PictureFiles {
    std::vector<std::string> conversions;
    std::optional<std::pair<int, int>> pictureSize(const std::string& path) override {
        if (path == "p.png")
            return std::make_pair(64, 32);
        return std::nullopt;
    }
    // Reports success without writing a file, so a test that needs the BMP on disk must write it
    // itself.
    bool convertToBmp(const std::string& from, const std::string& to) override {
        conversions.push_back(from + ">" + to);
        return true;
    }
};

struct RecordingScene : SceneServices {
    std::vector<std::string> calls;
    void record(std::string what) { calls.push_back(std::move(what)); }
    // Joins the numbers with commas, {1, 5, 1} giving "1,5,1". The text is empty only before the
    // first number, so no comma leads.
    static std::string args(std::initializer_list<int> values) {
        std::string text;
        for (int v : values)
            text += (text.empty() ? "" : ",") + std::to_string(v);
        return text;
    }
    void refresh() override { record("刷新"); }
    void setFrameInterval(int ms) override { record("优化显示:" + args({ms})); }
    void moveVertically(int n, int s, int c) override { record("前进:" + args({n, s, c})); }
    void moveHorizontally(int n, int s, int c) override { record("左移:" + args({n, s, c})); }
    void moveObject(int n, int l, int t) override { record("移动:" + args({n, l, t})); }
    // Answers without recording, so a test checks the returned text and not calls.
    std::string collisionTest(int n) override { return std::to_string(n) + "碰撞到0"; }
    // Answers 1 but adds no pack to the player's state; a test that goes on to use pack 1 has to
    // add it there.
    int loadAnimationPack(const std::string& file) override {
        record("动画包:" + file);
        return 1;
    }
    // Attaching takes the object first and detaching takes the pack first; each is recorded in the
    // order it was received.
    void attachAnimation(int o, int p) override { record("置动画:" + args({o, p})); }
    void detachAnimation(int p, int o) override { record("停止动画:" + args({p, o})); }
    void loadSkeleton(const std::string& a, int o) override { record("骨骼:" + a + ":" + args({o})); }
    void setRotation(int o, int d) override { record("旋转:" + args({o, d})); }
    void fadeOut(int o) override { record("淡出:" + args({o})); }
    void fadeIn(int o) override { record("淡入:" + args({o})); }
};

class CommandFixture : public ScratchRunDirectory {
  protected:
    // The order matters: the runner is built on the state and the engine, and only then can the
    // engine be given the runner and the actions the engine.
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        state = std::make_unique<PlayerState>(run_);
        engine = std::make_unique<script::ScriptEngine>(host, random, run_);
        runner = std::make_unique<EngineCommandRunner>(*state, *engine, actions, pictures, scene);
        engine->setEngineCommands(runner.get());
        actions.engine = engine.get();
    }
    // Goes in the reverse order of SetUp, so the runner is gone before the engine and the state it
    // was built on.
    void TearDown() override {
        runner.reset();
        engine.reset();
        state.reset();
        ScratchRunDirectory::TearDown();
    }

    // Hands one line straight to the command runner and gives its answer, while script() below
    // runs text through the script engine.
    std::string run(const std::string& line) { return runner->runEngineCommand(line); }
    void script(const std::string& text) { engine->runRoutineText(text, ""); }
    // Gives a copy as of this call, so a test must ask again after a command that changes the
    // object.
    GameObject object(int n) const { return state->objects.object(n).value(); }

    script::ScriptHost host;
    base::SequenceRandom random{{1}};
    RecordingActions actions;
    RecordingPictures pictures;
    RecordingScene scene;
    std::unique_ptr<PlayerState> state;
    std::unique_ptr<script::ScriptEngine> engine;
    std::unique_ptr<EngineCommandRunner> runner;
};

} // namespace player::runtime::testing
