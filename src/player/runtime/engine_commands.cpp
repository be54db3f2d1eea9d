/*
 * Executes the engine commands that script lines name, for both text results and plain numbers. A
 * prepared line is first resolved to a dispatch slot that is cached in the line itself; the slot's
 * bits then decide whether an object number is evaluated first and whether a left, top, width or
 * height field can be reached directly. Everything else goes through one of two switches, which
 * evaluate the arguments through the script engine and then act on the shared PlayerState, the
 * game window, the picture files or the scene. Arguments must be evaluated before the object
 * tables are locked, because evaluating one may itself run commands.
 */
#include "player/runtime/engine_commands.h"

#include "base/files.h"
#include "base/text.h"
#include "player/script/compiled.h"
#include "player/script/engine_run.h"
#include "player/script/script_text.h"

#include <algorithm>

namespace player::runtime {
namespace {

using C = EngineCommand;

std::string decimal(std::int64_t v) { return base::formatDecimal(v); }

// The base name of an image argument: its last path component up to the
// first ".".
std::string imageBaseName(const std::string& image) {
    // For "art\hero.v2.png" the last separator is at 3, so cut becomes 4, the component is
    // "hero.v2.png" and the result is "hero". With no separator cut stays 0 and the whole name is
    // the component.
    std::size_t cut = 0;
    for (char separator : {'\\', '/'}) {
        // In GBK the second byte of a character can equal the backslash, so a plain byte search
        // could cut a Chinese name in the middle of a character.
        std::size_t at = base::findLastGbkChar(image, separator);
        if (at != std::string::npos)
            cut = std::max(cut, at + 1);
    }
    std::string component = image.substr(cut);
    // A plain search is enough here, since "." is below the range of GBK second bytes.
    std::size_t dot = component.find('.');
    return dot == std::string::npos ? component : component.substr(0, dot);
}

// What a call's dispatch slot holds: the command's number in its low byte,
// whether the command takes an object first, and the field that an object
// getter of a number reads or a setter of one writes.
constexpr int commandMask = 0xFF;
constexpr int objectFirstFlag = 1 << 8;
// Getter fields take bits 9 to 11 and setter fields bits 12 to 14, above the command number in
// bits 0 to 7 and the flag in bit 8. A command number above 255 would run into the flag.
constexpr int getterShift = 9;
constexpr int setterShift = 12;
constexpr int fieldMask = 7;
// The index is the field number that dispatchSlotOf puts in a slot, so the two tables must keep
// the same order. Index 0 means no field and must not be dereferenced.
int GameObject::* const slotFields[] = {nullptr, &GameObject::left, &GameObject::top,
                                        &GameObject::width, &GameObject::height};

int dispatchSlotOf(EngineCommand command) {
    struct Field {
        EngineCommand command;
        int bits;
    };
    // For getTop, 2 << 9 = 1024 is added; shifting the slot right by 9 and masking with 7 gives
    // back 2, the top edge. The setters of width and height have no entry, so they run through
    // runObjectCommand instead of the direct write.
    static constexpr Field fields[] = {
        {C::getLeft, 1 << getterShift},        {C::getTop, 2 << getterShift},
        {C::getSpriteWidth, 3 << getterShift}, {C::getSpriteHeight, 4 << getterShift},
        {C::setLeft, 1 << setterShift},        {C::setTop, 2 << setterShift},
    };
    int slot = static_cast<int>(command) | (takesObjectFirst(command) ? objectFirstFlag : 0);
    for (const Field& field : fields)
        if (field.command == command)
            slot |= field.bits;
    return slot;
}

} // namespace

// The scene is held by pointer because setSceneServices may replace it; the other collaborators
// stay fixed. The runner owns none of them, so they must outlive it.
EngineCommandRunner::EngineCommandRunner(PlayerState& state, script::ScriptEngine& engine,
                                         GameActions& actions, PictureFiles& pictures,
                                         SceneServices& scene)
    : state_(state), engine_(engine), actions_(actions), pictures_(pictures), scene_(&scene) {}

bool EngineCommandRunner::isEngineCommand(std::string_view name) const {
    return engineCommandNamed(name).has_value();
}

std::string EngineCommandRunner::runEngineCommand(const std::string& line) {
    // The shared pointer is held until the command returns, so the prepared line stays alive even
    // if the engine lets go of it while the command runs.
    std::shared_ptr<const Call> call = engine_.preparedCall(line);
    return runPreparedCommand(*call);
}

// The slot is stored in the line although the line is const. The owner is stamped for an unknown
// name too, so that a failed lookup is not repeated; a different runner sees a foreign owner and
// resolves the name afresh.
int EngineCommandRunner::commandOf(const Call& line) {
    if (line.dispatchOwner != this) {
        std::optional<EngineCommand> named = engineCommandNamed(line.name);
        // Slot 0 stands for no command, so a real command needs a nonzero slot to be run at all.
        line.dispatchSlot = named ? dispatchSlotOf(*named) : 0;
        line.dispatchOwner = this;
    }
    return line.dispatchSlot;
}

int EngineCommandRunner::objectNumber(const Call& line) {
    // The number is evaluated once to test it and once more to use it.
    // When the first evaluation ran nothing that acts or asks outside the
    // script, the second one would give the same number and do nothing: the
    // first is used.
    const std::uint64_t effects = engine_.effectCount();
    const std::int64_t first = wideInteger(line, 1);
    // The test is on the 64-bit value, and a zero ends here without a second evaluation. The
    // second evaluation may still give 0, which callers treat the same way.
    if (first == 0)
        return 0;
    return engine_.effectCount() == effects ? base::clampToInt(first) : integer(line, 1);
}

std::string EngineCommandRunner::runPreparedCommand(const Call& line) {
    const int slot = commandOf(line);
    if (slot == 0)
        return {};
    const auto command = static_cast<EngineCommand>(slot & commandMask);
    if ((slot & objectFirstFlag) == 0)
        return run(command, line);
    const int n = objectNumber(line);
    if (n == 0)
        return {};
    // setLeft and setTop end here, which is why runObjectCommand has no case for them. Argument 2
    // is evaluated before writeObjectField takes the table lock, and also when n is no entry, so
    // its side effects happen either way.
    if (const int field = slot >> setterShift & fieldMask) {
        writeObjectField(field, n, integer(line, 2));
        return {};
    }
    return runObjectCommand(command, line, n);
}

// Returns true only when number was filled in. For a command that is no number getter the result
// goes to text and false is returned; for a getter without an object, text keeps what the caller
// passed in.
bool EngineCommandRunner::runPreparedCommandForNumber(const Call& line, std::int64_t& number,
                                                      std::string& text) {
    const int field = commandOf(line) >> getterShift & fieldMask;
    if (field == 0) {
        text = runPreparedCommand(line);
        return false;
    }
    const int n = objectNumber(line);
    // No object gives the empty text, as the text form does.
    return n != 0 && readObjectField(field, n, number);
}

// Getters give a positive field number and setters a negative one: getTop gives 2, setTop gives
// -2, and other calls give 0. writeObjectField expects the positive number, so a caller has to
// drop the sign first.
int EngineCommandRunner::objectField(const Call& call) {
    const int slot = commandOf(call);
    if (const int field = slot >> getterShift & fieldMask)
        return field;
    return -(slot >> setterShift & fieldMask);
}

bool EngineCommandRunner::readObjectField(int field, int n, std::int64_t& value) {
    // The range check keeps the null entry at index 0 from being used and leaves value untouched
    // for an unknown field or object.
    return field >= 1 && field <= 4 &&
           state_.objects.read(n, [&](const GameObject& o) { value = o.*slotFields[field]; });
}

void EngineCommandRunner::writeObjectField(int field, int n, int value) {
    if (field >= 1 && field <= 4)
        state_.objects.updateWith(n, [&](GameObject& o) { o.*slotFields[field] = value; });
}

std::string EngineCommandRunner::value(const Call& line, int k) {
    return engine_.argumentValue(line, k);
}

std::int64_t EngineCommandRunner::wideInteger(const Call& line, int k) {
    return engine_.argumentInteger(line, k);
}

int EngineCommandRunner::integer(const Call& line, int k) { return base::clampToInt(wideInteger(line, k)); }

std::string EngineCommandRunner::runObjectCommand(EngineCommand command, const Call& line, int n) {
    ObjectTables& objects = state_.objects;
    // Callers evaluate their arguments into locals before calling set, because change runs under
    // the table lock and must not reach the tables again. A number that is no entry changes
    // nothing, and the result is empty in both cases.
    auto set = [&](auto change) {
        objects.updateWith(n, change);
        return std::string();
    };
    // The result stays empty when n is no entry, which a script can tell apart from the "0" of an
    // existing object.
    auto get = [&](auto field) {
        std::string result;
        objects.read(n, [&](const GameObject& o) { result = field(o); });
        return result;
    };
    switch (command) {
    case C::setImage: {
        std::string path = value(line, 2);
        return set([&](GameObject& o) { o.imagePath = path; });
    }
    case C::setText: {
        std::string text = value(line, 2);
        return set([&](GameObject& o) { o.text = text; });
    }
    case C::setTransparency: {
        int v = integer(line, 2);
        return set([&](GameObject& o) { o.transparency = v; });
    }
    case C::moveForward:
    case C::moveLeft: {
        int step = integer(line, 2);
        int check = integer(line, 3);
        // Tested after the arguments, since evaluating them may create or remove objects. The
        // arguments are evaluated even when the object does not exist.
        if (objects.contains(n)) {
            if (command == C::moveForward)
                scene_->moveVertically(n, step, check);
            else
                scene_->moveHorizontally(n, step, check);
        }
        return {};
    }
    case C::moveSprite: {
        int left = integer(line, 2);
        int top = integer(line, 3);
        if (objects.contains(n))
            scene_->moveObject(n, left, top);
        return {};
    }
    case C::getLabelText:
        return get([](const GameObject& o) { return o.text; });
    case C::setFontSize: {
        int v = integer(line, 2);
        return set([&](GameObject& o) { o.fontSize = v; });
    }
    case C::setTextColour: {
        int v = integer(line, 2);
        return set([&](GameObject& o) { o.textColour = v; });
    }
    case C::setFontName: {
        std::string font = value(line, 2);
        return set([&](GameObject& o) { o.fontName = font; });
    }
    // The number getters get here only when called for their text; runPreparedCommandForNumber
    // reads the same fields through slotFields.
    case C::getTop:
        return get([](const GameObject& o) { return decimal(o.top); });
    case C::getLeft:
        return get([](const GameObject& o) { return decimal(o.left); });
    case C::getImage:
        return get([](const GameObject& o) { return o.imagePath; });
    case C::showSprite: {
        int flag = integer(line, 2);
        // Only 1 shows the object; other values, such as 2 or -1, hide it.
        return set([&](GameObject& o) { o.visible = flag == 1 ? 1 : 0; });
    }
    case C::setAnimation: {
        int pack = integer(line, 2);
        if (objects.contains(n) && pack >= 1 && pack <= static_cast<int>(state_.packs.packs.size()))
            scene_->attachAnimation(n, pack);
        return {};
    }
    case C::stopAnimation: {
        // The pack comes first here, the object second.
        int object = integer(line, 2);
        // n is a pack number here, so it is checked against the packs and not against the objects.
        // The object number is handed on as evaluated.
        if (n >= 1 && n <= static_cast<int>(state_.packs.packs.size()))
            scene_->detachAnimation(n, object);
        return {};
    }
    case C::getCollision:
        return objects.contains(n) ? scene_->collisionTest(n) : std::string();
    case C::setSpriteHeight: {
        int v = integer(line, 2);
        return set([&](GameObject& o) { o.height = v; });
    }
    case C::setSpriteWidth: {
        int v = integer(line, 2);
        return set([&](GameObject& o) { o.width = v; });
    }
    case C::getSpriteHeight:
        return get([](const GameObject& o) { return decimal(o.height); });
    case C::getSpriteWidth:
        return get([](const GameObject& o) { return decimal(o.width); });
    case C::setRotation: {
        int degrees = integer(line, 2);
        if (objects.contains(n))
            scene_->setRotation(n, degrees);
        return {};
    }
    default:
        return {};
    }
}

std::string EngineCommandRunner::run(EngineCommand command, const Call& line) {
    ObjectTables& objects = state_.objects;
    switch (command) {
    case C::createEngine: {
        std::string title = value(line, 1);
        // Height comes before width in the script's arguments, and openGameWindow takes them in
        // that order too.
        int height = integer(line, 2);
        int width = integer(line, 3);
        actions_.openGameWindow(title, height, width);
        return {};
    }
    case C::createText:
        return decimal(createText(line, false));
    case C::createEditBox:
        return decimal(createText(line, true));
    case C::createSprite:
        return decimal(createPicture(line, false));
    case C::createButton:
        return decimal(createPicture(line, true));
    case C::destroySprite:
        // Destroying marks the entry and keeps its place, so other objects keep their numbers. In
        // contrast, removeSprite on object 2 of 3 turns object 3 into object 2.
        objects.destroyObject(integer(line, 1));
        return {};
    case C::destroyAllSprites:
        objects.destroyAllObjects();
        return {};
    case C::getSpriteCount:
        return decimal(objects.objectCount());
    case C::switchWindow:
        switchWindow(value(line, 1));
        return {};
    case C::fadeOut:
    case C::fadeIn: {
        // The number is evaluated once here, without the two-step test of objectNumber.
        int n = integer(line, 1);
        if (objects.contains(n)) {
            if (command == C::fadeOut)
                scene_->fadeOut(n);
            else
                scene_->fadeIn(n);
        }
        return {};
    }
    case C::playMusic:
        actions_.playMusic(base::joinPath(state_.runDirectory, value(line, 1)));
        return {};
    case C::stopMusic:
        actions_.stopMusic();
        return {};
    case C::screenshot:
        return takeScreenshot();
    case C::stopClock:
        actions_.stopClock();
        return {};
    case C::refresh:
        scene_->refresh();
        return {};
    case C::getMouseX:
        return decimal(state_.input.mouseX);
    case C::getMouseY:
        return decimal(state_.input.mouseY);
    case C::getColourValue: {
        // Components in the 32-bit range, so the sum cannot overflow.
        std::int64_t red = integer(line, 1);
        std::int64_t green = integer(line, 2);
        std::int64_t blue = integer(line, 3);
        // Red 255, green 128 and blue 0 give 255 + 32768 = 33023. Components are not limited to 0
        // to 255: red 256 gives the same value as green 1.
        return decimal(red + green * 256 + blue * 65536);
    }
    case C::getPictureWidth:
    case C::getPictureHeight: {
        auto size = pictures_.pictureSize(value(line, 1));
        if (!size)
            return "0";
        return decimal(command == C::getPictureWidth ? size->first : size->second);
    }
    case C::loadAnimationPack: {
        int pack = scene_->loadAnimationPack(value(line, 1));
        // A pack number of 0 or less becomes the empty text.
        return pack > 0 ? decimal(pack) : std::string();
    }
    case C::setWindowHeight:
        actions_.setWindowHeight(integer(line, 1));
        return {};
    case C::setWindowWidth:
        actions_.setWindowWidth(integer(line, 1));
        return {};
    case C::setWindowTitle:
        actions_.setWindowTitle(value(line, 1));
        return {};
    case C::getWindowWidth:
        return decimal(actions_.windowWidth());
    case C::getWindowHeight:
        return decimal(actions_.windowHeight());
    case C::getWindowTitle:
        return actions_.windowTitle();
    case C::hideMouse:
        actions_.setCursorHidden(true);
        return {};
    case C::showMouse:
        actions_.setCursorHidden(false);
        return {};
    case C::removeSprite:
        objects.removeObjectCompletely(integer(line, 1));
        return {};
    case C::loadWindow:
        return decimal(loadSubWindow(line));
    case C::loadSkeleton: {
        std::string angles = value(line, 1);
        // The object number is the second argument, so this command is handled here and the angles
        // are evaluated before it.
        int n = integer(line, 2);
        if (n != 0 && objects.contains(n))
            scene_->loadSkeleton(angles, n);
        return {};
    }
    case C::optimiseDisplay: {
        int milliseconds = integer(line, 1);
        // Kept in the state as well as handed to the scene, so both are given the same interval.
        state_.frameInterval = milliseconds;
        scene_->setFrameInterval(milliseconds);
        return {};
    }
    case C::destroyWindow:
        state_.subWindows.destroySubWindow(objects, integer(line, 1));
        return {};
    case C::moveWindow: {
        int w = integer(line, 1);
        int x = integer(line, 2);
        int y = integer(line, 3);
        state_.subWindows.moveSubWindow(objects, w, x, y);
        return {};
    }
    default:
        return {};
    }
}

// The object is built locally and appended once all ten arguments are evaluated, so commands run
// by an argument never meet a half-filled entry. The returned number is the one append gives at
// that moment.
int EngineCommandRunner::createText(const Call& line, bool editBox) {
    GameObject o;
    o.text = value(line, 1);
    o.textColour = integer(line, 2);
    o.fontName = value(line, 3);
    o.fontSize = integer(line, 4);
    o.left = integer(line, 5);
    o.top = integer(line, 6);
    o.collisionChoice = integer(line, 7);
    // Taken from the 64-bit value and reduced to its low 32 bits, so -16777216 and 4278190080 both
    // become 0xFF000000. Going through integer would clamp the second to 0x7FFFFFFF.
    o.keyColour = static_cast<std::uint32_t>(wideInteger(line, 8));
    o.width = integer(line, 9);
    o.height = integer(line, 10);
    o.isEditBox = editBox ? 1 : 0;
    return state_.objects.append(std::move(o));
}

int EngineCommandRunner::createPicture(const Call& line, bool button) {
    GameObject o;
    std::string image = value(line, 1);
    o.left = integer(line, 2);
    o.top = integer(line, 3);
    // From here the argument positions depend on the kind. A sprite has collision choice, key
    // colour, width and height at 4 to 7; a button puts its text, colour, font and size there, and
    // the shared four move to 8 to 11. Each k++ stands in its own statement, which keeps the
    // evaluation order.
    int k = 4;
    if (button) {
        o.text = value(line, k++);
        o.textColour = integer(line, k++);
        o.fontName = value(line, k++);
        o.fontSize = integer(line, k++);
    }
    o.collisionChoice = integer(line, k++);
    o.keyColour = static_cast<std::uint32_t>(wideInteger(line, k++));
    o.width = integer(line, k++);
    o.height = integer(line, k++);
    o.imagePath = bmpForImage(image);
    return state_.objects.append(std::move(o));
}

// The picture of a sprite or button always ends up as <run dir>\<base>.bmp;
// other formats are converted there once.
std::string EngineCommandRunner::bmpForImage(const std::string& image) {
    const std::string bmp = base::joinPath(state_.runDirectory, imageBaseName(image) + ".bmp");
    // Nothing is converted for an empty name, for a name that contains ".bmp", or when the target
    // already exists, which is then used as it is. Otherwise "pics\hero.png" is converted to
    // hero.bmp directly in the run directory.
    if (image.empty() || base::findText(image, ".bmp") != std::string::npos || base::fileExists(bmp))
        return bmp;
    pictures_.convertToBmp(base::joinPath(state_.runDirectory, image), bmp);
    return bmp;
}

std::string EngineCommandRunner::takeScreenshot() {
    std::string name = actions_.screenshotTime() + "game.png";
    actions_.saveScreenshot(name);
    return name;
}

int EngineCommandRunner::loadSubWindow(const std::string& line) {
    std::shared_ptr<const Call> call = engine_.preparedCall(line);
    return loadSubWindow(*call);
}

int EngineCommandRunner::loadSubWindow(const Call& line) {
    ObjectTables& objects = state_.objects;
    const int before = objects.size();
    actions_.loadScriptFile(value(line, 1));
    // With 5 objects before the load and 8 after it, the sub-window is recorded with 5 and 8. If
    // the loaded script shrank the tables to 2, the maximum makes it 5 and 5, so the second number
    // never falls below the first.
    const int w = state_.subWindows.append(before, std::max(before, objects.size()));
    // The offset is evaluated only after the load.
    const int x = integer(line, 2);
    const int y = integer(line, 3);
    state_.subWindows.moveSubWindow(objects, w, x, y);
    return w;
}

// The tables are emptied before the load, so the new file's objects are numbered from 1 again. The
// name is read after the emptying and must therefore not refer to a string held in the pieces or
// objects.
void EngineCommandRunner::switchWindow(const std::string& file) {
    engine_.routineTable().pieces.assign(4, std::string());
    state_.objects.clear();
    state_.packs.clearBindings();
    actions_.loadScriptFile(file);
}

} // namespace player::runtime
