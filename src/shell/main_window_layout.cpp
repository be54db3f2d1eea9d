#include "shell/main_window_layout.h"

namespace shell {

namespace {

// Geometry is computed in double precision and stored truncated toward zero.
int cut(double value) {
    return static_cast<int>(value);
}

} // namespace

void placeMainWindowPanes(MainWindowGeometry& g, int W, int H, int windowState,
                          bool outputPanelExpanded) {
    // Outer frame and caption.
    g.外形框1.width = W;
    g.外形框1.height = H;
    g.标签1.width = W - 2;
    g.标签2.left = (W - 2) - g.标签2.width;
    g.标签12.left = g.标签2.left - g.标签2.width;
    g.标签13.left = g.标签12.left - g.标签2.width;

    // Workspace, property panel, toolbox and status line.
    g.图片框2.width = W - 2;
    g.图片框2.height = H - g.标签1.height - 32;
    g.图片框1.height = g.图片框2.height - g.标签14.height;
    g.图片框1.left = g.图片框2.width - g.图片框1.width;
    g.图片框9.top = g.图片框1.height - g.图片框9.height;
    g.图片框5.height = g.图片框2.height - g.标签14.height;
    g.标签14.top = g.图片框5.top + g.图片框5.height;
    g.标签14.width = g.图片框2.width;

    // Output panel.
    g.图片框6.height = outputPanelExpanded ? cut(H / 4.0) : 24;
    g.图片框6.width = g.图片框1.left - g.图片框5.width;
    g.图片框6.top = g.图片框2.height - g.图片框6.height - g.标签14.height;
    g.编辑框5.height = g.图片框6.height - 28;
    g.编辑框5.width = g.图片框6.width;
    g.标签18.width = g.图片框6.width - 16;

    g.设置.top = g.图片框5.height - 30;
    g.图片框8.height = g.图片框2.height - 55 - g.图片框6.height;
    g.列表框4.height = g.图片框8.height - 200;
    g.工具条1.width = W - 2 - g.图片框1.width - g.图片框5.width;

    // Components pane: a sixth of the width, never narrower than 175 and a
    // fixed 212 when maximised, plus 30.
    int components = cut(W / 6.0);
    if (components < 150)
        components = 175;
    if (windowState == windowStateMaximised)
        components = 212;
    g.图片框8.width = components + 30;
    g.标签27.left = g.图片框8.width - 16;
    g.列表框5.width = g.图片框8.width - 2;
    g.列表框4.width = g.图片框8.width - 2;

    // Resource pane with its frame panel.
    g.图片框15.width = g.图片框8.width - 30;
    g.图片框15.height = g.图片框2.height - 55 - g.图片框6.height;
    g.图片框15.left = g.图片框1.left - g.图片框15.width;
    g.列表框3.height = cut((g.图片框15.height - 32) / 2.0 - 32);
    g.标签42.top = g.列表框3.top + g.列表框3.height + 8;
    g.图片框21.top = g.标签42.top + g.标签42.height + 8;
    g.列表框3.width = g.图片框15.width - 2;
    g.列表框6.width = g.图片框15.width - 2;
    g.图片框21.width = g.图片框15.width;
    g.列表框6.height = g.列表框3.height + 32;
    g.标签50.left = g.图片框21.width - g.标签50.width;
    g.图片框21.height = g.列表框6.height;

    // The canvas viewport is centred before hidden panes lose their width,
    // so a hidden pane still counts here.
    g.图片框14.left = cut(g.工具条1.left + g.工具条1.width / 2.0 - g.图片框14.width / 2.0 -
                          g.图片框15.width / 2.0);
    g.图片框14.top = cut(g.图片框2.height / 2.0 - g.图片框14.height / 2.0 - g.图片框6.height / 2.0);
    if (g.图片框8.visible)
        g.图片框14.left = cut(g.图片框14.left + g.图片框8.width / 2.0);

    g.标签36.left = g.图片框15.width - 16;
    g.标签37.left = g.标签18.left + g.标签18.width - 16;
    g.图片框16.width = g.工具条1.width;
    g.标签38.left = W - g.标签38.width - 20;
    g.标签38.top = g.图片框5.top + g.图片框5.height + 5;
    g.标签45.top = g.标签42.top;
    g.标签46.top = g.标签42.top;
    g.图片框12.left = g.图片框8.width - 2;

    if (!g.图片框15.visible)
        g.图片框15.width = 0;
    if (!g.图片框8.visible)
        g.图片框8.width = 0;

    g.图片框37.width = g.标签1.width;
    g.图片框34.width = g.图片框2.width - g.图片框15.width - g.图片框8.width - g.图片框1.width - 39;
    g.图片框34.left = g.图片框8.left + g.图片框8.width;
    g.标签62.left = g.图片框34.width - g.标签62.width;
    g.标签56.left = g.图片框8.width - g.标签56.width;
    g.编辑框16.width = g.图片框15.width - 6;
    g.标签63.top = g.标签42.top;
    g.标签63.left = g.图片框15.width - g.标签63.width;
    g.图片框41.top = g.标签42.top - 8;
    g.图片框42.top = g.图片框8.height - 2;
    g.图片框43.width = g.图片框34.width;

    // Scroll strips of the property panel, the frame list and the object tree.
    g.标签65.top = g.图片框9.top - g.标签65.height;
    g.外形框2.height = g.标签65.top - g.外形框2.top + 2;
    g.图片框44.height = g.标签65.top;
    g.图片框50.top = g.列表框6.top + g.图片框21.top - 2;
    g.图片框51.left = g.图片框21.width - g.图片框51.width - 2;
    g.标签68.top = g.列表框6.height - g.标签68.height - 70;
    g.图片框52.left = g.列表框4.width - g.图片框51.width;
    g.标签69.top = g.列表框4.height - g.标签68.height - 2;
    g.图片框52.height = g.列表框4.height;
    g.列表框4.width = g.列表框4.width + 8;
    g.列表框6.width = g.列表框6.width + 8;

    // Menu strip with its two links at the right end.
    g.图片框54.width = g.图片框2.width;
    g.标签78.left = g.图片框54.width - g.标签78.width - 4;
    g.标签77.left = g.标签78.left - g.标签77.width - 8;

    if (g.图片框48.visible) {
        g.图片框48.width = g.工具条1.width;
        g.图片框48.height = g.图片框5.height - g.工具条1.height;
        g.图片框55.height = g.图片框48.height;
    }
}

} // namespace shell
