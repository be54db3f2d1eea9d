#include "publish/script_pictures.h"

#include "base/files.h"
#include "publish/solid_bmp.h"
#include "project/scratch_run_directory.h"

#include <gtest/gtest.h>

namespace {

using ScriptPictures = ScratchRunDirectory;

TEST_F(ScriptPictures, LiteralsThatNamePicturesOfTheLibraryOrTheResourcesAreFound) {
    base::createFolder(inRun("lib"));
    base::createFolder(inRun("素材"));
    for (const char* name : {"lib/星.bmp", "lib/块.png", "lib/鸟.bmp", "素材/云.jpg", "lib/云.jpg"})
        write(inRun(name), solidBmp(2, 2, 1, 2, 3));
    write(inRun("秘密.bmp"), solidBmp(2, 2, 1, 2, 3));
    project::StudioState state;
    state.resourcePaths = {inRun("素材/云.jpg")};
    state.windowSections = {
        "", "星星＝创建精灵(“星.bmp”,1,2,0,0,3,4)\r\n置精灵图片(星星,“块.png”)",
        // A folder in the literal is dropped as the player drops it; a name
        // found nowhere, a text that is no picture's name and one that climbs
        // out of the folders are left alone; a second mention adds nothing.
        "置精灵图片(星星,“D:\\图\\鸟.png”)\r\n信息框(“星.bmp”)\r\n调试输出(“没有.bmp”,“星”)",
        "置精灵图片(星星,“..\\秘密.bmp”)\r\n置精灵图片(星星,“云.jpg”)\r\n信息框(“未完"};
    const std::vector<publish::ScriptPicture> found = publish::picturesNamedByScripts(state);
    ASSERT_EQ(found.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"星.bmp", inRun("lib/星.bmp")},
        {"块.png", inRun("lib/块.png")},
        {"鸟.png", inRun("lib/鸟.bmp")},
        {"云.jpg", inRun("素材/云.jpg")}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].name, expected[i].first) << i;
        EXPECT_EQ(found[i].source, expected[i].second) << i;
    }
}

} // namespace
