// The game window's input and timers: each raises the event routine with its
// event text, or runs the clock routine.
#include "base/files.h"
#include "base/text.h"
#include "player/runtime/player.h"
#include "player/script/gbk_search.h"

namespace player::runtime {

void Player::raiseEvent(const std::string& text) {
    // A copy: the routine may append module code to its own piece.
    const std::string routine = engine_.routineTable().piece(3);
    engine_.runRoutineText(routine, text);
}

void Player::hitTestObjects(const std::string& prefix) {
    const int x = state_.input.clickX;
    const int y = state_.input.clickY;
    const std::vector<GameObject> objects = state_.objects.snapshot();
    // The object drawn last lies on top; edges are outside.
    for (int k = static_cast<int>(objects.size()); k >= 1; --k) {
        const GameObject& o = objects[static_cast<std::size_t>(k) - 1];
        if (o.visible == 0 || o.isDestroyed())
            continue;
        const std::int64_t right = std::int64_t{o.left} + o.width;
        const std::int64_t bottom = std::int64_t{o.top} + o.height;
        if (!(o.left < x && x < right && o.top < y && y < bottom))
            continue;
        if (prefix == "按下精灵" && o.isEditBox == 1) {
            platform::ui::EditBox& overlay = window_.编辑框1;
            overlay.setRect({o.left, o.top, o.width, o.height});
            overlay.setTag(base::formatDecimal(k));
            overlay.setText(o.text);
            overlay.setFont(o.fontName, o.fontSize, platform::ui::fontRegular);
            overlay.setVisible(true);
            overlay.setFocus(); // typing goes into the overlay
            overlayObject_ = o.identity;
        }
        raiseEvent(prefix + base::formatDecimal(k));
        return;
    }
}

void Player::commitEditOverlay() {
    platform::ui::EditBox& overlay = window_.编辑框1;
    if (!overlay.visible())
        return;
    // The text goes to the box it was typed into, also when a complete
    // removal has shifted its number; after a window switch it is gone, and
    // whatever took its number is left alone.
    const std::string typed = overlay.text();
    state_.objects.updateIdentity(overlayObject_, [&](GameObject& o) { o.text = typed; });
    overlay.setVisible(false);
}

void Player::clickAt(int x, int y, const std::string& prefix) {
    state_.input.clickX = x;
    state_.input.clickY = y;
    hitTestObjects(prefix);
}

void Player::onMouseDown(int x, int y) {
    commitEditOverlay();
    clickAt(x, y, "按下精灵");
}

void Player::onMouseUp(int x, int y) { clickAt(x, y, "放开精灵"); }

void Player::onDoubleClick(int x, int y) { clickAt(x, y, "双击精灵"); }

void Player::onMouseMove(int x, int y) {
    state_.input.mouseX = x;
    state_.input.mouseY = y;
}

void Player::onKeyDown(int code) {
    // While one key repeats, other keys and the desktop's own repeats are
    // ignored.
    if (window_.键盘时钟.period() != 0)
        return;
    std::string text = "按下键代码" + base::formatDecimal(code);
    raiseEvent(text);
    state_.input.keyRepeatText = std::move(text);
    window_.键盘时钟.setPeriod(1);
}

void Player::onKeyUp(int code) {
    raiseEvent("放开键代码" + base::formatDecimal(code));
    window_.键盘时钟.setPeriod(0);
}

void Player::keyRepeatTick() { raiseEvent(state_.input.keyRepeatText); }

void Player::clockTimerTick() {
    const script::RoutineTable& table = engine_.routineTable();
    if (table.size() < 4 || table.piece(4).empty()) {
        window_.时钟3.setPeriod(0);
        return;
    }
    const std::string routine = table.piece(4);
    engine_.runRoutineText(routine, "");
}

void Player::onClientData(const std::string& bytes) {
    state_.input.receivedData = std::string(script::upToZeroByte(bytes));
    raiseEvent("收到数据");
}

void Player::onGameWindowDestroying() {
    // A script stopped for this close ran its last; the destroy event runs
    // in its place, held to its own time.
    engine_.resumeRuns();
    destroyDeadline_ = closeSeenAt_.value_or(app_.nowMs()) + destroyEventMs;
    raiseEvent("游戏销毁");
    destroyDeadline_.reset();
    base::deleteFolder(tssFolder());
}

bool Player::runMustStop() {
    const bool closeAsked = app_.takeCloseRequests();
    if (closeAsked && !closeSeenAt_)
        closeSeenAt_ = app_.nowMs();
    // The destroy event runs because of the close: only its time ends it.
    if (destroyDeadline_)
        return app_.nowMs() >= *destroyDeadline_;
    // Closed while a pause or a box let events through: nothing is left to
    // run for.
    return closeAsked || (windowOpened_ && !window_.isOpen());
}

} // namespace player::runtime
