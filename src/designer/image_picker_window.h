// ImagePickerWindow "图片": the pictures of the studio's library
// "<run dir>/lib", one previewed at a time; a double click on one gives it
// to the selected object (pickLibraryImage). Files dropped on the list or
// the preview are copied into the library.
#pragma once

#include "project/studio.h"

namespace designer {

class ImagePickerWindow : public platform::ui::Window {
  public:
    explicit ImagePickerWindow(platform::ui::Application& app);

    platform::ui::PictureBox 图片框1{*this, "图片框1", {4, 4, 272, 208}};
    platform::ui::ListBox 列表框1{*this, "列表框1", {280, 4, 92, 178}};
    platform::ui::Button 按钮1{*this, "按钮1", {280, 186, 92, 26}};
    platform::ui::FileDropTarget 拖放对象1{*this, "拖放对象1"};
};

// The files of the library, by name.
std::vector<std::string> libraryFileNames();

// The chosen library file `name` becomes the selected object's picture
// "<run dir>/lib/<base>.bmp", converted from the file when it is no BMP and
// that BMP does not exist yet; the picker closes.
void pickLibraryImage(project::Studio& studio, ImagePickerWindow& picker, const std::string& name);

// Opens the picker modally; returns when it has closed.
void openImagePickerWindow(project::Studio& studio);

} // namespace designer
