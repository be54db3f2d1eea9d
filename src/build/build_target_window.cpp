/*
 * Shows a small window with three labels and starts the PC, web or Android build when one is
 * pressed. The web and Android builds come in as callables, and an empty one makes its label do
 * nothing.
 */
#include "build/build_target_window.h"

#include "build/android_export.h"
#include "build/pc_build.h"
#include "project/dialog_frame.h"

namespace build {

namespace ui = platform::ui;

BuildTargetWindow::BuildTargetWindow(ui::Application& app)
    : Window(app, "BuildTargetWindow", {0, 0, 316, 193}) {
    setText("选择编译");
    标签1.setText("PC");
    标签3.setText("网页");
    标签4.setText("安卓");
    for (ui::Label* label : {&标签1, &标签3, &标签4})
        label->setAlignment(ui::Alignment::centre);
}

// Closes the chooser itself, because the Android press handler below leaves that to the callable
// it hands the chooser to.
void buildAndroidFromChooser(project::Studio& studio, BuildTargetWindow& chooser) {
    buildAndroidPackage(studio);
    chooser.close();
}

void openBuildTargetWindow(project::Studio& studio, const OtherBuildTargets& others) {
    // The handlers refer to this window, to `others` and to `androidRunning`, so none of them may
    // run after this function returns.
    BuildTargetWindow chooser(studio.app);
    chooser.标签1.onLeftPress = [&] {
        buildForPc(studio);
        chooser.close();
    };
    chooser.标签3.onLeftPress = [&] {
        if (!others.web)
            return;
        others.web(studio);
        chooser.close();
    };
    // The Android export keeps the studio alive while it waits for its
    // scripts; a second press meanwhile must not start another export.
    bool androidRunning = false;
    chooser.标签4.onLeftPress = [&] {
        if (!others.android || androidRunning)
            return;
        androidRunning = true;
        others.android(studio, chooser);
        androidRunning = false;
    };
    project::openWithRedrawStopped(studio, chooser);
}

} // namespace build
