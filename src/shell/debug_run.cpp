#include "shell/debug_run.h"

#include "base/files.h"
#include "project/open_save.h"
#include "project/window_list.h"

#include <algorithm>
#include <csignal>
#include <string>

namespace shell {

namespace {

constexpr std::string_view debugLogFileName = "调试.txt";

// The log as the game left it, read as text: up to its first zero byte.
std::string readDebugLog(std::string_view folder) {
    std::string log =
        base::readWholeFile(base::joinPath(folder, debugLogFileName)).value_or(std::string());
    log.resize(std::min(log.size(), log.find('\0')));
    return log;
}

// After the game: its log, then the scratch folder goes and the designer
// shows the main window again.
void finishDebugRun(project::Studio& studio, const std::string& folder) {
    // A run ended by the studio is finished already when its game's end
    // comes in.
    if (!studio.state.debugRunning)
        return;
    project::MainWindow& w = studio.window;
    studio.state.debugRunning = false;
    studio.state.debugGameProcess = 0;
    const std::string log = readDebugLog(folder);
    if (!log.empty())
        w.编辑框5.appendText("\r\n" + log + "\r\n运行完毕..");
    w.列表框5.setCurrentIndex(0);
    base::deleteFolder(folder);
    base::deleteFolderIfEmpty(base::joinPath(base::runDirectory(), "tep"));
    project::switchDesignedWindow(studio);
}

} // namespace

std::string debugRunFolder() {
    return base::processScratchFolder(base::joinPath(base::runDirectory(), "tep"), "调试");
}

bool refuseWhileDebugRunning(project::Studio& studio) {
    if (!studio.state.debugRunning)
        return false;
    project::showStudioMessage(studio, "正在调试运行游戏，请先关闭游戏窗口再进行此操作");
    return true;
}

void debugRun(project::Studio& studio, std::string_view player) {
    if (refuseWhileDebugRunning(studio))
        return;
    project::MainWindow& w = studio.window;
    publish::expandOutputPanel(studio);
    w.编辑框5.setText("");
    // A project without a file asks for one here; cancelled, nothing runs
    // and the design stays on the canvas.
    if (!project::saveCurrentWindow(studio, false))
        return;
    project::editMainWindow(studio);
    w.编辑框5.appendText("准备运行..");

    const std::string folder = debugRunFolder();
    // Runs of studios that ended in the middle of one leave their folders.
    base::deleteScratchFoldersOfEndedProcesses(base::joinPath(base::runDirectory(), "tep"), "调试");
    base::createFolder(folder);
    publish::buildGameFolder(studio, folder, player);
    w.编辑框5.appendText("\r\n开始运行被调试程序...");
    // The player reads its data file from its working folder. The studio
    // watches it instead of waiting, so it keeps drawing and answering while
    // the game is open. A build that wrote no player fails to start here and
    // leaves no log.
    studio.state.debugRunning = true;
    const platform::ui::ProgramResult started = studio.app.services().watchProgram(
        {base::joinPath(folder, publish::playerFileName), {}, folder, false},
        [&studio, folder](const platform::ui::ProgramResult&) { finishDebugRun(studio, folder); });
    if (!started.started)
        finishDebugRun(studio, folder);
    else
        studio.state.debugGameProcess = started.processId;
}

void endDebugRun(project::Studio& studio) {
    if (!studio.state.debugRunning)
        return;
    const pid_t game = studio.state.debugGameProcess;
    if (game > 0 && ::kill(game, SIGTERM) == 0) {
        // The game has a second for its destroy event; a program that does
        // not answer at all is ended after three.
        constexpr int waitMs = 3000, stepMs = 20;
        for (int waited = 0; waited < waitMs && ::kill(game, 0) == 0; waited += stepMs)
            studio.app.services().pause(stepMs, false);
        if (::kill(game, 0) == 0)
            ::kill(game, SIGKILL);
    }
    finishDebugRun(studio, debugRunFolder());
}

} // namespace shell
