// Drives the real programs on a virtual X display, as a user would: a fresh
// Xvfb on a free display, the programs started from a scratch copy of the run
// directory, windows found and clicked, typed into and pictured through
// xdotool and the X server. Texts (titles, typed text, searched log text) are
// GBK like every text of the system; paths are native.
//
//     e2e::Display display;                          // Xvfb -displayfd: never a fixed number
//     e2e::RunDirectory run;                         // a copy of build/run, removed afterwards
//     e2e::Program studio(display, run.path() / "QUILKIT4", run.path());
//     e2e::Window main = e2e::Window::find(display, studio, "Quilmere游戏引擎");
//     main.click(form.标签3.rectInWindow());         // at the centre of a control's rectangle
//     main.clickAt(20, 40, e2e::rightButton);        // or at a point of the client area
//     main.doubleClick(rect); main.drag({10, 10}, {80, 60});
//     main.type("你好"); main.key("ctrl+s");          // xdotool key names
//     e2e::Picture shot = main.picture();            // what the screen shows over the window
//     shot.savePng(run.path() / "shot.png");
//     ASSERT_TRUE(e2e::waitForFile(run.path() / "作品" / "游戏.txt", 10));
//     ASSERT_TRUE(e2e::waitForText(folder / "调试.txt", "*  1", 10));
//
// Rectangles come from the forms themselves: a test builds the same window on
// the headless backend, lays it out as the program does and reads
// `rectInWindow()` of the control it means. Window::find throws (failing the
// test) when no such window shows within its bound; every wait is bounded.
// Link `quilkit_e2e_desktop`; the run directory is the one `./test` installs.
#pragma once

#include "platform/ui/types.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace player::game::testing {
class RunningProgram;
}

namespace e2e {

using Environment = std::vector<std::pair<std::string, std::string>>;

// A picture of part of the screen, 0xAARRGGBB pixels row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // How many pixels of the rectangle have exactly this colour (alpha ignored).
    int count(std::uint32_t rgb, platform::ui::Rect area) const;
    bool savePng(const std::filesystem::path& file) const;
};

// The vertical centres of the lines of text in an area of a picture: runs of
// pixel rows with ink, pixels far from the row's background (dark text on a
// light list, light text on the highlight of the current item). List and
// tree items are found this way, as the eye finds them.
std::vector<int> textLines(const Picture& shot, platform::ui::Rect area);

// Where a control of a form shows in the real window: a window with a menu
// bar shows its controls that much lower. Found as the first row, from the
// form's top down, where the control's frame line runs across its width.
platform::ui::Rect shownAt(const Picture& shot, platform::ui::Rect rect);

// Whether a window manager runs on the display: none (windows stand where
// the programs put them, undecorated), or openbox (framed, placed, maximised
// and snapped as on a desktop, answering requests in its own time).
enum class WindowManager { none, openbox };

// An X server of its own (Xvfb), with no window manager unless one is asked
// for.
class Display {
  public:
    explicit Display(int width = 1280, int height = 800,
                     WindowManager manager = WindowManager::none);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const std::string& name() const { return name_; } // ":7"
    // What a program needs to show on this display with Qt's X backend.
    Environment environment() const;
    // Runs xdotool on this display; its output, or nothing when it failed.
    std::optional<std::string> xdotool(const std::vector<std::string>& arguments,
                                       double seconds = 10) const;
    Picture picture(platform::ui::Rect onScreen) const;

  private:
    int pid_ = -1;
    int managerPid_ = -1;
    std::string name_;
};

// A scratch copy of the installed run directory, removed when it goes.
class RunDirectory {
  public:
    RunDirectory();
    ~RunDirectory();
    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The same folder as the system's own code names it (GBK).
    std::string systemPath() const;

  private:
    std::filesystem::path path_;
};

// A program started on a display from a folder, killed when it goes.
class Program {
  public:
    Program(const Display& display, const std::filesystem::path& program,
            const std::filesystem::path& folder, const Environment& extra = {},
            const std::vector<std::string>& arguments = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int pid() const;
    bool running();
    // The exit code, or nothing when it did not end in time (it is then
    // killed) or ended by a signal.
    std::optional<int> waitForExit(double seconds);

  private:
    std::unique_ptr<player::game::testing::RunningProgram> runner_;
};

enum MouseButton { leftButton = 1, middleButton = 2, rightButton = 3 };

// A top-level window of a program, as the X server shows it.
class Window {
  public:
    // The first visible window of the program whose title is `title` (GBK,
    // exact), waiting at most `seconds`; throws std::runtime_error when none.
    static Window find(const Display& display, const Program& program, const std::string& title,
                       double seconds = 20);
    // The same for a program started by another one (its process id).
    static Window find(const Display& display, int pid, const std::string& title,
                       double seconds = 20);
    // Every visible window of the program, titled or not (pop-ups included).
    static std::vector<Window> all(const Display& display, const Program& program);
    // A visible, titled window of the program other than `besides` (a dialog
    // it opened, whatever the locale titles it), waiting at most `seconds`;
    // throws std::runtime_error when none shows.
    static Window another(const Display& display, const Program& program, const Window& besides,
                          double seconds = 20);
    // Types a path into the file name box of this file or folder dialog and
    // confirms it, again while the dialog stays (on a busy machine the first
    // keys may come before it takes them); false when it never went.
    bool enterPath(const std::string& path) const;
    // Waits until the window is no longer shown.
    bool waitUntilGone(double seconds = 20) const;

    std::uint64_t id() const { return id_; }
    std::string title() const; // GBK
    // The client area on the screen (without the frame a window manager
    // draws around it).
    platform::ui::Rect geometry() const;
    // Whether the window manager shows it maximised (both ways).
    bool maximised() const;
    bool visible() const;

    // Input at a point of the client area or at the centre of a rectangle of
    // it; the pointer moves there first, as a user's would.
    void clickAt(int x, int y, MouseButton button = leftButton) const;
    void click(const platform::ui::Rect& rect, MouseButton button = leftButton) const;
    void doubleClickAt(int x, int y) const;
    void doubleClick(const platform::ui::Rect& rect) const;
    void moveTo(int x, int y) const;
    // Press at `from`, move in steps, release at `to`.
    void drag(platform::ui::Point from, platform::ui::Point to) const;
    void wheelAt(int x, int y, int notches) const; // positive: away from the user

    // Asks the window to close, as the close box of a window manager does.
    void close() const;
    // Gives the window the keyboard focus; keys and text go where the focus is.
    void focus() const;
    void type(const std::string& text) const;
    void key(const std::string& keys) const;

    Picture picture() const;

  private:
    Window(const Display& display, std::uint64_t id) : display_(&display), id_(id) {}
    platform::ui::Point onScreen(int x, int y) const;
    const Display* display_;
    std::uint64_t id_;
};

// A file's bytes ("" when it cannot be read), and a file written whole with
// the folders it needs.
std::string fileBytes(const std::filesystem::path& file);
void writeFileBytes(const std::filesystem::path& file, const std::string& bytes);

// Polls every 20 ms for at most `seconds`.
bool waitUntil(const std::function<bool()>& condition, double seconds);
bool waitForFile(const std::filesystem::path& file, double seconds);
// Waits until the file holds `text` (GBK bytes, as the programs write them).
bool waitForText(const std::filesystem::path& file, const std::string& text, double seconds);
// Lets the programs take in what was done (input, redraws) for a moment.
void settle(double seconds = 0.3);
// Keeps a picture of the window as <name>.png for a person to look at, when
// QUILKIT_E2E_SHOTS names a folder; does nothing otherwise.
void keepShot(const Window& window, const std::string& name);

} // namespace e2e
