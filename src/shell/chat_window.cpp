#include "shell/chat_window.h"

#include "project/dialog_frame.h"

namespace shell {

namespace ui = platform::ui;
using project::Studio;

ChatWindow::ChatWindow(ui::Application& app) : Window(app, "ChatWindow", {0, 0, 600, 460}) {
    project::frameOnBackground(*this, 图片框1);
    标签1.setText("  QUIL IM");
    标签3.setText("×");
    标签2.setText("    聊天");
    编辑框2.setMultiline(true);
    编辑框1.setMultiline(true);
    标签9.setText("关闭(&C)");
    标签5.setText("发送(&S)");
}

void openChatWindow(Studio& studio) {
    ChatWindow chat(studio.app);
    project::bindCaptionMove(chat, chat.标签1);
    chat.标签3.onLeftPress = [&chat] { chat.close(); };
    chat.图片框3.onLeftPress = [] {};
    chat.标签5.onLeftPress = [&chat] { chat.编辑框2.appendText(chatSystemLine); };
    project::openModalOverMainWindow(studio, chat);
}

} // namespace shell
