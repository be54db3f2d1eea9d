// The PC build and the web export of a project of 20 windows (the main
// window and 19 sub-windows), each of 250 and then of 5,000 sprites that
// share 14 pictures, in a scratch run directory holding the installed
// command templates. The peer writes the same files, held in memory, into a
// fresh folder with plain writes: the least any build of that output costs
// on this disk. The sizes and the two sides run interleaved round by round;
// printed are the medians, their ratio, the ratio to the 200 ms goal and the
// growth from 250 to 5,000 objects (20 is linear).
#include "../bench_timing.h"
#include "publish/pc_build.h"
#include "publish/web_export.h"
#include "publish/window_script.h"
#include "publish/window_walk.h"
#include "publish/solid_bmp.h"

#include "base/files.h"
#include "base/text.h"
#include "platform/headless/headless.h"
#include "project/studio.h"
#include "project/window_file.h"
#include "project/window_list.h"

#include <time.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int windows = 20;
constexpr int pictures = 14;
constexpr int rounds = 5;
constexpr double goalMs = 200;

using bench::median;
using bench::nowMs;

std::string pictureName(int i) { return "图" + base::formatDecimal(i) + ".bmp"; }

// A window file as the studio writes it: `objects` sprites and, for the
// main window, the list of sub-windows.
std::string windowFile(const std::string& title, int objects, const std::vector<std::string>& subs) {
    // Stands between the fields of a line, in the header, the sprites and the sub-window list
    // alike.
    const std::string f = "[r-o=o-m]";
    std::string text = "属性" + f + title + f + "640" + f + "480" + f + "游戏\r\n";
    for (int i = 0; i < objects; ++i) {
        // The header line already ends in a line break, so only the second and later sprites put
        // one in front. With no sprites, the first sub-window line would follow an empty line.
        if (i > 0)
            text += "\r\n";
        // The remainders keep every sprite within small ranges however many there are, while the
        // names count from 1 and stay distinct. For i = 605: picture 3 (605 - 43 * 14), the
        // numbers 5 and 205, and the name 精灵606.
        text += "创建精灵" + f + pictureName(i % pictures) + f + base::formatDecimal(i % 600) + f +
                base::formatDecimal(i % 400) + f + "精灵" + base::formatDecimal(i + 1) + f + "1" +
                f + "0" + f + "32" + f + "32";
    }
    for (const std::string& name : subs)
        text += "\r\n窗口" + f + name;
    return text + ".子程序.子程序.子程序.子程序";
}

// One generated project in its own run directory, with a studio that has its main window loaded.
// Several live at once in this process but share the one run directory setting, so each timing
// starts with fresh(), which points that setting back at this project. A copy timing needs the
// build of the same name to have run before it.
class Project {
  public:
    Project(const std::string& run, int objects) : run_(run) {
        base::setRunDirectory(run_);
        window_.open();
        project::bindWindowFileOperations(studio_);
        publish::bindScriptOperations(studio_);
        base::createFolder(inRun("lib"));
        base::createFolder(inRun("作品"));
        // The first colour value climbs by 17 to 13 * 17 = 221, so it fits an unsigned char and no
        // two of the pictures are alike.
        for (int i = 0; i < pictures; ++i)
            base::writeWholeFile(inRun("lib/" + pictureName(i)),
                                 solidBmp(32, 32, static_cast<unsigned char>(i * 17), 40, 200));
        std::vector<std::string> subs;
        // Counting starts at 1 because the main window is one of the 20; this gives 关卡1 to 关卡19.
        for (int w = 1; w < windows; ++w)
            subs.push_back("关卡" + base::formatDecimal(w));
        for (const std::string& name : subs)
            base::writeWholeFile(inRun(name), windowFile(name, objects, {}));
        project_ = inRun("作品/游戏.txt");
        base::writeWholeFile(project_, windowFile("主", objects, subs));
        // Both paths name the main window's file: it is the project and also the window being
        // edited. They are set before the load and the list refresh below, which work on the
        // studio holding this state.
        state_.projectFilePath = project_;
        state_.currentWindowPath = project_;
        project::loadWindowFile(studio_, project_, false);
        project::refreshWindowList(studio_);
        window_.列表框5.setCurrentIndex(0);
    }

    std::string inRun(std::string_view name) const { return base::joinPath(run_, name); }

    double timePcBuild() {
        const std::string folder = fresh("pc");
        // Emptying the folder and loading the window happen before the clock starts, so the figure
        // is the build alone.
        publish::loadMainWindow(studio_, true);
        const double start = nowMs();
        publish::buildGameFolder(studio_, folder, "player program");
        return nowMs() - start;
    }

    double timeWebExport() {
        const std::string folder = fresh("web");
        publish::loadMainWindow(studio_, true);
        const double start = nowMs();
        publish::exportWebFolder(studio_, folder);
        return nowMs() - start;
    }

    // The peer of the last build into `name`: its files written afresh.
    double timeCopyOf(std::string_view name) {
        // The argument is evaluated before the call, so reading the built files into memory stays
        // outside the measured time. Both kinds of build use the one "copy" folder, which
        // timeWriting empties first.
        return timeWriting(filesIn(native(name)), native("copy"));
    }

  private:
    // A built file held in memory, its name relative to the build folder so that it can be
    // recreated under another one.
    struct File {
        std::filesystem::path name;
        std::string bytes;
    };

    std::filesystem::path native(std::string_view name) const {
        return base::nativePath(inRun(name));
    }

    // Collects regular files at any depth; folders are not listed themselves, so an empty one has
    // no counterpart in the copy. A file that cannot be read counts as empty.
    static std::vector<File> filesIn(const std::filesystem::path& folder) {
        std::vector<File> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(
                    {entry.path().lexically_relative(folder),
                     base::readWholeFile(base::systemPathFromNative(entry.path().string()))
                         .value_or("")});
        return files;
    }

    // Removing the old copy is not timed, but making subfolders, opening, writing and closing are,
    // since a build has to do these too. Nothing is synced to the disk, so the time ends when the
    // system has taken the bytes.
    static double timeWriting(const std::vector<File>& files, const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const double start = nowMs();
        for (const File& file : files) {
            // A file at the top, such as "a.txt", has no parent path and needs no folder. For
            // "js/a.txt" the folder "js" is made; when it already exists, the call changes
            // nothing.
            if (file.name.has_parent_path())
                std::filesystem::create_directories(folder / file.name.parent_path());
            const int fd = ::open((folder / file.name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0)
                continue;
            // One write may take only part of the bytes. If 4,096 of 10,000 are taken, the next
            // call starts at 4,096 with 5,904 left.
            for (std::size_t done = 0; done < file.bytes.size();) {
                const ssize_t n = ::write(fd, file.bytes.data() + done, file.bytes.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<std::size_t>(n);
            }
            ::close(fd);
        }
        return nowMs() - start;
    }

  public:
  private:
    std::string fresh(std::string_view name) {
        const std::string folder = inRun(name);
        // Another project may have been built or timed since, leaving its own directory set: after
        // the set-up in main, the 5,000-sprite project's is the current one.
        base::setRunDirectory(run_);
        base::deleteFolder(folder);
        base::createFolder(folder);
        return folder;
    }

    std::string run_;
    std::string project_;
    // The order of these members matters: the application is built from the backend, the window
    // from the application, and the studio from all but the backend. Members are constructed
    // downwards and destroyed upwards, so each outlives those built from it.
    platform::headless::HeadlessBackend ui_;
    platform::ui::Application app_{ui_};
    project::StudioState state_;
    project::MainWindow window_{app_};
    project::Studio studio_{app_, state_, window_, {}};
};

// The installed command templates and modules, so the export translates
// as it does for an author.
void copyInstalled(const std::filesystem::path& run) {
    for (const char* folder : {"js", "模块"}) {
        const std::filesystem::path from = std::filesystem::path(QUILKIT_RUN_DIR) / folder;
        std::error_code error;
        // With an error code, the copy reports failure there instead of throwing, so a folder that
        // is not installed does not stop the benchmark.
        std::filesystem::copy(from, run / folder, std::filesystem::copy_options::recursive, error);
    }
}

} // namespace

int main() {
    const std::vector<int> sizes = {250, 5000};
    // The process id keeps two runs at the same time out of each other's folders.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("quilkit-build-bench-" + std::to_string(::getpid()));
    // Held by pointer so that a project keeps its address when the vector grows; its members are
    // tied to one another.
    std::vector<std::unique_ptr<Project>> projects;
    for (int objects : sizes) {
        const std::filesystem::path run = scratch / std::to_string(objects);
        // The run folder must exist before the templates are copied into it, and they are in place
        // before the project is set up.
        std::filesystem::create_directories(run);
        copyInstalled(run);
        projects.push_back(std::make_unique<Project>(base::systemPathFromNative(run.string()), objects));
    }
    // The outer index is the position in sizes, the inner one the round.
    std::vector<std::vector<double>> pc(sizes.size()), web(sizes.size());
    std::vector<std::vector<double>> pcCopy(sizes.size()), webCopy(sizes.size());
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            pc[i].push_back(projects[i]->timePcBuild());
            // Follows its build directly, as it reads back what that build has just written.
            pcCopy[i].push_back(projects[i]->timeCopyOf("pc"));
            web[i].push_back(projects[i]->timeWebExport());
            webCopy[i].push_back(projects[i]->timeCopyOf("web"));
        }
    std::printf("%-30s %9s %9s %8s %8s\n", "what (20 windows)", "ms", "copy ms", "/ copy",
                "/ goal");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto line = [&](const char* what, double ms, double copyMs) {
            char label[64];
            std::snprintf(label, sizeof label, "%s, %d objects", what, sizes[i]);
            std::printf("%-30s %9.1f %9.1f %8.2f %8.2f\n", label, ms, copyMs, ms / copyMs,
                        ms / goalMs);
        };
        line("PC build", median(pc[i]), median(pcCopy[i]));
        line("web export", median(web[i]), median(webCopy[i]));
    }
    std::printf("(copy: the same files written afresh with plain writes; goal: %.0f ms)\n", goalMs);
    // Indices 0 and 1 rely on the order of sizes. The sprites grow 5000 / 250 = 20 times, so 10 ms
    // growing to 120 ms would print 12.0, less than linear.
    std::printf("growth 250 -> 5000 objects (20 = linear): PC build %.1f, web export %.1f\n",
                median(pc[1]) / median(pc[0]), median(web[1]) / median(web[0]));
    // The projects are destroyed while their folders still exist; only then is the run directory
    // unset and the scratch folder deleted.
    projects.clear();
    base::setRunDirectory("");
    std::filesystem::remove_all(scratch);
    return 0;
}
