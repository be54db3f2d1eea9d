/*
 * Drives the new-project dialog through the headless user interface and checks what it leaves on
 * disk, in the studio's state and in the main window. The fixture binds the quick commands, and
 * inDialog then opens the dialog with a press on 标签80 and runs a test's steps while it is open.
 * Inside the steps 树型框1 chooses the kind, 列表框1 the template, 编辑框2 holds the location and 按钮1
 * confirms. Answers to message boxes and file dialogs have to be queued before the press that asks
 * for them. Most checks on files and state follow once inDialog has returned.
 */
#include "shell/new_project_window.h"
#include "shell/quick_commands.h"

#include "base/files.h"
#include "platform/zip/zip_archive.h"
#include "project/open_save.h"
#include "project/real_studio_fixture.h"
#include "project/scene_objects.h"
#include "project/working_copies.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace {

using namespace shell;
namespace ui = platform::ui;
using platform::headless::HeadlessBackend;

class NewProject : public RealStudioFixture {
  protected:
    // The base fixture comes first because the commands are bound to its studio; inDialog relies
    // on this binding when it presses 标签80.
    void SetUp() override {
        RealStudioFixture::SetUp();
        bindQuickCommands(studio);
    }

    // A template archive <run dir>/模板/<name>.zip holding the folder
    // <name> with its project file and pictures.
    void makeTemplate(const std::string& name, const std::string& projectText,
                      const std::vector<std::pair<std::string, std::string>>& pictures) {
        // The project file and the assets folder sit one level below 模板源, so that the folder
        // <name> itself becomes part of the archive.
        const std::string source = inRun("模板源/" + name);
        base::createFolder(base::joinPath(source, "assets"));
        write(base::joinPath(source, "主程序.date"), projectText);
        for (const auto& [file, bytes] : pictures)
            write(base::joinPath(source, "assets/" + file), bytes);
        base::createFolder(inRun("模板"));
        // The parent folder is packed, which gives entries such as 跳跃/主程序.date. The assertion only
        // leaves this helper when it fails; the calling test would go on.
        ASSERT_TRUE(platform::zip::writeArchive(inRun("模板源"), inRun("模板/" + name + ".zip")).ok);
        // Removing the sources keeps a second call from packing the first template's folder too,
        // and leaves the archive as the only place the dialog can take the files from.
        base::deleteFolder(inRun("模板源"));
    }

    // Opens the dialog and runs `steps` in it; the dialog must be closed at
    // the end, by the steps or by 取消.
    void inDialog(std::function<void(HeadlessBackend&)> steps) {
        // The handler must be registered before the press below, since the steps run while the
        // dialog is open. It closes a dialog that the steps left open but must not press 按钮2 when
        // a successful confirmation has already closed it.
        ui.whenWindowOpens("NewProjectWindow", [steps](HeadlessBackend& d) {
            steps(d);
            if (d.app().findOpenWindow("NewProjectWindow") != nullptr)
                d.press("按钮2");
        });
        ui.press("标签80");
    }

    std::vector<std::string> templateList(HeadlessBackend& d) const {
        return d.find<ui::ListBox>("列表框1").items();
    }
    bool dialogOpen(HeadlessBackend& d) const {
        return d.app().findOpenWindow("NewProjectWindow") != nullptr;
    }
};

// Plants entries that must not be offered, a folder among the templates and an .ini file beside
// the code packages, and then walks through the kinds.
TEST_F(NewProject, TheKindsFillTheListAsTheyShould) {
    base::createFolder(inRun("模板/文件夹不算"));
    write(inRun("模板/射击.zip"), "");
    write(inRun("模板/跳跃.zip"), "");
    base::createFolder(inRun("IDE"));
    write(inRun("IDE/lua5"), "");
    write(inRun("IDE/lua5.ini"), "");
    write(inRun("IDE/脚本"), "");
    inDialog([&](HeadlessBackend& d) {
        EXPECT_EQ(d.find("NewProjectWindow").text(), "新建项目");
        // The blank project leads the list, and the archives follow with their .zip ending kept.
        const std::vector<std::string> games{"QUILKIT4游戏引擎程序", "射击.zip", "跳跃.zip"};
        EXPECT_EQ(templateList(d), games);
        // These three kinds, chosen by index, offer the same list as the one shown on opening.
        for (int kind : {0, 3, 4}) {
            d.select("树型框1", kind);
            EXPECT_EQ(templateList(d), games) << kind;
        }
        d.select("树型框1", "lua");
        EXPECT_EQ(templateList(d), (std::vector<std::string>{"lua5", "脚本"}));
        d.select("树型框1", "quils");
        EXPECT_EQ(templateList(d), std::vector<std::string>{"QUILKIT4游戏引擎程序"});
        // With a single entry on offer the row is already selected, so this kind needs no choice
        // in the list.
        EXPECT_EQ(d.find<ui::ListBox>("列表框1").currentIndex(), 0);
    });
    // Without templates only the blank project is offered.
    base::deleteFolder(inRun("模板"));
    inDialog([&](HeadlessBackend& d) {
        EXPECT_EQ(templateList(d), std::vector<std::string>{"QUILKIT4游戏引擎程序"});
    });
}

// Three incomplete confirmations in one dialog session: each must leave the dialog open, and
// afterwards neither the project path nor the disk may have changed.
TEST_F(NewProject, ConfirmingWithoutLocationOrChoiceKeepsTheDialogOpen) {
    openProject({});
    const std::string before = state.projectFilePath;
    inDialog([&](HeadlessBackend& d) {
        d.select("列表框1", 0);
        d.press("按钮1"); // no location
        EXPECT_TRUE(dialogOpen(d));
        d.typeText("编辑框2", "新.level");
        // Row 0 was selected earlier, but that choice does not survive the change of kind, so the
        // confirmation has a location and still no entry.
        d.select("树型框1", "lua"); // code kind, nothing chosen
        d.press("按钮1");
        EXPECT_TRUE(dialogOpen(d));
        d.select("树型框1", "模板");
        d.press("按钮1"); // nothing chosen in the list
        EXPECT_TRUE(dialogOpen(d));
    });
    EXPECT_EQ(state.projectFilePath, before);
    EXPECT_FALSE(base::fileExists(inRun("新.level")));
    // The refusals are silent: the dialog stays open without a message box.
    EXPECT_TRUE(ui.messageBoxes().empty());
}

TEST_F(NewProject, ABlankProjectIsTheSkeletonLoadedAsTheMainWindow) {
    openProject({"关卡"});
    // The resource, the game name and the text object are planted so that the checks below can
    // tell what a new project clears and what it keeps.
    state.resourcePaths = {"旧资源.png"};
    state.windowSettings.gameName = "原来的游戏";
    project::addTextObject(state, "旧", 0, "宋体", 9, 0, 0);
    write(inRun("notes.i"), "a.levelfas[]wfd");
    base::createFolder(inRun("作品2"));
    inDialog([&](HeadlessBackend& d) {
        // The answer is queued first because 按钮3 asks for the path at once; the chosen path then
        // appears in 编辑框2.
        ui.answerFileDialog(inRun("作品2/空白.level"));
        d.press("按钮3");
        EXPECT_EQ(d.find("编辑框2").text(), inRun("作品2/空白.level"));
        EXPECT_TRUE(ui.fileDialogs().back().save);
        d.select("列表框1", 0);
        d.press("按钮1");
        EXPECT_FALSE(dialogOpen(d));
    });
    const std::string file = inRun("作品2/空白.level");
    EXPECT_EQ(read(file), blankProjectSkeleton);
    // The length is pinned as well, because comparing the file with the constant alone would still
    // pass if the constant itself changed.
    EXPECT_EQ(blankProjectSkeleton.size(), 75u);
    EXPECT_EQ(state.projectFilePath, file);
    EXPECT_EQ(state.currentWindowPath, file);
    EXPECT_EQ(state.windowSettings.title, "测试工程");
    EXPECT_EQ(state.windowSettings.height, 300);
    EXPECT_EQ(state.windowSettings.width, 300);
    // Of the planted values only the game name outlives the new project; objects, sub-windows and
    // resources are emptied.
    EXPECT_EQ(state.windowSettings.gameName, "原来的游戏");
    EXPECT_TRUE(state.sceneObjects.empty());
    EXPECT_TRUE(state.subWindowNames.empty());
    EXPECT_TRUE(state.resourcePaths.empty());
    EXPECT_EQ(window.标签1.text(), project::projectCaption(file));
    EXPECT_FALSE(window.图片框48.visible());
    EXPECT_EQ(window.列表框5.currentIndex(), 0);
    EXPECT_EQ(window.图片框14.width(), 300);
    // Working copies belong to the project that was open before, so none may remain for the new
    // one.
    EXPECT_FALSE(base::folderExists(project::workingCopyFolder()));
    // Creating is not opening: the recent list stays as it was.
    EXPECT_EQ(read(inRun("notes.i")), "a.levelfas[]wfd");
}

TEST_F(NewProject, ATypedLocationIsTheFileAndAnExistingOneIsReplacedOnlyWhenSaidSo) {
    write(inRun("有了.level"), "别人的");
    // The answer No comes first: the second round can only ask again because the file is still
    // there.
    for (int answer : {ui::message_box::pressedNo, ui::message_box::pressedYes}) {
        ui.answerMessageBox(answer);
        inDialog([&](HeadlessBackend& d) {
            d.typeText("编辑框2", "有了.level"); // a bare name lands in the run directory
            d.select("列表框1", 0);
            d.press("按钮1");
        });
        ASSERT_FALSE(ui.messageBoxes().empty());
        // The question shows the full path in the run directory although only the bare name was
        // typed.
        EXPECT_EQ(ui.messageBoxes().back().text, inRun("有了.level") + "已存在，是否替换？");
    }
    // One question per round. The file and the project path are checked after both rounds, so they
    // show the effect of the answer Yes.
    EXPECT_EQ(ui.messageBoxes().size(), 2u);
    EXPECT_EQ(read(inRun("有了.level")), blankProjectSkeleton);
    EXPECT_EQ(state.projectFilePath, inRun("有了.level"));
}

TEST_F(NewProject, UnsavedChangesAreAskedForFirstAndCancelKeepsEverything) {
    openProject({"关卡"});
    // The added object is the unsaved change that makes the confirmation ask before it replaces
    // the project.
    project::addTextObject(state, "未保存", 0, "宋体", 9, 0, 0);
    const std::string project = state.projectFilePath;
    ui.answerMessageBox(ui::message_box::pressedCancel);
    inDialog([&](HeadlessBackend& d) {
        d.typeText("编辑框2", inRun("新.level"));
        d.select("列表框1", 0);
        d.press("按钮1");
        EXPECT_TRUE(dialogOpen(d));
    });
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_EQ(ui.messageBoxes()[0].text, "当前项目已改变是否保存");
    EXPECT_EQ(state.projectFilePath, project);
    ASSERT_EQ(state.sceneObjects.size(), 1u);
    EXPECT_FALSE(base::fileExists(inRun("新.level")));

    // Choosing a kind resets nothing either.
    inDialog([&](HeadlessBackend& d) { d.select("树型框1", "quils"); });
    EXPECT_EQ(state.sceneObjects.size(), 1u);
    EXPECT_EQ(state.projectFilePath, project);
}

TEST_F(NewProject, AGameTemplateIsUnpackedItsProjectTakenAndItsPicturesGoToTheLibrary) {
    // The property fields are title, height, width and game name, here 跳, 200, 320 and 跳跃游戏. The
    // text object's seventh field, 分数, is its name. Cutting at .子程序 gives the properties with the
    // objects as piece 0, then 启动 as 1, 事件 as 2 and 时钟 as 3.
    const std::string projectText = "属性[r-o=o-m]跳[r-o=o-m]200[r-o=o-m]320[r-o=o-m]跳跃游戏\r\n"
                                    "创建文字[r-o=o-m]分[r-o=o-m]0[r-o=o-m]宋体[r-o=o-m]9[r-o=o-m]5"
                                    "[r-o=o-m]6[r-o=o-m]分数[r-o=o-m]1[r-o=o-m]0[r-o=o-m]40[r-o=o-m]20"
                                    ".子程序启动.子程序事件.子程序时钟.子程序";
    // One picture has the name of a file already in lib and must replace it; the other is new
    // there.
    makeTemplate("跳跃", projectText, {{"人.bmp", "new picture"}, {"地.bmp", "ground"}});
    base::createFolder(inRun("lib"));
    write(inRun("lib/人.bmp"), "old picture");
    // A foreign file in tep shows whether the clean-up after unpacking removes only what the
    // template brought.
    base::createFolder(inRun("tep"));
    write(inRun("tep/别人的帧.bmp"), "frame");
    inDialog([&](HeadlessBackend& d) {
        d.typeText("编辑框2", inRun("我的跳跃.level"));
        d.select("列表框1", "跳跃.zip");
        d.press("按钮1");
        EXPECT_FALSE(dialogOpen(d));
    });
    EXPECT_EQ(read(inRun("我的跳跃.level")), projectText);
    EXPECT_EQ(read(inRun("lib/人.bmp")), "new picture");
    EXPECT_EQ(read(inRun("lib/地.bmp")), "ground");
    EXPECT_EQ(state.projectFilePath, inRun("我的跳跃.level"));
    EXPECT_EQ(state.windowSettings.title, "跳");
    EXPECT_EQ(state.windowSettings.gameName, "跳跃游戏");
    ASSERT_EQ(state.sceneObjects.size(), 1u);
    EXPECT_EQ(state.sceneObjects[0].name, "分数");
    // Index 2 is the third piece of the project text, which shows that the sections were split as
    // well as the objects read.
    EXPECT_EQ(state.windowSections[2], "事件");
    EXPECT_EQ(window.图片框14.width(), 320);
    EXPECT_EQ(window.图片框14.height(), 200);
    // Nothing unpacked is left behind, and the shared scratch folder keeps
    // what others put there.
    EXPECT_EQ(read(inRun("tep/别人的帧.bmp")), "frame");
    EXPECT_EQ(base::listFolder(inRun("tep")).size(), 1u);
}

TEST_F(NewProject, ATemplateThatCannotBeUsedIsShownAndChangesNothing) {
    openProject({});
    const std::string project = state.projectFilePath;
    // An entry climbing out of the folder refuses the whole archive.
    {
        base::createFolder(inRun("模板"));
        const std::string native = base::nativePath(inRun("模板/坏.zip"));
        int error = 0;
        // The archive is built with libzip directly because makeTemplate packs a real folder,
        // which cannot yield an entry named ../x.
        zip_t* archive = zip_open(native.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        // libzip reads these buffers only in zip_close, so they must live until then; the last
        // argument 0 of zip_source_buffer leaves their ownership here. Inside this block the name
        // project hides the path string that is compared at the end.
        static const char project[] = "属性";
        static const char escape[] = "outside";
        zip_file_add(archive, "坏/主程序.date",
                     zip_source_buffer(archive, project, sizeof project - 1, 0), ZIP_FL_ENC_RAW);
        zip_file_add(archive, "../x", zip_source_buffer(archive, escape, sizeof escape - 1, 0),
                     ZIP_FL_ENC_RAW);
        ASSERT_EQ(zip_close(archive), 0);
    }
    // An archive without the folder its name promises.
    makeTemplate("别的", "属性", {});
    // The archive is now called 空.zip while the folder inside is still 别的, so looking for the
    // folder by the archive's name finds nothing.
    base::renamePath(inRun("模板/别的.zip"), inRun("模板/空.zip"));
    for (const char* name : {"坏.zip", "空.zip"}) {
        SCOPED_TRACE(name);
        inDialog([&](HeadlessBackend& d) {
            d.typeText("编辑框2", inRun("新.level"));
            d.select("列表框1", name);
            d.press("按钮1");
            EXPECT_TRUE(dialogOpen(d));
        });
        ASSERT_FALSE(ui.messageBoxes().empty());
        EXPECT_NE(ui.messageBoxes().back().text.find(name), std::string::npos);
    }
    // The stray entry must not appear in the run directory or beside the archive, and the missing
    // tep folder below rules out leftovers there. The project file in the same archive is sound,
    // yet 新.level must not be written either.
    EXPECT_FALSE(base::fileExists(inRun("x")));
    EXPECT_FALSE(base::fileExists(inRun("模板/x")));
    EXPECT_FALSE(base::fileExists(inRun("新.level")));
    EXPECT_EQ(state.projectFilePath, project);
    EXPECT_FALSE(base::folderExists(inRun("tep")));
}

TEST_F(NewProject, ACodeProjectReplacesTheMainWindowByTheCodeIde) {
    base::createFolder(inRun("IDE"));
    write(inRun("IDE/lua5"), "package");
    std::vector<std::string> started;
    bool packageReadable = false;
    studio.operations.startCodeProject = [&](const std::string& package, const std::string& file) {
        started = {package, file};
        return packageReadable;
    };
    // The failing round has to come first: it leaves the main window open, which the second round
    // needs for its press on 标签80. The successful round closes both the dialog and the main
    // window.
    for (bool readable : {false, true}) {
        packageReadable = readable;
        inDialog([&](HeadlessBackend& d) {
            d.select("树型框1", "lua");
            d.select("列表框1", "lua5");
            d.typeText("编辑框2", "/代码/新.lua");
            d.press("按钮1");
            EXPECT_EQ(dialogOpen(d), !readable);
        });
        // The package arrives as a full path in the IDE folder, while the typed location is handed
        // on unchanged.
        EXPECT_EQ(started, (std::vector<std::string>{inRun("IDE/lua5"), "/代码/新.lua"}));
        EXPECT_EQ(window.isOpen(), !readable);
    }
}

} // namespace
