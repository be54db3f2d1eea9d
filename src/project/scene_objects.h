// The life of the studio's state and the operations that add objects to the
// window being edited. Objects are appended only through these operations, so
// every new object starts with the same defaults; the caller then names it
// (`sceneObjects.back().name`), since the name comes from the tool or the file.
#pragma once

#include "project/studio_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace project {

class MainWindow;

// Sets the state to its start-up form: every list empty, the settings empty
// with zero sizes, four empty window sections, no screen, the code edit box
// unbound and without its regular expressions.
void initGlobalState(StudioState& state);
// Releases the canvas screen and surface and the code edit box's words and
// regular expressions, and empties every list and text of the state.
void freeGlobalState(StudioState& state);

// Appends a text object (no image, collision choice 0, no size yet).
void addTextObject(StudioState& state, std::string_view text, std::int32_t textColour,
                   std::string_view font, int fontSize, int x, int y);
// As addTextObject, marked as an edit box.
void addEditBoxObject(StudioState& state, std::string_view text, std::int32_t textColour,
                      std::string_view font, int fontSize, int x, int y);
// Appends a sprite whose picture is "<run dir>/lib/<base>.bmp", where base is
// the image name cut before its first ".". An image name without ".bmp" is
// first converted from "<run dir>/lib/<image name>" when that BMP is missing;
// a failed conversion still adds the sprite (the canvas then shows no picture).
void addSpriteObject(StudioState& state, std::string_view imageName, int x, int y);
// The same with the library folder (libraryFolder()) given.
void addSpriteObject(StudioState& state, std::string_view imageName, int x, int y,
                     std::string_view library);
// Overwrites the caption fields of object `index` (1-based); this is what
// turns a freshly added sprite into a button. An index outside the objects
// changes nothing.
void setObjectTextStyle(StudioState& state, int index, std::string_view text,
                        std::int32_t textColour, std::string_view font, int fontSize);

// Empties the objects and window sections before another window is read.
// The sub-window and resource lists are emptied too, unless kept, when the
// window being replaced was the project file itself: they belong to that file.
void clearScene(StudioState& state, bool keepProjectLists);

// "<run dir>/lib", where object pictures live.
std::string libraryFolder();
// Makes `bmpPath` a BMP copy of the picture at `sourcePath`.
bool convertPictureToBmp(std::string_view sourcePath, std::string_view bmpPath);

// The selection: the hidden box 编辑框1 holds the 1-based index of the
// selected object as decimal text; 0 (or no number) means none.
int selectedObjectIndex(const MainWindow& window);
void setSelectedObjectIndex(MainWindow& window, int index);
// The selected object, or null when none is selected or the index lies
// outside the objects.
SceneObject* selectedObject(StudioState& state, const MainWindow& window);

} // namespace project
