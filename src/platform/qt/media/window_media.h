// Music, a video box, a web view and a client socket for one window of the
// Qt backend: Qt Multimedia, Qt WebEngine and QTcpSocket. The video box and
// the web view are children of the window's widget at a rectangle of its
// client area, made when first used. Texts and paths are the system's (GBK).
#pragma once

#include "platform/ui/types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::ui {
class Window;
}

namespace platform::qt {

class QtBackend;

// Qt WebEngine needs shared OpenGL contexts before the QApplication exists,
// and refuses to start as root unless its sandbox is off.
void prepareWebEngine();

class WindowMedia {
  public:
    WindowMedia(QtBackend& backend, const ui::Window& window);
    ~WindowMedia();
    WindowMedia(const WindowMedia&) = delete;
    WindowMedia& operator=(const WindowMedia&) = delete;

    // Plays the file over and over until stopMusic or the next playMusic.
    void playMusic(std::string_view path);
    void stopMusic();
    // Shows the video box at `place` and plays the file from its start.
    void playVideo(std::string_view path, ui::Rect place);
    // Shows the web view at `place` and goes to the address.
    void openWebPage(std::string_view address, ui::Rect place);
    void closeWebPage();
    // Drops any connection and connects anew without waiting; a refused or
    // failed connection is not reported.
    void connectToServer(std::string_view host, int port);
    // The bytes as they are, also while the connection is being made;
    // nothing when there is no connection.
    void sendData(std::string_view bytes);
    // Bytes that arrived, as they came (a message may come in parts).
    std::function<void(const std::string& bytes)> onDataArrived;

    // Stops playing and closes the connection; nothing arrives afterwards.
    void shutdown();

    // For tests: whether the parts were made and what they show.
    bool webViewShown() const;
    bool videoShown() const;
    bool musicPlaying() const;
    bool connected() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::qt
