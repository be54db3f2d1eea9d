/*
 * Checks the controls that deal with the world outside the window: dropped files, a client socket,
 * music, video and a web browser. The fixture opens the form before each test body, so handlers
 * are set on an open window. The backend then plays the outside part, delivering files and socket
 * data and recording what the program sent. Connections are settled when the clock is advanced,
 * even by 0 ms, and not inside the call that starts them.
 */
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

using namespace platform;
using headless::DriverError;
using headless::HeadlessBackend;

namespace {

class GameForm : public ui::Window {
  public:
    // The browser and the video box start hidden; the video test shows its box after playback has
    // begun.
    explicit GameForm(ui::Application& app) : Window(app, "GameWindow") {
        超文本浏览框1.setVisible(false);
        高级影像框1.setVisible(false);
    }
    ui::ListBox 列表框3{*this, "列表框3", {0, 0, 100, 100}};
    ui::PictureBox 图片框1{*this, "图片框1", {100, 0, 100, 100}};
    ui::FileDropTarget 拖放对象1{*this, "拖放对象1"};
    ui::ClientSocket 客户1{*this, "客户1"};
    ui::Music 音乐1{*this, "音乐1"};
    ui::WebBrowser 超文本浏览框1{*this, "超文本浏览框1"};
    ui::VideoBox 高级影像框1{*this, "高级影像框1"};
};

struct MediaTest : ::testing::Test {
    HeadlessBackend backend;
    ui::Application app{backend};
    GameForm form{app};
    void SetUp() override { form.open(); }
};

} // namespace

TEST_F(MediaTest, DroppedFilesRaiseOneEventPerFileOnTheRegisteredControlsOnly) {
    std::vector<std::string> dropped;
    form.拖放对象1.onFileDropped = [&](const std::string& path) { dropped.push_back(path); };
    form.拖放对象1.registerOn(form.列表框3);
    // One drop with two paths gives two events, in the order of the list.
    backend.dropFiles("列表框3", {"/图片/a.png", "/图片/b.bmp"});
    EXPECT_EQ(dropped, (std::vector<std::string>{"/图片/a.png", "/图片/b.bmp"}));
    // The picture box was never registered, so dropping on it is reported as a mistake in the test
    // and not quietly ignored.
    EXPECT_THROW(backend.dropFiles("图片框1", {"/c.png"}), DriverError);
}

TEST_F(MediaTest, SocketConnectsLaterSendsWhileConnectingOrConnectedAndRaisesArrivals) {
    std::vector<std::string> arrived;
    form.客户1.onDataArrived = [&](const std::string& bytes) { arrived.push_back(bytes); };
    // Before connectTo() there is nothing to hold the bytes for, so they are refused and do not
    // turn up later among the recorded calls.
    EXPECT_FALSE(form.客户1.send("早"));
    form.客户1.connectTo("127.0.0.1", 8080);
    EXPECT_FALSE(form.客户1.connected()) << "nothing waits for the connection";
    EXPECT_TRUE(form.客户1.send("先")) << "held until the connection stands";
    // Advancing by 0 ms is enough to complete the connection, and the bytes held so far go out
    // then.
    backend.advance(0);
    EXPECT_TRUE(form.客户1.connected());
    EXPECT_TRUE(form.客户1.send("你好"));
    backend.receiveData("客户1", "第一");
    // The length is given because the text contains a zero byte, at which a string made from the
    // bare pointer would end. With two-byte GBK characters it is 2 + 1 + 2 = 5.
    backend.receiveData("客户1", std::string("二\0三", 5));
    EXPECT_EQ(arrived, (std::vector<std::string>{"第一", std::string("二\0三", 5)}));
    // One connect and two sends. The held bytes come before those sent after connecting, so the
    // order of the calls is kept.
    ASSERT_EQ(backend.socketCalls().size(), 3u);
    EXPECT_EQ(backend.socketCalls()[0].what, "connect 127.0.0.1:8080");
    EXPECT_EQ(backend.socketCalls()[1].bytes, "先");
    EXPECT_EQ(backend.socketCalls()[2].bytes, "你好");

    backend.disconnectPeer("客户1");
    EXPECT_FALSE(form.客户1.send("x"));
    // From here on attempts are refused. The refusal also arrives with the clock, hence the
    // advance before the checks.
    backend.setSocketsConnect(false);
    form.客户1.connectTo("nowhere", 1);
    backend.advance(10);
    EXPECT_FALSE(form.客户1.connected());
    EXPECT_FALSE(form.客户1.send("x")) << "a refused connection holds nothing";
}

TEST_F(MediaTest, MusicVideoAndBrowserKeepWhatTheyPlayAndShow) {
    form.音乐1.play("lib\\背景.mp3");
    EXPECT_TRUE(form.音乐1.playing());
    // Music repeats without being asked to, since play() was given nothing but the name.
    EXPECT_TRUE(form.音乐1.repeating());
    form.音乐1.stop();
    EXPECT_FALSE(form.音乐1.playing());

    bool finished = false;
    form.高级影像框1.onFinished = [&] { finished = true; };
    form.高级影像框1.play("片头.mp4");
    form.高级影像框1.setVisible(true);
    EXPECT_TRUE(form.高级影像框1.playing());
    // Stands for the player reaching the end of the film: it raises the finished event and leaves
    // the box no longer playing.
    form.高级影像框1.inputFinished();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(form.高级影像框1.playing());

    form.超文本浏览框1.navigate("https://example.org/");
    EXPECT_EQ(form.超文本浏览框1.address(), "https://example.org/");
}
