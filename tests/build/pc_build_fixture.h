// A studio whose stand-in window files also list the images of their
// objects ("图片[r-o=o-m]<path>" lines), and whose stand-in script generator
// leaves its progress line in the output box as the real one does.
#pragma once

#include "base/text.h"
#include "project/studio_fixture.h"
#include "project/window_list.h"
#include "project/working_copies.h"

class PcBuildFixture : public StudioFixture {
  protected:
    void SetUp() override {
        // The base goes first, so that the operations assigned below are the ones that stay.
        StudioFixture::SetUp();
        studio.operations.serializeCurrentWindow = [this] {
            std::string text = windowText();
            std::string images;
            for (const project::SceneObject& object : state.sceneObjects)
                images += "\r\n图片[r-o=o-m]" + object.imagePath;
            // The images go before the first marker, the only part loadImages reads. The text must
            // contain one, or insert throws.
            return text.insert(text.find(".子程序"), images);
        };
        studio.operations.loadWindowFile = [this](const std::string& path, bool keep) {
            loads.push_back(path);
            load(path, keep);
            // Comes last, as it replaces the whole object list.
            loadImages(path);
        };
        studio.operations.buildWindowScript = [this](bool withEngineLine) {
            window.编辑框5.appendText("\r\n正在编译组件中..");
            // The title tells which window was loaded when the script was built: title "A" gives
            // "脚本 A", or "创建引擎 脚本 A" with the engine line.
            return std::string(withEngineLine ? "创建引擎 " : "") + "脚本 " +
                   state.windowSettings.title;
        };
        studio.operations.layoutMainWindow = [this] { ++layouts; };
    }

    void loadImages(const std::string& path) {
        // Without this the previous window's images would mix with the new ones.
        state.sceneObjects.clear();
        std::string text = base::readWholeFile(path).value_or("");
        std::vector<std::string> parts = base::splitText(text, ".子程序");
        for (const std::string& line : base::splitText(parts[0], "\r\n")) {
            std::vector<std::string> fields = base::splitText(line, "[r-o=o-m]");
            // Skips the title, which has no separator, and the 窗口 and 资源 lines.
            if (fields.size() == 2 && fields[0] == "图片") {
                project::SceneObject object;
                object.imagePath = fields[1];
                state.sceneObjects.push_back(object);
            }
        }
    }

    // A stand-in window file with a title, images and project lists.
    static std::string windowWith(std::string title, const std::vector<std::string>& images,
                                  const std::vector<std::string>& names = {},
                                  const std::vector<std::string>& resources = {}) {
        for (const std::string& image : images)
            title += "\r\n图片[r-o=o-m]" + image;
        for (const std::string& name : names)
            title += "\r\n窗口[r-o=o-m]" + name;
        for (const std::string& path : resources)
            title += "\r\n资源[r-o=o-m]" + path;
        // Title "A" with image "b.png" gives "A\r\n图片[r-o=o-m]b.png" and then the four markers.
        return title + ".子程序.子程序.子程序.子程序";
    }

    // The project file "作品/游戏.txt" as the main window being edited.
    void openProjectFile(const std::string& text) {
        const std::string project = inRun("作品/游戏.txt");
        base::createFolder(inRun("作品"));
        write(project, text);
        state.projectFilePath = project;
        // The same path as the project file, since that file is itself the main window.
        state.currentWindowPath = project;
        studio.operations.loadWindowFile(project, false);
        project::refreshWindowList(studio);
        window.列表框5.setCurrentIndex(0);
        // Forgets the load made here, so a test sees only those it causes.
        loads.clear();
    }

    std::string output() const { return window.编辑框5.text(); }

    int layouts = 0;
};
