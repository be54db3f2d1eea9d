// The pack editor on the headless backend: its form, adding and converting
// frames, removing them, writing packs through the save dialog, and the
// scratch folder's lifetime.
#include "animeditor/pack_editor.h"
#include "base/animation_pack.h"
#include "base/files.h"
#include "picture_files.h"
#include "platform/headless/headless.h"
#include "platform/image/image.h"

#include <gtest/gtest.h>

namespace animeditor {
namespace {

using platform::headless::HeadlessBackend;

// Holds one editor on a headless backend, with its run folder and the test's pictures side by side
// in a scratch folder. The members build on one another in the order they are declared: the paths
// need scratch, app needs ui, and editor needs app, run and random. Reordering them would hand an
// unbuilt object to a later one.
class PackEditorTest : public ::testing::Test {
  protected:
    // The editor already exists when this runs, but its window is not open. Tests call open()
    // themselves, so they can prepare files in the run folder first.
    void SetUp() override {
        base::createFolder(run);
        base::createFolder(pictures);
    }

    // A picture file of its own pattern, written by Qt; returns its system path.
    std::string picture(const std::string& name, const char* format, int seed) {
        std::string path = base::joinPath(pictures, name);
        // The seed widens the picture, so different seeds give different files: 0 makes it 3×2
        // pixels, 2 makes it 5×2.
        testpictures::Pixels pixels = testpictures::pattern(3 + seed, 2);
        EXPECT_TRUE(testpictures::writePicture(base::nativePath(path), pixels, format));
        return path;
    }
    std::string bytesOf(const std::string& path) {
        // The marker keeps a file that can't be read apart from one that is empty, which two
        // failed reads compared with each other would still hide.
        return base::readWholeFile(path).value_or("<unreadable>");
    }
    // The editor's own scratch folder, or a file in it.
    std::string tep(const std::string& name = "") {
        std::string folder = scratchFolder(editor);
        return name.empty() ? folder : base::joinPath(folder, name);
    }
    void open() { editor.window.open(); }
    void addByDialog(const std::string& path) {
        // The answer is laid down before the press, because the dialog opens and is answered while
        // the press is being handled.
        ui.answerFileDialog(path);
        ui.press("按钮1");
    }
    void writeTo(const std::string& path) {
        ui.answerFileDialog(path);
        ui.press("按钮2");
    }
    const std::vector<std::string>& listed() { return editor.window.列表框1.items(); }

    testpictures::ScratchFolder scratch;
    std::string run = base::joinPath(base::systemPathFromNative(scratch.native()), "run");
    std::string pictures = base::joinPath(base::systemPathFromNative(scratch.native()), "图片");
    HeadlessBackend ui;
    platform::ui::Application app{ui};
    // The draws name the converted frames, so the first one is expected as 17 in the scratch
    // folder.
    base::SequenceRandom random{{17, 4, 900}};
    PackEditor editor{app, run, random};
};

TEST_F(PackEditorTest, TheFormHasItsControlsCaptionsAndPlaces) {
    PackEditorWindow& w = editor.window;
    EXPECT_EQ(w.text(), "动画制作器");
    EXPECT_EQ(w.rect(), (platform::ui::Rect{50, 50, 509, 334}));
    EXPECT_EQ(w.选择夹1.pages(), (std::vector<std::string>{"打包", "解包"}));
    // One row for each control; a null parent means that it sits directly on the window, otherwise
    // its place is relative to that parent.
    struct Expected {
        platform::ui::Control* control;
        platform::ui::Rect rect;
        std::string caption;
        platform::ui::Control* parent;
    } table[] = {
        {&w.选择夹1, {0, 0, 144, 304}, "", nullptr},
        {&w.列表框1, {3, 24, 136, 240}, "", &w.选择夹1},
        {&w.按钮1, {3, 264, 68, 32}, "加入", &w.选择夹1},
        {&w.按钮3, {72, 264, 68, 32}, "删除", &w.选择夹1},
        {&w.图片框1, {136, 0, 368, 312}, "", nullptr},
        {&w.按钮2, {264, 264, 88, 32}, "写出", &w.图片框1},
    };
    for (const Expected& e : table) {
        // Adds the control's name to a failure, since the loop's checks all share the same lines.
        SCOPED_TRACE(e.control->name());
        EXPECT_EQ(e.control->rect(), e.rect);
        EXPECT_EQ(e.control->text(), e.caption);
        EXPECT_EQ(e.control->parent(), e.parent);
    }
    EXPECT_EQ(w.列表框1.parentPage(), 0);
    EXPECT_EQ(w.通用对话框1.mode(), platform::ui::FileDialog::Mode::open);
    EXPECT_EQ(w.通用对话框2.mode(), platform::ui::FileDialog::Mode::save);
}

TEST_F(PackEditorTest, FramesAreListedConvertedWrittenAndReadBackInListOrder) {
    std::string a = picture("a.bmp", "bmp", 0);
    std::string b = picture("乙.png", "png", 1);
    std::string c = picture("c.bmp", "bmp", 2);
    open();
    addByDialog(a);
    addByDialog(b);
    addByDialog(c);

    // BMP files are listed as they stand; the PNG as its copy tep/<k>.
    ASSERT_EQ(listed(), (std::vector<std::string>{a, tep("17"), c}));
    EXPECT_EQ(editor.lastChosenFile, c);
    // Converts the same PNG outside the editor, so that the editor's copy can be compared byte for
    // byte with what convertToBmp gives. That b got 17, the first draw, although a was added
    // before it, shows that a BMP listed as it stands uses up no draw.
    std::string convertedAlone = base::joinPath(pictures, "alone.bmp");
    ASSERT_TRUE(platform::image::convertToBmp(b, convertedAlone));
    EXPECT_EQ(bytesOf(tep("17")), bytesOf(convertedAlone));
    EXPECT_EQ(editor.window.图片框1.picture(), "") << "adding by dialog leaves the preview";

    std::string pack = base::joinPath(pictures, "walk");
    writeTo(pack);
    std::string separator(base::animationPackSeparator);
    // Separators stand only between frames: three frames, two separators, none at either end.
    EXPECT_EQ(bytesOf(pack), bytesOf(a) + separator + bytesOf(tep("17")) + separator + bytesOf(c));
    EXPECT_EQ(base::readAnimationPack(pack),
              (std::vector<std::string>{bytesOf(a), bytesOf(tep("17")), bytesOf(c)}));
    EXPECT_EQ(editor.packBuffer, "");
    EXPECT_FALSE(base::fileExists(pack + ".bmp")) << "no extension is added";

    // Written again: the same pack, not one that grew.
    std::string again = base::joinPath(pictures, "walk2");
    // Bytes left in packBuffer by the first write would show up here in front of the new pack.
    writeTo(again);
    EXPECT_EQ(bytesOf(again), bytesOf(pack));

    // The removed frame is left out; its file stays.
    ui.select("列表框1", 1);
    // Takes out row 1, the converted PNG, and so moves c from row 2 to row 1.
    ui.press("按钮3");
    ASSERT_EQ(listed(), (std::vector<std::string>{a, c}));
    EXPECT_TRUE(base::fileExists(tep("17")));
    // Writes over the three-frame pack, so reading back exactly two frames also shows that nothing
    // of the longer file remains.
    writeTo(pack);
    EXPECT_EQ(base::readAnimationPack(pack), (std::vector<std::string>{bytesOf(a), bytesOf(c)}));
}

TEST_F(PackEditorTest, OnlyNamesHoldingLowerCaseDotBmpAreTakenAsTheyStand) {
    // `converted` tells whether the list should name a BMP copy in the scratch folder instead of
    // the chosen file. SHOUT.BMP is converted although it already is a BMP, because the match is
    // case-sensitive; a.bmp.png is left alone although it is a PNG, because \".bmp\" occurs in its
    // name.
    struct Case {
        const char* name;
        const char* format;
        bool converted;
    } cases[] = {
        {"plain.bmp", "bmp", false},
        {"SHOUT.BMP", "bmp", true},
        {"photo.jpg", "jpg", true},
        {"a.bmp.png", "png", false}, // the test is on the name, not the content
    };
    open();
    int seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = picture(c.name, c.format, seed++);
        addByDialog(path);
        const std::string& item = listed().back();
        EXPECT_EQ(item != path, c.converted);
        if (c.converted) {
            // Finding the folder at position 0 means that the item's path begins with it.
            EXPECT_EQ(item.rfind(tep(), 0), 0u);
            // A BMP file opens with the bytes \"BM\", so this shows that a picture was really
            // converted and not just copied.
            EXPECT_EQ(bytesOf(item).substr(0, 2), "BM");
        }
    }
}

TEST_F(PackEditorTest, ConvertedFramesNeverTakeTheNameOfAnotherFrameOrFile) {
    base::SequenceRandom repeating({5});
    // A second editor on the same run folder gets the same scratch folder as the fixture's, which
    // is why tep() names its files too. The fixture's own window stays closed here.
    PackEditor sameDraws(app, run, repeating);
    sameDraws.window.open();
    // Comes after the open, which makes the folder, and takes the name 6 before any frame is
    // converted.
    base::writeWholeFile(tep("6"), "the studio's");
    for (int i = 0; i < 3; ++i) {
        ui.answerFileDialog(picture("f" + std::to_string(i) + ".png", "png", i));
        // Both editors have a 按钮1, so the button itself is passed and not its name.
        ui.press(sameDraws.window.按钮1);
    }
    // With 5 drawn each time, a taken name is stepped over by counting up. The first frame gets 5;
    // the second finds 5 and the foreign 6 taken and gets 7; the third goes past 5, 6 and 7 to 8.
    EXPECT_EQ(sameDraws.window.列表框1.items(),
              (std::vector<std::string>{tep("5"), tep("7"), tep("8")}));
    EXPECT_EQ(bytesOf(tep("6")), "the studio's");
    EXPECT_NE(bytesOf(tep("5")), bytesOf(tep("7")));
}

TEST_F(PackEditorTest, UnreadableFramesAddNothingNotEvenASeparator) {
    std::string a = picture("a.bmp", "bmp", 0);
    // The name lacks \".bmp\", so the editor tries to convert this file, and the conversion fails
    // on its content.
    std::string notAPicture = base::joinPath(pictures, "notes.txt");
    base::writeWholeFile(notAPicture, "words");
    std::string empty = base::joinPath(pictures, "empty.bmp");
    base::writeWholeFile(empty, "");
    open();
    addByDialog(empty);                                   // empty first: no trace
    addByDialog(notAPicture);                             // kept in the list, names no file
    addByDialog(base::joinPath(pictures, "missing.bmp")); // listed, unreadable
    addByDialog(a);
    ASSERT_EQ(listed().size(), 4u);
    // The failed conversion still lists the name it had picked, though no file was written under
    // it. Whatever reads the list has to cope with entries that can't be opened.
    EXPECT_EQ(listed()[1], tep("17"));
    EXPECT_FALSE(base::fileExists(tep("17")));

    std::string pack = base::joinPath(pictures, "p");
    writeTo(pack);
    // Of four listed frames just the last has bytes, so the pack is that frame alone, and the
    // three before it raise no message either.
    EXPECT_EQ(bytesOf(pack), bytesOf(a));
    EXPECT_TRUE(ui.messageBoxes().empty());
}

TEST_F(PackEditorTest, AnEmptyListWritesAnEmptyPackAndReplacesAnOldOne) {
    std::string pack = base::joinPath(pictures, "old");
    base::writeWholeFile(pack, "old pack");
    open();
    writeTo(pack);
    EXPECT_EQ(bytesOf(pack), "");
    // readAnimationPack gives an optional, and one without a value does not equal an empty vector.
    // The check therefore also proves that the file could be read.
    EXPECT_EQ(base::readAnimationPack(pack), std::vector<std::string>{});
}

TEST_F(PackEditorTest, CancelledDialogsChangeNothing) {
    std::string a = picture("a.bmp", "bmp", 0);
    open();
    addByDialog(a);
    // nullopt stands for a dialog closed without a choice.
    ui.answerFileDialog(std::nullopt);
    ui.press("按钮1");
    EXPECT_EQ(listed(), std::vector<std::string>{a});
    EXPECT_EQ(editor.lastChosenFile, a);

    ui.answerFileDialog(std::nullopt);
    ui.press("按钮2");
    EXPECT_EQ(listed(), std::vector<std::string>{a});
    EXPECT_EQ(editor.packBuffer, "");
    // The folder holds just a.bmp, which the test itself put there.
    EXPECT_EQ(base::listFolder(pictures).size(), 1u) << "nothing written";
    // The dialogs are the answered open, the cancelled open and the cancelled save, so index 2 is
    // the save dialog.
    ASSERT_EQ(ui.fileDialogs().size(), 3u);
    EXPECT_TRUE(ui.fileDialogs()[2].save);
    EXPECT_EQ(ui.fileDialogs()[2].title, "");
    EXPECT_EQ(ui.fileDialogs()[2].filter, "");

    // Deleting with no frame selected removes nothing.
    ui.press("按钮3");
    EXPECT_EQ(listed(), std::vector<std::string>{a});
}

TEST_F(PackEditorTest, AFailedWriteIsReportedAndKeepsTheList) {
    std::string a = picture("a.bmp", "bmp", 0);
    open();
    addByDialog(a);
    // The parent folder does not exist and writing does not create it, which makes the write fail.
    std::string nowhere = base::joinPath(pictures, "no such folder/p");
    writeTo(nowhere);
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_EQ(ui.messageBoxes()[0].text, "无法写出动画包：" + nowhere);
    EXPECT_EQ(ui.messageBoxes()[0].title, "动画制作器");
    EXPECT_EQ(listed(), std::vector<std::string>{a});
    // The buffer is emptied after a failed write too, so a later attempt starts afresh.
    EXPECT_EQ(editor.packBuffer, "");
}

TEST_F(PackEditorTest, ChoosingAFrameShowsItsFileInThePreview) {
    std::string a = picture("a.bmp", "bmp", 0);
    std::string b = picture("b.png", "png", 1);
    open();
    addByDialog(a);
    addByDialog(b);
    // Going to row 1 and back to row 0 shows that each choice loads its own file. For a converted
    // frame that is the BMP copy, not the PNG it came from.
    ui.select("列表框1", 1);
    EXPECT_EQ(editor.window.图片框1.picture(), bytesOf(tep("17")));
    ui.select("列表框1", 0);
    EXPECT_EQ(editor.window.图片框1.picture(), bytesOf(a));
}

TEST_F(PackEditorTest, DroppedPicturesShowThemselvesWhileTheListNamesTheirFrameFiles) {
    std::string a = picture("a.bmp", "bmp", 0);
    std::string b = picture("b.png", "png", 1);
    std::string c = picture("c.bmp", "bmp", 2);
    open();
    // Dropping b converts it for the list, under the first draw, but shows the dropped file.
    // Choosing the same frame in the list would show the copy instead.
    ui.dropFiles("图片框1", {b});
    EXPECT_EQ(listed(), std::vector<std::string>{tep("17")});
    EXPECT_EQ(editor.window.图片框1.picture(), bytesOf(b)) << "the PNG itself, not its copy";
    // Several at once on the list: each is added, the last one shows.
    ui.dropFiles("列表框1", {a, c});
    EXPECT_EQ(listed(), (std::vector<std::string>{tep("17"), a, c}));
    EXPECT_EQ(editor.window.图片框1.picture(), bytesOf(c));
    EXPECT_EQ(editor.lastChosenFile, "") << "only the open dialog sets it";
    // The driver refuses a drop on a control that does not accept files by throwing, so a missing
    // exception would mean that the button takes drops.
    EXPECT_THROW(ui.dropFiles("按钮2", {a}), platform::headless::DriverError)
        << "the write button takes no drops";
}

TEST_F(PackEditorTest, ItsScratchFolderLivesFromCreationToCloseAndOthersInTepStay) {
    const std::string shared = base::joinPath(run, "tep");
    // A debug run of a studio working beside the editor.
    const std::string game = base::joinPath(shared, "调试4242/GAME.exe");
    // Made before the editor opens, so tep already exists and holds something that is not the
    // editor's when its window closes.
    base::createFolder(base::joinPath(shared, "调试4242"));
    base::writeWholeFile(game, "the running game");
    open();
    EXPECT_TRUE(base::folderExists(tep()));
    // The editor works in a folder of its own below the shared one, which lets it delete that
    // folder whole without touching its neighbours.
    EXPECT_EQ(tep().rfind(shared, 0), 0u) << tep();
    addByDialog(picture("b.png", "png", 1));
    ui.closeWindow("PackEditorWindow");
    EXPECT_FALSE(base::folderExists(tep())) << "deleted with everything in it";
    EXPECT_EQ(bytesOf(game), "the running game");

    // The last one out leaves no empty tep behind.
    base::deleteFolder(base::joinPath(shared, "调试4242"));
    // A second open and close on the same editor: the scratch folder is made anew, and this time
    // nothing else is left in tep, so tep goes with it while the run folder stays.
    open();
    ui.closeWindow("PackEditorWindow");
    EXPECT_FALSE(base::folderExists(shared));
    EXPECT_TRUE(base::folderExists(run));
}

TEST_F(PackEditorTest, AScratchFolderLeftBehindIsUsedAndTheProgramEndsWithZero) {
    // Stands for an earlier run that never reached its close: the folder and a file called 17 are
    // there before the program starts.
    base::createFolder(tep());
    base::writeWholeFile(tep("17"), "left behind");
    bool wasOpen = false;
    // Has to be set before runPackEditor, which only returns once its main loop ends; the steps
    // inside act as the user meanwhile.
    ui.whileMainLoopRuns([&](HeadlessBackend& d) {
        wasOpen = d.app().findOpenWindow("动画制作器") != nullptr;
        d.answerFileDialog(picture("b.png", "png", 1));
        d.press("按钮1");
        EXPECT_EQ(d.find<platform::ui::ListBox>("列表框1").itemCount(), 1);
        // runPackEditor is given no random source, so the new frame's name can't be foretold. What
        // can be checked is that the old file was not overwritten.
        EXPECT_EQ(base::readWholeFile(tep("17")), "left behind");
        // Closing the window ends the main loop and lets runPackEditor return.
        d.closeWindow("PackEditorWindow");
    });
    EXPECT_EQ(runPackEditor(app, run), 0);
    // Checked out here because wasOpen also stays false if the steps above never ran.
    EXPECT_TRUE(wasOpen);
    EXPECT_FALSE(base::folderExists(base::joinPath(run, "tep")));
}

} // namespace
} // namespace animeditor
