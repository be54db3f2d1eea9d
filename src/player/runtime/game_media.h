// What the game window plays and talks through beside its drawing: music,
// the video box 高级影像框1, the web browser control 超文本浏览框1 and the
// client socket 客户1. The real program binds them to the desktop's media,
// web view and TCP socket; tests use the recording stand-in.
#pragma once

#include "platform/ui/types.h"

#include <functional>
#include <string>
#include <vector>

namespace player::runtime {

class GameMedia {
  public:
    virtual ~GameMedia() = default;

    // Plays the file over and over until stopMusic or the next playMusic.
    virtual void playMusic(const std::string& path) = 0;
    virtual void stopMusic() = 0;
    // Shows the video box at `place` and plays the file from its start.
    virtual void playVideo(const std::string& path, platform::ui::Rect place) = 0;
    // Shows the browser at `place` and goes to the address.
    virtual void openWebPage(const std::string& address, platform::ui::Rect place) = 0;
    virtual void closeWebPage() = 0;
    // Connects the client socket; the outcome is not reported and nothing
    // waits for it. A connection open before is dropped.
    virtual void connectToServer(const std::string& host, int port) = 0;
    // Sends the bytes over the connection; nothing when there is none.
    virtual void sendData(const std::string& bytes) = 0;
    // Data arrived on the connection (UI thread).
    std::function<void(const std::string& bytes)> onDataArrived;
    // Everything stops; no data arrives afterwards.
    virtual void shutdown() {}
};

// Keeps what was asked, for tests and for a player without media.
class RecordingMedia final : public GameMedia {
  public:
    std::vector<std::string> calls;

    void playMusic(const std::string& path) override { calls.push_back("playMusic " + path); }
    void stopMusic() override { calls.push_back("stopMusic"); }
    void playVideo(const std::string& path, platform::ui::Rect r) override {
        calls.push_back("playVideo " + path + place(r));
    }
    void openWebPage(const std::string& address, platform::ui::Rect r) override {
        calls.push_back("openWebPage " + address + place(r));
    }
    void closeWebPage() override { calls.push_back("closeWebPage"); }
    void connectToServer(const std::string& host, int port) override {
        calls.push_back("connect " + host + ":" + std::to_string(port));
    }
    void sendData(const std::string& bytes) override { calls.push_back("send " + bytes); }
    // A test's stand-in for the peer.
    void deliver(const std::string& bytes) {
        if (onDataArrived)
            onDataArrived(bytes);
    }

  private:
    static std::string place(platform::ui::Rect r) {
        return " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
               std::to_string(r.height);
    }
};

} // namespace player::runtime
