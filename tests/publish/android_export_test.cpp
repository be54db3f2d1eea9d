// The Android export with stand-ins for the two scripts: the template is
// written and unpacked, the web pages, label and icon go into it, the
// scripts are started and waited for, and every way of failing is told.
#include "publish/android_export.h"

#include "base/files.h"
#include "publish/build_target_window.h"
#include "publish/folder_listing.h"
#include "publish/solid_bmp.h"
#include "platform/headless/headless.h"
#include "project/open_save.h"
#include "project/path_text.h"
#include "project/scene_objects.h"
#include "project/scratch_run_directory.h"
#include "project/window_file.h"
#include "zip/raw_archive.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(AndroidLabel, TheGameNameStaysTextInTheManifest) {
    const std::pair<std::string, std::string> cases[] = {
        {"跑酷", utf8(u8"跑酷")},
        {"", ""},
        {"跑&酷<游戏>", utf8(u8"跑&amp;酷&lt;游戏&gt;")},
        {"@string/app_name", "\\@string/app_name"},
        {"?android:attr/x", "\\?android:attr/x"},
        {"a@b?c", "a@b?c"},
        {"say \"hi\" it's", "say \\&quot;hi\\&quot; it\\&apos;s"},
        {"a\\b", "a\\\\b"},
        {"tab\there", "tab here"},
    };
    for (const auto& [name, label] : cases)
        EXPECT_EQ(publish::androidLabelText(name), label) << name;
}

TEST(AndroidIcon, TheIconIsTheGameIconBesideTheProjectFile) {
    const std::pair<std::string, std::string> cases[] = {
        {"D:\\游戏\\跑酷", "D:\\游戏\\跑酷.png"},
        {"D:\\跑酷游戏\\跑酷", "D:\\跑酷游戏\\跑酷.png"},
        {"作品/游戏.txt", "作品/游戏.png"},
        {"", ""},
    };
    for (const auto& [project, icon] : cases)
        EXPECT_EQ(project::gameIconPath(project), icon) << project;
}

class AndroidExport : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        window.open();
        project::bindWindowFileOperations(studio);
        for (const char* folder : {"lib", "作品"})
            base::createFolder(inRun(folder));
        write(inRun("apktool.bat"), "#!/bin/sh\n");
        write(inRun("boia.bat"), "#!/bin/sh\n");
        write(inRun("lib/红.bmp"), solidBmp(4, 4, 255, 0, 0));
        state.projectFilePath = state.currentWindowPath = inRun("作品/跑酷");
        state.windowSettings = {"跑&酷<游戏>", "主窗口", 300, 400};
        project::addSpriteObject(state, "红.bmp", 10, 20);
        state.sceneObjects.back().name = "精灵1";
        ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    }

    // Stand-ins for the scripts: apktool.bat records what the project holds
    // when it starts and leaves 编译.apk, boia.bat leaves 编译完毕.apk.
    void scriptsSucceed() {
        ui.whenProgramStarts([this](const ui::ProgramStart& start) {
            if (project::fileNameOfPath(start.program) == "apktool.bat") {
                ++packagesBuilt;
                manifestAtBuild = read(inRun("anz/AndroidManifest.xml"));
                iconAtBuild = read(inRun("anz/res/drawable/icon.png"));
                leftoversAtBuild = namesIn(run_);
                staleBuildFolderAtBuild = base::fileExists(inRun("anz/build/stale"));
                base::createFolder(inRun("anz/build"));
                write(inRun("anz/build/stale"), "from an earlier build");
                write(inRun("编译.apk"), "package " + std::to_string(packagesBuilt));
            } else {
                write(inRun("编译完毕.apk"), "signed " + read(inRun("编译.apk")));
            }
            return ui::ProgramResult{true, -1};
        });
    }
    std::vector<std::string> startedScripts() const {
        std::vector<std::string> names;
        for (const ui::ProgramStart& start : ui.startedPrograms())
            names.push_back(project::fileNameOfPath(start.program));
        return names;
    }
    std::string lastMessage() const {
        return ui.messageBoxes().empty() ? "" : ui.messageBoxes().back().text;
    }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
    int packagesBuilt = 0;
    std::string manifestAtBuild, iconAtBuild;
    std::vector<std::string> leftoversAtBuild;
    bool staleBuildFolderAtBuild = false;
};

TEST_F(AndroidExport, TheTemplateGetsThePagesTheNameAndTheIconBeforeTheScriptsRun) {
    write(inRun("作品/跑酷.png"), "the game's icon");
    scriptsSucceed();

    publish::buildAndroidPackage(studio);

    EXPECT_EQ(read(inRun("s.zip")), publish::androidTemplateArchive());
    ASSERT_EQ(ui.startedPrograms().size(), 2u);
    const ui::ProgramStart& apktool = ui.startedPrograms()[0];
    EXPECT_EQ(apktool.program, inRun("apktool.bat"));
    EXPECT_EQ(apktool.arguments, (std::vector<std::string>{"b", "anz", "编译.apk"}));
    EXPECT_EQ(apktool.workingFolder, run_);
    EXPECT_FALSE(apktool.wait);
    EXPECT_EQ(ui.startedPrograms()[1].program, inRun("boia.bat"));
    EXPECT_TRUE(ui.startedPrograms()[1].arguments.empty());

    // The label stands three times, as the game name and as text.
    const std::string label = "android:label=\"" + utf8(u8"跑&amp;酷&lt;游戏&gt;") + "\"";
    EXPECT_EQ(occurrences(manifestAtBuild, label), 3u) << manifestAtBuild;
    EXPECT_EQ(occurrences(manifestAtBuild, utf8(u8"Quil安卓")), 0u);
    EXPECT_NE(manifestAtBuild.find("package=\"com.QUILS\""), std::string::npos);
    EXPECT_EQ(iconAtBuild, "the game's icon");

    const std::vector<std::string> assets = namesIn(inRun("anz/assets"));
    EXPECT_EQ(assets, sortedNames({"main.html", "红.png"}));
    EXPECT_NE(read(inRun("anz/assets/main.html")).find("<title>主窗口</title>"), std::string::npos);

    EXPECT_EQ(ui.openedAddresses(), std::vector<std::string>{run_ + "/"});
    EXPECT_EQ(lastMessage(), "编译成功位置：" + inRun("编译完毕.apk"));
    EXPECT_EQ(read(inRun("编译完毕.apk")), "signed package 1");
}

TEST_F(AndroidExport, AResourceOutsideTheProjectGoesIntoThePackageOnlyWhenTheAuthorSaysYes) {
    base::createFolder(inRun("外"));
    write(inRun("外/秘密.txt"), "secret");
    write(inRun("作品/说明.txt"), "notes");
    state.resourcePaths = {inRun("外/秘密.txt"), "说明.txt"};
    for (const int answer : {ui::message_box::pressedNo, ui::message_box::pressedYes}) {
        SCOPED_TRACE(answer);
        scriptsSucceed();
        std::string question;
        ui.whenMessageBox([&](const platform::headless::MessageBoxCall& call,
                              platform::headless::HeadlessBackend&) {
            if (question.empty())
                question = call.text;
            return question == call.text ? answer : ui::message_box::pressedOk;
        });
        publish::buildAndroidPackage(studio);
        EXPECT_NE(question.find(inRun("外/秘密.txt")), std::string::npos) << question;
        EXPECT_EQ(question.find("说明.txt"), std::string::npos) << question;
        EXPECT_EQ(read(inRun("anz/assets/说明.txt")), "notes");
        EXPECT_EQ(base::fileExists(inRun("anz/assets/秘密.txt")), answer == ui::message_box::pressedYes);
    }
}

TEST_F(AndroidExport, WithoutAProjectIconTheTemplatesIconStays) {
    scriptsSucceed();
    publish::buildAndroidPackage(studio);
    const std::string templateIcon =
        base::readWholeFile(base::systemPathFromNative(std::string(QUILKIT_TEST_SOURCE_DIR) +
                                                       "/assets/android/anz/res/drawable/icon.png"))
            .value_or("<missing>");
    EXPECT_TRUE(iconAtBuild.starts_with("\x89PNG"));
    EXPECT_EQ(iconAtBuild, templateIcon);
}

TEST_F(AndroidExport, ASecondExportStartsFromTheBareTemplate) {
    scriptsSucceed();
    publish::buildAndroidPackage(studio);
    write(inRun("编译失败.txt"), "from a failed run");
    state.windowSettings.gameName = "第二版";
    publish::buildAndroidPackage(studio);

    // Nothing of the first run was there when the second build began.
    EXPECT_EQ(leftoversAtBuild,
              sortedNames({"anz/", "apktool.bat", "boia.bat", "lib/", "pets/", "s.zip", "作品/"}));
    EXPECT_FALSE(staleBuildFolderAtBuild);
    EXPECT_EQ(occurrences(manifestAtBuild, utf8(u8"android:label=\"第二版\"")), 3u);
    EXPECT_EQ(read(inRun("编译完毕.apk")), "signed package 2");
    EXPECT_EQ(ui.messageBoxes().size(), 2u);
}

TEST_F(AndroidExport, AFailedBuildShowsWhatApktoolSaidAndSignsNothing) {
    ui.whenProgramStarts([this](const ui::ProgramStart&) {
        write(inRun("编译失败.txt"), "I: Building resources...\nW: AndroidManifest.xml:4: error: bad label\n");
        return ui::ProgramResult{true, -1};
    });
    publish::buildAndroidPackage(studio);
    EXPECT_EQ(startedScripts(), std::vector<std::string>{"apktool.bat"});
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_TRUE(lastMessage().starts_with("安卓打包失败：apktool.bat没有生成编译.apk")) << lastMessage();
    EXPECT_NE(lastMessage().find("AndroidManifest.xml:4: error: bad label"), std::string::npos);
    EXPECT_TRUE(ui.openedAddresses().empty());
}

TEST_F(AndroidExport, TheWaitsAreBoundedAndSaySo) {
    const std::int64_t start = app.nowMs();
    ui.whenProgramStarts([](const ui::ProgramStart&) { return ui::ProgramResult{true, -1}; });
    publish::buildAndroidPackage(studio, {publish::androidTemplateArchive(), 3000, 1000});
    EXPECT_GE(app.nowMs() - start, 3000);
    EXPECT_LT(app.nowMs() - start, 3100);
    EXPECT_EQ(startedScripts(), std::vector<std::string>{"apktool.bat"});
    EXPECT_EQ(lastMessage(), "安卓打包失败：等待编译.apk超过3秒，apktool.bat没有生成它");

    // A package that is never signed is not reported as done either.
    ui.whenProgramStarts([this](const ui::ProgramStart& started) {
        if (project::fileNameOfPath(started.program) == "apktool.bat")
            write(inRun("编译.apk"), "package");
        return ui::ProgramResult{true, -1};
    });
    publish::buildAndroidPackage(studio, {publish::androidTemplateArchive(), 3000, 1000});
    EXPECT_EQ(lastMessage(), "安卓打包失败：等待编译完毕.apk超过1秒，boia.bat没有生成它");
    EXPECT_TRUE(ui.openedAddresses().empty());
}

TEST_F(AndroidExport, AMissingScriptIsNamed) {
    base::deleteFile(inRun("apktool.bat"));
    publish::buildAndroidPackage(studio);
    EXPECT_TRUE(ui.startedPrograms().empty());
    EXPECT_EQ(lastMessage(), "安卓打包失败：无法启动" + inRun("apktool.bat"));
}

TEST_F(AndroidExport, ATemplateWithAnEntryOutsideTheRunDirectoryIsRefused) {
    // The run directory one level down, so that "../x" would land in the
    // test's own folder.
    const std::string run = inRun("run");
    base::createFolder(run);
    for (const char* script : {"apktool.bat", "boia.bat"})
        base::copyFile(inRun(script), base::joinPath(run, script));
    base::setRunDirectory(run);
    const std::string archive =
        makeRawArchive({{"anz/AndroidManifest.xml", "<manifest/>"}, {"../x", "outside"}});
    publish::buildAndroidPackage(studio, {archive});
    EXPECT_FALSE(base::fileExists(inRun("x")));
    EXPECT_FALSE(base::folderExists(base::joinPath(run, "anz")));
    EXPECT_TRUE(ui.startedPrograms().empty());
    EXPECT_NE(lastMessage().find("“../x”"), std::string::npos) << lastMessage();
    EXPECT_NE(lastMessage().find("已拒绝解压"), std::string::npos);
}

TEST_F(AndroidExport, TheChoosersAndroidLabelExportsAndCloses) {
    scriptsSucceed();
    bool stillOpen = true;
    ui.whenWindowOpens("选择编译", [&](platform::headless::HeadlessBackend& d) {
        d.press("标签4");
        const ui::Window* active = d.app().activeWindow();
        stillOpen = active != nullptr && active->name() == "BuildTargetWindow";
    });
    publish::openBuildTargetWindow(studio);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(startedScripts(), (std::vector<std::string>{"apktool.bat", "boia.bat"}));
    EXPECT_EQ(lastMessage(), "编译成功位置：" + inRun("编译完毕.apk"));
    EXPECT_EQ(window.时钟1.period(), 30);
}

} // namespace
