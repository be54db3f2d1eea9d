// The game window's media on the real Qt backend, offscreen.
#include "../../project/scratch_run_directory.h"
#include "platform/qt/media/window_media.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// One second of 8 kHz mono silence.
std::string silentWav() {
    const std::uint32_t samples = 8000;
    std::string wav;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    wav += "RIFF";
    put(36 + samples, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(8000, 4);
    put(1, 2);
    put(8, 2);
    wav += "data";
    put(samples, 4);
    wav.append(samples, static_cast<char>(0x80));
    return wav;
}

using QtMedia = ScratchRunDirectory;

TEST_F(QtMedia, WebPageVideoAndMusicInTheGameWindow) {
    platform::qt::prepareWebEngine();
    int argc = 1;
    char name[] = "qt_media_test";
    char* argv[] = {name, nullptr};
    platform::qt::QtBackend backend(argc, argv);
    platform::ui::Application app(backend);
    platform::ui::Window window(app, "GameWindow", {0, 0, 400, 300});
    window.open();
    platform::qt::WindowMedia media(backend, window);

    write(inRun("page.html"), "<html><body style='background:#00ff00'>page</body></html>");
    write(inRun("loop.wav"), silentWav());
    media.openWebPage("file://" + native_.string() + "/page.html", {10, 10, 200, 100});
    media.playVideo(inRun("missing.mp4"), {0, 150, 100, 100});
    media.playMusic(inRun("loop.wav"));
    app.services().pause(1500, true);
    EXPECT_TRUE(media.webViewShown());
    EXPECT_TRUE(media.videoShown());
    EXPECT_TRUE(media.musicPlaying());
    media.closeWebPage();
    EXPECT_FALSE(media.webViewShown());
    media.shutdown();
    EXPECT_FALSE(media.musicPlaying());
    window.close();
}

} // namespace
