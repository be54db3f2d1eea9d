#include "shell/main_window_shell.h"

#include "base/files.h"
#include "publish/pc_build.h"
#include "designer/design_canvas.h"
#include "designer/property_panel.h"
#include "designer/toolbox.h"
#include "editing/script_editor_window.h"
#include "platform/gfx/screen.h"
#include "project/change_mark.h"
#include "project/window_list.h"
#include "project/save_transaction.h"
#include "project/working_copies.h"
#include "shell/login_window.h"
#include "shell/main_window_layout.h"
#include "shell/module_toolbox.h"
#include "shell/new_project_window.h"
#include "shell/quick_commands.h"
#include "shell/recent_projects.h"
#include "shell/start_page.h"
#include "shell/window_chrome.h"

#include "base/text.h"

#include <utility>
#include <vector>

namespace shell {

namespace {

namespace ui = platform::ui;
using project::MainWindow;
using project::Studio;

constexpr int canvasRedrawMs = 30;
constexpr int deleteKey = 46;
constexpr int letterVKey = 86;

// One set of caption colours; the background is shared by the caption 标签1 and its three buttons,
// so they read as one bar.
struct CaptionLook {
    ui::Colour background;
    ui::Colour captionText;
    ui::Colour buttonText;
};
constexpr CaptionLook activeLook{0xC0C0C0, ui::colourFromRgb(33, 33, 33), 0};
constexpr CaptionLook inactiveLook{0xFFFFFF, 0x808080, 0x808080};

void applyCaptionLook(MainWindow& w, const CaptionLook& look) {
    w.标签1.setBackColour(look.background);
    w.标签1.setTextColour(look.captionText);
    for (ui::Label* button : {&w.标签2, &w.标签12, &w.标签13}) {
        button->setBackColour(look.background);
        button->setTextColour(look.buttonText);
    }
}

// The controls that the layout places, paired with their rectangles.
std::vector<std::pair<PaneBox MainWindowGeometry::*, ui::Control*>> layoutControls(MainWindow& w) {
// Writes each name once for both the rectangle and the control, so a pair cannot join two
// different panes.
#define PANE(name)                                                                                 \
    { &MainWindowGeometry::name, &w.name }
    // A pane added to MainWindowGeometry has to be listed here as well. Left out, it would enter
    // the arithmetic as an empty visible box at 0,0 and its result would never reach the control.
    return {PANE(外形框1),  PANE(标签1),    PANE(标签2),    PANE(标签12),   PANE(标签13),
            PANE(图片框2),  PANE(图片框1),  PANE(图片框9),  PANE(图片框5),  PANE(标签14),
            PANE(设置),     PANE(图片框6),  PANE(编辑框5),  PANE(标签18),   PANE(标签37),
            PANE(图片框8),  PANE(列表框4),  PANE(列表框5),  PANE(标签27),   PANE(标签56),
            PANE(图片框12), PANE(图片框42), PANE(图片框52), PANE(标签69),   PANE(工具条1),
            PANE(图片框16), PANE(图片框15), PANE(列表框3),  PANE(标签42),   PANE(图片框21),
            PANE(列表框6),  PANE(标签50),   PANE(标签45),   PANE(标签46),   PANE(标签36),
            PANE(标签63),   PANE(编辑框16), PANE(图片框41), PANE(图片框50), PANE(图片框51),
            PANE(标签68),   PANE(图片框34), PANE(标签62),   PANE(图片框43), PANE(图片框14),
            PANE(标签38),   PANE(标签65),   PANE(外形框2),  PANE(图片框44), PANE(图片框54),
            PANE(标签77),   PANE(标签78),   PANE(图片框37), PANE(图片框48), PANE(图片框55)};
#undef PANE
}

void createCanvasScreen(Studio& studio) {
    MainWindow& w = studio.window;
    auto screen = std::make_shared<platform::gfx::Screen>(w.图片框4.width(), w.图片框4.height());
    ui::PictureBox& canvas = w.图片框4;
    // The presenter holds the picture box by reference and passes the frame's pixel pointer and
    // owner on without copying the pixels here, so the picture box must outlive the screen kept in
    // the studio state.
    screen->setPresenter([&canvas](const platform::gfx::FrameView& frame) {
        canvas.showFrame(
            ui::PixelFrame{frame.width, frame.height, frame.stride, frame.pixels, frame.owner});
    });
    // Presents one cleared frame at once, before anything has been drawn on the design.
    screen->backBuffer().fill(0);
    screen->present(w.图片框4.width(), w.图片框4.height());
    studio.state.canvasScreen = std::move(screen);
}

} // namespace

// Copies every listed control into plain rectangles, lets the arithmetic run on them and writes
// them back. Values the arithmetic leaves alone return as they came, and visibility is only read:
// a hidden pane may get width 0 but is not shown or hidden here.
void layoutMainWindow(Studio& studio, int width, int height) {
    auto controls = layoutControls(studio.window);
    MainWindowGeometry g;
    for (auto [box, control] : controls)
        g.*box = PaneBox{control->left(), control->top(), control->width(), control->height(),
                         control->visible()};
    // The cast relies on the window's state numbers agreeing with WindowState, where 3 is
    // maximised. Any outputPanelExpanded value other than 1 counts as collapsed.
    placeMainWindowPanes(g, width, height, static_cast<int>(studio.window.windowState()),
                         studio.state.outputPanelExpanded == 1);
    for (auto [box, control] : controls)
        control->setRect({(g.*box).left, (g.*box).top, (g.*box).width, (g.*box).height});
}

void initMainWindow(Studio& studio) {
    MainWindow& w = studio.window;
    project::StudioState& s = studio.state;
    ui::Size screen = studio.app.services().screenSize();
    w.resize(1000, 550);
    w.move(static_cast<int>(screen.width / 2.0 - w.width() / 2.0),
           static_cast<int>(screen.height / 2.0 - w.height() / 2.0));

    createCanvasScreen(studio);

    s.windowSettings.title = "测试工程";
    s.windowSettings.height = 300;
    s.windowSettings.width = 300;
    s.windowSettings.gameName = "测试工程";
    s.editingMainWindow = 1;

    studio.operations.refreshResourceTree();
    w.编辑框15.setText(s.windowSettings.title);
    w.编辑框14.setText(base::formatDecimal(s.windowSettings.height));
    w.编辑框13.setText(base::formatDecimal(s.windowSettings.width));
    w.列表框5.setCurrentIndex(0);
    rebuildModuleToolbox(studio);
    // A save that a crash stopped is finished or undone before the working
    // copies go.
    project::finishInterruptedSave();
    // Temporaries that builds of killed studios left, wherever they wrote.
    base::removeLeftoversOfEndedPrograms(base::runDirectory());
    project::deleteLeftOverWorkingCopies();
    project::clearProjectChanged(studio);
    loadRecentProjects(studio);
    // Files dropped on the resource tree become resources; the designer
    // binds what a drop does.
    w.拖放对象1.registerOn(w.列表框3);
}

bool takesEditingKeys(const ui::Control* control) {
    // dynamic_cast on a null pointer gives null, so a window without a focused control answers
    // false and the hot keys may be registered.
    return dynamic_cast<const ui::EditBox*>(control) != nullptr ||
           dynamic_cast<const ui::ComboBox*>(control) != nullptr ||
           dynamic_cast<const ui::CodeStyleEdit*>(control) != nullptr;
}

void registerObjectHotKeys(Studio& studio) {
    MainWindow& w = studio.window;
    project::StudioState& s = studio.state;
    // Activation and every loss of focus by a text control both come here, so a nonzero Delete id
    // stops a second registration; that one id stands for both keys. The focus test also covers
    // moving straight from one text box to another.
    if (s.deleteHotKeyId != 0 || !w.isActive() || takesEditingKeys(w.focusedControl()))
        return;
    s.deleteHotKeyId = studio.app.registerHotKey(w, w.标签1, ui::noModifier, deleteKey);
    s.duplicateHotKeyId = studio.app.registerHotKey(w, w.标签1, ui::controlKey, letterVKey);
}

void unregisterObjectHotKeys(Studio& studio) {
    project::StudioState& s = studio.state;
    studio.app.unregisterHotKey(s.deleteHotKeyId);
    studio.app.unregisterHotKey(s.duplicateHotKeyId);
    // Zero marks the keys as unregistered; without this reset the next registerObjectHotKeys would
    // return early and the keys would stay dead.
    s.deleteHotKeyId = 0;
    s.duplicateHotKeyId = 0;
}

void onMainWindowActivated(Studio& studio) {
    MainWindow& w = studio.window;
    applyCaptionLook(w, activeLook);
    w.时钟1.setPeriod(canvasRedrawMs);
    // Still refused while a text control has the focus, so coming back to the window in the middle
    // of typing leaves Delete and Ctrl+V to the text.
    registerObjectHotKeys(studio);
}

void onMainWindowDeactivated(Studio& studio) {
    MainWindow& w = studio.window;
    applyCaptionLook(w, inactiveLook);
    // A period of 0 stops the redraw until the next activation sets it to 30 ms again.
    w.时钟1.setPeriod(0);
    unregisterObjectHotKeys(studio);
}

void bindObjectHotKeysToFocus(Studio& studio) {
    // Delete and Ctrl+V act on the selected object from the canvas and the
    // tree; while a text box has the keyboard focus they edit its text, so
    // the hot keys step aside for as long as it keeps the focus.
    for (ui::Control* control : studio.window.controls()) {
        if (!takesEditingKeys(control))
            continue;
        // The handlers bound so far are copied into the wrappers and still run. A handler assigned
        // to the same control after this would replace the wrapper, and the hot keys would no
        // longer follow that control's focus.
        auto gotFocus = control->onGotFocus;
        auto lostFocus = control->onLostFocus;
        control->onGotFocus = [&studio, gotFocus] {
            unregisterObjectHotKeys(studio);
            gotFocus();
        };
        control->onLostFocus = [&studio, lostFocus] {
            lostFocus();
            registerObjectHotKeys(studio);
        };
    }
}

void rebuildModuleToolbox(Studio& studio) {
    MainWindow& w = studio.window;
    std::vector<ui::Control*>& buttons = studio.state.moduleButtons;
    // The clones are destroyed while the list still points to them; clearing it first would lose
    // the only record used here to find them. On the first call the list is empty and nothing is
    // destroyed.
    for (ui::Control* button : buttons)
        w.destroyClone(*button);
    buttons.clear();
    ModuleToolboxPlan plan =
        planModuleToolbox(moduleFileNames(), w.外形框3.top(), w.标签10.height());
    for (const ModuleButtonPlan& planned : plan.buttons) {
        ui::Label& button = w.clone(w.标签10);
        buttons.push_back(&button);
        button.setText(planned.caption);
        button.setTop(planned.top);
        if (planned.smallFont)
            button.setFont("宋体", 9);
        // Long captions break over two lines to fit the square button.
        button.setWordWrap(planned.fitCaption);
        button.setVisible(true);
    }
    // The height comes from the plan even when there are no modules, so the frame shrinks back
    // after module files have been removed.
    w.外形框3.setHeight(plan.frameHeight);
}

void loadRecentProjects(Studio& studio) {
    // Adds to whatever the list already holds, so a second call would show the entries twice.
    for (std::string& path : readRecentProjects())
        studio.window.列表框7.addItem(std::move(path));
}

void bindMainWindow(Studio& studio) {
    MainWindow& w = studio.window;
    w.onCreated = [&studio] { initMainWindow(studio); };
    w.onActivated = [&studio] { onMainWindowActivated(studio); };
    w.onDeactivated = [&studio] { onMainWindowDeactivated(studio); };
    w.onSizeChanged = [&studio](int width, int height) { layoutMainWindow(studio, width, height); };
    w.onGotFocus = [] {};
    w.onLostFocus = [] {};
    studio.operations.layoutMainWindow = [&studio] {
        layoutMainWindow(studio, studio.window.width(), studio.window.height());
    };
    studio.operations.openNewProjectWindow = [&studio] { openNewProjectWindow(studio); };
    project::bindWindowList(studio);
    publish::bindOutputPanel(studio);
    designer::bindDesignCanvas(studio);
    // Before the window opens: the module buttons copy the toolbox's handlers.
    designer::bindToolbox(studio);
    closeStartPageOnDesigning(studio);
    designer::bindPropertyPanel(studio);
    editing::bindScriptEditorOpeners(studio);
    bindQuickCommands(studio);
    bindStartPage(studio);
    bindWindowChrome(studio);
    bindLoginAndChatOpeners(studio);
    // Last: it keeps the focus handlers bound above.
    bindObjectHotKeysToFocus(studio);
}

} // namespace shell
