// The web browser, the players of video and music and the styled code
// editor live in modules of their own: Qt WebEngine, Qt Multimedia, the
// OpenGL context the browser draws with and QScintilla would cost every
// program much of its start-up and its memory, though a game may show no
// page, play nothing and edit no code. Each program carries the modules
// inside itself (a game folder holds GAME.exe alone) and loads one the first
// time a page is shown, something is played or a code editor is made. This
// header names none of the libraries, so the backend compiles without them.
#pragma once

#include <functional>

class QImage;
class QObject;
class QUrl;
class QWidget;

namespace platform::qt {

class WebModule {
  public:
    virtual ~WebModule() = default;
    // A browser, a child of `place`; the caller sizes it.
    virtual QWidget* makeBrowser(QWidget* place) = 0;
    // Loads the page unless the browser shows it already.
    virtual void showPage(QWidget* browser, const QUrl& url) = 0;
};

class MediaModule {
  public:
    virtual ~MediaModule() = default;
    // A player with an audio output, a child of `parent`. With `frames` its
    // video comes to `frames` as pictures (on the player's thread, with the
    // player as context); `ended` runs, with `context` as the receiver, when
    // a source has played to its end.
    virtual QObject* makePlayer(QObject* parent, QObject* context,
                                std::function<void(const QImage&)> frames,
                                std::function<void()> ended) = 0;
    // Plays the file from its start.
    virtual void playVideo(QObject* player, const QUrl& file) = 0;
    // Plays the file, over and over when `repeating`.
    virtual void playMusic(QObject* player, const QUrl& file, bool repeating) = 0;
    virtual void stop(QObject* player) = 0;
};

// The code editor: QScintilla's, spoken to through Scintilla's messages
// (their numbers are Scintilla's own).
class CodeModule {
  public:
    virtual ~CodeModule() = default;
    virtual QWidget* makeEditor(QWidget* parent) = 0;
    virtual long send(QWidget* editor, unsigned int message, unsigned long w, long l) = 0;
    virtual long sendText(QWidget* editor, unsigned int message, unsigned long w,
                          const char* text) = 0;
    // The editor's notifications of modified text (position, modification
    // type, text, length) and of an updated view, to `receiver`'s thread.
    virtual void onModified(QWidget* editor, QObject* receiver,
                            std::function<void(int, int, const char*, int)> handler) = 0;
    virtual void onUpdated(QWidget* editor, QObject* receiver, std::function<void()> handler) = 0;
};

// The modules, loaded on the first call from the UI thread; nullptr when
// one cannot be loaded (said once on the standard error).
WebModule* webModule();
MediaModule* mediaModule();
CodeModule* codeModule();

} // namespace platform::qt

// The entry points the modules export.
#define QUILKIT_WEB_MODULE_ENTRY "quilkit_web_module"
#define QUILKIT_MEDIA_MODULE_ENTRY "quilkit_media_module"
#define QUILKIT_CODE_MODULE_ENTRY "quilkit_code_module"
