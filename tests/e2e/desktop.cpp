// Compiled without the GBK flag: it uses Qt for pictures and <chrono> for
// waiting. Texts cross into xdotool and the X server as UTF-8.
#include "e2e/desktop.h"

#include "base/encoding.h"
#include "base/files.h"
#include "player/game/program_runner.h"

#include <QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace fs = std::filesystem;
using platform::ui::Point;
using platform::ui::Rect;
using player::game::testing::outputOf;

namespace {

// A window may go between finding it and asking about it; Xlib's own
// handler would end the test then.
int ignoreXError(::Display*, XErrorEvent*) {
    // Xlib ignores this return value. The failed request shows in its own result instead:
    // XGetWindowAttributes, for one, gives 0 for a window that has gone.
    return 0;
}

// An Xlib connection for one call.
struct XConnection {
    // The handler holds for the whole process, not for one connection, so setting it again here is
    // harmless. When the constructor throws, the destructor does not run, so XCloseDisplay is not
    // handed a null display.
    explicit XConnection(const std::string& name) : display(XOpenDisplay(name.c_str())) {
        XSetErrorHandler(ignoreXError);
        if (display == nullptr)
            throw std::runtime_error("cannot connect to the X display " + name);
    }
    ~XConnection() { XCloseDisplay(display); }
    XConnection(const XConnection&) = delete;
    ::Display* display;
};

// xdotool reads --name as a regular expression, so a title like "a.b (1)" must become "a\.b \(1\)"
// to match itself. Bytes of UTF-8 characters beyond ASCII are not in the set and pass unchanged.
std::string regexQuoted(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

// Reads the output of an xdotool search, one decimal id to a line. Blank lines are skipped; a line
// that does not begin with a number makes std::stoull throw.
std::vector<std::uint64_t> windowIds(const std::string& output) {
    std::vector<std::uint64_t> ids;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            ids.push_back(std::stoull(line));
    return ids;
}

} // namespace

// The area is clipped to the picture first, so it may hang over an edge: left -5 and width 10
// counts columns 0 to 4. An area wholly outside counts 0.
int Picture::count(std::uint32_t rgb, Rect area) const {
    int n = 0;
    for (int y = std::max(0, area.top); y < std::min(height, area.top + area.height); ++y)
        for (int x = std::max(0, area.left); x < std::min(width, area.left + area.width); ++x)
            n += (at(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
    return n;
}

// Picture::at checks no bounds, so the area, less 3 pixels on each side, has to lie inside the
// picture.
std::vector<int> textLines(const Picture& shot, platform::ui::Rect area) {
    // Inside the control's frame, whose lines would join every row.
    area = {area.left + 3, area.top + 3, area.width - 6, area.height - 6};
    // The sum of the differences of red, green and blue, from 0 to 765. Black on white gives 765
    // and is ink; 0xC0C0C0 on white gives 3 * 63 = 189 and stays below the 240 that ink must
    // exceed.
    const auto distance = [](std::uint32_t a, std::uint32_t b) {
        int sum = 0;
        for (int shift : {0, 8, 16})
            sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        return sum;
    };
    std::vector<int> centres;
    int start = -1;
    // Runs one row past the area on purpose. The inner loop reads no pixel there, so ink stays
    // false and a line that touches the bottom edge is still closed and recorded.
    for (int y = area.top; y <= area.top + area.height; ++y) {
        bool ink = false;
        // The row's leftmost pixel stands for its background. Taking it anew for each row lets
        // light text on a highlighted item count as ink just as dark text on a light row does.
        for (int x = area.left; y < area.top + area.height && x < area.left + area.width; ++x)
            ink = ink || distance(shot.at(x, y), shot.at(area.left, y)) > 240;
        if (ink && start < 0)
            start = y;
        if (!ink && start >= 0) {
            // Here y is the first row without ink. Ink in rows 10 to 17 ends at y = 18 and gives
            // the centre (10 + 18) / 2 = 14.
            centres.push_back((start + y) / 2);
            start = -1;
        }
    }
    return centres;
}

platform::ui::Rect shownAt(const Picture& shot, platform::ui::Rect rect) {
    // Tries the form's own position first (drop 0), then up to 59 rows lower, stopping at the
    // bottom of the picture.
    for (int drop = 0; drop < 60 && rect.top + drop < shot.height; ++drop) {
        const int y = rect.top + drop;
        // The pixel 3 columns left of the control gives the colour around it in this row. At the
        // picture's left edge column 0 is used, as there may be nothing further left.
        const std::uint32_t outside = shot.at(std::max(0, rect.left - 3), y);
        int across = 0;
        for (int x = rect.left + 4; x < rect.left + rect.width - 4; ++x)
            across += (shot.at(x, y) & 0xFFFFFF) != (outside & 0xFFFFFF);
        // Nine tenths of the row must differ from the surroundings, with 4 pixels left out at both
        // ends. A control 108 wide has 100 pixels compared and needs 90, so a few that match the
        // background do not hide the frame line.
        if (across >= (rect.width - 8) * 9 / 10)
            return {rect.left, y, rect.width, rect.height};
    }
    // No row qualified. The caller gets its rectangle back unchanged and cannot tell this from a
    // control found with no drop.
    return rect;
}

bool Picture::savePng(const fs::path& file) const {
    if (empty())
        return false;
    // QImage wraps the pixels without copying them, so they must stay alive until the save is
    // done. A row takes width * 4 bytes, and Format_RGB32 ignores the alpha byte.
    QImage image(reinterpret_cast<const uchar*>(pixels.data()), width, height, width * 4,
                 QImage::Format_RGB32);
    return image.save(QString::fromStdString(file.string()), "PNG");
}

// ---- display

namespace {

// Whether a window manager has announced itself on the display's root.
bool managerRuns(const std::string& name) {
    XConnection x(name);
    // A manager that follows the EWMH convention sets this property on the root window once it has
    // taken charge.
    const Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The call succeeds even when the property is absent, but then returns no items. The count
    // therefore decides, and one item is all that is asked for.
    const bool found = XGetWindowProperty(x.display, DefaultRootWindow(x.display), check, 0, 1,
                                          False, AnyPropertyType, &type, &format, &count, &after,
                                          &data) == Success &&
                       count == 1;
    // Xlib allocates this buffer and leaves freeing it to the caller, whatever the count was.
    if (data != nullptr)
        XFree(data);
    return found;
}

} // namespace

Display::Display(int width, int height, WindowManager manager) {
    // Through this pipe Xvfb reports the display number it chose. The child keeps the writing end
    // across exec; the parent closes its own copy, so that a dead Xvfb shows as end of file rather
    // than as silence.
    int ends[2];
    if (::pipe(ends) != 0)
        throw std::runtime_error("no pipe for Xvfb");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM); // the display goes with its test
        ::close(ends[0]);
        // Standard output and error go nowhere, which keeps the server's messages out of the
        // test's output.
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::string fd = std::to_string(ends[1]);
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    // Xvfb writes the number it took once it accepts connections.
    std::string number;
    pollfd wait{ends[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The number may arrive in pieces, so only the newline marks it as whole. Polling in slices of
    // 200 ms brings the loop back to check the deadline while nothing arrives.
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        if (::poll(&wait, 1, 200) <= 0)
            continue;
        char buffer[32];
        ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        // End of file: the child ended without reporting, for instance with exit code 127 because
        // Xvfb could not be executed. Waiting out the 30 seconds would bring nothing.
        if (n <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    // The destructor does not run for an object whose constructor throws, so the server has to be
    // killed and reaped here.
    if (number.find('\n') == std::string::npos) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb did not start");
    }
    // The newline is cut off and a colon put in front: "7\n" becomes ":7", the form DISPLAY takes.
    name_ = ":" + number.substr(0, number.find('\n'));
    // managerPid_ stays at -1, which tells the destructor that there is no manager to stop.
    if (manager == WindowManager::none)
        return;
    // DISPLAY is set in the child after the fork, so the test's own environment keeps its value.
    managerPid_ = ::fork();
    if (managerPid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::setenv("DISPLAY", name_.c_str(), 1);
        ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // A started process is not yet a manager in charge. Returning earlier would let a test open
    // windows that are not yet framed or placed.
    if (!waitUntil([&] { return managerRuns(name_); }, 20))
        throw std::runtime_error("the window manager did not start");
}

// The manager goes first because it is a client of the server and would lose its connection if the
// server stopped before it.
Display::~Display() {
    if (managerPid_ > 0) {
        ::kill(managerPid_, SIGTERM);
        // WNOHANG makes waitpid return at once, so it can serve as the polled condition; the call
        // that succeeds also reaps the child. After 5 seconds SIGKILL follows, and then the
        // blocking wait can be relied on to end.
        if (!waitUntil([&] { return ::waitpid(managerPid_, nullptr, WNOHANG) == managerPid_; }, 5)) {
            ::kill(managerPid_, SIGKILL);
            ::waitpid(managerPid_, nullptr, 0);
        }
    }
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!waitUntil([&] { return ::waitpid(pid_, nullptr, WNOHANG) == pid_; }, 5)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
}

Environment Display::environment() const {
    return {{"DISPLAY", name_}, {"QT_QPA_PLATFORM", "xcb"}};
}

std::optional<std::string> Display::xdotool(const std::vector<std::string>& arguments,
                                            double seconds) const {
    // Going through env sets DISPLAY for this one command and leaves the test process's
    // environment alone, so several displays can be used side by side.
    std::vector<std::string> command{"env", "DISPLAY=" + name_, "xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return outputOf(command, seconds);
}

// The rectangle is clipped to the screen, because XGetImage fails for an area that reaches outside
// it. With left -10 and width 100 the picture is 90 wide and its column 0 is screen column 0, so
// points in it no longer count from the rectangle's corner.
Picture Display::picture(Rect r) const {
    XConnection x(name_);
    Screen* screen = DefaultScreenOfDisplay(x.display);
    int left = std::max(0, r.left), top = std::max(0, r.top);
    int right = std::min(WidthOfScreen(screen), r.left + r.width);
    int bottom = std::min(HeightOfScreen(screen), r.top + r.height);
    Picture picture;
    if (right <= left || bottom <= top)
        return picture;
    XImage* image = XGetImage(x.display, RootWindowOfScreen(screen), left, top,
                              static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (image == nullptr)
        return picture;
    picture.width = right - left;
    picture.height = bottom - top;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    // XGetPixel deals with the image's byte order and padding. Alpha is forced to 0xFF, as the
    // server's upper byte carries no meaning here.
    for (int y = 0; y < picture.height; ++y)
        for (int x0 = 0; x0 < picture.width; ++x0)
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x0] =
                0xFF000000u | (static_cast<std::uint32_t>(XGetPixel(image, x0, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return picture;
}

// ---- run directory

RunDirectory::RunDirectory() {
    // The process id keeps test processes running side by side apart, and the counter keeps apart
    // several directories made within one process.
    static std::atomic<int> made = 0;
    path_ = fs::temp_directory_path() /
            ("quilkit-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    // Process ids are reused, so a run that ended without its destructor may have left a folder of
    // this name.
    fs::remove_all(path_);
    fs::create_directories(path_);
    const fs::path installed = QUILKIT_TEST_RUN_DIR;
    // The iterator gives a folder before its contents, so the target folder exists by the time its
    // files are linked or copied.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(installed)) {
        const fs::path target = path_ / fs::relative(entry.path(), installed);
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        // The programs are never written, so they may be links to the
        // installed ones; data files are copies the programs may change.
        std::error_code linked;
        if ((entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none)
            fs::create_hard_link(entry.path(), target, linked);
        else
            linked = std::make_error_code(std::errc::not_supported);
        // Data files arrive here through the error set above. Programs do so when linking failed,
        // as it does when the temporary folder is on another file system.
        if (linked)
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
}

RunDirectory::~RunDirectory() {
    // With an error code remove_all reports failure without throwing, since an exception leaving a
    // destructor would end the test process.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string RunDirectory::systemPath() const {
    return base::systemPathFromNative(path_.string());
}

// ---- programs

Program::Program(const Display& display, const fs::path& program, const fs::path& folder,
                 const Environment& extra, const std::vector<std::string>& arguments) {
    Environment environment = display.environment();
    // Qt wants a private runtime folder; the test's own does.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        environment.emplace_back("XDG_RUNTIME_DIR", runtime);
    environment.insert(environment.end(), extra.begin(), extra.end());
    runner_ = std::make_unique<player::game::testing::RunningProgram>(
        program.string(), arguments, folder.string(), environment);
}

Program::~Program() = default; // the runner kills a program that still runs

int Program::pid() const {
    return runner_->pid();
}

bool Program::running() {
    return runner_->running();
}

std::optional<int> Program::waitForExit(double seconds) {
    return runner_->waitFor(seconds);
}

// ---- windows

Window Window::find(const Display& display, const Program& program, const std::string& title,
                    double seconds) {
    return find(display, program.pid(), title, seconds);
}

Window Window::find(const Display& display, int pid, const std::string& title, double seconds) {
    // The anchors make the match exact; without them "Edit" would also find "Edit 2". The title is
    // converted before quoting because xdotool takes UTF-8.
    const std::string name = "^" + regexQuoted(base::gbkToUtf8(title)) + "$";
    std::optional<Window> found;
    waitUntil(
        [&] {
            // With --all a window must meet both conditions, process and title; xdotool otherwise
            // accepts one that meets either. A failed search counts as "not yet" and is tried
            // again.
            auto ids = display.xdotool(
                {"search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name", name});
            if (ids && !windowIds(*ids).empty())
                found = Window(display, windowIds(*ids).front());
            return found.has_value();
        },
        seconds);
    if (!found)
        throw std::runtime_error("no window titled " + base::gbkToUtf8(title) + " showed");
    return *found;
}

std::vector<Window> Window::all(const Display& display, const Program& program) {
    std::vector<Window> windows;
    auto ids = display.xdotool({"search", "--onlyvisible", "--pid", std::to_string(program.pid()),
                                "--name", ""});
    if (ids)
        for (std::uint64_t id : windowIds(*ids))
            windows.push_back(Window(display, id));
    return windows;
}

Window Window::another(const Display& display, const Program& program, const Window& besides,
                       double seconds) {
    // Window has no default constructor, so an optional holds the result until one is found.
    std::optional<Window> found;
    waitUntil(
        [&] {
            // A window that goes during the search reports width 0 from geometry() and is passed
            // over. The loop does not stop at a match, so of several the last one listed is taken.
            for (const Window& w : all(display, program))
                if (w.id() != besides.id() && w.geometry().width > 1 && !w.title().empty())
                    found = w;
            return found.has_value();
        },
        seconds);
    if (!found)
        throw std::runtime_error("no other window of the program showed");
    return *found;
}

bool Window::enterPath(const std::string& path) const {
    // At most three rounds, with up to 5 seconds after Return for the dialog to go. A dialog that
    // refuses the path stays, and the result is false.
    for (int attempt = 0; attempt < 3; ++attempt) {
        settle(0.5);
        focus();
        // Selecting the old text makes the typed path replace it. Without this a second round
        // would add to what the first one left.
        key("ctrl+a");
        type(path);
        key("Return");
        if (waitUntilGone(5))
            return true;
    }
    return false;
}

bool Window::waitUntilGone(double seconds) const {
    // Hidden and destroyed windows both count as gone, since visible() is false for either.
    return waitUntil([&] { return !visible(); }, seconds);
}

std::string Window::title() const {
    auto name = display_->xdotool({"getwindowname", std::to_string(id_)});
    if (!name)
        return {};
    // xdotool ends its output with a newline that is not part of the title and would spoil a
    // comparison.
    if (!name->empty() && name->back() == '\n')
        name->pop_back();
    return base::utf8ToGbk(*name);
}

Rect Window::geometry() const {
    XConnection x(display_->name());
    ::Window child = 0;
    int left = 0, top = 0;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x.display, id_, &attributes) == 0)
        return {};
    // The position in the attributes is relative to the parent, which under a window manager is
    // usually the frame. Translating the window's own corner (0, 0) to the root gives its place on
    // the screen.
    XTranslateCoordinates(x.display, id_, attributes.root, 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

bool Window::maximised() const {
    XConnection x(display_->name());
    const Atom state = XInternAtom(x.display, "_NET_WM_STATE", False);
    const Atom across = XInternAtom(x.display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    const Atom down = XInternAtom(x.display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool acrossSet = false, downSet = false;
    if (XGetWindowProperty(x.display, id_, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        // Xlib hands out 32-bit property items as longs, which are 8 bytes wide on 64-bit systems.
        // Atom has that same width, so the buffer can be read as an array of atoms.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            acrossSet |= atoms[i] == across;
            downSet |= atoms[i] == down;
        }
    }
    if (data != nullptr)
        XFree(data);
    // A window stretched in one direction alone has just one of the two atoms and does not count.
    return acrossSet && downSet;
}

bool Window::visible() const {
    XConnection x(display_->name());
    XWindowAttributes attributes{};
    // IsViewable requires the window and its ancestors to be mapped, so a window inside a hidden
    // frame is not visible.
    return XGetWindowAttributes(x.display, id_, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

Point Window::onScreen(int x, int y) const {
    // The position is asked for anew on each call, so input still lands right after the window has
    // moved.
    Rect r = geometry();
    return {r.left + x, r.top + y};
}

void Window::moveTo(int x, int y) const {
    Point p = onScreen(x, y);
    display_->xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y)});
}

void Window::clickAt(int x, int y, MouseButton button) const {
    Point p = onScreen(x, y);
    // A move, a pause for the program to see where the pointer is, then the click.
    display_->xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "sleep", "0.05",
                       "click", std::to_string(button)});
}

void Window::click(const Rect& r, MouseButton button) const {
    // The centre is rounded down: left 10, top 20, width 81, height 30 gives (50, 35).
    clickAt(r.left + r.width / 2, r.top + r.height / 2, button);
}

void Window::doubleClickAt(int x, int y) const {
    Point p = onScreen(x, y);
    // Both clicks come from one xdotool call, 60 ms apart. Two separate calls would add the start
    // of a process between them and might be taken for two single clicks.
    display_->xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "sleep", "0.05",
                       "click", "--repeat", "2", "--delay", "60", "1"});
}

void Window::doubleClick(const Rect& r) const {
    doubleClickAt(r.left + r.width / 2, r.top + r.height / 2);
}

void Window::drag(Point from, Point to) const {
    // The whole chain is worked out before anything is sent. If the drag moves the window itself,
    // the later points still count from where it stood before the press.
    Point a = onScreen(from.x, from.y);
    std::vector<std::string> steps{"mousemove", std::to_string(a.x), std::to_string(a.y),
                                   "sleep",     "0.05",              "mousedown",
                                   "1"};
    const int count = 8;
    for (int i = 1; i <= count; ++i) {
        // Multiplying before dividing keeps the steps even and ends exactly on the target. From
        // (10, 10) to (80, 60) the first step is (18, 16) and the eighth (80, 60).
        Point p = onScreen(from.x + (to.x - from.x) * i / count, from.y + (to.y - from.y) * i / count);
        steps.insert(steps.end(), {"sleep", "0.03", "mousemove", std::to_string(p.x),
                                   std::to_string(p.y)});
    }
    steps.insert(steps.end(), {"sleep", "0.05", "mouseup", "1"});
    display_->xdotool(steps);
}

void Window::wheelAt(int x, int y, int notches) const {
    Point p = onScreen(x, y);
    // X reports the wheel as buttons: 4 is a notch up, 5 a notch down. So -3 presses button 5
    // three times.
    display_->xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "sleep", "0.05",
                       "click", "--repeat", std::to_string(std::abs(notches)), "--delay", "30",
                       notches > 0 ? "4" : "5"});
}

void Window::close() const {
    // The message goes straight to the window, so this works without a manager too. The program
    // decides what to do with it and may ask a question first; use waitUntilGone to learn whether
    // it closed.
    XConnection x(display_->name());
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<::Window>(id_);
    event.xclient.message_type = XInternAtom(x.display, "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs, which is why data.l is filled below.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x.display, static_cast<::Window>(id_), False, NoEventMask, &event);
    XFlush(x.display);
}

void Window::focus() const {
    // windowfocus sets the input focus through the X server and needs no window manager. With
    // --sync xdotool waits for the focus to arrive, so keys sent next do not go elsewhere.
    display_->xdotool({"windowfocus", "--sync", std::to_string(id_)});
}

namespace {
// xdotool types a character the keyboard map lacks by binding it to a spare
// key for that one press. A program reads the new map when it gets to the
// press, so a busy one (a sanitizer build, say) may read the binding of the
// next character instead: such characters go one by one, with a pause.
#if defined(__SANITIZE_ADDRESS__)
constexpr double unmappedCharacterPause = 0.4;
#else
constexpr double unmappedCharacterPause = 0.1;
#endif
} // namespace

// Splits the text into runs of ASCII, typed in one call, and single characters beyond it: "ab你c"
// takes three calls, "ab", "你" and "c".
void Window::type(const std::string& text) const {
    const std::string utf8 = base::gbkToUtf8(text);
    std::size_t from = 0;
    while (from < utf8.size()) {
        std::size_t to = from;
        const bool ascii = static_cast<unsigned char>(utf8[from]) < 0x80;
        if (ascii) {
            while (to < utf8.size() && static_cast<unsigned char>(utf8[to]) < 0x80)
                ++to;
        } else {
            ++to;
            // Bytes of the form 10xxxxxx continue a UTF-8 character. Taking them along keeps the
            // character whole.
            while (to < utf8.size() && (static_cast<unsigned char>(utf8[to]) & 0xC0) == 0x80)
                ++to;
        }
        // The "--" lets text begin with a dash without being read as an option. At 30 ms a
        // character the usual limit of 10 seconds would be reached after some 330 characters,
        // hence 60.
        display_->xdotool({"type", "--delay", "30", "--", utf8.substr(from, to - from)}, 60);
        if (!ascii)
            settle(unmappedCharacterPause);
        from = to;
    }
}

void Window::key(const std::string& keys) const {
    display_->xdotool({"key", "--delay", "30", "--", keys});
}

Picture Window::picture() const {
    // The pixels come from the screen, so whatever lies over the window is in the picture too.
    return display_->picture(geometry());
}

// ---- waiting

bool waitUntil(const std::function<bool()>& condition, double seconds) {
    return player::game::testing::waitUntil(condition, seconds);
}

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const fs::path& file, const std::string& bytes) {
    // A bare file name has an empty parent path, for which create_directories would fail.
    if (file.has_parent_path())
        fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes have been handed over
    // when the function returns. Earlier contents are replaced.
    std::ofstream(file, std::ios::binary) << bytes;
}

bool waitForFile(const fs::path& file, double seconds) {
    // A file can exist before its contents are written; waitForText is the one to use when they
    // matter.
    return waitUntil([&] { return fs::exists(file); }, seconds);
}

bool waitForText(const fs::path& file, const std::string& text, double seconds) {
    // The file is read afresh at each poll. One that does not exist yet reads as empty, so the
    // wait may begin before the program creates it.
    return waitUntil(
        [&] { return fileBytes(file).find(text) != std::string::npos; },
        seconds);
}

void settle(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void keepShot(const Window& window, const std::string& name) {
    // The result of savePng is dropped, so a picture that cannot be taken or written does not fail
    // the test. The folder must already exist, as saving does not create it.
    if (const char* folder = std::getenv("QUILKIT_E2E_SHOTS"))
        window.picture().savePng(std::filesystem::path(folder) / (name + ".png"));
}

} // namespace e2e
