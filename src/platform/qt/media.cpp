// Browser, video box, music, client sockets and file drops on Qt. The
// browser and the players come from the media modules (media_modules.h),
// loaded when a page is first shown or something first played.
#include "platform/qt/impl.h"
#include "platform/qt/media_modules.h"
#include "platform/qt/text.h"

#include <base/files.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTcpSocket>
#include <QUrl>

namespace platform::qt {

namespace {

// Relative names are taken from the current folder, as the program's own files are.
QUrl fileUrl(const std::string& systemPath) {
    return QUrl::fromLocalFile(
        QFileInfo(QString::fromStdString(base::nativePath(systemPath))).absoluteFilePath());
}

// Where a web browser shows: its browser is made inside on the first page
// and fills it.
class BrowserPlace : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void resizeEvent(QResizeEvent*) override {
        for (QObject* child : children())
            if (child->isWidgetType())
                static_cast<QWidget*>(child)->setGeometry(rect());
    }
};

// Paints the frames of its player itself, so that pictures of the window
// show the video as well.
class VideoWidget : public QWidget {
  public:
    using QWidget::QWidget;
    // The player goes first: no frame may come to a widget half gone.
    ~VideoWidget() override { delete player_.data(); }
    void setPlayer(QObject* player) { player_ = player; }
    void showFrame(const QImage& image) {
        image_ = image;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!image_.isNull())
            painter.drawImage(rect(), image_);
    }

  private:
    QPointer<QObject> player_;
    QImage image_;
};

} // namespace

QWidget* QtBackend::Impl::buildMedia(ui::Control& control, QWidget* parent) {
    if (control.kind() == ui::ControlKind::webBrowser)
        return new BrowserPlace(parent);
    if (control.kind() == ui::ControlKind::videoBox)
        return new VideoWidget(parent);
    return nullptr;
}

// Players are made when first asked to play: an audio output connects to
// the sound server, which a window that plays nothing need not do.
void QtBackend::Impl::applyMedia(ui::Control& control) {
    switch (control.kind()) {
    case ui::ControlKind::webBrowser: {
        QWidget* place = widget(control);
        const std::string& address = static_cast<ui::WebBrowser&>(control).address();
        if (place == nullptr || address.empty())
            break;
        WebModule* web = webModule();
        if (web == nullptr)
            break;
        // An address without a scheme is a page's path when that file exists,
        // else a web address typed the short way ("www.example.com").
        QUrl url;
        if (address.find("://") != std::string::npos)
            url = QUrl(toQt(address));
        else if (QFileInfo::exists(QString::fromStdString(base::nativePath(address))))
            url = fileUrl(address);
        else
            url = QUrl::fromUserInput(toQt(address));
        auto* browser = qobject_cast<QWidget*>(helpers[&control].data());
        if (browser == nullptr) {
            browser = web->makeBrowser(place);
            browser->setGeometry(place->rect());
            browser->show();
            helpers[&control] = browser;
        }
        web->showPage(browser, url);
        break;
    }
    case ui::ControlKind::videoBox: {
        auto* video = static_cast<VideoWidget*>(widget(control));
        QObject* player = helpers[&control].data();
        const auto& box = static_cast<ui::VideoBox&>(control);
        if (video == nullptr || (player == nullptr && !box.playing()))
            break;
        MediaModule* media = mediaModule();
        if (media == nullptr)
            break;
        if (player == nullptr) {
            ui::Control* c = &control;
            player = media->makePlayer(
                video, this, [video](const QImage& frame) { video->showFrame(frame); },
                [this, c] {
                    if (controlOf(widget(*c)) == c)
                        static_cast<ui::VideoBox*>(c)->inputFinished();
                });
            video->setPlayer(player);
            helpers[&control] = player;
        }
        if (box.playing())
            media->playVideo(player, fileUrl(box.file()));
        else
            media->stop(player);
        break;
    }
    case ui::ControlKind::music: {
        const auto& music = static_cast<ui::Music&>(control);
        QObject* player = helpers[&control].data();
        if (player == nullptr && !music.playing())
            break;
        MediaModule* media = mediaModule();
        if (media == nullptr)
            break;
        if (player == nullptr) {
            player = media->makePlayer(this, this, {}, {});
            helpers[&control] = player;
        }
        if (music.playing())
            media->playMusic(player, fileUrl(music.file()), music.repeating());
        else
            media->stop(player);
        break;
    }
    default:
        break;
    }
}

void QtBackend::Impl::forgetMedia(const ui::Control& control) {
    auto it = helpers.find(&control);
    if (it == helpers.end())
        return;
    if (QObject* helper = it->second.data()) {
        QObject::disconnect(helper, nullptr, this, nullptr);
        // A player means its module is loaded.
        if (helper->inherits("QMediaPlayer"))
            mediaModule()->stop(helper);
        if (helper->parent() == this)
            helper->deleteLater();
    }
    helpers.erase(it);
}

void QtBackend::Impl::socketConnect(ui::ClientSocket& socket) {
    socketClose(socket);
    if (socket.port() < 0 || socket.port() > 65535) {
        socket.inputConnected(false);
        return;
    }
    auto* tcp = new QTcpSocket(this);
    helpers[&socket] = tcp;
    ui::ClientSocket* s = &socket;
    // Every signal first checks that the socket still belongs to the control.
    auto mine = [this, s, tcp] {
        auto it = helpers.find(s);
        return it != helpers.end() && it->second.data() == tcp;
    };
    QObject::connect(tcp, &QTcpSocket::connected, this, [s, mine] {
        if (mine())
            s->inputConnected(true);
    });
    QObject::connect(tcp, &QTcpSocket::disconnected, this, [s, mine] {
        if (mine())
            s->inputConnected(false);
    });
    QObject::connect(tcp, &QTcpSocket::errorOccurred, this, [s, tcp, mine] {
        if (mine() && tcp->state() == QAbstractSocket::UnconnectedState)
            s->inputConnected(false); // refused or failed: no longer connecting
    });
    QObject::connect(tcp, &QTcpSocket::readyRead, this, [s, tcp, mine] {
        if (!mine())
            return;
        QByteArray bytes = tcp->readAll();
        s->inputData(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
    tcp->connectToHost(toQt(socket.host()), static_cast<quint16>(socket.port()));
}

bool QtBackend::Impl::socketSend(ui::ClientSocket& socket, std::string_view bytes) {
    // While the connection is being made the socket holds the bytes and sends
    // them once it stands.
    auto* tcp = qobject_cast<QTcpSocket*>(helpers[&socket].data());
    if (tcp == nullptr || tcp->state() == QAbstractSocket::UnconnectedState)
        return false;
    return tcp->write(bytes.data(), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
}

void QtBackend::Impl::socketClose(ui::ClientSocket& socket) {
    auto it = helpers.find(&socket);
    if (it == helpers.end())
        return;
    QPointer<QObject> tcp = it->second;
    helpers.erase(it);
    if (tcp) {
        QObject::disconnect(tcp, nullptr, this, nullptr);
        static_cast<QTcpSocket*>(tcp.data())->abort();
        tcp->deleteLater();
    }
}

void QtBackend::Impl::acceptDrops(ui::Control& control) {
    QWidget* w = widget(control);
    if (w == nullptr)
        return;
    w->setAcceptDrops(true);
    for (auto& [object, owner] : controls)
        if (owner == &control)
            if (auto* watchedWidget = qobject_cast<QWidget*>(object))
                watchedWidget->setAcceptDrops(true);
}

bool QtBackend::Impl::dropEvent(ui::Control& control, QEvent* event) {
    if (app == nullptr)
        return false;
    std::vector<ui::FileDropTarget*> targets = app->dropTargetsOn(control);
    if (targets.empty())
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData()->hasUrls())
        return false;
    if (event->type() != QEvent::Drop) {
        drop->acceptProposedAction();
        return true;
    }
    std::vector<std::string> paths;
    for (const QUrl& url : drop->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(base::systemPathFromNative(url.toLocalFile().toStdString()));
    drop->acceptProposedAction();
    for (ui::FileDropTarget* target : targets)
        target->inputDrop(paths);
    return true;
}

} // namespace platform::qt
