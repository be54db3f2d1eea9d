// A script engine over a scratch run folder, with a host and an engine-command
// dispatch that record what the script asked of them.
#pragma once

#include "base/clock.h"
#include "base/files.h"
#include "player/script/script_engine.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace player::script::testing {

// Stands in for the player's window and system. Each request is appended to one list as a short
// text, so a test can compare both the arguments and the order of different kinds of calls.
class RecordingHost : public ScriptHost {
  public:
    std::vector<std::string> calls;
    // Shared by both kinds of question and used up from the front. An entry without a value stands
    // for a cancelled dialog.
    std::deque<std::optional<std::string>> answers; // for input boxes and file dialogs
    // Called from inside showMessageBox, so whatever it runs is nested in the statement that
    // opened the box. Left empty, the box returns at once.
    std::function<void()> duringMessageBox;         // e.g. a timer routine that runs meanwhile
    // Handed back unchanged by takeSnapshot and receivedData, which leave no entry in calls.
    std::string snapshot, received;
    std::map<int, int> fontSizes;

    void showMessageBox(const std::string& text, int flags, const std::string& title) override {
        // Recorded before the callback runs, so calls made by a nested routine come after the box
        // that was open at the time.
        calls.push_back("信息框:" + text + "|" + std::to_string(flags) + "|" + title);
        if (duringMessageBox)
            duringMessageBox();
    }
    std::optional<std::string> askForText(const std::string& prompt, const std::string& title,
                                          const std::string& initial) override {
        calls.push_back("输入框:" + prompt + "|" + title + "|" + initial);
        return nextAnswer();
    }
    std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& filter,
                                                const std::string& folder) override {
        calls.push_back("打开文件:" + title + "|" + filter + "|" + folder);
        return nextAnswer();
    }
    void pause(int ms, bool processEvents) override {
        // Does not wait; the two prefixes are how a test tells whether events were to be processed
        // during the pause.
        calls.push_back(std::string(processEvents ? "延迟:" : "延时:") + std::to_string(ms));
    }
    void endProgram() override { calls.push_back("结束"); }
    void beep() override { calls.push_back("鸣叫"); }
    void startProgram(const std::string& line) override { calls.push_back("运行:" + line); }
    void connectToServer(const std::string& host, int port) override {
        calls.push_back("连接:" + host + ":" + std::to_string(port));
    }
    void sendData(const std::string& data) override { calls.push_back("发送:" + data); }
    void openWebPage(const std::string& address, int l, int t, int w, int h) override {
        calls.push_back("网页:" + address + rect(l, t, w, h));
    }
    void closeWebPage() override { calls.push_back("销毁网页"); }
    void playVideo(const std::string& path, int l, int t, int w, int h) override {
        calls.push_back("视频:" + path + rect(l, t, w, h));
    }
    std::string takeSnapshot() override { return snapshot; }
    std::string receivedData() override { return received; }
    std::optional<int> fontSizeOfObject(int n) override {
        auto found = fontSizes.find(n);
        // An object without an entry has no font size, which differs from having size 0.
        if (found == fontSizes.end())
            return std::nullopt;
        return found->second;
    }

  private:
    static std::string rect(int l, int t, int w, int h) {
        return "@" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) + "," +
               std::to_string(h);
    }
    std::optional<std::string> nextAnswer() {
        if (answers.empty())
            return std::nullopt;
        // Copied before the pop, since front() gives a reference to the element that pop_front()
        // destroys.
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A few engine commands: 移动精灵 records its evaluated arguments, 取标签文字
// gives "" (an object with an empty text), f gives its first argument in
// brackets.
class FakeCommands : public EngineCommands {
  public:
    explicit FakeCommands(ScriptEngine& engine) : engine_(engine) {}
    // One entry for each command run, in order. The raw call text is kept except for 移动精灵, whose
    // entry is rewritten with evaluated arguments.
    std::vector<std::string> lines;

    bool isEngineCommand(std::string_view name) const override {
        return name == "移动精灵" || name == "取标签文字" || name == "f";
    }
    std::string runEngineCommand(const std::string& line) override {
        lines.push_back(line);
        // Without a parenthesis find gives npos, and the whole line is the name.
        std::string name = line.substr(0, line.find('('));
        if (name == "移动精灵") {
            // Arguments are evaluated here, by asking the engine for them by position from 1.
            // 移动精灵(1,5,5) is therefore recorded as 移动精灵:1,5,5.
            lines.back() = "移动精灵:" + engine_.argumentValue(line, 1) + "," +
                           engine_.argumentValue(line, 2) + "," + engine_.argumentValue(line, 3);
            return {};
        }
        if (name == "f")
            return "[" + engine_.argumentValue(line, 1) + "]";
        return {};
    }

  private:
    ScriptEngine& engine_;
};

// Gives each test its own engine, host and run folder, so no variables, modules or files pass from
// one test to the next.
class ScriptTest : public ::testing::Test {
  protected:
    // The process id and the test name keep test processes running side by side out of each
    // other's folder. Members are initialised in the order of their declaration, not of this list:
    // root_ must precede rootGbk_, and host_, random_ and rootGbk_ must precede engine_.
    ScriptTest()
        : root_(std::filesystem::temp_directory_path() /
                ("quilkit-script-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          rootGbk_(prepare(root_)), random_({4, 9}), engine_(host_, random_, rootGbk_),
          commands_(engine_) {
        // Done in the body because the two need each other: the dispatch takes a finished engine,
        // and the engine can be given the dispatch only afterwards.
        engine_.setEngineCommands(&commands_);
    }
    ~ScriptTest() override { std::filesystem::remove_all(root_); }

    // Lines joined by CR LF, as routine texts are.
    static std::string routine(std::initializer_list<std::string_view> lines) {
        std::string text;
        // A flag rather than a test for empty text, since the first line may itself be empty: an
        // empty line and then a must give CR LF and a.
        bool first = true;
        for (std::string_view line : lines) {
            if (!first)
                text += "\r\n";
            first = false;
            text += line;
        }
        return text;
    }
    void run(std::initializer_list<std::string_view> lines, std::string_view parameter = "") {
        engine_.runRoutineText(routine(lines), parameter);
    }
    void declare(const std::string& name, const std::string& value) {
        // Sets the value whether or not the name existed, unlike a declaration in a script, which
        // keeps the old value.
        engine_.variables().setValue(engine_.variables().declare(name), value);
    }
    std::string value(const std::string& name) {
        return engine_.variables().value(engine_.findVariable(name));
    }
    void writeModule(const std::string& name, const std::string& content) {
        // A failed ASSERT returns from this helper alone, so the test body goes on, though it is
        // marked as failed. The folder may already exist from an earlier module.
        ASSERT_TRUE(base::createFolder(engine_.moduleFolder().path()));
        ASSERT_TRUE(base::writeWholeFile(engine_.moduleFolder().filePath(name), content));
    }

    std::filesystem::path root_;
    std::string rootGbk_;
    RecordingHost host_;
    base::SequenceRandom random_;
    ScriptEngine engine_;
    FakeCommands commands_;

  private:
    // Static, as it runs while the members are still being built. It clears what an earlier run
    // with the same process id may have left, then returns the folder's path in the text form the
    // engine takes.
    static std::string prepare(const std::filesystem::path& root) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        return base::systemPathFromNative(root.string());
    }
};

} // namespace player::script::testing
