// A studio with the real window files, loader and script generator, whose
// windows hold sprites and list sub-windows and resources as the studio
// writes them.
#pragma once

#include "base/text.h"
#include "publish/window_script.h"
#include "project/real_studio_fixture.h"
#include "project/window_list.h"

class PcBuildFixture : public RealStudioFixture {
  protected:
    void SetUp() override {
        RealStudioFixture::SetUp();
        publish::bindScriptOperations(studio);
        studio.operations.layoutMainWindow = [this] { ++layouts; };
    }

    // A window file titled `title` with one sprite per image name (a BMP in
    // the lib folder, "精灵1", "精灵2", ...) and the project lists.
    static std::string windowWith(const std::string& title, const std::vector<std::string>& images,
                                  const std::vector<std::string>& names = {},
                                  const std::vector<std::string>& resources = {}) {
        const std::string f = "[r-o=o-m]";
        std::string text = "属性" + f + title + f + "300" + f + "300" + f + "游戏\r\n";
        for (std::size_t i = 0; i < images.size(); ++i) {
            if (i > 0)
                text += "\r\n";
            text += "创建精灵" + f + images[i] + f + "0" + f + "0" + f + "精灵" +
                    base::formatDecimal(static_cast<int>(i + 1)) + f + "1" + f + "0" + f + "0" + f +
                    "0";
        }
        for (const std::string& name : names)
            text += "\r\n窗口" + f + name;
        for (const std::string& path : resources)
            text += "\r\n资源" + f + path;
        return text + ".子程序.子程序.子程序.子程序";
    }

    // The project file "作品/游戏.txt" as the main window being edited.
    void openProjectFile(const std::string& text) {
        const std::string project = inRun("作品/游戏.txt");
        base::createFolder(inRun("作品"));
        write(project, text);
        state.projectFilePath = project;
        state.currentWindowPath = project;
        studio.operations.loadWindowFile(project, false);
        project::refreshWindowList(studio);
        window.列表框5.setCurrentIndex(0);
        loads.clear();
    }

    // The engine line of a written game data file, which names its window.
    std::string engineLineOf(std::string_view path) const {
        return base::splitText(read(path), "\r\n").front();
    }

    std::string output() const { return window.编辑框5.text(); }

    int layouts = 0;
};
