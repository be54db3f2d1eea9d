// The arithmetic that places every pane of the main window for a window size.
// It works on plain rectangles so that it can be checked without a window;
// the main window copies its controls in, lets this place them, and copies
// them back.
#pragma once

namespace shell {

struct PaneBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
};

// The controls that the layout reads or places, named as the form names them.
// Coordinates are relative to each control's parent, as in the form.
struct MainWindowGeometry {
    PaneBox 外形框1, 标签1, 标签2, 标签12, 标签13;
    PaneBox 图片框2, 图片框1, 图片框9, 图片框5, 标签14, 设置;
    PaneBox 图片框6, 编辑框5, 标签18, 标签37;
    PaneBox 图片框8, 列表框4, 列表框5, 标签27, 标签56, 图片框12, 图片框42, 图片框52, 标签69;
    PaneBox 工具条1, 图片框16;
    PaneBox 图片框15, 列表框3, 标签42, 图片框21, 列表框6, 标签50, 标签45, 标签46, 标签36, 标签63,
        编辑框16, 图片框41, 图片框50, 图片框51, 标签68;
    PaneBox 图片框34, 标签62, 图片框43;
    PaneBox 图片框14;
    PaneBox 标签38;
    PaneBox 标签65, 外形框2, 图片框44;
    PaneBox 图片框54, 标签77, 标签78, 图片框37;
    PaneBox 图片框48, 图片框55;
};

// Window states of the main window.
enum WindowState { windowStateNormal = 1, windowStateMinimised = 2, windowStateMaximised = 3 };

// Places the panes for a window of `width` × `height`. Every step reads what
// the earlier ones set; values are computed in double precision and truncated
// toward zero when assigned. `outputPanelExpanded` gives the output panel a
// quarter of the window height, else 24 pixels.
void placeMainWindowPanes(MainWindowGeometry& g, int width, int height, int windowState,
                          bool outputPanelExpanded);

} // namespace shell
