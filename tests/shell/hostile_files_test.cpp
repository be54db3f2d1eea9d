// Projects, templates and code packages come from other people. Through the
// studio's real loaders, saves and builds: every name and path read from such
// a file stays inside the folder it belongs in, no file of the studio's own is
// replaced, and the author is told what was left out.
#include "publish/pc_build.h"
#include "publish/web_export.h"
#include "shell/new_project_window.h"
#include "shell/quick_commands.h"

#include "base/files.h"
#include "platform/zip/zip_archive.h"
#include "project/file_names.h"
#include "project/open_save.h"
#include "project/real_studio_fixture.h"
#include "project/window_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sys/stat.h>

namespace {

using namespace shell;
namespace ui = platform::ui;
namespace box = platform::ui::message_box;
using platform::headless::HeadlessBackend;

constexpr std::string_view F = "[r-o=o-m]";

// Names a hostile project may give its sub-windows: both path marks, "..",
// absolute paths, a byte that is no GBK character before "/", names of
// spaces or dots alone, and every file and folder the studio ships or works
// in.
std::vector<std::string> hostileWindowNames() {
    std::vector<std::string> names = {
        "..\\..\\home\\.profile", "../../.profile", "/etc/passwd", "\\etc\\passwd", "a\\b", "a/b",
        "..", ".", "...", "   ", " . ", std::string("\x81") + "/x",
        "lib", "tep", "pets", "anz", "ew", "js", "模块", "IDE", "模板", "s.zip", "notes.i",
        "apktool.bat", "boia.bat", "lk.bat", "编译.apk", "编译完毕.apk", "数据.date",
        "QUILKIT4", "GAME.exe", "Motiloom.exe", "save123.journal", "save9.prepare"};
    for (const std::string& shipped : project::shippedRunDirectoryNames())
        if (std::find(names.begin(), names.end(), shipped) == names.end())
            names.push_back(shipped);
    return names;
}

class HostileFiles : public RealStudioFixture {
  protected:
    void SetUp() override {
        RealStudioFixture::SetUp();
        bindQuickCommands(studio);
        studio.operations.buildWindowScript = [](bool) { return std::string("script"); };
        settings_ = inRun("设置");
        ::setenv("XDG_CONFIG_HOME", base::nativePath(settings_).c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        RealStudioFixture::TearDown();
    }

    // What each path holds now ("" for nothing, "<folder>" for a folder).
    static std::map<std::string, std::string> snapshot(const std::vector<std::string>& paths) {
        std::map<std::string, std::string> held;
        for (const std::string& path : paths)
            held[path] = base::folderExists(path) ? "<folder>"
                                                  : base::readWholeFile(path).value_or("");
        return held;
    }

    void makeTemplate(const std::string& name, const std::string& projectText) {
        const std::string source = inRun("模板源/" + name);
        base::createFolder(base::joinPath(source, "assets"));
        write(base::joinPath(source, "主程序.date"), projectText);
        base::createFolder(inRun("模板"));
        ASSERT_TRUE(platform::zip::writeArchive(inRun("模板源"), inRun("模板/" + name + ".zip")).ok);
        base::deleteFolder(inRun("模板源"));
    }

    std::string settings_;
};

TEST_F(HostileFiles, WindowFilesNamingPathsOrTheStudiosFilesOpenWithoutThemAndKeepThem) {
    const std::vector<std::string> hostile = hostileWindowNames();
    // The run directory as installed: the studio's files and folders, each
    // with content of its own.
    std::vector<std::string> watched;
    for (const std::string& name : hostile) {
        const std::string path = project::subWindowFilePath(name);
        watched.push_back(path);
        if (!project::isPlainFileName(name))
            continue;
        if (name == "lib" || name == "tep" || name == "pets" || name == "anz" || name == "ew" ||
            name == "js" || name == "模块" || name == "IDE" || name == "模板" || name == "icons" ||
            name == "图标")
            base::createFolder(path);
        else
            write(path, "原来的" + name);
    }
    const auto before = snapshot(watched);

    // The project lists them beside windows the studio allows (a name with
    // a dot, as older projects have, and one ending in a trail byte 0x5C), a picture and a module from
    // outside their folders; a sub-window's file names a pack elsewhere.
    const std::vector<std::string> refusedObjects = {
        "创建精灵" + std::string(F) + "..\\..\\etc\\x.png" + std::string(F) + "0" + std::string(F) +
            "0" + std::string(F) + "坏图" + std::string(F) + "1" + std::string(F) + "0" +
            std::string(F) + "10" + std::string(F) + "10",
        "拓展" + std::string(F) + "p" + std::string(F) + "0" + std::string(F) + "0" + std::string(F) +
            "../../外/模" + std::string(F) + "坏模块" + std::string(F) + "1" + std::string(F) + "1" +
            std::string(F) + "",
    };
    std::string text = "属性[r-o=o-m]主[r-o=o-m]300[r-o=o-m]300[r-o=o-m]游戏\r\n" +
                       refusedObjects[0] + "\r\n" + refusedObjects[1] +
                       "\r\n窗口[r-o=o-m]关卡\r\n窗口[r-o=o-m]旧.版\r\n窗口[r-o=o-m]\xD5\x5C";
    for (const std::string& name : hostile)
        text += "\r\n窗口[r-o=o-m]" + name;
    text += "\r\n资源[r-o=o-m]" + inRun("资源/数据.date");
    text += ".子程序.子程序.子程序.子程序";
    const std::string pack = "拓展[r-o=o-m]..\\包[r-o=o-m]0[r-o=o-m]0[r-o=o-m]创建动画[r-o=o-m]动画1"
                             "[r-o=o-m]1[r-o=o-m]1[r-o=o-m]";
    base::createFolder(inRun("作品"));
    const std::string project = inRun("作品/game.txt");
    write(project, text);
    write(inRun("关卡"), "属性[r-o=o-m]关[r-o=o-m]300[r-o=o-m]300[r-o=o-m]游戏\r\n" + pack +
                           ".子程序.子程序.子程序.子程序");
    write(inRun("旧.版"), windowFile("旧"));

    ui.answerFileDialog(project);
    openProjectCommand(studio);
    // A GBK character whose trail byte is "\\" is a name of its own.
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"关卡", "旧.版", "\xD5\x5C"}));
    EXPECT_TRUE(state.sceneObjects.empty());
    // One message names every record left out, the sub-window's one too.
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    const std::string& told = ui.messageBoxes()[0].text;
    for (const std::string& name : hostile)
        EXPECT_NE(told.find("窗口“" + name + "”"), std::string::npos) << name;
    for (const std::string& named : {std::string("图片“..\\..\\etc\\x.png”"),
                                     std::string("模块“../../外/模”"),
                                     "资源“" + inRun("资源/数据.date") + "”",
                                     std::string("窗口关卡中的动画包“..\\包”")})
        EXPECT_NE(told.find(named), std::string::npos) << named;

    // Edited and saved, main window and sub-window: the refused records go
    // back into their files as they stand.
    window.编辑框15.setText("改");
    state.windowSettings.title = "改";
    project::refreshWindowList(studio);
    window.列表框5.setCurrentIndex(1);
    project::switchDesignedWindow(studio);
    EXPECT_EQ(state.windowSettings.title, "关");
    state.windowSettings.title = "关改";
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    const std::string saved = read(project);
    for (const std::string& line : refusedObjects)
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    for (const std::string& name : hostile)
        EXPECT_NE(saved.find("\r\n窗口[r-o=o-m]" + name + "\r\n"), std::string::npos) << name;
    EXPECT_NE(read(inRun("关卡")).find(pack), std::string::npos);
    EXPECT_NE(read(inRun("关卡")).find("关改"), std::string::npos);

    // A PC build writes the two windows and nothing for the others.
    const std::string game = inRun("游戏");
    base::createFolder(game);
    ui.answerBrowseFolder(game);
    publish::buildForPc(studio, "player");
    std::set<std::string> built;
    for (const base::FolderEntry& entry : base::listFolder(game))
        built.insert(entry.name);
    EXPECT_EQ(built, (std::set<std::string>{"GAME.exe", "关卡", "数据.date", "旧.版", "模块",
                                            "\xD5\x5C"}));
    EXPECT_EQ(read(base::joinPath(game, "GAME.exe")), "player");

    // Not one of the studio's files changed, and nothing was made outside;
    // the recent list took the project as the open command records it.
    auto after = snapshot(watched);
    EXPECT_EQ(after[inRun("notes.i")], project + "fas[]wfd原来的notes.i");
    after[inRun("notes.i")] = before.at(inRun("notes.i"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(ui.messageBoxes().size(), 1u);
}

TEST_F(HostileFiles, ATemplatesOutsideResourcesAreNamedAndCopiedOnlyWhenTheAuthorAgrees) {
    base::createFolder(base::joinPath(settings_, "QUILKIT4"));
    const std::string password = base::joinPath(settings_, "QUILKIT4/android.password");
    write(password, "secret");
    base::createFolder(inRun("作品/图"));
    write(inRun("作品/.hidden"), "hidden");
    base::createFolder(inRun("作品/.ssh"));
    write(inRun("作品/.ssh/id"), "key");
    write(inRun("作品/图/说明.txt"), "notes");
    const std::string projectText =
        "属性[r-o=o-m]模[r-o=o-m]300[r-o=o-m]300[r-o=o-m]游戏\r\n"
        "\r\n窗口[r-o=o-m]apktool.bat\r\n窗口[r-o=o-m]..\\..\\home\\.profile"
        "\r\n资源[r-o=o-m]" + password + "\r\n资源[r-o=o-m].hidden\r\n资源[r-o=o-m]/etc/passwd"
        "\r\n资源[r-o=o-m].ssh/id\r\n资源[r-o=o-m]图/说明.txt.子程序.子程序.子程序.子程序";
    makeTemplate("敌意", projectText);
    const std::string file = inRun("作品/新.level");
    ui.whenWindowOpens("NewProjectWindow", [&](HeadlessBackend& d) {
        d.typeText("编辑框2", file);
        d.select("列表框1", "敌意.zip");
        d.press("按钮1");
    });
    ui.press("标签80");
    ASSERT_EQ(state.projectFilePath, file);
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    const std::string told = ui.messageBoxes()[0].text;
    for (const std::string& named :
         {std::string("窗口“apktool.bat”"), std::string("窗口“..\\..\\home\\.profile”"),
          std::string("/etc/passwd"), password, inRun("作品/.hidden"), inRun("作品/.ssh/id")})
        EXPECT_NE(told.find(named), std::string::npos) << named;
    EXPECT_EQ(told.find("说明.txt"), std::string::npos);
    const bool changed = state.projectChanged;

    // The web export asks about the one outside file; "yes" copies it, the
    // hidden file and the settings folder's never go.
    for (const int answer : {box::pressedYes, box::pressedNo}) {
        SCOPED_TRACE(answer);
        const std::string web = inRun(answer == box::pressedYes ? "网页是" : "网页否");
        base::createFolder(web);
        std::string question;
        ui.whenMessageBox([&](const platform::headless::MessageBoxCall& call, HeadlessBackend&) {
            question = call.text;
            return answer;
        });
        ui.answerBrowseFolder(web);
        publish::exportWebFromChooser(studio);
        EXPECT_NE(question.find("/etc/passwd"), std::string::npos) << question;
        EXPECT_EQ(question.find("android.password"), std::string::npos) << question;
        EXPECT_EQ(question.find(".hidden"), std::string::npos) << question;
        EXPECT_EQ(read(base::joinPath(web, "说明.txt")), "notes");
        EXPECT_FALSE(base::fileExists(base::joinPath(web, "android.password")));
        EXPECT_FALSE(base::fileExists(base::joinPath(web, ".hidden")));
        EXPECT_FALSE(base::fileExists(base::joinPath(web, "id")));
        EXPECT_EQ(base::fileExists(base::joinPath(web, "passwd")), answer == box::pressedYes);
        EXPECT_EQ(read(file), projectText);
        EXPECT_EQ(state.projectChanged, changed);
    }
    EXPECT_FALSE(base::fileExists(inRun("apktool.bat")));
}

TEST_F(HostileFiles, AFifoNamedAsProjectOrResourceIsRefusedWithoutWaiting) {
    const std::string fifo = inRun("管道");
    ASSERT_EQ(::mkfifo(base::nativePath(fifo).c_str(), 0600), 0);
    EXPECT_FALSE(base::readWholeFile(fifo));
    ui.answerFileDialog(fifo);
    openProjectCommand(studio);
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_EQ(ui.messageBoxes()[0].text, "这不是普通文件，不能打开：" + fifo);
    EXPECT_TRUE(state.projectFilePath.empty());

    openProject({});
    state.resourcePaths = {fifo};
    const std::string game = inRun("游戏");
    base::createFolder(game);
    ui.answerBrowseFolder(game);
    publish::buildForPc(studio, "player");
    EXPECT_NE(window.编辑框5.text().find("跳过资源" + fifo + "：它不是普通文件.."),
              std::string::npos)
        << window.编辑框5.text();
    EXPECT_FALSE(base::fileExists(base::joinPath(game, "管道")));
}

TEST_F(HostileFiles, TheShippedNamesAreThoseTheInstallationMakes) {
    std::ifstream manifest(INSTALL_MANIFEST);
    if (!manifest)
        GTEST_SKIP() << "not installed";
    const std::string prefix = std::string(QUILKIT_TEST_RUN_DIR) + "/";
    std::string line;
    int names = 0;
    while (std::getline(manifest, line)) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        std::string rest = line.substr(prefix.size());
        if (rest.rfind("./", 0) == 0)
            rest = rest.substr(2);
        const std::string top = base::systemPathFromNative(rest.substr(0, rest.find('/')));
        EXPECT_TRUE(project::isStudioFileName(top)) << top;
        ++names;
    }
    EXPECT_GT(names, 0);
}

// The names the file layer gives its temporaries and their registers, which
// the sweeps of ended programs remove: a window file so named would go.
TEST_F(HostileFiles, WindowsNamedLikeTheStudiosTemporariesAreRefused) {
    for (const char* name : {"tmp999999-1.folders", "关卡.tmp5-1", "关卡.tmp5-s2"})
        EXPECT_FALSE(project::subWindowNameFromFileProblem(name).empty()) << name;
    for (const char* name : {"tmp", "关卡.tmp", "tmp1.folders", "关卡.tmpx-1"})
        EXPECT_TRUE(project::subWindowNameFromFileProblem(name).empty()) << name;
}

} // namespace
