// The module of video and music: Qt Multimedia's player, with an audio
// output and, for a video box, a sink whose frames come out as pictures.
#include "platform/qt/media_modules.h"

#include <QAudioOutput>
#include <QImage>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// Keeps no state of its own: everything belongs to the player that makePlayer returns. The other
// methods cast that QObject back without a check, so they must be given only objects made here.
class Playback final : public platform::qt::MediaModule {
  public:
    QObject* makePlayer(QObject* parent, QObject* context, std::function<void(const QImage&)> frames,
                        std::function<void()> ended) override {
        auto* player = new QMediaPlayer(parent);
        // The audio output, like the sink below, is a child of the player and is deleted with it.
        player->setAudioOutput(new QAudioOutput(player));
        if (frames) {
            auto* sink = new QVideoSink(player);
            QObject::connect(sink, &QVideoSink::videoFrameChanged, player,
                             [frames = std::move(frames)](const QVideoFrame& frame) {
                                 frames(frame.toImage());
                             });
            player->setVideoOutput(sink);
        }
        // The receiver is `context`, so the connection ends when that object is deleted, even if
        // the player lives on.
        if (ended)
            QObject::connect(player, &QMediaPlayer::mediaStatusChanged, context,
                             [ended = std::move(ended)](QMediaPlayer::MediaStatus status) {
                                 if (status == QMediaPlayer::EndOfMedia)
                                     ended();
                             });
        return player;
    }
    void playVideo(QObject* player, const QUrl& file) override {
        auto* p = static_cast<QMediaPlayer*>(player);
        p->setSource(file);
        p->setPosition(0);
        p->play();
    }
    void playMusic(QObject* player, const QUrl& file, bool repeating) override {
        auto* p = static_cast<QMediaPlayer*>(player);
        p->setSource(file);
        // Set on each call, since a player that once repeated would otherwise go on repeating the
        // next file.
        p->setLoops(repeating ? QMediaPlayer::Infinite : 1);
        p->play();
    }
    void stop(QObject* player) override { static_cast<QMediaPlayer*>(player)->stop(); }
};

} // namespace

// C linkage keeps the name as written, so that dlsym can find it. The object is static: the caller
// must not delete it.
extern "C" __attribute__((visibility("default"))) platform::qt::MediaModule* quilkit_media_module() {
    static Playback playback;
    return &playback;
}
