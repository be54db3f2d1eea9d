// The Android export with the real scripts of the run directory and Debian's
// tools: two exports in a row of a project with a Chinese game name holding
// "&" and "<", a square icon, a sprite and a button with a script. The
// signed package verifies, names the game, holds the pages and images, and
// its page, opened in Chromium, runs as the web export does.
#include "publish/android_export.h"

#include "base/encoding.h"
#include "base/files.h"
#include "publish/folder_listing.h"
#include "publish/solid_bmp.h"
#include "e2e/chromium_shot.h"
#include "platform/headless/headless.h"
#include "platform/image/image.h"
#include "platform/ui/process.h"
#include "platform/zip/zip_archive.h"
#include "player/game/program_runner.h"
#include "project/open_save.h"
#include "project/scene_objects.h"
#include "project/scratch_run_directory.h"
#include "project/window_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using player::game::testing::outputOf;

class AndroidExportEndToEnd : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        // The signing key goes into a settings folder of the test's own, and
        // the tools see the locale they need for the Chinese file names.
        settings_ = native_.string() + "-settings";
        ::setenv("XDG_CONFIG_HOME", settings_.c_str(), 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::unsetenv("QUILKIT_ANDROID_KEY_PASSWORD");
        window.open();
        project::bindWindowFileOperations(studio);
        const fs::path installed = fs::path(QUILKIT_TEST_SOURCE_DIR) / "assets/run";
        fs::copy(installed / "js", native_ / "js");
        for (const char* script : {"apktool.bat", "boia.bat"})
            fs::copy(installed / script, native_ / script);
        // The scripts run for real; the studio's wait then finds their file.
        ui.whenProgramStarts([](const ui::ProgramStart& start) {
            ui::ProgramStart waited = start;
            waited.wait = true;
            return ui::startProcess(waited);
        });
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(settings_);
        ScratchRunDirectory::TearDown();
    }
    void name(std::string objectName) { state.sceneObjects.back().name = std::move(objectName); }
    std::string nativeInRun(std::string_view name) const { return base::nativePath(inRun(name)); }

    std::string settings_;
    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};

TEST_F(AndroidExportEndToEnd, TwoExportsLeaveOneSignedPackageThatRunsTheGame) {
    for (const char* folder : {"lib", "作品"})
        base::createFolder(inRun(folder));
    write(inRun("lib/红块.bmp"), solidBmp(30, 40, 255, 0, 0));
    write(inRun("lib/按钮.bmp"), solidBmp(50, 24, 0, 0, 255));
    write(inRun("作品/图标.bmp"), solidBmp(64, 64, 0, 200, 0));
    ASSERT_TRUE(platform::image::convertToPng24(inRun("作品/图标.bmp"), inRun("作品/跑酷.png")));

    state.projectFilePath = state.currentWindowPath = inRun("作品/跑酷");
    state.windowSettings = {"第一版", "跑酷", 300, 300};
    project::addSpriteObject(state, "红块.bmp", 10, 20);
    name("精灵1");
    // The size the canvas gives it once it has drawn its picture.
    state.sceneObjects.back().width = 30;
    state.sceneObjects.back().height = 40;
    project::addSpriteObject(state, "按钮.bmp", 150, 150);
    project::setObjectTextStyle(state, 2, "开始", 16777215, "宋体", 9);
    name("按钮1");
    state.sceneObjects.back().width = 50;
    state.sceneObjects.back().height = 24;
    // Pressing the button moves the sprite.
    state.windowSections[2] =
        "判断(取参数()＝“按下精灵”＋按钮1)\r\n则\r\n移动精灵(精灵1,200,100)\r\n否则\r\n结束判断";
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));

    publish::buildAndroidPackage(studio);
    ASSERT_TRUE(base::fileExists(inRun("编译完毕.apk")))
        << (ui.messageBoxes().empty() ? "" : base::gbkToUtf8(ui.messageBoxes().back().text));
    // The key is made once, in the user's settings, with a password only
    // the user can read.
    const fs::path key = fs::path(settings_) / "QUILKIT4" / "android-signing.p12";
    const fs::path password = fs::path(settings_) / "QUILKIT4" / "android-signing.password";
    ASSERT_TRUE(fs::exists(key));
    EXPECT_EQ(fs::status(password).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const std::string keyBytes = read(base::systemPathFromNative(key.string()));
    const std::string gameName = "跑&酷<乐园>";
    state.windowSettings.gameName = gameName;
    publish::buildAndroidPackage(studio);

    ASSERT_EQ(ui.messageBoxes().size(), 2u);
    ASSERT_EQ(ui.messageBoxes().back().text, "编译成功位置：" + inRun("编译完毕.apk"))
        << base::gbkToUtf8(ui.messageBoxes().back().text);
    // One template, one project and the packages of the second run only:
    // no half-written or intermediate file is left behind.
    EXPECT_EQ(namesIn(run_), sortedNames({"anz/", "apktool.bat", "boia.bat", "js/", "lib/", "pets/",
                                          "s.zip", "作品/", "编译.apk", "编译完毕.apk"}));

    EXPECT_EQ(read(base::systemPathFromNative(key.string())), keyBytes) << "the same key signs again";

    const std::string signedPackage = nativeInRun("编译完毕.apk");
    const auto verified = outputOf({"apksigner", "verify", "--verbose", signedPackage}, 120);
    ASSERT_TRUE(verified) << "apksigner refused the package";
    EXPECT_NE(verified->find("Verifies"), std::string::npos) << *verified;

    const auto badging = outputOf({"aapt", "dump", "badging", signedPackage}, 60);
    ASSERT_TRUE(badging);
    const std::string label = base::gbkToUtf8(gameName);
    EXPECT_NE(badging->find("package: name='com.QUILS'"), std::string::npos) << *badging;
    EXPECT_NE(badging->find("application-label:'" + label + "'"), std::string::npos) << *badging;
    EXPECT_NE(badging->find("launchable-activity: name='com.QUILS.Launcher'  label='" + label + "'"),
              std::string::npos)
        << *badging;
    EXPECT_NE(badging->find("targetSdkVersion:'29'"), std::string::npos);

    const auto entries = platform::zip::listArchive(inRun("编译完毕.apk"));
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (const auto& entry : *entries)
        names.push_back(entry.name);
    for (const char* expected : {"assets/main.html", "assets/红块.png", "assets/按钮.png", "classes.dex",
                                 "res/drawable/icon.png"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

    // The package's own files, unpacked: the game's icon, and the page.
    const std::string unpacked = inRun("unpacked");
    ASSERT_TRUE(platform::zip::extractArchive(inRun("编译完毕.apk"), unpacked).ok);
    const auto icon = platform::image::pictureSize(base::joinPath(unpacked, "res/drawable/icon.png"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 64) << "the game's icon, not the template's";
    EXPECT_EQ(icon->height, 64);
    // A press on the button, as the player's pointer would give it.
    ASSERT_TRUE(base::appendToFile(
        base::joinPath(unpacked, "assets/main.html"),
        "<script>window.addEventListener('load',function(){setTimeout(function(){"
        "document.body.dispatchEvent(new MouseEvent('mousedown',"
        "{clientX:170,clientY:160,button:0,bubbles:true}));},500);});</script>"));
    const std::string assets = base::nativePath(base::joinPath(unpacked, "assets"));
    const std::optional<std::string> bmp =
        e2e::shootPage(assets + "/main.html", assets + "/shot", native_.string() + "/profile");
    ASSERT_TRUE(bmp) << "chromium drew no picture of the page";
    const e2e::Picture picture(*bmp);
    const auto canvas = [&](int x, int y) { return picture.at(8 + x, 8 + y); };
    EXPECT_EQ(canvas(152, 152), (e2e::Pixel{0, 0, 255})) << "按钮1";
    EXPECT_EQ(canvas(215, 120), (e2e::Pixel{255, 0, 0})) << "精灵1 moved by the button's script";
    EXPECT_EQ(canvas(25, 40), (e2e::Pixel{0, 0, 0})) << "精灵1 left its place";
}

} // namespace
