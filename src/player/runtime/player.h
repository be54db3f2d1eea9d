// The game player: loads script files into the routine table, opens the game
// window, serves the script engine (boxes, dialogs, pauses, programs, the
// socket, the browser and the video box) and turns the window's input and
// timers into runs of the event and clock routines.
#pragma once

#include "player/runtime/engine_commands.h"
#include "player/runtime/game_window.h"
#include "player/runtime/player_state.h"
#include "player/runtime/scene_services.h"
#include "player/script/script_engine.h"

#include <string>
#include <thread>

namespace player::runtime {

class Player final : public script::ScriptHost, public GameActions, public PictureFiles {
  public:
    // The name of the main data file, which replaces the routine table.
    static const std::string& mainDataFile(); // "数据.date"

    Player(platform::ui::Application& app, PlayerState& state, base::Random& random);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The frame, motion and animation steps; until one is set nothing is drawn.
    void setSceneServices(SceneServices& scene);
    // startPlayer: loads 数据.date.
    void startPlayer();

    script::ScriptEngine& engine() { return engine_; }
    EngineCommandRunner& commands() { return commands_; }
    GameWindow& window() { return window_; }
    PlayerState& state() { return state_; }

    // ---- the event routine and the input (player_input.cpp)
    void raiseEvent(const std::string& text);
    void hitTestObjects(const std::string& prefix);
    void onMouseDown(int x, int y);
    void onMouseUp(int x, int y);
    void onDoubleClick(int x, int y);
    void onMouseMove(int x, int y);
    void onKeyDown(int code);
    void onKeyUp(int code);
    void keyRepeatTick();
    void clockTimerTick();
    void onClientData(const std::string& bytes);
    void onGameWindowDestroying();

    // ---- GameActions
    void openGameWindow(const std::string& title, int height, int width) override;
    void loadScriptFile(const std::string& name) override;
    void stopClock() override;
    void playMusic(const std::string& path) override;
    void stopMusic() override;
    bool saveScreenshot(const std::string& fileName) override;
    std::string screenshotTime() override;
    int windowWidth() override { return window_.width(); }
    int windowHeight() override { return window_.height(); }
    std::string windowTitle() override { return window_.text(); }
    void setWindowWidth(int width) override { window_.setWidth(width); }
    void setWindowHeight(int height) override { window_.setHeight(height); }
    void setWindowTitle(const std::string& title) override { window_.setText(title); }
    void setCursorHidden(bool hidden) override;

    // ---- PictureFiles
    std::optional<std::pair<int, int>> pictureSize(const std::string& path) override;
    bool convertToBmp(const std::string& from, const std::string& to) override;

    // ---- for the frame step
    // The period of 时钟1 (0 stops it); from any thread, posted to the UI
    // thread when called off it.
    void setFrameTimerPeriod(int milliseconds);
    // Shows the back buffer of the screen in the game window (UI thread).
    void presentScreen();

    // ---- ScriptHost
    void showMessageBox(const std::string& text, int flags, const std::string& title) override;
    std::optional<std::string> askForText(const std::string& prompt, const std::string& title,
                                          const std::string& initialText) override;
    std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& filter,
                                                const std::string& folder) override;
    void pause(int milliseconds, bool processEvents) override;
    void endProgram() override;
    void beep() override;
    void startProgram(const std::string& commandLine) override;
    void connectToServer(const std::string& host, int port) override;
    void sendData(const std::string& data) override;
    void openWebPage(const std::string& address, int left, int top, int width, int height) override;
    void closeWebPage() override;
    void playVideo(const std::string& path, int left, int top, int width, int height) override;
    std::string takeSnapshot() override;
    std::string receivedData() override { return state_.input.receivedData; }
    std::optional<int> fontSizeOfObject(int n) override;
    // A request to close the game window stops a script that does not end;
    // 游戏销毁 then runs until destroyEventMs after the request was seen, so
    // that the game has ended within a second of it.
    bool runMustStop() override;
    static constexpr std::int64_t destroyEventMs = 800;

    // Stops what runs beside the UI thread; the state may go afterwards.
    void shutdown();

  private:
    void bindHandlers();
    void onGameWindowCreated();
    void commitEditOverlay();
    // Keeps the point of a left press, release or double click and raises
    // prefix + the number of the object under it.
    void clickAt(int x, int y, const std::string& prefix);
    std::string tssFolder() const;

    platform::ui::Application& app_;
    PlayerState& state_;
    SceneServices defaultScene_;
    SceneServices* scene_ = &defaultScene_;
    script::ScriptEngine engine_;
    GameWindow window_;
    EngineCommandRunner commands_;
    std::thread::id uiThread_;
    bool shutDown_ = false;
    bool windowOpened_ = false;
    // While 游戏销毁 runs: the time by which it must have ended.
    std::optional<std::int64_t> destroyDeadline_;
    // When a close request was first seen while a script ran.
    std::optional<std::int64_t> closeSeenAt_;
    // GameObject::identity of the object the edit overlay is open on.
    std::uint64_t overlayObject_ = 0;
};

} // namespace player::runtime
