/*
 * Resets the studio state, appends objects to the edited window and finds the selected one. The
 * selection lives as text in a box of the main window, not in the state, and counts from 1 while
 * the object list counts from 0. Functions that take or read such an index check its range before
 * subtracting 1.
 */
#include "project/scene_objects.h"

#include "base/files.h"
#include "base/text.h"
#include "platform/image/image.h"
#include "project/main_window.h"
#include "project/path_text.h"

namespace project {

void initGlobalState(StudioState& state) {
    state = StudioState{};
}

void freeGlobalState(StudioState& state) {
    // The screen is released before the surface, whatever order the assignment below would drop
    // the members in.
    state.canvasScreen.reset();
    state.drawSurface.reset();
    state = StudioState{};
}

namespace {

// The returned reference holds until the next append, which may move the objects.
SceneObject& appendTextLike(StudioState& state, std::string_view text, std::int32_t textColour,
                            std::string_view font, int fontSize, int x, int y, int isEditBox) {
    SceneObject& object = state.sceneObjects.emplace_back();
    object.text = text;
    object.textColour = textColour;
    object.fontOrCommand = font;
    object.fontSize = fontSize;
    object.x = x;
    object.y = y;
    object.isEditBox = isEditBox;
    return object;
}

} // namespace

void addTextObject(StudioState& state, std::string_view text, std::int32_t textColour,
                   std::string_view font, int fontSize, int x, int y) {
    appendTextLike(state, text, textColour, font, fontSize, x, y, 0);
}

void addEditBoxObject(StudioState& state, std::string_view text, std::int32_t textColour,
                      std::string_view font, int fontSize, int x, int y) {
    appendTextLike(state, text, textColour, font, fontSize, x, y, 1);
}

std::string libraryFolder() {
    return base::joinPath(base::runDirectory(), "lib");
}

bool convertPictureToBmp(std::string_view sourcePath, std::string_view bmpPath) {
    return platform::image::convertToBmp(sourcePath, bmpPath);
}

void addSpriteObject(StudioState& state, std::string_view imageName, int x, int y) {
    addSpriteObject(state, imageName, x, y, libraryFolder());
}

void addSpriteObject(StudioState& state, std::string_view imageName, int x, int y,
                     std::string_view folder) {
    std::string bmpPath = base::joinPath(folder, baseNameOfPath(imageName) + ".bmp");
    // An existing BMP is reused without comparing it with its source, so a changed picture under
    // the same name is not converted again. A name that already contains .bmp is never converted,
    // even when the file is missing.
    if (base::findText(imageName, ".bmp") == std::string::npos && !base::fileExists(bmpPath))
        convertPictureToBmp(base::joinPath(folder, imageName), bmpPath);
    SceneObject& object = state.sceneObjects.emplace_back();
    object.imagePath = bmpPath;
    object.x = x;
    object.y = y;
    object.collisionChoice = 1;
}

void setObjectTextStyle(StudioState& state, int index, std::string_view text,
                        std::int32_t textColour, std::string_view font, int fontSize) {
    // Index 3 of three objects passes and changes element 2; 0, negatives and 4 are refused.
    if (index < 1 || index > static_cast<int>(state.sceneObjects.size()))
        return;
    SceneObject& object = state.sceneObjects[index - 1];
    object.text = text;
    object.textColour = textColour;
    object.fontOrCommand = font;
    object.fontSize = fontSize;
}

void clearScene(StudioState& state, bool keepProjectLists) {
    state.sceneObjects.clear();
    // Leaves exactly four empty sections, whatever number was there before.
    state.windowSections.assign(4, std::string());
    // Compares against the window being left, so this must run before currentWindowPath is set to
    // the next one. Two empty paths also match, so an unsaved project loses its lists too.
    if (!keepProjectLists && state.projectFilePath == state.currentWindowPath) {
        state.subWindowNames.clear();
        state.resourcePaths.clear();
        state.refusedListRecords.clear();
    }
}

int selectedObjectIndex(const MainWindow& window) {
    return base::textToInt(window.编辑框1.text());
}

void setSelectedObjectIndex(MainWindow& window, int index) {
    window.编辑框1.setText(base::formatDecimal(index));
}

SceneObject* selectedObject(StudioState& state, const MainWindow& window) {
    // The box may still hold an index from before the objects changed, hence the range check. The
    // pointer goes stale once objects are appended or cleared.
    int index = selectedObjectIndex(window);
    if (index < 1 || index > static_cast<int>(state.sceneObjects.size()))
        return nullptr;
    return &state.sceneObjects[index - 1];
}

} // namespace project
