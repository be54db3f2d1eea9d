// The game window's media controls on the real Qt backend, offscreen.
#include "silent_wav.h"
#include "../../project/scratch_run_directory.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/ui.h"
#include "player/runtime/game_window.h"
#include "qt_probe.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using player::game::testing::silentWav;

using QtMedia = ScratchRunDirectory;

// Both controls start hidden, are placed, shown and used, and are then hidden or stopped before
// the window closes.
TEST_F(QtMedia, WebPageVideoAndMusicInTheGameWindow) {
    int argc = 1;
    char name[] = "qt_media_test";
    // The list ends with a null pointer as main's does, and argc does not count that entry.
    char* argv[] = {name, nullptr};
    platform::qt::QtBackend backend(argc, argv);
    platform::ui::Application app(backend);
    player::runtime::GameWindow window(app);
    window.setBackColour(0xFFFFFF);
    window.open();
    QWidget* web = backend.widgetOf(window.超文本浏览框1);
    QWidget* video = backend.widgetOf(window.高级影像框1);
    ASSERT_NE(web, nullptr);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(shownRect(web), std::nullopt) << "hidden in the form";
    EXPECT_EQ(shownRect(video), std::nullopt);

    write(inRun("page.html"), "<html><body style='background:#00ff00'>page</body></html>");
    write(inRun("loop.wav"), silentWav());
    window.超文本浏览框1.setRect({10, 10, 200, 100});
    window.超文本浏览框1.navigate("file://" + native_.string() + "/page.html");
    window.超文本浏览框1.setVisible(true);
    window.高级影像框1.setRect({0, 150, 100, 80});
    window.高级影像框1.setVisible(true);
    // The file is missing on purpose: the box must still be shown and paint itself.
    window.高级影像框1.play(inRun("missing.mp4"));
    window.音乐1.play(inRun("loop.wav"), true);
    // The sound lasts one second (8000 samples at 8 kHz) and the pause 1500 ms, so music still
    // playing afterwards has been repeated.
    app.services().pause(1500, true);
    EXPECT_EQ(shownRect(web), (platform::ui::Rect{10, 10, 200, 100}));
    EXPECT_EQ(shownRect(video), (platform::ui::Rect{0, 150, 100, 80}));
    // The video box paints its frames itself, so the window's picture shows it.
    const std::string picture = app.services().windowPicture(window);
    // The box covers x 0 to 99 and y 150 to 229, so (50,190) lies inside it and must be black on
    // the white window, while (250,190) lies to its right.
    EXPECT_EQ(pixelOfPng(picture, 50, 190), 0u) << "the video box";
    EXPECT_EQ(pixelOfPng(picture, 250, 190), 0xFFFFFFu) << "the window beside it";
    EXPECT_TRUE(window.音乐1.playing());

    window.超文本浏览框1.setVisible(false);
    EXPECT_EQ(shownRect(web), std::nullopt);
    window.音乐1.stop();
    window.高级影像框1.stop();
    window.close();
}

} // namespace
