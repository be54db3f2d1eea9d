/*
 * Drives the animation commands of the property panel through a headless window, then checks the
 * pack files under lib, the frame list with its count label, and the studio state. Three tiny BMPs
 * made in SetUp serve as frames, so a pack is checked by comparing bytes. Answers to input boxes,
 * file dialogs and message boxes are queued before the press that uses them. Selecting through the
 * tree loads the frames of an object's pack, whereas the plain select moves the selection and
 * leaves the loaded frames as they were.
 */
#include "designer/animation_frames.h"

#include "designer/property_panel.h"
#include "designer_fixture.h"

#include "base/animation_pack.h"

#include <gtest/gtest.h>

namespace {

using Frames = std::vector<std::string>;

class AnimationFrames : public DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        designer::bindPropertyPanel(studio);
        // Only the first element names std::pair, because the list's type is deduced from it and
        // the bare braces convert to that. Each picture is one row of two pixels in a colour of
        // its own, so the files differ in content.
        for (auto [name, colour] : {std::pair{u8"a.bmp", 'r'}, {u8"b.bmp", 'g'}, {u8"c.bmp", 'b'}})
            writePicture(name, {std::string(2, colour)},
                         {{'r', 0xFFFF0000u}, {'g', 0xFF00FF00u}, {'b', 0xFF0000FFu}});
        a = read(inRun("a.bmp"));
        b = read(inRun("b.bmp"));
        c = read(inRun("c.bmp"));
    }
    // The two Chinese strings mark a text object as an animation, and its text holds the pack's
    // name.
    project::SceneObject& addAnimation(std::string pack) {
        project::SceneObject& object = addText(std::move(pack), 0, 0, 30, 30);
        object.imagePath = "拓展";
        object.fontOrCommand = "创建动画";
        object.extraParam = "0";
        return object;
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void writePack(const std::string& name, const Frames& frames) {
        ASSERT_TRUE(base::writeAnimationPack(inRun("lib/" + name), frames));
    }
    // An unreadable pack becomes one frame named "<missing>", so a comparison fails with a
    // readable value.
    Frames pack(const std::string& name) const {
        return base::readAnimationPack(inRun("lib/" + name)).value_or(Frames{"<missing>"});
    }
    // k counts objects from 1, so 1 picks sceneObjects[0]. The tree is filled first because
    // objects added by a test are not in it yet.
    void selectInTree(int k) {
        project::refreshObjectTree(studio);
        ui.select("列表框4", k);
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : ui.messageBoxes())
            texts.push_back(box.text);
        return texts;
    }
    // The frame list's menu, opened by a right click as the author does.
    void frameMenu(int item) {
        ui.rightClick("列表框6", 5, 5);
        ui.select("列表框9", item);
    }
    std::string a, b, c;
};

TEST_F(AnimationFrames, SelectingAnAnimationListsTheFramesOfItsPack) {
    // An empty file counts as a pack without frames, not as an error.
    write(inRun("lib/walk"), "");
    addAnimation("walk");
    writePack("run", {a, b});
    addAnimation("run");
    selectInTree(1);
    EXPECT_EQ(window.标签50.text(), "0帧");
    EXPECT_TRUE(window.列表框6.items().empty());
    selectInTree(2);
    EXPECT_EQ(window.标签50.text(), "2帧");
    EXPECT_EQ(window.列表框6.items(), (std::vector<std::string>{"帧:1", "帧:2"}));
    EXPECT_EQ(state.animationFrames, (Frames{a, b}));
}

TEST_F(AnimationFrames, TheFirstFrameOfANewAnimationAsksForItsPack) {
    addAnimation("无素材或资源");
    selectInTree(1);
    ui.answerInputBox("walk");
    ui.answerFileDialog(inRun("a.bmp"));
    ui.press("标签45");
    ASSERT_EQ(ui.inputBoxes().size(), 1u);
    EXPECT_EQ(ui.inputBoxes()[0].prompt, "新建一个动画包");
    EXPECT_EQ(state.sceneObjects[0].text, "walk");
    EXPECT_EQ(read(inRun("lib/walk")), a); // one frame: the picture alone
    EXPECT_EQ(state.resourcePaths, (std::vector<std::string>{inRun("lib/walk")}));
    EXPECT_EQ(window.列表框6.items(), (std::vector<std::string>{"帧:1"}));

    // A second frame goes behind the separator.
    ui.answerFileDialog(inRun("b.bmp"));
    ui.press("标签45");
    // The separator stands between frames only, with none at the end. The object's text is now a
    // pack name, so no second input box opens.
    EXPECT_EQ(read(inRun("lib/walk")), a + "----------785---------" + b);
    EXPECT_EQ(ui.inputBoxes().size(), 1u);
}

TEST_F(AnimationFrames, AnEmptyOrUnsafePackNameAddsNothing) {
    addAnimation("无素材或资源");
    select(1);
    ui.cancelInputBox();
    ui.press("标签45");
    // From lib this name leads up into the run folder, which is where the file is looked for
    // below. The two presses give one message in total, and neither gets as far as the file
    // dialog.
    ui.answerInputBox("../外面");
    ui.press("标签45");
    EXPECT_TRUE(ui.fileDialogs().empty());
    EXPECT_EQ(state.sceneObjects[0].text, "无素材或资源");
    EXPECT_TRUE(state.resourcePaths.empty());
    EXPECT_FALSE(base::fileExists(inRun("外面")));
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(AnimationFrames, AnExistingPackNamedForANewAnimationKeepsItsFrames) {
    writePack("walk", {a, b});
    addAnimation("无素材或资源");
    select(1);
    ui.answerInputBox("walk");
    ui.answerFileDialog(inRun("c.bmp"));
    ui.press("标签45");
    EXPECT_EQ(pack("walk"), (Frames{a, b, c}));
}

TEST_F(AnimationFrames, APackNameNeverReplacesOrEmptiesAPictureOfTheLibrary) {
    namespace box = platform::ui::message_box;
    write(inRun("lib/dropme.bmp"), a); // three buttons show it
    write(inRun("lib/hero.bmp"), b);   // the sprite's picture
    write(inRun("lib/loose.png"), c);  // a picture nothing shows
    for (int k = 0; k < 3; ++k)
        addSprite(inRun("lib/dropme.bmp"), 0, 0, 5, 5).text = "按钮";
    addSprite(inRun("lib/hero.bmp"), 0, 0, 5, 5);
    addAnimation("无素材或资源");
    select(5);
    // "asked" expects a yes/no question instead of a plain notice, and "taken" expects the name to
    // be accepted and a frame added.
    struct Case {
        const char* name;
        int answer; // to a question, when one is asked
        bool asked, taken;
    } cases[] = {
        {"dropme", box::pressedYes, false, false},   // its preview is the buttons' picture
        {"hero.bmp", box::pressedYes, false, false}, // the sprite's picture itself
        {"loose.png", box::pressedNo, true, false},  // a picture: only when the author agrees
        {"loose.png", box::pressedYes, true, true},
    };
    // Inside the loop c is the case and hides the fixture's picture c, which is meant again after
    // the loop.
    for (const Case& c : cases) {
        // The placeholder text goes back in each round, since a pack name left by an earlier case
        // would keep the input box from opening.
        state.sceneObjects[4].text = "无素材或资源";
        const std::size_t boxes = ui.messageBoxes().size();
        ui.answerMessageBox(c.answer);
        ui.answerInputBox(c.name);
        // Refused names never reach the file dialog, so an answer is queued only for the accepted
        // one.
        if (c.taken)
            ui.answerFileDialog(inRun("c.bmp"));
        ui.press("标签45");
        ASSERT_EQ(ui.messageBoxes().size(), boxes + 1) << c.name;
        EXPECT_EQ(ui.messageBoxes().back().flags & 0xF, c.asked ? box::yesNo : box::ok) << c.name;
        EXPECT_EQ(state.sceneObjects[4].text, c.taken ? c.name : "无素材或资源") << c.name;
    }
    EXPECT_EQ(read(inRun("lib/dropme.bmp")), a);
    EXPECT_EQ(read(inRun("lib/hero.bmp")), b);
    EXPECT_FALSE(base::fileExists(inRun("lib/dropme")));
    // Taken as the author allowed: the picture is the first frame.
    EXPECT_EQ(pack("loose.png"), (Frames{c, c}));

    // A preview is never written over a picture that an object shows.
    writePack("walk", {a, b});
    state.sceneObjects[4].text = "walk";
    addSprite(inRun("lib/walk.bmp"), 0, 0, 5, 5);
    // The content differs from both frames of the pack, so any preview written here would show.
    write(inRun("lib/walk.bmp"), c);
    selectInTree(5);
    ui.select("列表框6", 1);
    EXPECT_EQ(read(inRun("lib/walk.bmp")), c);
}

TEST_F(AnimationFrames, PicturesThatAreNoBmpByNameAreConvertedInTheScratchFolder) {
    writePack("walk", {});
    addAnimation("walk");
    selectInTree(1);
    // The ".bmp" test is by name and case-sensitive: A.BMP is converted too.
    writePicture(u8"A.BMP", {"rr"}, {{'r', 0xFFFF0000u}});
    writePicture(u8"p.png", {"rr"}, {{'r', 0xFFFF0000u}});
    base::createFolder(inRun("tep"));
    write(inRun("tep/编辑器的帧"), "frame of the pack editor");
    for (const char* name : {"A.BMP", "p.png"}) {
        ui.answerFileDialog(inRun(name));
        ui.press("标签45");
    }
    const Frames frames = pack("walk");
    ASSERT_EQ(frames.size(), 2u);
    // BMP data begins with "BM", so this tells converted frames from the bytes of a PNG.
    for (const std::string& frame : frames)
        EXPECT_EQ(frame.substr(0, 2), "BM");
    // What others keep in the scratch folder stays.
    EXPECT_EQ(read(inRun("tep/编辑器的帧")), "frame of the pack editor");
    // One entry means that the conversions left no files of their own behind.
    EXPECT_EQ(base::listFolder(inRun("tep")).size(), 1u);
}

TEST_F(AnimationFrames, FramesAreCopiedAndRemovedInTheirPack) {
    writePack("walk", {a, b, c});
    addAnimation("walk");
    selectInTree(1);
    window.列表框6.setCurrentIndex(1);
    frameMenu(0); // copy
    // The copy goes to the end of the pack, not behind its source: index 1 of a, b, c gives a, b,
    // c, b.
    EXPECT_EQ(pack("walk"), (Frames{a, b, c, b}));
    EXPECT_FALSE(window.列表框9.visible());
    window.列表框6.setCurrentIndex(1);
    frameMenu(1); // remove
    EXPECT_EQ(pack("walk"), (Frames{a, c, b}));
    window.列表框6.setCurrentIndex(0);
    // This label removes the chosen frame just as the menu's second item does.
    ui.press("标签46");
    EXPECT_EQ(pack("walk"), (Frames{c, b}));
    EXPECT_EQ(window.标签50.text(), "2帧");
    // No frame chosen: the menu only hides.
    window.列表框6.setCurrentIndex(-1);
    frameMenu(0);
    EXPECT_EQ(pack("walk"), (Frames{c, b}));
}

TEST_F(AnimationFrames, ThePreviewCyclesThroughTheFramesEvery200Ms) {
    writePack("walk", {a, b, c});
    addAnimation("walk");
    selectInTree(1);
    ui.press("图片框23");
    std::vector<std::string> shown;
    // Four ticks over three frames show the wrap back to the first. Each tick writes its frame to
    // the pack's name plus ".bmp".
    for (int step = 0; step < 4; ++step) {
        ui.advance(200);
        shown.push_back(read(inRun("lib/walk.bmp")));
    }
    EXPECT_EQ(shown, (Frames{a, b, c, a}));
    ui.press("图片框24");
    // Two more periods pass, which would have moved a running preview on to c.
    ui.advance(400);
    EXPECT_EQ(read(inRun("lib/walk.bmp")), a);

    // Choosing a frame shows it at once.
    ui.select("列表框6", 2);
    EXPECT_EQ(read(inRun("lib/walk.bmp")), c);
}

TEST_F(AnimationFrames, OtherObjectsAreToldTheCommandsAreForAnimations) {
    writePack("walk", {a});
    addSprite(inRun("a.bmp"), 0, 0, 2, 1);
    select(1);
    ui.answerFileDialog(inRun("b.bmp"));
    ui.press("标签45");
    ui.press("标签46");
    EXPECT_EQ(messages(), (std::vector<std::string>(2, std::string(designer::onlyForAnimations))));
    EXPECT_EQ(read(inRun("a.bmp")), a);
    EXPECT_EQ(pack("walk"), (Frames{a}));
    // The queued picture stays unused: the refusal comes before the file dialog.
    EXPECT_TRUE(ui.fileDialogs().empty());
    // The preview stops at once without an animation, here with the frames
    // of an animation selected before and the list a sprite shows.
    state.animationFrames = {a};
    // Records which pack the loaded frames belong to.
    state.animationFramesPack = inRun("lib/walk");
    window.列表框6.setItems({"帧:1"});
    ui.press("图片框23");
    ui.advance(200);
    EXPECT_EQ(window.时钟8.period(), 0);
}

TEST_F(AnimationFrames, OneAnimationsFramesNeverGoIntoAnothersPack) {
    writePack("walk", {a, b});
    writePack("run", {c});
    addAnimation("walk");
    addAnimation("run");
    selectInTree(1);
    // The selection moves without the frames being read (as after a
    // delete and a new selection by program).
    select(2);
    // The loaded frames are still those of walk while run is selected, so removing index 0 must
    // change neither pack.
    window.列表框6.setCurrentIndex(0);
    ui.press("标签46");
    EXPECT_EQ(pack("walk"), (Frames{a, b}));
    EXPECT_EQ(pack("run"), (Frames{c}));
    ui.press("图片框23");
    ui.advance(200);
    // Playing loads the frames of the selected object, hence c and no preview file for walk.
    EXPECT_EQ(read(inRun("lib/run.bmp")), c);
    EXPECT_FALSE(base::fileExists(inRun("lib/walk.bmp")));
}

TEST_F(AnimationFrames, TheHeaderStripStartsThePackEditorWithoutWaiting) {
    ui.press("图片框11");
    ASSERT_EQ(ui.startedPrograms().size(), 1u);
    const platform::ui::ProgramStart& start = ui.startedPrograms()[0];
    EXPECT_EQ(start.program, inRun("Motiloom.exe"));
    EXPECT_TRUE(start.arguments.empty());
    EXPECT_FALSE(start.wait);
}

} // namespace
