// What the script engine asks of the program around it. The player binds
// these to its game window, its form run time and its object tables; tests
// give a recording host. Every method has a harmless default, so a host
// overrides only what it offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace player::script {

struct CompiledTerm;

class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    // 信息框: a modal message box; returns when it is closed.
    virtual void showMessageBox(const std::string& text, int flags, const std::string& title) {
        (void)text, (void)flags, (void)title;
    }
    // 输入框: a modal input box; nothing when it was cancelled.
    virtual std::optional<std::string> askForText(const std::string& prompt,
                                                  const std::string& title,
                                                  const std::string& initialText) {
        (void)prompt, (void)title, (void)initialText;
        return std::nullopt;
    }
    // 打开文件对话框: the path of the first chosen file, nothing when none was.
    virtual std::optional<std::string> chooseFileToOpen(const std::string& title,
                                                        const std::string& filter,
                                                        const std::string& folder) {
        (void)title, (void)filter, (void)folder;
        return std::nullopt;
    }
    // 延时 pauses without processing window events (processEvents false); 延迟
    // pauses while events and timers go on (processEvents true), so the game
    // keeps drawing and may start further routine runs meanwhile.
    virtual void pause(int milliseconds, bool processEvents) {
        (void)milliseconds, (void)processEvents;
    }
    // 结束: ends the program with exit code 0. A host that returns instead
    // (tests) leaves the engine ended: every run stops and none starts again.
    virtual void endProgram() {}
    // Asked every few thousand lines while runs go on, and after every pause
    // and modal box: true stops every run
    // at once (a game window asked to close while a script never ends). The
    // engine then starts no run until resumeRuns.
    virtual bool runMustStop() { return false; }
    virtual void beep() {}
    // 运行: starts a program with this command line and does not wait.
    virtual void startProgram(const std::string& commandLine) { (void)commandLine; }
    virtual void connectToServer(const std::string& host, int port) { (void)host, (void)port; }
    virtual void sendData(const std::string& data) { (void)data; }
    virtual void openWebPage(const std::string& address, int left, int top, int width, int height) {
        (void)address, (void)left, (void)top, (void)width, (void)height;
    }
    virtual void closeWebPage() {}
    // 播放视频: `path` is already <run dir>\<file>.
    virtual void playVideo(const std::string& path, int left, int top, int width, int height) {
        (void)path, (void)left, (void)top, (void)width, (void)height;
    }
    // 快照: the bytes of a picture of the whole screen.
    virtual std::string takeSnapshot() { return {}; }
    // 取回数据: the text of the last data the client socket received.
    virtual std::string receivedData() { return {}; }
    // 取字体大小: the font size of object n, nothing when n is no object.
    virtual std::optional<int> fontSizeOfObject(int n) {
        (void)n;
        return std::nullopt;
    }
};

// The engine-command dispatch of the player. The engine calls it for a line
// that is no statement and no module, and for a term that is no built-in.
class EngineCommands {
  public:
    virtual ~EngineCommands() = default;
    // Whether `name` (callNameOf of a line) is one of the engine commands. It
    // must give the same answer for a name for the engine's whole life: the
    // engine remembers it and skips runEngineCommand for other names, which
    // would do nothing and give "".
    virtual bool isEngineCommand(std::string_view name) const = 0;
    // Runs the command of the line; "" for commands without a result.
    virtual std::string runEngineCommand(const std::string& line) = 0;
    // The same for a line the engine has cut once (`call.text` is the line):
    // what the engine calls, for every line and term it runs as a command.
    // A dispatch that reads the arguments through the engine's argumentValue
    // and argumentInteger of `call` saves cutting the line again; the
    // default hands the text to runEngineCommand.
    virtual std::string runPreparedCommand(const CompiledTerm& call);
    // The same where the engine reads the result as a whole number: true and
    // `number` when the result is the decimal text of `number` (the text is
    // then not made), else false and the result in `text`. The command runs
    // once either way. The default runs runPreparedCommand.
    virtual bool runPreparedCommandForNumber(const CompiledTerm& call, std::int64_t& number,
                                             std::string& text);
    // Commands whose whole work is reading or writing one whole-number field
    // of an object, which the engine may then reach without running them:
    // the field a call reads (a positive number) or writes (a negative one),
    // 0 for any other call (the default). Like isEngineCommand, the answer
    // for a name must never change.
    virtual int objectField(const CompiledTerm& call);
    // What the command does once its object number n (not 0) and, for a
    // setter, its value are read: true and `value` when object n has the
    // field; writing changes nothing when there is no object n.
    virtual bool readObjectField(int field, int n, std::int64_t& value);
    virtual void writeObjectField(int field, int n, int value);
};

} // namespace player::script
