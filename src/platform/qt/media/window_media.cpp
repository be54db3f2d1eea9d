/*
 * Gives one window its music, video, web page and TCP connection. Each public method that starts
 * something first tests the shared stopped flag and then drives a Qt object held by Impl. Arriving
 * bytes take the other way, from the socket through Impl's onData to the owner's onDataArrived.
 * shutdown sets the flag for good, and the destructor goes through it too, so nothing starts again
 * afterwards.
 */
#include "platform/qt/media/window_media.h"

#include "base/files.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/text.h"
#include "platform/ui/window.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QImage>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QTcpSocket>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWebEngineView>
#include <QWidget>

#include <cstdlib>
#include <unistd.h>

namespace platform::qt {
namespace {

// fromStdString reads its bytes as UTF-8, so the system path has to pass through nativePath first.
QUrl fileUrl(std::string_view systemPath) {
    return QUrl::fromLocalFile(QString::fromStdString(base::nativePath(systemPath)));
}

// Paints the frames of a video sink itself, so that window pictures show
// the video too (a QVideoWidget stays blank in them).
class VideoBox final : public QWidget {
  public:
    explicit VideoBox(QWidget* parent) : QWidget(parent) {
        // Qt no longer clears the background before a paint, so paintEvent must cover every pixel
        // itself; the black fill does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The picture is kept because a paint can come at any moment, also without a new frame.
        // update only asks for a repaint, so frames that come quickly may share one.
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            image = frame.toImage();
            update();
        });
        player.setVideoOutput(&sink);
        player.setAudioOutput(&audio);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        // The image is null until the first frame, which leaves the box black. The picture is
        // stretched to the box without keeping its proportions: 640x480 in a box of 300x300 is
        // drawn as 300x300.
        if (!image.isNull())
            painter.drawImage(rect(), image);
    }

    // The sink and the audio output stand before the player because members are destroyed in
    // reverse order: the player goes while both still exist.
    QVideoSink sink;
    QAudioOutput audio;
    QMediaPlayer player;
    QImage image;
};

} // namespace

void prepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0)
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}

// Holds the Qt objects of one window. The backend and the window are kept as references, so both
// must outlive it.
struct WindowMedia::Impl {
    Impl(QtBackend& b, const ui::Window& w) : backend(b), window(w) {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            const QByteArray bytes = socket.readAll();
            if (!stopped && onData)
                onData(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        });
    }
    ~Impl() {
        // Both widgets are children of the window's widget, which may have deleted them already.
        // The QPointer is then null, and deleting null does nothing.
        delete video.data();
        delete web.data();
    }

    QWidget* windowWidget() const { return backend.widgetOf(window); }

    // Made when first asked for: an audio output connects to the sound
    // server, which a game without music need not do.
    QMediaPlayer& musicPlayer() {
        if (!music) {
            musicOutput = std::make_unique<QAudioOutput>();
            music = std::make_unique<QMediaPlayer>();
            music->setAudioOutput(musicOutput.get());
            music->setLoops(QMediaPlayer::Infinite);
        }
        return *music;
    }

    static void place(QWidget& widget, ui::Rect r) {
        widget.setGeometry(r.left, r.top, r.width, r.height);
        widget.show();
        widget.raise();
    }

    QtBackend& backend;
    const ui::Window& window;
    // Declared before the player, so that the player is destroyed first and does not outlive its
    // output.
    std::unique_ptr<QAudioOutput> musicOutput;
    std::unique_ptr<QMediaPlayer> music;
    QTcpSocket socket;
    QPointer<VideoBox> video;
    QPointer<QWebEngineView> web;
    std::function<void(const std::string&)> onData;
    bool stopped = false;
};

WindowMedia::WindowMedia(QtBackend& backend, const ui::Window& window)
    : impl_(std::make_unique<Impl>(backend, window)) {
    // onDataArrived is read at each arrival, so the owner may set or replace it at any time.
    // Keeping `this` works because the class cannot be copied.
    impl_->onData = [this](const std::string& bytes) {
        if (onDataArrived)
            onDataArrived(bytes);
    };
}

WindowMedia::~WindowMedia() { shutdown(); }

void WindowMedia::playMusic(std::string_view path) {
    if (impl_->stopped)
        return;
    // Asked for only after the stopped test, since the first call makes the audio output.
    QMediaPlayer& music = impl_->musicPlayer();
    music.stop();
    music.setSource(fileUrl(path));
    music.play();
}

// Does not test the stopped flag: shutdown calls it after setting that flag. Without a player
// there is nothing to stop.
void WindowMedia::stopMusic() {
    if (impl_->music)
        impl_->music->stop();
}

void WindowMedia::playVideo(std::string_view path, ui::Rect place) {
    QWidget* parent = impl_->windowWidget();
    if (impl_->stopped || parent == nullptr)
        return;
    // One box serves all videos; a new one is made only at first or after the old one was deleted
    // along with its parent.
    if (!impl_->video)
        impl_->video = new VideoBox(parent);
    Impl::place(*impl_->video, place);
    impl_->video->player.stop();
    impl_->video->player.setSource(fileUrl(path));
    impl_->video->player.setPosition(0);
    impl_->video->player.play();
}

void WindowMedia::openWebPage(std::string_view address, ui::Rect place) {
    QWidget* parent = impl_->windowWidget();
    if (impl_->stopped || parent == nullptr)
        return;
    if (!impl_->web)
        impl_->web = new QWebEngineView(parent);
    Impl::place(*impl_->web, place);
    // fromUserInput also takes an address typed without a scheme and adds one.
    impl_->web->load(QUrl::fromUserInput(toQt(address)));
}

// The view is only hidden, not deleted, so the next openWebPage uses it again.
void WindowMedia::closeWebPage() {
    if (impl_->web)
        impl_->web->hide();
}

void WindowMedia::connectToServer(std::string_view host, int port) {
    // The port must fit into 16 bits: 65536 would become 0 in the cast below.
    if (impl_->stopped || port < 0 || port > 65535)
        return;
    // abort drops the old connection at once, unsent bytes included; the socket must be
    // unconnected before it can connect anew.
    impl_->socket.abort();
    impl_->socket.connectToHost(toQt(host), static_cast<quint16>(port));
}

void WindowMedia::sendData(std::string_view bytes) {
    // While the connection is still being made the socket keeps the bytes
    // and sends them once it stands.
    if (impl_->stopped || impl_->socket.state() == QAbstractSocket::UnconnectedState)
        return;
    impl_->socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void WindowMedia::shutdown() {
    if (impl_->stopped)
        return;
    // Set before anything is closed, so that the readyRead handler passes on no more bytes.
    impl_->stopped = true;
    stopMusic();
    if (impl_->video)
        impl_->video->player.stop();
    impl_->socket.abort();
}

// isVisible also needs the parents to be shown, so a view in a hidden window counts as not shown.
bool WindowMedia::webViewShown() const { return impl_->web && impl_->web->isVisible(); }
bool WindowMedia::videoShown() const { return impl_->video && impl_->video->isVisible(); }
bool WindowMedia::musicPlaying() const {
    return impl_->music && impl_->music->playbackState() == QMediaPlayer::PlayingState;
}
bool WindowMedia::connected() const { return impl_->socket.state() == QAbstractSocket::ConnectedState; }

} // namespace platform::qt
