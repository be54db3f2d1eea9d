/*
 * Plays the user, the desktop and the clock for an application, so that scripts can drive it
 * without a screen. Input calls find a control, check in most cases that a user could reach it,
 * send it the events a desktop would send, and then run the work the application has posted.
 * Dialogs, modal windows and started programs are answered from scripts or queued answers, which
 * have to be set before the application asks, and the requests are recorded. Time is a counter
 * that moves when a script or the application asks for it. Ending the program is an exception that
 * unwinds to the main loop.
 */
#include "platform/headless/headless.h"

#include <base/encoding.h>
#include <base/text.h>

namespace platform::headless {

using namespace platform::ui;

HeadlessBackend::HeadlessBackend(std::int64_t startMs)
    : clock_(startMs), fonts_{"宋体", "微软雅黑", "黑体", "楷体", "Arial"} {}

// For callers that cannot work without an application; runPosted() tests app_ itself and so may be
// called before there is one.
Application& HeadlessBackend::app() const {
    if (app_ == nullptr)
        throw DriverError("no application uses this backend");
    return *app_;
}

// ---- time

void HeadlessBackend::advance(std::int64_t ms) {
    // A negative time counts as 0, and advance(0) still runs posted work and fires timers that are
    // already due.
    const std::int64_t target = clock_.nowMs() + (ms < 0 ? 0 : ms);
    // Posted work goes first because it may start or stop timers, which changes what is due next.
    runPosted();
    for (;;) {
        // Asked anew each round, since the handlers just run may have changed the timers. With the
        // clock at 1000 and timers due at 1100, 1200 and 1300, advance(250) stops at 1100 and
        // 1200, leaves 1300 for later, and ends at 1250.
        std::optional<std::int64_t> due = app().nextTimerDue();
        if (!due || *due > target)
            break;
        // A timer can be overdue, for example after pause() without events; it then fires at the
        // present time and the clock is not turned back.
        if (*due > clock_.nowMs())
            clock_.set(*due);
        app().fireDueTimers();
        runPosted();
    }
    clock_.set(target);
}

void HeadlessBackend::runPosted() {
    if (app_ != nullptr)
        app_->runPosted();
}

// ---- finding

Control& HeadlessBackend::find(std::string_view name) const {
    // When several open windows have a control of this name, the active window wins; after it the
    // open list is searched from its end to its start.
    const auto& open = app().openWindows();
    // The window's own name is tried before its controls, so a window can itself be the target of
    // input.
    auto look = [&](Window* w) -> Control* {
        if (w->name() == name)
            return w;
        return w->control(name);
    };
    if (Window* active = app().activeWindow())
        if (Control* c = look(active))
            return *c;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (Control* c = look(*it))
            return *c;
    // Names are held as GBK; they are turned into UTF-8 for the error text.
    throw DriverError("no open window has a control named " + base::gbkToUtf8(name));
}

// Searches this one window only and does not match the window itself, unlike the overload with a
// single name.
Control& HeadlessBackend::find(std::string_view window, std::string_view name) const {
    Window& w = openWindow(window);
    if (Control* c = w.control(name))
        return *c;
    throw DriverError("window " + base::gbkToUtf8(window) + " has no control " +
                      base::gbkToUtf8(name));
}

Window& HeadlessBackend::openWindow(std::string_view nameOrCaption) const {
    if (Window* w = app().findOpenWindow(nameOrCaption))
        return *w;
    throw DriverError("no open window " + base::gbkToUtf8(nameOrCaption));
}

// Input methods call this before they send any event, so a refused action does not leave a press
// without its release.
void HeadlessBackend::requireUsable(const Control& control) const {
    if (!control.window().isOpen())
        throw DriverError("the window of " + base::gbkToUtf8(control.name()) + " is not open");
    if (!control.shown() || !control.enabled())
        throw DriverError(base::gbkToUtf8(control.name()) +
                          " is hidden or disabled; the user cannot reach it");
}

// ---- input

namespace {

// Pressing a kind not listed here leaves the focus where it was, so later keys still go to the
// control that had it.
bool takesFocus(const Control& c) {
    switch (c.kind()) {
    case ControlKind::editBox:
    case ControlKind::button:
    case ControlKind::checkBox:
    case ControlKind::listBox:
    case ControlKind::comboBox:
    case ControlKind::fontList:
    case ControlKind::treeView:
    case ControlKind::tabControl:
    case ControlKind::colourPicker:
    case ControlKind::codeStyleEdit:
    case ControlKind::webBrowser:
        return true;
    default:
        return false;
    }
}

} // namespace

void HeadlessBackend::focus(Control& control) {
    if (takesFocus(control))
        control.inputFocus(true);
}

void HeadlessBackend::press(std::string_view name) {
    press(find(name));
}

// Presses the middle: a control of 80 x 25 is pressed at (40, 12). For a window the middle is that
// of its client area.
void HeadlessBackend::press(Control& control) {
    Size client = control.kind() == ControlKind::window ? static_cast<Window&>(control).clientSize()
                                                        : Size{control.width(), control.height()};
    pressAt(control, client.width / 2, client.height / 2);
}

// The focus moves before the press, so handlers of the press already see the control focused.
void HeadlessBackend::pressAt(Control& control, int x, int y, int modifiers) {
    requireUsable(control);
    focus(control);
    control.inputLeftPress(x, y, modifiers);
    control.inputLeftRelease(x, y, modifiers);
    // Buttons, check boxes and menus get their click as a separate event after the release; for
    // other kinds the press and release are all that is sent.
    switch (control.kind()) {
    case ControlKind::button:
        static_cast<Button&>(control).inputClick();
        break;
    case ControlKind::checkBox:
        static_cast<CheckBox&>(control).inputClick();
        break;
    case ControlKind::menu:
        static_cast<Menu&>(control).inputClick();
        break;
    default:
        break;
    }
    // Run last, so that work posted by the handlers is done when the call returns to the script.
    runPosted();
}

// Sends no release and no click; together with moveMouse() and leftUp() it makes up a drag.
void HeadlessBackend::leftDown(Control& control, int x, int y, int modifiers) {
    requireUsable(control);
    focus(control);
    control.inputLeftPress(x, y, modifiers);
    runPosted();
}

void HeadlessBackend::leftUp(Control& control, int x, int y, int modifiers) {
    // Checked again here: if handling the press hid or disabled the control, the release throws.
    requireUsable(control);
    control.inputLeftRelease(x, y, modifiers);
    runPosted();
}

// The control is checked once at the start, and posted work waits until all four events are
// delivered.
void HeadlessBackend::doubleClick(Control& control, int x, int y) {
    requireUsable(control);
    // The order the desktop gives: press, release, double click, release.
    focus(control);
    control.inputLeftPress(x, y);
    control.inputLeftRelease(x, y);
    control.inputDoubleClick(x, y);
    control.inputLeftRelease(x, y);
    runPosted();
}

// Leaves the focus alone, unlike the left button.
void HeadlessBackend::rightClick(Control& control, int x, int y) {
    requireUsable(control);
    control.inputRightPress(x, y);
    control.inputRightRelease(x, y);
    runPosted();
}

void HeadlessBackend::moveMouse(Control& control, int x, int y, int modifiers) {
    requireUsable(control);
    Rect r = control.kind() == ControlKind::window ? Rect{} : control.rectInWindow();
    // The pointer is kept in screen coordinates: window at (100, 50), control at (20, 30) in it
    // and point (5, 6) give (125, 86). It is set before the event, so a handler that asks for it
    // gets the new place.
    pointer_ = {control.window().left() + r.left + x, control.window().top() + r.top + y};
    control.inputMouseMove(x, y, modifiers);
    runPosted();
}

// Turns the wheel at the middle of the control; wheelAt() passes a chosen point.
void HeadlessBackend::turnWheel(Control& control, int delta) {
    requireUsable(control);
    control.inputWheel(delta, control.width() / 2, control.height() / 2);
    runPosted();
}

namespace {

// The control a press at a point of the window reaches, and the point in it.
std::pair<Control*, ui::Point> reached(Window& window, ui::Point point) {
    // Where no control lies, the window itself takes the input and the point stays as it is.
    // Otherwise the point becomes relative to the control: (130, 90) on a control at (120, 80)
    // becomes (10, 10).
    Control* control = window.controlAt(point);
    if (control == nullptr)
        return {&window, point};
    const Rect r = control->rectInWindow();
    return {control, {point.x - r.left, point.y - r.top}};
}

} // namespace

void HeadlessBackend::clickAt(Window& window, ui::Point point) {
    auto [control, at] = reached(window, point);
    // Other kinds go through pressAt(), which also sends the click. A list needs its own sequence
    // because the choice has to fall between press and release.
    if (control->kind() != ControlKind::listBox) {
        pressAt(*control, at.x, at.y);
        return;
    }
    // A press on a row of a list chooses its item, between the press and
    // the release, as the desktop's list does.
    auto& list = static_cast<ListBox&>(*control);
    requireUsable(list);
    focus(list);
    list.inputLeftPress(at.x, at.y);
    // A negative item means there is no row at that height; the choice then stays, but the press
    // and release are still sent.
    if (int item = list.itemAt(at.y); item >= 0)
        list.inputSelect(item);
    list.inputLeftRelease(at.x, at.y);
    runPosted();
}

void HeadlessBackend::doubleClickAt(Window& window, ui::Point point) {
    auto [control, at] = reached(window, point);
    doubleClick(*control, at.x, at.y);
}

void HeadlessBackend::rightClickAt(Window& window, ui::Point point) {
    auto [control, at] = reached(window, point);
    rightClick(*control, at.x, at.y);
}

void HeadlessBackend::wheelAt(Window& window, ui::Point point, int delta) {
    auto [control, at] = reached(window, point);
    requireUsable(*control);
    control->inputWheel(delta, at.x, at.y);
    runPosted();
}

void HeadlessBackend::typeText(std::string_view name, std::string_view text) {
    typeText(find(name), text);
}

// Types one character at a time, each as a character event followed by a change of the text.
// Posted work runs once, after the last character.
void HeadlessBackend::typeText(Control& control, std::string_view text) {
    requireUsable(control);
    focus(control);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        int character = static_cast<unsigned char>(text[i]);
        // A lead byte takes the next byte with it: 0xD6 0xD0 becomes the single character 0xD6D0.
        // A lead byte at the very end of the text has no partner and is sent alone.
        if (base::isGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            length = 2;
            character = character << 8 | static_cast<unsigned char>(text[i + 1]);
        }
        // Sent before the text changes, so a handler of the character still sees the old text.
        control.inputChar(character);
        if (auto* code = dynamic_cast<CodeStyleEdit*>(&control)) {
            // The code editor holds UTF-8 and types at its caret.
            std::string utf8 = base::gbkToUtf8(text.substr(i, length));
            // Read for each character, after its event, because a handler may have moved the
            // caret.
            int at = code->caret();
            code->inputInsert(at, utf8);
            // An empty selection behind the new text puts the caret there. It moves by UTF-8
            // bytes: a Chinese character of two GBK bytes usually takes three, so a caret at 10
            // goes to 13.
            code->inputSelection(at + static_cast<int>(utf8.size()),
                                 at + static_cast<int>(utf8.size()));
            code->inputChanged();
        } else {
            // Appends to the text as it is now, so a change made by a handler of an earlier
            // character is kept.
            control.inputText(control.text() + std::string(text.substr(i, length)));
        }
        i += length;
    }
    runPosted();
}

// Replaces the whole text in one change and sends no character events; typeText() sends them.
void HeadlessBackend::editText(std::string_view name, std::string text) {
    Control& control = find(name);
    requireUsable(control);
    focus(control);
    control.inputText(std::move(text));
    runPosted();
}

// Keys go to the focused control of the active window, or to the window itself when nothing in it
// has the focus.
Control& HeadlessBackend::focusTarget() const {
    Window* active = app().activeWindow();
    if (active == nullptr)
        throw DriverError("no window is active to take a key");
    if (Control* focused = active->focusedControl())
        return *focused;
    return *active;
}

// The target is looked up again for the release: if the key press moves the focus or opens a
// window, the release goes to the new target, and it throws if no window is active any more.
void HeadlessBackend::pressKey(int key, int modifiers) {
    keyDown(key, modifiers);
    keyUp(key, modifiers);
}

void HeadlessBackend::keyDown(int key, int modifiers) {
    focusTarget().inputKeyDown(key, modifiers);
    runPosted();
}

void HeadlessBackend::keyUp(int key, int modifiers) {
    focusTarget().inputKeyUp(key, modifiers);
    runPosted();
}

void HeadlessBackend::select(std::string_view name, int index) {
    Control& control = find(name);
    requireUsable(control);
    focus(control);
    // The kind decides the static_cast, so a kind added here must be paired with the class its
    // controls really have.
    switch (control.kind()) {
    case ControlKind::listBox:
        static_cast<ListBox&>(control).inputSelect(index);
        break;
    case ControlKind::comboBox:
        static_cast<ComboBox&>(control).inputSelect(index);
        break;
    case ControlKind::fontList:
        static_cast<FontList&>(control).inputSelect(index);
        break;
    case ControlKind::treeView:
        static_cast<TreeView&>(control).inputSelect(index);
        break;
    case ControlKind::tabControl:
        static_cast<TabControl&>(control).inputSelect(index);
        break;
    default:
        throw DriverError(base::gbkToUtf8(name) + " has no items to choose from");
    }
    runPosted();
}

// Compares the GBK bytes exactly and takes the first match when several items have the same text.
void HeadlessBackend::select(std::string_view name, std::string_view itemText) {
    Control& control = find(name);
    int index = -1;
    if (auto* list = dynamic_cast<ItemList*>(&control))
        for (int i = 0; i < list->itemCount() && index < 0; ++i)
            if (list->itemText(i) == itemText)
                index = i;
    if (auto* tree = dynamic_cast<TreeView*>(&control))
        for (int i = 0; i < tree->itemCount() && index < 0; ++i)
            if (tree->itemText(i) == itemText)
                index = i;
    if (auto* tabs = dynamic_cast<TabControl*>(&control))
        for (int i = 0; i < tabs->pageCount() && index < 0; ++i)
            if (tabs->pages()[i] == itemText)
                index = i;
    // Also reached by a control that is none of the three classes, since the index is then still
    // -1.
    if (index < 0)
        throw DriverError(base::gbkToUtf8(name) + " has no item " + base::gbkToUtf8(itemText));
    // The overload with an index checks that the control is usable and moves the focus, so neither
    // is done here.
    select(name, index);
}

void HeadlessBackend::dropFiles(std::string_view name, const std::vector<std::string>& paths) {
    Control& control = find(name);
    requireUsable(control);
    // One control can have several drop targets; each gets the full list of paths.
    std::vector<FileDropTarget*> targets = app().dropTargetsOn(control);
    if (targets.empty())
        throw DriverError(base::gbkToUtf8(name) + " takes no dropped files");
    for (FileDropTarget* target : targets)
        target->inputDrop(paths);
    runPosted();
}

void HeadlessBackend::receiveData(std::string_view socketName, std::string bytes) {
    auto& socket = find<ClientSocket>(socketName);
    // The outcome of a connect is posted work, so it must have run before data can arrive.
    if (!socket.connected())
        throw DriverError(base::gbkToUtf8(socketName) + " is not connected");
    socket.inputData(std::move(bytes));
    runPosted();
}

void HeadlessBackend::disconnectPeer(std::string_view socketName) {
    // The same event reports a failed connect in socketConnect().
    find<ClientSocket>(socketName).inputConnected(false);
    runPosted();
}

// Only asks the window to close and does not check that it did.
void HeadlessBackend::closeWindow(std::string_view nameOrCaption) {
    openWindow(nameOrCaption).inputCloseRequest();
    runPosted();
}

// ---- scripts

void HeadlessBackend::whenWindowOpens(std::string name, Script script) {
    // Scripts for one name queue up, and each serves one opening, in the order given.
    onceScripts_[std::move(name)].push_back(std::move(script));
}

void HeadlessBackend::wheneverWindowOpens(std::string name, Script script) {
    // One script per name: a later one replaces the earlier. It serves each opening for which no
    // single-use script is left under the same name.
    alwaysScripts_[std::move(name)] = std::move(script);
}

void HeadlessBackend::answerMessageBox(int button) {
    messageBoxScripts_.push_back(
        [button](const MessageBoxCall&, HeadlessBackend&) { return button; });
}

void HeadlessBackend::whenMessageBox(
    std::function<int(const MessageBoxCall&, HeadlessBackend&)> script) {
    messageBoxScripts_.push_back(std::move(script));
}

void HeadlessBackend::answerInputBox(std::string text) {
    // Counts as confirmed even when the text is empty, which keeps it apart from cancelInputBox().
    inputBoxScripts_.push_back([text = std::move(text)](const InputBoxCall&, HeadlessBackend&) {
        return InputBoxAnswer{text, true};
    });
}

void HeadlessBackend::cancelInputBox() {
    inputBoxScripts_.push_back(
        [](const InputBoxCall&, HeadlessBackend&) { return InputBoxAnswer{}; });
}

void HeadlessBackend::whenInputBox(
    std::function<InputBoxAnswer(const InputBoxCall&, HeadlessBackend&)> script) {
    inputBoxScripts_.push_back(std::move(script));
}

// No path means the user cancels. An empty queue gives the same result, but a queued cancel holds
// its place before later answers.
void HeadlessBackend::answerFileDialog(std::optional<std::string> path) {
    fileAnswers_.push_back(std::move(path));
}

void HeadlessBackend::answerBrowseFolder(std::optional<std::string> path) {
    folderAnswers_.push_back(std::move(path));
}

// Not a queue: the script stays in force for later starts until another replaces it.
void HeadlessBackend::whenProgramStarts(std::function<ProgramResult(const ProgramStart&)> script) {
    programScript_ = std::move(script);
}

void HeadlessBackend::answerPopupMenu(std::string itemName) {
    popupAnswers_.push_back(std::move(itemName));
}

void HeadlessBackend::whileMainLoopRuns(Script script) {
    mainLoopScript_ = std::move(script);
}

// ---- loops

void HeadlessBackend::runModal(Window& window) {
    modalWindows_.push_back(window.name());
    Script script;
    // The name is tried before the caption, and under each the single-use scripts before the
    // lasting one. A lasting script under the name therefore wins over a single-use script under
    // the caption.
    for (const std::string& key : {window.name(), window.text()}) {
        auto once = onceScripts_.find(key);
        if (once != onceScripts_.end() && !once->second.empty()) {
            // Taken off the queue before it runs, so if the script opens the same window again,
            // that opening gets the next script.
            script = std::move(once->second.front());
            once->second.pop_front();
            break;
        }
        auto always = alwaysScripts_.find(key);
        if (always != alwaysScripts_.end()) {
            // Copied, not moved, because it has to serve later openings too.
            script = always->second;
            break;
        }
    }
    // A desktop would wait here for the user; with no script nobody would close the window, so the
    // call fails at once.
    if (!script)
        throw DriverError("modal window " + base::gbkToUtf8(window.name()) +
                          " opened without a scripted answer");
    script(*this);
    // The caller of a modal window expects it closed on return, so the script has to close it.
    if (window.isOpen())
        throw DriverError("the script of modal window " + base::gbkToUtf8(window.name()) +
                          " left it open");
}

// The script is the whole main loop: when it returns, or when endProgram() throws out of it, the
// loop is over.
int HeadlessBackend::runMainLoop() {
    try {
        if (mainLoopScript_) {
            // Run from a local variable, so the script may itself call whileMainLoopRuns() without
            // replacing the function being run.
            Script script = std::move(mainLoopScript_);
            script(*this);
        }
    } catch (const ProgramEnded& ended) {
        return ended.exitCode;
    }
    // 0 unless endProgram() stored a code whose exception did not reach this loop, for instance
    // because it was thrown before the loop began.
    return exitCode_.value_or(0);
}

// Does not return: the exception unwinds through handlers and nested modal scripts, so code that
// catches everything on the way would keep the program running.
void HeadlessBackend::endProgram(int exitCode) {
    exitCode_ = exitCode;
    throw ProgramEnded{exitCode};
}

void HeadlessBackend::popupMenu(Menu& menu, Point) {
    // Without a queued answer the menu counts as dismissed and no item is clicked.
    if (popupAnswers_.empty())
        return;
    std::string choice = std::move(popupAnswers_.front());
    popupAnswers_.pop_front();
    // A disabled item is passed over like a missing one and ends in the error below.
    for (Control* c : menu.window().childrenOf(&menu))
        if (c->name() == choice && c->kind() == ControlKind::menu && c->enabled()) {
            static_cast<Menu*>(c)->inputClick();
            return;
        }
    throw DriverError("menu " + base::gbkToUtf8(menu.name()) + " has no item " +
                      base::gbkToUtf8(choice));
}

// ---- sockets

void HeadlessBackend::socketConnect(ClientSocket& socket) {
    socketCalls_.push_back(
        {socket.name(), "connect " + socket.host() + ":" + std::to_string(socket.port()), {}});
    ClientSocket* target = &socket;
    Window* window = &socket.window();
    // Read now, so a later change of the setting does not alter the outcome of a connect already
    // under way.
    const bool succeed = socketsConnect_;
    app().post([this, target, window, succeed] {
        // The socket may be gone by the time the outcome arrives.
        for (Control* c : window->controls())
            if (c == target && app().findOpenWindow(window->name()) == window)
                target->inputConnected(succeed);
    });
}

bool HeadlessBackend::socketSend(ClientSocket& socket, std::string_view bytes) {
    socketCalls_.push_back({socket.name(), "send", std::string(bytes)});
    return true;
}

void HeadlessBackend::socketClose(ClientSocket& socket) {
    socketCalls_.push_back({socket.name(), "close", {}});
}

// ---- services

int HeadlessBackend::messageBox(std::string_view text, int flags, std::string_view title) {
    // The answer starts as the first button that the flags give and stays so when no script is
    // queued.
    MessageBoxCall call{std::string(text), flags, std::string(title),
                        message_box::firstButton(flags)};
    if (!messageBoxScripts_.empty()) {
        // Taken off the queue before the call, because the script may bring up another message
        // box, which must get the next answer.
        auto script = std::move(messageBoxScripts_.front());
        messageBoxScripts_.pop_front();
        call.answer = script(call, *this);
    }
    // Recorded after the script so that the record holds the answer; a box opened by the script is
    // therefore recorded before this one.
    messageBoxes_.push_back(call);
    return call.answer;
}

InputBoxAnswer HeadlessBackend::inputBox(std::string_view prompt, std::string_view title,
                                         std::string_view initialText) {
    InputBoxCall call{std::string(prompt), std::string(title), std::string(initialText)};
    // Recorded before the script runs, so the record holds the question but not the answer.
    inputBoxes_.push_back(call);
    if (inputBoxScripts_.empty())
        return {};
    auto script = std::move(inputBoxScripts_.front());
    inputBoxScripts_.pop_front();
    InputBoxAnswer answer = script(call, *this);
    // A script may fill in a text and still not confirm; the caller then gets no text.
    if (!answer.confirmed)
        answer.text.clear();
    return answer;
}

std::optional<std::string> HeadlessBackend::browseForFolder(std::string_view title) {
    // The title is recorded even when no answer is queued and the dialog counts as cancelled.
    folderBrowsers_.emplace_back(title);
    if (folderAnswers_.empty())
        return std::nullopt;
    std::optional<std::string> answer = std::move(folderAnswers_.front());
    folderAnswers_.pop_front();
    return answer;
}

std::optional<std::string> HeadlessBackend::chooseFile(const FileDialogRequest& request) {
    fileDialogs_.push_back(request);
    if (fileAnswers_.empty())
        return std::nullopt;
    std::optional<std::string> answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    return answer;
}

ProgramResult HeadlessBackend::startProgram(const ProgramStart& start) {
    startedPrograms_.push_back(start);
    if (programScript_)
        return programScript_(start);
    // Without a script the start succeeds. A program waited for has ended with code 0; one not
    // waited for has no exit code yet, shown as -1.
    return {true, start.wait ? 0 : -1};
}

// The callback type needs its ui:: prefix, because ProgramEnded alone is the exception thrown by
// endProgram().
ProgramResult HeadlessBackend::watchProgram(const ProgramStart& start, ui::ProgramEnded ended) {
    ProgramStart watched = start;
    // Watching never blocks, so the record and the script both see a start without waiting,
    // whatever the caller set.
    watched.wait = false;
    startedPrograms_.push_back(watched);
    ProgramResult result{true, 0};
    if (programScript_)
        result = programScript_(watched);
    // A program that did not start cannot end: the callback is dropped and the caller learns of
    // the failure from the result.
    if (!result.started)
        return result;
    std::function<void()> end = [ended = std::move(ended), result] { ended(result); };
    // Kept programs end when endRunningPrograms() is called. Others end through posted work, so
    // the callback comes after this call has returned.
    if (keepProgramsRunning_)
        runningPrograms_.push_back(std::move(end));
    else
        app().post(std::move(end));
    // The caller learns the exit code only from onEnded.
    return {true, -1};
}

void HeadlessBackend::endRunningPrograms() {
    // The list is emptied before any callback runs, so a program started by a callback is kept for
    // the next call and not ended in this one.
    std::vector<std::function<void()>> ending = std::move(runningPrograms_);
    runningPrograms_.clear();
    for (std::function<void()>& end : ending)
        app().post(std::move(end));
    runPosted();
}

bool HeadlessBackend::openAddress(std::string_view address) {
    openedAddresses_.emplace_back(address);
    return true;
}

// With events, timers fire at their own times on the way. Without, only the clock moves: a timer
// due at 100 during a pause from 0 to 250 waits for the next advance() and fires at 250.
void HeadlessBackend::pause(int ms, bool processEvents) {
    if (processEvents)
        advance(ms);
    else
        clock_.advance(ms < 0 ? 0 : ms);
}

std::string HeadlessBackend::windowPicture(const Window& window) {
    return renderWindowPng(window);
}

// Needs an application and throws without one, whereas windowPicture() works from the window
// alone.
std::string HeadlessBackend::screenPicture() {
    return renderScreenPng(app(), screen_);
}

} // namespace platform::headless
