// The code IDE of a studio on the headless run time, made anew for each
// input, its completion workers run inline; and the scratch run directory's
// code package "测试包" with its library list, as the code harnesses use them.
#pragma once

#include "scratch.h"

#include "editing/code_ide.h"
#include "platform/headless/headless.h"
#include "platform/thread/threads.h"
#include "project/studio.h"

namespace fuzz {

struct IdeOnHeadless {
    IdeOnHeadless() {
        ui.setScreenSize({1600, 900});
        editing::bindCodeIdeOperations(studio, ide);
    }
    ~IdeOnHeadless() { ide.close(); }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
    platform::thread::InlineThreads workers;
    editing::CodeIde ide{studio, workers};
};

inline constexpr std::string_view samplePackage =
    "头|fg|main.lua|fg|#!/bin/sh\n|fs|运行.exe|fg|local x = 1\r\n|fs|库.lua|fg|print(\"你好\")\r\n";
inline constexpr std::string_view sampleLibraryList = "print|创建精灵||cos|string.format";

// The package and its list in "<run dir>/IDE".
inline void writeSamplePackage() {
    base::createFolder(editing::codePackageFolder());
    base::writeWholeFile(editing::codePackagePath("测试包"), samplePackage);
    base::writeWholeFile(editing::codePackagePath("测试包.ini"), sampleLibraryList);
}

// Empties a folder of the scratch run directory, made when missing.
inline std::string emptyScratchFolder(std::string_view name) {
    const std::string folder = inScratch(name);
    base::deleteFolder(folder);
    base::createFolder(folder);
    return folder;
}

} // namespace fuzz
