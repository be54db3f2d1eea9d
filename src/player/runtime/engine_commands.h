// runEngineCommand: the sixty engine commands of the game script. Arguments
// are evaluated by the script engine in increasing order before a command
// acts; object, pack and sub-window numbers outside the tables make a
// command do nothing and give the empty text.
#pragma once

#include "player/runtime/engine_command_names.h"
#include "player/runtime/player_state.h"
#include "player/runtime/scene_services.h"
#include "player/script/script_engine.h"

#include <optional>
#include <string>
#include <string_view>

namespace player::runtime {

// What the commands need of the game window and the desktop.
class GameActions {
  public:
    virtual ~GameActions() = default;
    // 创建引擎.
    virtual void openGameWindow(const std::string& title, int height, int width) = 0;
    // Reads a script file and runs its first two pieces (载入窗口, 切换窗口).
    virtual void loadScriptFile(const std::string& name) = 0;
    // 关闭时钟事件: the clock routine stops.
    virtual void stopClock() = 0;
    virtual void playMusic(const std::string& path) = 0; // repeating
    virtual void stopMusic() = 0;
    // Writes a picture of the game window to `fileName`; false on failure.
    virtual bool saveScreenshot(const std::string& fileName) = 0;
    // The date and time that names a screenshot.
    virtual std::string screenshotTime() = 0;
    virtual int windowWidth() = 0;
    virtual int windowHeight() = 0;
    virtual std::string windowTitle() = 0;
    virtual void setWindowWidth(int width) = 0;
    virtual void setWindowHeight(int height) = 0;
    virtual void setWindowTitle(const std::string& title) = 0;
    virtual void setCursorHidden(bool hidden) = 0;
};

// The picture files the commands read and convert.
class PictureFiles {
  public:
    virtual ~PictureFiles() = default;
    // Width and height in pixels; nothing when the file cannot be read.
    virtual std::optional<std::pair<int, int>> pictureSize(const std::string& path) = 0;
    // Writes `from` as a BMP file `to`; false on failure.
    virtual bool convertToBmp(const std::string& from, const std::string& to) = 0;
};

class EngineCommandRunner final : public script::EngineCommands {
  public:
    EngineCommandRunner(PlayerState& state, script::ScriptEngine& engine, GameActions& actions,
                        PictureFiles& pictures, SceneServices& scene);

    void setSceneServices(SceneServices& scene) { scene_ = &scene; }

    bool isEngineCommand(std::string_view name) const override;
    std::string runEngineCommand(const std::string& line) override;
    // The command a prepared line names is found once and kept with it.
    std::string runPreparedCommand(const script::CompiledTerm& call) override;
    // The object getters of numbers give them as numbers.
    bool runPreparedCommandForNumber(const script::CompiledTerm& call, std::int64_t& number,
                                     std::string& text) override;
    // Those getters, and the setters of the left and top edges.
    int objectField(const script::CompiledTerm& call) override;
    bool readObjectField(int field, int n, std::int64_t& value) override;
    void writeObjectField(int field, int n, int value) override;

    // 载入窗口 and 切换窗口, also callable on their own.
    int loadSubWindow(const std::string& line);
    void switchWindow(const std::string& file);

  private:
    using Call = script::CompiledTerm;
    std::string run(EngineCommand command, const Call& line);
    std::string runObjectCommand(EngineCommand command, const Call& line, int n);
    // The command of a call once found, as its number; 0 for a name that is none.
    int commandOf(const Call& line);
    // The object number of a command that takes one first, tested and
    // evaluated as the commands do; 0 when the command does nothing.
    int objectNumber(const Call& line);
    std::string value(const Call& line, int k);
    int integer(const Call& line, int k);
    std::int64_t wideInteger(const Call& line, int k);

    int loadSubWindow(const Call& line);
    int createText(const Call& line, bool editBox);
    int createPicture(const Call& line, bool button);
    std::string bmpForImage(const std::string& image);
    std::string takeScreenshot();

    PlayerState& state_;
    script::ScriptEngine& engine_;
    GameActions& actions_;
    PictureFiles& pictures_;
    SceneServices* scene_;
};

} // namespace player::runtime
