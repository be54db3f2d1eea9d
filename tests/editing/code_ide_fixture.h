// A studio on the headless run time with the code IDE bound, its completion
// workers run inline, and a small code package "测试包" in the scratch run
// directory: one package file with bytes that are no text, and a library
// list with an empty entry.
#pragma once

#include "editing/code_ide.h"
#include "platform/thread/threads.h"
#include "project/real_studio_fixture.h"

class CodeIdeFixture : public RealStudioFixture {
  protected:
    void SetUp() override {
        RealStudioFixture::SetUp();
        ui.setScreenSize({1600, 900});
        editing::bindCodeIdeOperations(studio, ide);
        base::createFolder(inRun("IDE"));
        write(packagePath(), "头|fg|main.lua|fg|" + programBytes + "|fs|运行.exe|fg|" + std::string(library) +
                                 "|fs|库.lua|fg|输出(\"你好\")\r\n");
        write(inRun("IDE/测试包.ini"), "print|创建精灵||cos");
    }
    void TearDown() override {
        ide.close();
        RealStudioFixture::TearDown();
    }

    std::string packagePath() const { return inRun("IDE/测试包"); }
    editing::CodeIdeWindow& w() { return *ide.window(); }
    std::string editorText() { return ide.codeEditBox().getText(); }
    // Types at the end of the editor, as the user would.
    void typeAtEnd(std::string_view text) {
        w().代码编辑框1.setCaret(w().代码编辑框1.length());
        ui.typeText(w().代码编辑框1, text);
    }

    const std::string programBytes = std::string("#!/bin/sh\n\0\xFF\x01", 14);
    static constexpr std::string_view library = "local x = 1\r\n";
    platform::thread::InlineThreads workers;
    editing::CodeIde ide{studio, workers};
};
