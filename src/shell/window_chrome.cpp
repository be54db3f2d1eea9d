#include "shell/window_chrome.h"

#include "base/files.h"
#include "platform/image/image.h"
#include "project/open_save.h"
#include "project/project_lock.h"
#include "project/change_mark.h"
#include "shell/debug_run.h"
#include "shell/main_window_shell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace shell {

namespace {

namespace ui = platform::ui;
using project::MainWindow;
using project::Studio;

constexpr ui::Colour hoverBackground = 255;
constexpr ui::Colour pressedBackground = 0xFFA8FF;
constexpr ui::Colour hoverText = 0xFFFFFF;
constexpr int edgeDragMs = 100;
// What a maximised window gives back when it would cover the whole screen
// height (the task bar's strip).
constexpr int maximisedHeightTrim = 30;
constexpr int maximiseAnswerMs = 1000;
constexpr int maximiseStepMs = 20;

struct Rgb {
    int r, g, b;
};

// A caption button picture: the top row in its own colour, then a gradient
// from `first` in row 2 to `last` in the last row.
std::string buttonPicture(Rgb top, Rgb first, Rgb last) {
    constexpr int width = 38, height = 31;
    std::vector<std::uint32_t> pixels(width * height);
    for (int row = 0; row < height; ++row) {
        Rgb c = top;
        if (row > 0) {
            // Row 1 has t = 0 and row 30 has t = 29/29 = 1, so both end colours are met exactly.
            // Adding 0.5 before the cut rounds to the nearest: going from 217 to 160 gives 189.48
            // in row 15, stored as 189.
            const double t = (row - 1) / double(height - 2);
            auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t + 0.5); };
            c = {mix(first.r, last.r), mix(first.g, last.g), mix(first.b, last.b)};
        }
        const std::uint32_t argb =
            0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | std::uint32_t(c.b);
        for (int x = 0; x < width; ++x)
            pixels[row * width + x] = argb;
    }
    return platform::image::encodePng(width, height, width * 4, pixels.data());
}

bool isNormal(const ui::Label& button) {
    return button.backColour() != hoverBackground && button.backColour() != pressedBackground;
}

void resetButton(MainWindow& w, ui::Label& button) {
    // Mouse moves call this over and over; a button at rest is left alone, so its picture is not
    // set again each time.
    if (isNormal(button))
        return;
    button.setBackColour(w.标签1.backColour());
    button.setPicture(captionButtonNormalPicture());
    button.setTextColour(0);
}

void hoverButton(MainWindow& w, ui::Label& button) {
    // Only a button at rest lights up, so one with the pressed colour keeps it while the pointer
    // moves over it.
    if (button.backColour() != w.标签1.backColour())
        return;
    button.setBackColour(hoverBackground);
    button.setTextColour(hoverText);
    button.setPicture(captionButtonHoverPicture());
}

// Maximises; a window the system made as high as the screen leaves the
// bottom strip free. A window manager maximises in its own time, so the
// size is read once it has answered (at most a second later); where none
// maximises the window, the studio covers the screen itself.
bool sameRect(const ui::Rect& a, const ui::Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Sets the state and gives the window system up to a second to answer
// with a new place or size; true when it did.
bool changeState(Studio& studio, ui::WindowState state) {
    MainWindow& w = studio.window;
    const ui::Rect before = w.rect();
    w.setWindowState(state);
    for (int waited = 0; sameRect(w.rect(), before) && waited < maximiseAnswerMs;
         waited += maximiseStepMs)
        studio.app.services().pause(maximiseStepMs, true);
    return !sameRect(w.rect(), before);
}

// Where the main window stood before the studio itself made it cover the
// screen (no window manager maximised it), to go back to; empty otherwise,
// the window system then knowing that place itself.
std::optional<ui::Rect>& coveredFrom() {
    static std::optional<ui::Rect> rect;
    return rect;
}

void maximise(Studio& studio) {
    MainWindow& w = studio.window;
    const ui::Size screen = studio.app.services().screenSize();
    const ui::Rect before = w.rect();
    coveredFrom().reset();
    const bool answered = changeState(studio, ui::WindowState::maximised);
    if (w.windowState() != ui::WindowState::maximised)
        return; // restored meanwhile
    if (!answered && w.width() < screen.width) {
        coveredFrom() = before;
        w.setRect({0, 0, screen.width, screen.height});
    }
    if (screen.height == w.height())
        w.setHeight(w.height() - maximisedHeightTrim);
}

void layoutToWindow(Studio& studio) {
    layoutMainWindow(studio, studio.window.width(), studio.window.height());
}

struct ChromeState {
    bool captionDragging = false;
    ui::Point grab; // pointer minus window position at the caption press
    // The question of a close press is modal: it takes that press's release.
    bool closeReleaseTaken = false;
};

void onClosePress(Studio& studio, ChromeState& chrome) {
    MainWindow& w = studio.window;
    w.标签2.setTextColour(0);
    // The scripts the code IDE shows go into their window first: ending
    // asks about them with the rest.
    if (!studio.operations.leaveDesignedWindow()) {
        chrome.closeReleaseTaken = true;
        return;
    }
    if (!project::projectHasChanges(studio))
        return;
    chrome.closeReleaseTaken = true;
    // Cancelled, or a save that did not happen (dialog cancelled, a file not
    // written), keeps the window, since the next start discards the working
    // copies.
    if (!project::askToSaveChanges(studio))
        return;
    // "×" ends the studio, also when the code editor window is open, and a
    // debug run's game with it.
    endDebugRun(studio);
    project::releaseProjectLock(studio.state);
    w.close();
    studio.app.endProgram(0);
}

void onCloseRelease(Studio& studio, ChromeState& chrome) {
    if (chrome.closeReleaseTaken) {
        chrome.closeReleaseTaken = false;
        return;
    }
    studio.window.标签2.setPicture(captionButtonNormalPicture());
    endDebugRun(studio);
    project::releaseProjectLock(studio.state);
    studio.app.endProgram(0);
}

void bindCaption(Studio& studio, const std::shared_ptr<ChromeState>& chrome) {
    MainWindow& w = studio.window;
    ui::Services& services = studio.app.services();
    w.标签1.onLeftPress = [&w, &services, chrome] {
        const ui::Point p = services.pointerPosition();
        chrome->captionDragging = true;
        // With the window at (200, 100) and the press at (250, 110) the grab is (50, 10); a
        // pointer at (300, 150) then puts the window at (250, 140).
        chrome->grab = {p.x - w.left(), p.y - w.top()};
    };
    // The window follows the pointer, keeping the grab point under it.
    auto follow = [&w, chrome](ui::Point p) {
        if (w.windowState() == ui::WindowState::normal)
            w.move(p.x - chrome->grab.x, p.y - chrome->grab.y);
    };
    w.标签1.onMouseMove = [&studio, &services, chrome, follow] {
        resetCaptionButtons(studio);
        studio.state.draggedObjectIndex = 0;
        if (chrome->captionDragging)
            follow(services.pointerPosition());
    };
    w.标签1.onLeftRelease = [&studio, &services, chrome, follow] {
        if (!chrome->captionDragging)
            return;
        chrome->captionDragging = false;
        const ui::Point p = services.pointerPosition();
        follow(p); // the last move may not have been reported
        // Comes last, because it may set a whole new rectangle, which a later move to the grab
        // point would shift.
        snapAfterCaptionDrag(studio, p);
    };
}

void bindButtons(Studio& studio, const std::shared_ptr<ChromeState>& chrome) {
    MainWindow& w = studio.window;
    for (ui::Label* button : {&w.标签2, &w.标签12, &w.标签13})
        button->setPicture(captionButtonNormalPicture());

    // Each button resets the other two, so going straight from one to the next leaves just one
    // lit.
    w.标签2.onMouseMove = [&studio, &w] {
        hoverButton(w, w.标签2);
        resetButton(w, w.标签12);
        resetButton(w, w.标签13);
        studio.state.draggedObjectIndex = 0;
    };
    w.标签12.onMouseMove = [&studio, &w] {
        resetButton(w, w.标签13);
        hoverButton(w, w.标签12);
        resetButton(w, w.标签2);
        studio.state.draggedObjectIndex = 0;
    };
    w.标签13.onMouseMove = [&studio, &w] {
        resetButton(w, w.标签12);
        hoverButton(w, w.标签13);
        resetButton(w, w.标签2);
        studio.state.draggedObjectIndex = 0;
    };

    w.标签2.onLeftPress = [&studio, chrome] { onClosePress(studio, *chrome); };
    w.标签2.onLeftRelease = [&studio, chrome] { onCloseRelease(studio, *chrome); };
    w.标签12.onLeftPress = [&w] { w.标签12.setTextColour(0); };
    w.标签12.onLeftRelease = [&studio] { toggleMaximised(studio); };
    w.标签13.onLeftPress = [&w] {
        w.标签13.setTextColour(0);
        w.标签13.setBackColour(pressedBackground);
    };
    w.标签13.onLeftRelease = [&w] {
        w.setWindowState(ui::WindowState::minimised);
        w.标签13.setPicture(captionButtonNormalPicture());
    };
}

// The edge timers a frame position lies on: left, right, top, bottom.
std::vector<ui::Timer*> edgeTimersAt(MainWindow& w, int x, int y) {
    // A corner lies on two edges and gives two timers: (0, 0) gives 时钟2 and 时钟5, which then size
    // the window in both directions. A position inside the frame gives none.
    std::vector<ui::Timer*> timers;
    if (x == 0)
        timers.push_back(&w.时钟2);
    if (x == w.width() - 1)
        timers.push_back(&w.时钟3);
    if (y == 0)
        timers.push_back(&w.时钟5);
    if (y == w.height() - 1)
        timers.push_back(&w.时钟6);
    return timers;
}

void bindEdges(Studio& studio) {
    MainWindow& w = studio.window;
    ui::Services& services = studio.app.services();
    w.外形框1.onMouseMove = [&studio, &w](int x, int y) {
        resetCaptionButtons(studio);
        if (x == 0 || x == w.width() - 1)
            w.外形框1.setPointer(ui::PointerShape::sizeWestEast);
        if (y == 0 || y == w.height() - 1)
            w.外形框1.setPointer(ui::PointerShape::sizeNorthSouth);
        studio.state.draggedObjectIndex = 0;
    };
    w.外形框1.onLeftPress = [&w](int x, int y) {
        for (ui::Timer* timer : edgeTimersAt(w, x, y))
            timer->setPeriod(edgeDragMs);
    };
    w.外形框1.onLeftRelease = [&w](int x, int y) {
        for (ui::Timer* timer : edgeTimersAt(w, x, y))
            timer->setPeriod(0);
    };

    // Each tick puts the dragged edge under the pointer.
    auto onTick = [&studio, &w, &services](ui::Timer& timer, auto place) {
        // `place` is copied into the handler, since the parameter ends with this call. The
        // rectangle is read anew at each tick, so two timers in a corner build on each other's
        // result instead of undoing it.
        timer.onTick = [&studio, &w, &services, place] {
            const ui::Point p = services.pointerPosition();
            w.setRect(place(w.rect(), p));
            layoutToWindow(studio);
        };
    };
    // The right edge stays: left 100 and width 800 with the pointer at 90 give left 90 and width
    // 810, so the window still ends at 900.
    onTick(w.时钟2, [](ui::Rect r, ui::Point p) {
        return ui::Rect{p.x, r.top, r.width - (p.x - r.left), r.height};
    });
    // The added 1 makes the pointer's column the last one inside: left 100 with the pointer at 899
    // gives width 800, so pressing the edge without moving keeps the size.
    onTick(w.时钟3, [](ui::Rect r, ui::Point p) {
        return ui::Rect{r.left, r.top, p.x - r.left + 1, r.height};
    });
    onTick(w.时钟5, [](ui::Rect r, ui::Point p) {
        return ui::Rect{r.left, p.y, r.width, r.height - (p.y - r.top)};
    });
    onTick(w.时钟6, [](ui::Rect r, ui::Point p) {
        return ui::Rect{r.left, r.top, r.width, p.y - r.top + 1};
    });
}

} // namespace

const std::string& captionButtonNormalPicture() {
    // Encoded on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::string png = buttonPicture({180, 181, 181}, {217, 218, 218}, {160, 160, 160});
    return png;
}

const std::string& captionButtonHoverPicture() {
    static const std::string png = buttonPicture({255, 160, 160}, {255, 205, 205}, {255, 134, 134});
    return png;
}

void resetCaptionButtons(Studio& studio) {
    MainWindow& w = studio.window;
    for (ui::Label* button : {&w.标签2, &w.标签12, &w.标签13})
        resetButton(w, *button);
}

void snapAfterCaptionDrag(Studio& studio, ui::Point pointer) {
    MainWindow& w = studio.window;
    const ui::Size screen = studio.app.services().screenSize();
    const int half = screen.width / 2;
    // On a screen 1920 wide, x = 1919 gives the right half from 960 on and x = 0 the left half.
    // The top edge is tested last, so a corner at the top maximises.
    if (pointer.x == screen.width - 1)
        w.setRect({half, 0, half, screen.height});
    if (pointer.x == 0)
        w.setRect({0, 0, half, screen.height});
    if (pointer.y == 0)
        maximise(studio);
}

void toggleMaximised(Studio& studio) {
    MainWindow& w = studio.window;
    w.标签12.setBackColour(pressedBackground);
    if (w.windowState() == ui::WindowState::maximised) {
        changeState(studio, ui::WindowState::normal);
        if (coveredFrom() && w.windowState() == ui::WindowState::normal)
            w.setRect(*coveredFrom());
        coveredFrom().reset();
    } else {
        maximise(studio);
    }
    layoutToWindow(studio);
    w.标签12.setPicture(captionButtonNormalPicture());
}

void bindWindowChrome(Studio& studio) {
    MainWindow& w = studio.window;
    // The handlers hold shared pointers to it, so it lives on after this function returns, for as
    // long as they do.
    auto chrome = std::make_shared<ChromeState>();
    bindCaption(studio, chrome);
    bindButtons(studio, chrome);
    bindEdges(studio);
    w.图片框1.onMouseMove = [&studio] {
        resetCaptionButtons(studio);
        studio.state.draggedObjectIndex = 0;
    };
    w.图片框2.onMouseMove = [&studio, &w] {
        resetCaptionButtons(studio);
        // A period of 0 stops these four timers whenever the pointer moves over 图片框2.
        for (ui::Timer* handle : {&w.tuola, &w.tuola1, &w.tuola2, &w.tuola3})
            handle->setPeriod(0);
    };
    w.标签3.onMouseMove = [&w] { w.标签12.setPicture(captionButtonNormalPicture()); };
}

} // namespace shell
