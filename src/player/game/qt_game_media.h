// The game window's media on the Qt backend.
#pragma once

#include "platform/qt/media/window_media.h"
#include "player/runtime/game_media.h"

namespace player::game {

// Hands the runtime's media calls on to a WindowMedia member, and passes the bytes that member
// receives back through the interface's own onDataArrived.
class QtGameMedia final : public runtime::GameMedia {
  public:
    QtGameMedia(platform::qt::QtBackend& backend, const platform::ui::Window& window) : media_(backend, window) {
        // The outer handler is looked up when bytes arrive, so it may be set or replaced after
        // construction; bytes that come while none is set are dropped. The lambda holds `this`, so
        // the object must stay at its address.
        media_.onDataArrived = [this](const std::string& bytes) {
            if (onDataArrived)
                onDataArrived(bytes);
        };
    }

    void playMusic(const std::string& path) override { media_.playMusic(path); }
    void stopMusic() override { media_.stopMusic(); }
    void playVideo(const std::string& path, platform::ui::Rect place) override { media_.playVideo(path, place); }
    void openWebPage(const std::string& address, platform::ui::Rect place) override {
        media_.openWebPage(address, place);
    }
    void closeWebPage() override { media_.closeWebPage(); }
    void connectToServer(const std::string& host, int port) override { media_.connectToServer(host, port); }
    void sendData(const std::string& bytes) override { media_.sendData(bytes); }
    void shutdown() override { media_.shutdown(); }

  private:
    platform::qt::WindowMedia media_;
};

} // namespace player::game
