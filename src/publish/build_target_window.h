// The build-target chooser "选择编译": three labels, each starting one build
// with a left press: PC, the web pages and the Android package.
#pragma once

#include "publish/web_export.h"
#include "project/studio.h"

#include <functional>

namespace publish {

class BuildTargetWindow : public platform::ui::Window {
  public:
    explicit BuildTargetWindow(platform::ui::Application& app);

    platform::ui::Label 标签1{*this, "标签1", {24, 56, 80, 64}};
    platform::ui::Label 标签3{*this, "标签3", {118, 56, 80, 64}};
    platform::ui::Label 标签4{*this, "标签4", {212, 56, 80, 64}};
};

// The Android command of the chooser: the export, then the chooser closes.
void buildAndroidFromChooser(project::Studio& studio, BuildTargetWindow& chooser);

// The exports the chooser offers beside the PC build. The web export closes
// the chooser after it; the Android export closes it itself. A label whose
// export is not given does nothing.
struct OtherBuildTargets {
    std::function<void(project::Studio&)> web = exportWebFromChooser;
    std::function<void(project::Studio&, BuildTargetWindow&)> android = buildAndroidFromChooser;
};

// Shows the chooser modally with the canvas redraw stopped, and sets the
// redraw going again at 30 ms when it has closed.
void openBuildTargetWindow(project::Studio& studio, const OtherBuildTargets& others = {});

} // namespace publish
