// The studio's whole working state: one record that the program makes at
// start and passes by reference to everything that needs it. It holds the
// project in memory (its file, the window being edited, the sub-window and
// resource lists, the settings and objects of the window being edited) and
// the state of the shell that many windows share.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Control;
}
namespace platform::thread {
class Worker;
}
namespace platform::gfx {
class Screen;
class Surface;
} // namespace platform::gfx

namespace project {

struct WindowSettings {
    std::string gameName;
    std::string title;
    int height = 0;
    int width = 0;
};

// One object of the window being edited; index i of `sceneObjects` is object
// i + 1 as the studio numbers them.
struct SceneObject {
    std::string imagePath;
    std::string text;
    std::string fontOrCommand;
    int width = 0;
    int height = 0;
    std::string name;
    int x = 0;
    int y = 0;
    std::int32_t textColour = 0;
    int fontSize = 0;
    int isEditBox = 0;
    int collisionChoice = 0;
    std::int32_t keyColour = 0;
    std::string extraParam;
};

// A rectangle of the design canvas, in its pixels.
struct CanvasPart {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const CanvasPart&) const = default;
};

// A record of a window file that is not loaded, as it stands in the file,
// and why.
struct RefusedRecord {
    std::string line;
    std::string problem;
    bool operator==(const RefusedRecord&) const = default;
};

struct StudioState {
    // The project and the window being edited.
    std::string projectFilePath;
    std::string currentWindowPath;
    std::string currentSubWindowPath;
    std::vector<std::string> subWindowNames;
    std::vector<std::string> resourcePaths;
    WindowSettings windowSettings;
    std::vector<SceneObject> sceneObjects;
    // The window cut at ".子程序": record section as loaded, start-up,
    // event and timer scripts.
    std::vector<std::string> windowSections = std::vector<std::string>(4);
    int editingMainWindow = 0;
    // Records of the window files that were refused as they were read (a
    // name that would leave its folder or is one of the studio's files): kept
    // as they stand and written back by every save, never loaded. Those of
    // the window being edited, and the sub-window and resource records of
    // the project file, which follow the lists.
    std::vector<RefusedRecord> refusedRecords;
    std::vector<RefusedRecord> refusedListRecords;
    // The resource files the author left out of the build that runs now.
    std::vector<std::string> resourcesLeftOut;
    // The changed mark: the project holds something not saved yet. Set when
    // the window being edited no longer serialises as it did when it was
    // loaded (or last saved), which catches every kind of edit in one place;
    // cleared by a save and by opening a project (see change_mark.h).
    bool projectChanged = false;
    std::optional<std::string> windowTextAsLoaded;

    // Design canvas: the 2D screen on 图片框4 and the one work surface
    // every object is drawn through.
    std::shared_ptr<platform::gfx::Screen> canvasScreen;
    std::shared_ptr<platform::gfx::Surface> drawSurface;
    // What the latest drawing of the canvas covers: a part of the back
    // buffer of the screen it was drawn on. The back buffer of any other
    // screen holds one picture all over (drawn whole, or never).
    std::weak_ptr<platform::gfx::Screen> canvasDrawnScreen;
    CanvasPart canvasDrawnPart;
    // Canvas mouse: the last press that started a pan (also where new
    // objects are placed), the last move, and the object being dragged with
    // its grab offset (object position minus press point).
    int canvasPressX = 0;
    int canvasPressY = 0;
    int canvasMouseX = 0;
    int canvasMouseY = 0;
    int grabOffsetX = 0;
    int grabOffsetY = 0;
    int draggedObjectIndex = 0;
    // 1 while the pan tool is on: every press pans the view.
    int panMode = 0;
    // The frames being edited (frame k at k - 1) and the pack file they were
    // read from, so that they are only ever written back into that pack.
    std::vector<std::string> animationFrames;
    std::string animationFramesPack;

    // Code IDE: the code file being edited (or "quils" while the window's
    // event scripts are edited), its package, and the files of the packages
    // loaded, parallel lists of names and bytes.
    std::string codeFilePath;
    std::string codePackageName;
    std::string mainCodeFileName;
    std::string packageHeader;
    std::vector<std::string> packageFileNames;
    std::vector<std::string> packageFileContents;
    // Code completion: one letter per character typed since the last reset,
    // the last text typed, the last worker started, and the last mouse
    // position over the editor. The completion workers change typedPrefix
    // only under the code IDE's lock.
    std::vector<std::string> typedPrefix;
    std::string lastTypedText;
    std::shared_ptr<platform::thread::Worker> completionThread;
    int codeMouseX = 0;
    int codeMouseY = 0;

    // Shell.
    int outputPanelExpanded = 0;
    // True from the start of a debug run's game until it has ended and its
    // log is shown; the studio keeps answering meanwhile.
    bool debugRunning = false;
    int debugGameProcess = 0; // the debug run's game, 0 when not known
    // The lock this studio holds on its project (project_lock.h), "" when none.
    std::string projectLock;
    int deleteHotKeyId = 0;
    int duplicateHotKeyId = 0;
    std::vector<platform::ui::Control*> moduleButtons;
};

} // namespace project
