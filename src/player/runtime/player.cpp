/*
 * Ties the script engine, the command runner and the game window together, and answers the
 * engine's requests through the window's controls and the application's services. startPlayer
 * loads the main data file and runs its first two pieces; openGameWindow then stores the title and
 * size that onGameWindowCreated applies. The window's input and timers come back through the
 * handlers bound in the constructor, with frame and animation ticks passed on to the current
 * scene. After shutdown, requests to start music, video, a web page or a connection are ignored.
 */
#include "player/runtime/player.h"

#include "base/files.h"
#include "base/text.h"
#include "platform/image/image.h"
#include "platform/ui/process.h"
#include "player/script/routine_table.h"

#include <ctime>

namespace player::runtime {
const std::string& Player::mainDataFile() {
    static const std::string name = "数据.date";
    return name;
}

// The engine and the command runner need each other, so the runner is built with a reference to
// the engine and handed to it only in the body. The constructing thread is remembered as the UI
// thread, so the player must be built there.
Player::Player(platform::ui::Application& app, PlayerState& state, base::Random& random)
    : app_(app), state_(state), engine_(*this, random, state.runDirectory), window_(app),
      commands_(state, engine_, *this, *this, defaultScene_), uiThread_(std::this_thread::get_id()) {
    engine_.setEngineCommands(&commands_);
    bindHandlers();
}

// The members still exist while this body runs, so shutdown can stop the window's controls and the
// scene; a scene set from outside must live until then.
Player::~Player() { shutdown(); }

void Player::setSceneServices(SceneServices& scene) {
    scene_ = &scene;
    commands_.setSceneServices(scene);
}

void Player::bindHandlers() {
    GameWindow& w = window_;
    w.客户1.onDataArrived = [this](const std::string& bytes) { onClientData(bytes); };
    w.onCreated = [this] { onGameWindowCreated(); };
    w.onLeftPress = [this](int x, int y) { onMouseDown(x, y); };
    w.onLeftRelease = [this](int x, int y) { onMouseUp(x, y); };
    w.onDoubleClick = [this](int x, int y) { onDoubleClick(x, y); };
    w.onMouseMove = [this](int x, int y) { onMouseMove(x, y); };
    w.onKeyDown = [this](int code) { onKeyDown(code); };
    w.onKeyUp = [this](int code) { onKeyUp(code); };
    w.onDestroying = [this] { onGameWindowDestroying(); };
    // The handler reads scene_ at each tick, so setSceneServices can change the scene without
    // binding again.
    w.时钟1.onTick = [this] { scene_->frameTimerTick(); };
    w.时钟2.onTick = [this] { scene_->animationTimerTick(); };
    w.时钟3.onTick = [this] { clockTimerTick(); };
    w.键盘时钟.onTick = [this] { keyRepeatTick(); };
}

void Player::startPlayer() { loadScriptFile(mainDataFile()); }

void Player::loadScriptFile(const std::string& name) {
    // A file that cannot be read counts as empty text.
    const script::RoutineTable loaded{script::cutIntoRoutines(base::readWholeFile(name).value_or(""))};
    script::RoutineTable& table = engine_.routineTable();
    const bool mainFile = name == mainDataFile();
    // Only the main file replaces the pieces. A sub-window file leaves pieces 1 and 2 of the table
    // alone and adds to 3 and 4.
    if (mainFile)
        table.pieces = loaded.pieces;
    if (table.size() == 0) {
        app_.services().messageBox("对不起数据文件已经被删除无法运行", 16, " 错误:");
        shutdown();
        app_.endProgram(0);
    }
    if (!mainFile) {
        // The sub-window's sections run after the code already there.
        table.appendToPiece(3, "\r\n" + loaded.piece(3));
        table.appendToPiece(4, "\r\n" + loaded.piece(4));
        // This also restarts the clock routine if stopClock had set the period to 0.
        window_.时钟3.setPeriod(100);
    }
    // The pieces are run from `loaded`, because after a sub-window file the table still holds the
    // main file's first two.
    engine_.runRoutineText(loaded.piece(1), "");
    // Piece 1 may itself end the script, and then piece 2 must not run.
    if (engine_.ended())
        return;
    engine_.runRoutineText(loaded.piece(2), "");
}

void Player::openGameWindow(const std::string& title, int height, int width) {
    // Stored before open(), since the created handler takes the size and title from here.
    state_.window = GameWindowValues{title, height, width};
    // A second engine line (every sub-window file has one) leaves the open
    // window as it is; a closed game window is not opened again.
    if (window_.isOpen() || windowOpened_)
        return;
    windowOpened_ = true;
    window_.open();
}

void Player::onGameWindowCreated() {
    window_.resize(state_.window.gameWidth, state_.window.gameHeight);
    window_.setText(state_.window.gameTitle);
    // The presenter keeps `this`, so the screen device must not present once the player is gone.
    state_.screenDevice.setPresenter([this](const platform::gfx::FrameView& view) {
        window_.showFrame(platform::ui::PixelFrame{view.width, view.height, view.stride, view.pixels, view.owner});
    });
    state_.screenDevice.backBuffer().fill(0);
    // Centred from the size the window has now, truncated toward zero.
    const platform::ui::Size screen = app_.services().screenSize();
    // The resize above has to come first, as the window's own width is used here. A screen of 1920
    // and a window of 805 give 960 - 402.5 = 557.5, so 557; a window of 1025 on a screen of 800
    // gives -112.5, so -112.
    const int left = static_cast<int>(screen.width / 2.0 - window_.width() / 2.0);
    const int top = static_cast<int>(screen.height / 2.0 - window_.height() / 2.0);
    window_.move(left, top);
    base::createFolder(tssFolder());
}

std::string Player::tssFolder() const { return base::joinPath(state_.runDirectory, "tss"); }

void Player::stopClock() { window_.时钟3.setPeriod(0); }

bool Player::saveScreenshot(const std::string& fileName) {
    std::string png = app_.services().windowPicture(window_);
    // An empty picture means failure, and nothing is written, so an existing file of that name is
    // left as it was.
    return !png.empty() && base::writeWholeFile(fileName, png);
}

// Gives local time as fourteen digits, from the year down to the second; two calls within one
// second give the same text.
std::string Player::screenshotTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

void Player::setCursorHidden(bool hidden) { app_.services().setPointerHidden(hidden); }

std::optional<std::pair<int, int>> Player::pictureSize(const std::string& path) {
    auto size = platform::image::pictureSize(path);
    if (!size)
        return std::nullopt;
    return std::make_pair(size->width, size->height);
}

bool Player::convertToBmp(const std::string& from, const std::string& to) {
    return platform::image::convertToBmp(from, to);
}

void Player::setFrameTimerPeriod(int milliseconds) {
    if (std::this_thread::get_id() == uiThread_) {
        window_.时钟1.setPeriod(milliseconds);
        return;
    }
    // Off the UI thread the change is only queued, and the caller does not wait for it. shutDown_
    // is tested when the queued call runs, because shutdown may happen in between.
    app_.post([this, milliseconds] {
        if (!shutDown_)
            window_.时钟1.setPeriod(milliseconds);
    });
}

void Player::presentScreen() {
    const platform::ui::Size client = window_.clientSize();
    state_.screenDevice.present(client.width, client.height);
}

void Player::showMessageBox(const std::string& text, int flags, const std::string& title) {
    app_.services().messageBox(text, flags, title);
}

std::optional<std::string> Player::askForText(const std::string& prompt, const std::string& title,
                                              const std::string& initialText) {
    platform::ui::InputBoxAnswer answer = app_.services().inputBox(prompt, title, initialText);
    // Cancelling gives no value, which keeps it apart from an empty text that was confirmed.
    if (!answer.confirmed)
        return std::nullopt;
    return answer.text;
}

std::optional<std::string> Player::chooseFileToOpen(const std::string& title, const std::string& filter,
                                                    const std::string& folder) {
    platform::ui::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.initialFolder = folder;
    return app_.services().chooseFile(request);
}

void Player::pause(int milliseconds, bool processEvents) { app_.services().pause(milliseconds, processEvents); }

void Player::endProgram() {
    // The scene and the media are stopped before the application is told to end.
    shutdown();
    app_.endProgram(0);
}

void Player::beep() { app_.services().beep(); }

void Player::startProgram(const std::string& commandLine) {
    std::vector<std::string> words = platform::ui::splitCommandLine(commandLine);
    if (words.empty())
        return;
    platform::ui::ProgramStart start;
    start.program = words.front();
    // A bare name is looked for beside the game first, as the desktop looks in
    // the program's own folder before the search path.
    const bool bare = start.program.find('/') == std::string::npos &&
                      base::findLastGbkChar(start.program, '\\') == std::string::npos;
    // The second byte of a GBK character can equal a backslash, hence the GBK-aware search above.
    // If no such file lies in the run directory, the bare name is passed on unchanged.
    if (bare && base::fileExists(base::joinPath(state_.runDirectory, start.program)))
        start.program = base::joinPath(state_.runDirectory, start.program);
    start.arguments.assign(words.begin() + 1, words.end());
    start.wait = false;
    app_.services().startProgram(start);
}

void Player::playMusic(const std::string& path) {
    if (!shutDown_)
        window_.音乐1.play(path, true);
}

void Player::stopMusic() { window_.音乐1.stop(); }

void Player::connectToServer(const std::string& host, int port) {
    if (!shutDown_)
        window_.客户1.connectTo(host, port);
}

void Player::sendData(const std::string& data) { window_.客户1.send(data); }

void Player::openWebPage(const std::string& address, int left, int top, int width, int height) {
    if (shutDown_)
        return;
    platform::ui::WebBrowser& browser = window_.超文本浏览框1;
    // Placed before it is shown, so that it does not appear first at its old position.
    browser.setRect({left, top, width, height});
    browser.navigate(address);
    browser.setVisible(true);
}

void Player::closeWebPage() { window_.超文本浏览框1.setVisible(false); }

void Player::playVideo(const std::string& path, int left, int top, int width, int height) {
    if (shutDown_)
        return;
    platform::ui::VideoBox& video = window_.高级影像框1;
    video.setRect({left, top, width, height});
    video.setVisible(true);
    video.play(path);
}

std::string Player::takeSnapshot() { return app_.services().screenPicture(); }

// A destroyed object still reports its size, since destroying changes only its imagePath; only a
// number outside the table gives nothing.
std::optional<int> Player::fontSizeOfObject(int n) {
    std::optional<GameObject> o = state_.objects.object(n);
    if (!o)
        return std::nullopt;
    return o->fontSize;
}

void Player::shutdown() {
    if (shutDown_)
        return;
    // Set before anything is stopped, so a further call, such as the destructor's after
    // endProgram, returns at once.
    shutDown_ = true;
    scene_->shutdown();
    // Nothing plays or arrives afterwards.
    window_.音乐1.stop();
    window_.高级影像框1.stop();
    // The handler is dropped before disconnecting, so data turning up during the disconnect no
    // longer reaches onClientData.
    window_.客户1.onDataArrived = nullptr;
    window_.客户1.disconnect();
}

} // namespace player::runtime
