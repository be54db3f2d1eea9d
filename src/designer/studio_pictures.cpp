/*
 * Loads the designer's icons from the folder 图标 in the run directory and puts them on the main
 * window's controls. Each is drawn unscaled in the middle of a surface of the control's size and
 * handed over as PNG bytes.
 */
#include "designer/studio_pictures.h"

#include "platform/gfx/surface.h"
#include "platform/image/image.h"

#include "base/files.h"

namespace designer {

namespace {

using platform::gfx::Surface;

std::string picturePath(std::string_view name) {
    return base::joinPath(base::joinPath(base::runDirectory(), "图标"), name);
}

void show(platform::ui::Control& control, std::string_view name) {
    control.setPicture(studioPicture(name, control.width(), control.height()));
}

} // namespace

// A picture that fails to load, or a side of 0 or less, gives an empty string. A 16×16 picture in
// a 24×20 field goes to (4, 2); one 32 wide starts at x = -4.
std::string studioPicture(std::string_view name, int width, int height) {
    Surface picture;
    if (!picture.load(picturePath(name)) || width <= 0 || height <= 0)
        return "";
    Surface field;
    field.makeOffscreen(width, height);
    field.draw(picture, (width - picture.width()) / 2, (height - picture.height()) / 2);
    // Four bytes a pixel: a row 16 wide takes 64.
    return platform::image::encodePng(width, height, width * 4, field.pixels());
}

void showPanToolIcon(project::Studio& studio) {
    show(studio.window.标签19, studio.state.panMode == 1 ? "移动.png" : "手形.png");
}

void showDesignerPictures(project::Studio& studio) {
    project::MainWindow& w = studio.window;
    showPanToolIcon(studio);
    const std::pair<platform::ui::Control*, std::string_view> pictures[] = {
        {&w.标签8, "精灵.png"},       {&w.设置, "设置.png"},         {&w.图片框27, "水平居中.png"},
        {&w.图片框28, "垂直居中.png"}, {&w.图片框30, "图片宽度.png"}, {&w.图片框31, "图片高度.png"},
        {&w.图片框32, "图片大小.png"}, {&w.图片框23, "播放.png"},     {&w.图片框24, "停止.png"},
        {&w.图片框49, "聊天.png"}};
    for (auto [control, name] : pictures)
        show(*control, name);
    // Picture 1 marks the files under the root.
    w.列表框3.setPictures(
        {studioPicture("文件夹.png", 16, 16), studioPicture("文件.png", 16, 16)});
}

} // namespace designer
