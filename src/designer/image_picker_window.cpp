/*
 * Lists the files of the library folder in a modal picker, previews the selected one and gives a
 * double-clicked one to the selected object as a BMP path. Files dropped on the picker go into the
 * library first, after mayReplaceLibraryFile has agreed. The folder itself is the only record: the
 * list is read from it again at opening and after every drop.
 */
#include "designer/image_picker_window.h"

#include "designer/library_files.h"
#include "project/dialog_frame.h"
#include "project/path_text.h"
#include "project/scene_objects.h"

#include "base/files.h"
#include "base/text.h"

namespace designer {

namespace ui = platform::ui;

ImagePickerWindow::ImagePickerWindow(ui::Application& app)
    : Window(app, "ImagePickerWindow", {0, 0, 380, 250}) {
    setText("图片");
    图片框1.setBordered(true);
    图片框1.setBackColour(0xFFFFFF);
    按钮1.setText("九宫格编辑图片");
}

std::vector<std::string> libraryFileNames() {
    std::vector<std::string> names;
    for (const base::FolderEntry& entry : base::listFolder(project::libraryFolder()))
        if (!entry.isFolder)
            names.push_back(entry.name);
    return names;
}

void pickLibraryImage(project::Studio& studio, ImagePickerWindow& picker, const std::string& name) {
    const std::string library = project::libraryFolder();
    // For "hero.png" this is hero.bmp in the library. If that file already exists it is taken as
    // it is, without converting hero.png again.
    const std::string bmp = base::joinPath(library, project::baseNameOfPath(name) + ".bmp");
    if (base::findText(name, ".bmp") == std::string::npos && !base::fileExists(bmp))
        project::convertPictureToBmp(base::joinPath(library, name), bmp);
    picker.close();
    // The object is looked up only now, so with nothing selected a conversion may still have been
    // made but no object changes.
    if (project::SceneObject* object = project::selectedObject(studio.state, studio.window))
        object->imagePath = bmp;
}

void openImagePickerWindow(project::Studio& studio) {
    ImagePickerWindow picker(studio.app);
    // Holds the picker by reference; the handlers below keep copies of this lambda, which stay
    // valid because the picker outlives them.
    auto refill = [&picker] { picker.列表框1.setItems(libraryFileNames()); };
    picker.onCreated = [&picker, refill] {
        picker.拖放对象1.registerOn(picker.列表框1);
        picker.拖放对象1.registerOn(picker.图片框1);
        refill();
    };
    picker.列表框1.onItemSelected = [&picker](int index) {
        const std::string path =
            base::joinPath(project::libraryFolder(), picker.列表框1.itemText(index));
        // A file that cannot be read gives the preview empty data instead of stopping the
        // selection.
        picker.图片框1.setPicture(base::readWholeFile(path).value_or(""));
    };
    // A double click on an item chooses it; one beside the items does nothing.
    picker.列表框1.onDoubleClick = [&picker, &studio] {
        const int index = picker.列表框1.currentIndex();
        if (index >= 0)
            pickLibraryImage(studio, picker, picker.列表框1.itemText(index));
    };
    // Copied first, so the list shows the new file at once. A file of the
    // same name in the library is replaced only when the author agrees, and
    // never while something uses it.
    picker.拖放对象1.onFileDropped = [refill, &studio](const std::string& path) {
        const std::string name = project::lastPathComponent(path);
        const std::string target = base::joinPath(project::libraryFolder(), name);
        // A file dropped from the library onto itself is left alone, as are a path without a last
        // component and a file that is not there.
        if (!name.empty() && base::fileExists(path) && !base::sameFile(path, target)) {
            // Read once, so the bytes compared with the library's file are the very bytes written
            // afterwards.
            const std::optional<std::string> bytes = base::readWholeFile(path);
            if (bytes && mayReplaceLibraryFile(studio, target, *bytes))
                base::writeWholeFile(target, *bytes);
        }
        refill();
    };
    picker.按钮1.onClicked = [] {};
    project::openOver(picker, studio.window);
}

} // namespace designer
