// Controls that reach beyond the form: web browser, video box, music, the
// client socket and the file drop target. The model keeps what they show or
// do; a backend plays, navigates and talks for them.
#pragma once

#include "platform/ui/control.h"

#include <string>
#include <vector>

namespace platform::ui {

class WebBrowser : public ControlOf<WebBrowser, ControlKind::webBrowser> {
  public:
    using ControlOf::ControlOf;
    const std::string& address() const { return address_; }
    // Goes to the address (a web address or a system path of a page).
    void navigate(std::string address);

  private:
    std::string address_;
};

class VideoBox : public ControlOf<VideoBox, ControlKind::videoBox> {
  public:
    using ControlOf::ControlOf;
    // Plays the file (a system path) from its start.
    void play(std::string file);
    void stop();
    const std::string& file() const { return file_; }
    bool playing() const { return playing_; }
    Event<> onFinished;
    void inputFinished();

  private:
    std::string file_;
    bool playing_ = false;
};

class Music : public ControlOf<Music, ControlKind::music> {
  public:
    using ControlOf::ControlOf;
    bool isVisual() const override { return false; }
    // Plays the file (a system path), over and over when `repeat`.
    void play(std::string file, bool repeat = true);
    void stop();
    const std::string& file() const { return file_; }
    bool playing() const { return playing_; }
    bool repeating() const { return repeat_; }

  private:
    std::string file_;
    bool playing_ = false;
    bool repeat_ = true;
};

// A client socket. Connecting does not wait; bytes sent while the connection
// is being made are held and go once it stands. Data that arrives raises
// onDataArrived with the bytes as they came (a message may come in parts).
class ClientSocket : public ControlOf<ClientSocket, ControlKind::clientSocket> {
  public:
    using ControlOf::ControlOf;
    bool isVisual() const override { return false; }
    void connectTo(std::string host, int port);
    // Sends the bytes; false when neither connected nor connecting.
    bool send(std::string_view bytes);
    void disconnect();
    bool connected() const { return connected_; }
    bool connecting() const { return connecting_; }
    const std::string& host() const { return host_; }
    int port() const { return port_; }

    Event<std::string> onDataArrived;
    Event<> onConnected;
    Event<> onDisconnected;
    void inputConnected(bool connected);
    void inputData(std::string bytes);

  private:
    std::string host_;
    int port_ = 0;
    bool connected_ = false;
    bool connecting_ = false;
};

// Files dropped from the desktop onto the controls it is registered on
// raise onFileDropped once per file, with its system path.
class FileDropTarget : public ControlOf<FileDropTarget, ControlKind::fileDropTarget> {
  public:
    using ControlOf::ControlOf;
    bool isVisual() const override { return false; }
    void registerOn(Control& control);
    const std::vector<Control*>& targets() const { return targets_; }
    bool accepts(const Control& control) const;

    Event<std::string> onFileDropped;
    void inputDrop(const std::vector<std::string>& paths);

  private:
    friend class Application;
    void forgetTarget(const Control& control);
    std::vector<Control*> targets_;
};

} // namespace platform::ui
