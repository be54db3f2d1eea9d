// The studio itself on the Qt backend (offscreen): its main window with the
// real list and tree widgets, bound as the program binds it, opening a
// project of 20 windows (the main window and 19 sub-windows) from the start
// page's recent list with a double click, then building it for the PC
// (编译 → PC, writing the embedded GAME.exe) and exporting its web pages
// (编译 → 网页), each into a fresh folder and again into the same folder,
// at 250 and at 5,000 sprites per window. The folder browser is answered
// with the output folder, as the author answers it. After every build the
// output is checked complete (every data file, page and picture, GAME.exe
// byte for byte, the output box's closing line, the designer's trees showing
// the main window again). Last, a list of 20,000 items that a program adds
// one by one, beside Qt's own fill of a list widget with the same texts.
// The peer of a build is a plain rewrite of the same bytes into a fresh
// folder with open/write/close; the peer of the open is a plain read of the
// window file bytes the open reads. All run interleaved round by round;
// printed are the medians, the ratio to the peer and to the goal, and the
// growth from 250 to 5,000 objects (20 is linear).
// Compiled as UTF-8 (it includes Qt): system texts go through gbk().
#include "../bench_timing.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "publish/build_target_window.h"
#include "publish/pc_build.h"
#include "publish/player_program.h"
#include "publish/solid_bmp.h"
#include "publish/window_script.h"
#include "editing/code_ide.h"
#include "platform/qt/qt_backend.h"
#include "platform/thread/threads.h"
#include "project/main_window.h"
#include "project/scene_objects.h"
#include "project/studio.h"
#include "project/window_file.h"
#include "shell/main_window_shell.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

constexpr int windows = 20;
constexpr int pictures = 14;
constexpr int rounds = 9;

using bench::median;
using bench::nowMs;

std::string gbk(const char* utf8) { return base::utf8ToGbk(utf8); }
std::string gbk(const char8_t* utf8) { return gbk(reinterpret_cast<const char*>(utf8)); }

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "studio_bench: %s\n", what.c_str());
    std::exit(1);
}

// The Qt backend with the folder browser answered by the bench; all else
// goes to the Qt backend as it stands.
class AnsweringBackend final : public ui::Backend {
  public:
    explicit AnsweringBackend(platform::qt::QtBackend& qt) : qt_(qt) {}
    std::string folder; // the answer of the folder browser (a system path)

    const base::Clock& clock() const override { return qt_.clock(); }
    void attach(ui::Application& a) override { qt_.attach(a); }
    void detach(ui::Application& a) override { qt_.detach(a); }
    void windowOpened(ui::Window& w) override { qt_.windowOpened(w); }
    void windowShown(ui::Window& w) override { qt_.windowShown(w); }
    void windowClosed(ui::Window& w) override { qt_.windowClosed(w); }
    void controlAdded(ui::Control& c) override { qt_.controlAdded(c); }
    void controlRemoved(ui::Control& c) override { qt_.controlRemoved(c); }
    void changed(ui::Control& c, ui::Property p) override { qt_.changed(c, p); }
    void runModal(ui::Window& w) override { qt_.runModal(w); }
    int runMainLoop() override { return qt_.runMainLoop(); }
    [[noreturn]] void endProgram(int code) override { qt_.endProgram(code); }
    void popupMenu(ui::Menu& m, ui::Point p) override { qt_.popupMenu(m, p); }
    void socketConnect(ui::ClientSocket& s) override { qt_.socketConnect(s); }
    bool socketSend(ui::ClientSocket& s, std::string_view b) override {
        return qt_.socketSend(s, b);
    }
    void socketClose(ui::ClientSocket& s) override { qt_.socketClose(s); }
    void dropTargetsChanged(ui::FileDropTarget& t) override { qt_.dropTargetsChanged(t); }
    void timersChanged() override { qt_.timersChanged(); }
    void wake() override { qt_.wake(); }

    int messageBox(std::string_view text, int flags, std::string_view title) override {
        return qt_.messageBox(text, flags, title);
    }
    ui::InputBoxAnswer inputBox(std::string_view prompt, std::string_view title,
                                std::string_view initial) override {
        return qt_.inputBox(prompt, title, initial);
    }
    std::optional<std::string> browseForFolder(std::string_view) override { return folder; }
    std::optional<std::string> chooseFile(const ui::FileDialogRequest& r) override {
        return qt_.chooseFile(r);
    }
    ui::Size screenSize() override { return qt_.screenSize(); }
    ui::Point pointerPosition() override { return qt_.pointerPosition(); }
    void setPointerHidden(bool hidden) override { qt_.setPointerHidden(hidden); }
    std::vector<std::string> fontNames() override { return qt_.fontNames(); }
    ui::ProgramResult startProgram(const ui::ProgramStart& s) override {
        return qt_.startProgram(s);
    }
    ui::ProgramResult watchProgram(const ui::ProgramStart& s, ui::ProgramEnded e) override {
        return qt_.watchProgram(s, std::move(e));
    }
    bool openAddress(std::string_view a) override { return qt_.openAddress(a); }
    void beep() override { qt_.beep(); }
    std::string windowPicture(const ui::Window& w) override { return qt_.windowPicture(w); }
    std::string screenPicture() override { return qt_.screenPicture(); }
    void pause(int ms, bool processEvents) override { qt_.pause(ms, processEvents); }

  private:
    platform::qt::QtBackend& qt_;
};

// ---- the project, as the studio writes it

std::string pictureName(int i) { return gbk(u8"图") + base::formatDecimal(i) + ".bmp"; }
std::string subWindowName(int w) { return gbk(u8"关卡") + base::formatDecimal(w); }

std::string windowFile(const std::string& title, int objects, const std::vector<std::string>& subs) {
    const std::string f = "[r-o=o-m]";
    std::string text = gbk(u8"属性") + f + title + f + "640" + f + "480" + f + gbk(u8"游戏") + "\r\n";
    const std::string sprite = gbk(u8"创建精灵");
    const std::string spriteName = gbk(u8"精灵");
    for (int i = 0; i < objects; ++i) {
        if (i > 0)
            text += "\r\n";
        text += sprite + f + pictureName(i % pictures) + f + base::formatDecimal(i % 600) + f +
                base::formatDecimal(i % 400) + f + spriteName + base::formatDecimal(i + 1) + f +
                "1" + f + "0" + f + "32" + f + "32";
    }
    for (const std::string& name : subs)
        text += "\r\n" + gbk(u8"窗口") + f + name;
    const std::string part = gbk(u8".子程序");
    return text + part + part + part + part;
}

// ---- files

struct File {
    fs::path name; // relative to its folder
    std::string bytes;
};

std::vector<File> filesIn(const fs::path& folder) {
    std::vector<File> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back({entry.path().lexically_relative(folder),
                             base::readWholeFile(base::systemPathFromNative(entry.path().string()))
                                 .value_or("")});
    return files;
}

bool writeAll(const fs::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

// The floor of a build: its files written afresh with plain writes.
double timeRewriting(const std::vector<File>& files, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const double start = nowMs();
    for (const File& file : files) {
        if (file.name.has_parent_path())
            fs::create_directories(folder / file.name.parent_path());
        if (!writeAll(folder / file.name, file.bytes))
            fail("cannot write " + (folder / file.name).string());
    }
    return nowMs() - start;
}

// The floor of an open: the window files read.
double timeReading(const std::vector<fs::path>& files) {
    const double start = nowMs();
    std::size_t bytes = 0;
    for (const fs::path& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        if (fd < 0)
            fail("cannot read " + file.string());
        char buffer[1 << 16];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes += static_cast<std::size_t>(n);
        ::close(fd);
    }
    if (bytes == 0)
        fail("nothing read");
    return nowMs() - start;
}

void copyInstalledRunDirectory(const fs::path& run) {
    for (const auto& entry : fs::directory_iterator(QUILKIT_RUN_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name == "QUILKIT4" || name == "Motiloom.exe" || name == "GAME.exe")
            continue;
        fs::copy(entry.path(), run / entry.path().filename(), fs::copy_options::recursive);
    }
}

// Runs `press` on the first label captioned `caption` of the modal window
// once it shows.
void pressWhenShown(const QString& caption) {
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, caption] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        for (QLabel* label : modal->findChildren<QLabel*>())
            if (label->text() == caption) {
                timer->stop();
                timer->deleteLater();
                QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
                return;
            }
    });
    timer->start();
}

class StudioRun {
  public:
    StudioRun(AnsweringBackend& backend, const fs::path& run, int objects)
        : backend_(backend), native_(run), objects_(objects) {
        run_ = base::systemPathFromNative(run.string());
        base::setRunDirectory(run_);
        project::initGlobalState(state_);
        base::createFolder(inRun("lib"));
        base::createFolder(inRun(gbk(u8"作品")));
        for (int i = 0; i < pictures; ++i)
            base::writeWholeFile(inRun("lib/" + pictureName(i)),
                                 solidBmp(32, 32, static_cast<unsigned char>(i * 17), 40, 200));
        std::vector<std::string> subs;
        for (int w = 1; w < windows; ++w)
            subs.push_back(subWindowName(w));
        for (const std::string& name : subs) {
            base::writeWholeFile(inRun(name), windowFile(name, objects, {}));
            windowFiles_.push_back(base::nativePath(inRun(name)));
        }
        other_ = inRun(gbk(u8"作品/另一个.txt"));
        base::writeWholeFile(other_, windowFile(gbk(u8"另一个"), 1, {}));
        project_ = inRun(gbk(u8"作品/游戏.txt"));
        base::writeWholeFile(project_, windowFile(gbk(u8"主"), objects, subs));
        windowFiles_.push_back(base::nativePath(project_));
        project::bindWindowFileOperations(studio_);
        publish::bindScriptOperations(studio_);
        shell::bindMainWindow(studio_);
        editing::bindCodeIdeOperations(studio_, codeIde_);
        window_.open();
        QTest::qWait(50);
    }
    ~StudioRun() {
        base::setRunDirectory(run_);
        if (window_.isOpen())
            window_.close();
        QCoreApplication::processEvents();
        project::freeGlobalState(state_);
    }

    std::string inRun(std::string_view name) const { return base::joinPath(run_, name); }

    // A double click on the project in the start page's recent list, after
    // another project was open.
    double timeOpen() {
        base::setRunDirectory(run_);
        openFromRecentList(other_);
        if (state_.projectFilePath != other_)
            fail("the other project did not open");
        const double start = nowMs();
        openFromRecentList(project_);
        const double ms = nowMs() - start;
        if (state_.projectFilePath != project_ ||
            static_cast<int>(state_.sceneObjects.size()) != objects_ ||
            static_cast<int>(state_.subWindowNames.size()) != windows - 1)
            fail("the project did not open whole");
        checkTrees();
        return ms;
    }

    void openFromRecentList(const std::string& path) {
        window_.列表框7.setItems({path});
        window_.列表框7.setCurrentIndex(0);
        auto* list = qobject_cast<QListWidget*>(qt().widgetOf(window_.列表框7));
        if (list == nullptr || list->count() < 1)
            fail("no recent list");
        const QPoint at = list->visualItemRect(list->item(0)).center();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        shown();
    }

    // Back in the event loop, and the main window drawn as it now is.
    void shown() {
        QCoreApplication::processEvents();
        if (QWidget* main = qt().widgetOf(window_))
            main->repaint();
    }

    // The designer's trees show the window being edited: the object tree
    // its objects, the resource tree the window data file and each picture.
    void checkTrees() {
        auto* objects = qobject_cast<QTreeWidget*>(qt().widgetOf(window_.列表框4));
        auto* resources = qobject_cast<QTreeWidget*>(qt().widgetOf(window_.列表框3));
        if (objects == nullptr || resources == nullptr || objects->topLevelItemCount() != 1 ||
            resources->topLevelItemCount() != 1 ||
            objects->topLevelItem(0)->childCount() != objects_ ||
            resources->topLevelItem(0)->childCount() != objects_ + 1 ||
            !objects->topLevelItem(0)->isExpanded() ||
            resources->topLevelItem(0)->child(objects_)->text(0) !=
                QString::fromStdString(base::gbkToUtf8(pictureName((objects_ - 1) % pictures))))
            fail("the designer's trees do not show the window");
    }

    // 编译, then PC or 网页 in the chooser, into `folder` (fresh when asked).
    double timeBuild(bool web, std::string_view name, bool fresh) {
        base::setRunDirectory(run_);
        const std::string folder = inRun(name);
        if (fresh) {
            base::deleteFolder(folder);
            base::createFolder(folder);
        }
        backend_.folder = folder;
        QCoreApplication::processEvents();
        pressWhenShown(web ? QStringLiteral("网页") : QStringLiteral("PC"));
        const double start = nowMs();
        publish::openBuildTargetWindow(studio_);
        shown();
        const double ms = nowMs() - start;
        checkTrees();
        if (web)
            checkWeb(folder);
        else
            checkPc(folder);
        return ms;
    }

    std::vector<File> output(std::string_view name) const {
        return filesIn(base::nativePath(inRun(name)));
    }
    fs::path native(std::string_view name) const { return base::nativePath(inRun(name)); }
    const std::vector<fs::path>& windowFiles() const { return windowFiles_; }

  private:
    platform::qt::QtBackend& qt();

    void expectFile(const std::string& path, std::size_t atLeast = 1) const {
        const auto bytes = base::readWholeFile(path);
        if (!bytes || bytes->size() < atLeast)
            fail("missing or short: " + base::gbkToUtf8(path));
    }

    void checkPc(const std::string& folder) const {
        const std::string said = window_.编辑框5.text();
        if (!said.ends_with(gbk(u8"\r\n编译完毕..")))
            fail("the PC build did not finish: " + base::gbkToUtf8(said.substr(said.size() > 200 ? said.size() - 200 : 0)));
        const auto player = base::readWholeFile(base::joinPath(folder, "GAME.exe"));
        if (!player || *player != publish::playerProgram())
            fail("GAME.exe is not the player");
        expectFile(base::joinPath(folder, publish::mainDataFileName), objects_ * 40);
        for (int w = 1; w < windows; ++w)
            expectFile(base::joinPath(folder, subWindowName(w)), objects_ * 40);
        for (int i = 0; i < pictures; ++i)
            expectFile(base::joinPath(folder, pictureName(i)), 54);
    }

    void checkWeb(const std::string& folder) const {
        expectFile(base::joinPath(folder, "main.html"), objects_ * 20);
        for (int w = 1; w < windows; ++w)
            expectFile(base::joinPath(folder, subWindowName(w) + ".html"), objects_ * 20);
        for (int i = 0; i < pictures; ++i)
            expectFile(base::joinPath(folder, gbk(u8"图") + base::formatDecimal(i) + ".png"), 8);
    }

    AnsweringBackend& backend_;
    fs::path native_;
    std::string run_;
    std::string project_, other_;
    int objects_;
    std::vector<fs::path> windowFiles_;
    ui::Application app_{backend_};
    project::StudioState state_;
    project::MainWindow window_{app_};
    project::Studio studio_{app_, state_, window_, {}};
    platform::thread::SystemThreads completionWorkers_;
    editing::CodeIde codeIde_{studio_, completionWorkers_};
};

// A list of 20,000 items that a program adds one by one, drawn; its floor
// is a QListWidget of the same size given the same texts in one call.
class ListWindow : public ui::Window {
  public:
    explicit ListWindow(ui::Application& app) : Window(app, "ListWindow", {0, 0, 300, 500}) {}
    ui::ListBox 列表框1{*this, "列表框1", {0, 0, 300, 500}};
};

class ListRun {
  public:
    static constexpr int items = 20000;
    explicit ListRun(AnsweringBackend& backend) : app_(backend) {
        for (int i = 0; i < items; ++i)
            texts_.push_back(gbk(u8"第") + base::formatDecimal(i) + gbk(u8"项 精灵") +
                             base::formatDecimal(i * 7));
        window_.open();
        floor_.setUniformItemSizes(true); // as the backend's lists are
        floor_.resize(300, 500);
        floor_.show();
        QCoreApplication::processEvents();
    }

    double timeFill() {
        window_.列表框1.clear();
        QCoreApplication::processEvents();
        const double start = nowMs();
        for (const std::string& text : texts_)
            window_.列表框1.addItem(text);
        QCoreApplication::processEvents();
        QWidget* list = theQt().widgetOf(window_.列表框1);
        list->repaint();
        const double ms = nowMs() - start;
        if (static_cast<QListWidget*>(list)->count() != items)
            fail("the list is not full");
        return ms;
    }

    double timeQtFill() {
        floor_.clear();
        QCoreApplication::processEvents();
        const double start = nowMs();
        QStringList texts;
        texts.reserve(items);
        for (const std::string& text : texts_)
            texts.append(QString::fromStdString(base::gbkToUtf8(text)));
        floor_.addItems(texts);
        QCoreApplication::processEvents();
        floor_.repaint();
        const double ms = nowMs() - start;
        if (floor_.count() != items)
            fail("the floor's list is not full");
        return ms;
    }

  private:
    static platform::qt::QtBackend& theQt();
    std::vector<std::string> texts_;
    ui::Application app_;
    ListWindow window_{app_};
    QListWidget floor_;
};

platform::qt::QtBackend* theQtBackend = nullptr;
platform::qt::QtBackend& ListRun::theQt() { return *theQtBackend; }
platform::qt::QtBackend& StudioRun::qt() { return *theQtBackend; }

} // namespace

// The offscreen platform says at every raise that it cannot raise.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QStringLiteral("raise()")))
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int main(int argc, char** argv) {
    qInstallMessageHandler(quietOffscreenNotes);
    std::vector<int> sizes = {250, 5000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes.push_back(std::atoi(argv[i]));
    }
    int qtArgc = 1;
    char name[] = "studio_bench";
    char* qtArgv[] = {name, nullptr};
    platform::qt::QtBackend qt(qtArgc, qtArgv);
    theQtBackend = &qt;
    AnsweringBackend backend(qt);
    const fs::path scratch =
        fs::temp_directory_path() / ("quilkit-studio-bench-" + std::to_string(::getpid()));
    struct Side {
        std::unique_ptr<StudioRun> studio;
        std::vector<double> open, openFloor;
        std::vector<double> pcFresh, pcAgain, pcFloor;
        std::vector<double> webFresh, webAgain, webFloor;
    };
    // One studio at a time: the backend serves one application.
    std::vector<Side> sides(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        Side& side = sides[i];
        const fs::path run = scratch / std::to_string(sizes[i]);
        fs::create_directories(run);
        copyInstalledRunDirectory(run);
        auto studio = std::make_unique<StudioRun>(backend, run, sizes[i]);
        StudioRun& s = *studio;
        for (int round = 0; round < rounds; ++round) {
            side.open.push_back(s.timeOpen());
            side.openFloor.push_back(timeReading(s.windowFiles()));
            side.pcFresh.push_back(s.timeBuild(false, "pc", true));
            side.pcAgain.push_back(s.timeBuild(false, "pc", false));
            side.pcFloor.push_back(timeRewriting(s.output("pc"), s.native("pc-floor")));
            side.webFresh.push_back(s.timeBuild(true, "web", true));
            side.webAgain.push_back(s.timeBuild(true, "web", false));
            side.webFloor.push_back(timeRewriting(s.output("web"), s.native("web-floor")));
        }
    }
    std::vector<double> listFill, listFloor;
    {
        ListRun list(backend);
        for (int round = 0; round < rounds; ++round) {
            listFill.push_back(list.timeFill());
            listFloor.push_back(list.timeQtFill());
        }
    }
    std::printf("%-38s %9s %9s %8s %7s %7s\n", "real studio, Qt (20 windows)", "ms", "floor ms",
                "/ floor", "goal", "/ goal");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const Side& side = sides[i];
        const bool large = sizes[i] > 250;
        const auto line = [&](const char* what, const std::vector<double>& ms,
                              const std::vector<double>& floor, double goal) {
            char label[80];
            std::snprintf(label, sizeof label, "%s, %d objects", what, sizes[i]);
            std::printf("%-38s %9.1f %9.1f %8.1f %7.0f %7.2f\n", label, median(ms), median(floor),
                        median(ms) / median(floor), goal, median(ms) / goal);
        };
        line("open", side.open, side.openFloor, 200);
        line("PC build, fresh folder", side.pcFresh, side.pcFloor, large ? 300 : 50);
        line("PC build, same folder", side.pcAgain, side.pcFloor, large ? 300 : 50);
        line("web export, fresh folder", side.webFresh, side.webFloor, 300);
        line("web export, same folder", side.webAgain, side.webFloor, 300);
    }
    std::printf("%-38s %9.1f %9.1f %8.1f %7.0f %7.2f\n", "list of 20000 items, one by one",
                median(listFill), median(listFloor), median(listFill) / median(listFloor), 100.0,
                median(listFill) / 100);
    std::printf("(floor: open reads the window files; a build's floor writes its output afresh "
                "with plain writes; the list's floor is a QListWidget given the same texts at once)\n");
    if (sizes.size() == 2) {
        const double growth = static_cast<double>(sizes[1]) / sizes[0];
        std::printf("growth %d -> %d objects (%.0f = linear): open %.1f, PC build %.1f, web export %.1f\n",
                    sizes[0], sizes[1], growth, median(sides[1].open) / median(sides[0].open),
                    median(sides[1].pcFresh) / median(sides[0].pcFresh),
                    median(sides[1].webFresh) / median(sides[0].webFresh));
    }
    sides.clear();
    base::setRunDirectory("");
    fs::remove_all(scratch);
    return 0;
}
