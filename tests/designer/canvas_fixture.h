// The main window on the headless run time with its design canvas bound, in
// a scratch run directory, and a small canvas screen for exact pictures.
#pragma once

#include "designer/design_canvas.h"

#include "platform/gfx/screen.h"
#include "platform/gfx/text_runtime.h"
#include "platform/headless/headless.h"
#include "project/scratch_run_directory.h"
#include "project/studio.h"

#include "gfx/golden.h"
#include "picture_files.h"

#include "base/text.h"

#include <memory>

// Tests add objects with addSprite and addText, then act through ui and read state, the window's
// controls or back().
class CanvasFixture : public ScratchRunDirectory {
  protected:
    // The text runtime and the screen are ready before the canvas is bound and the window opens,
    // so nothing that draws from then on finds them missing.
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        platform::gfx::ensureTextRuntime();
        base::createFolder(inRun("lib"));
        useScreen(40, 30);
        designer::bindDesignCanvas(studio);
        window.open();
    }

    // Replaces the canvas screen and connects the new one to 图片框4; without its own presenter a new
    // screen would draw without the window showing it. The frame's owner is passed on along with
    // the raw pixel pointer.
    void useScreen(int width, int height) {
        state.canvasScreen = std::make_shared<platform::gfx::Screen>(width, height);
        state.canvasScreen->setPresenter([this](const platform::gfx::FrameView& f) {
            window.图片框4.showFrame(
                platform::ui::PixelFrame{f.width, f.height, f.stride, f.pixels, f.owner});
        });
    }
    const platform::gfx::Surface& back() const { return state.canvasScreen->backBuffer(); }

    // A native path in the run directory, for the test's own picture files.
    std::string nativeInRun(std::u8string_view name) const {
        return (native_ / std::filesystem::path(name)).string();
    }
    // One letter is one pixel: {"rr"} with r as red gives a picture of 2 by 1. The data is written
    // as BMP whatever ending the name has.
    void writePicture(std::u8string_view name, const std::vector<std::string>& rows,
                      const std::map<char, platform::gfx::Argb>& colours) {
        platform::gfx::Surface picture = golden::surfaceOf(rows, colours);
        testpictures::Pixels pixels{
            picture.width(),
            picture.height(),
            {picture.pixels(), picture.pixels() + picture.width() * picture.height()}};
        ASSERT_TRUE(testpictures::writePicture(nativeInRun(name), pixels, "bmp"));
    }

    // The name comes from the number of objects after adding, so the first is 精灵1. Sprites and
    // texts share this count: a text added second is 标签2. The default size 0 is kept as it is.
    project::SceneObject& addSprite(std::string imagePath, int x, int y, int width = 0,
                                    int height = 0) {
        project::SceneObject& object = state.sceneObjects.emplace_back();
        object.imagePath = std::move(imagePath);
        object.x = x;
        object.y = y;
        object.width = width;
        object.height = height;
        object.collisionChoice = 1;
        object.name = "精灵" + base::formatDecimal(static_cast<int>(state.sceneObjects.size()));
        return object;
    }
    // The image path stays empty, which sets a text apart from a sprite or button.
    project::SceneObject& addText(std::string text, int x, int y, int width = 0, int height = 0) {
        project::SceneObject& object = state.sceneObjects.emplace_back();
        object.text = std::move(text);
        object.fontOrCommand = "微软雅黑";
        object.fontSize = 9;
        object.x = x;
        object.y = y;
        object.width = width;
        object.height = height;
        object.name = "标签" + base::formatDecimal(static_cast<int>(state.sceneObjects.size()));
        return object;
    }

    // Declared in the order they are built on each other: app needs ui, window needs app, and
    // studio needs app, state and window.
    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};
