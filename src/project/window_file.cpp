/*
 * Turns the window being edited into the text of a window file and back, both through the shared
 * StudioState. Loading cuts the text into four sections and the first of them into records, which
 * become part of the state, are set aside as refused, or are passed over. Saving rebuilds the
 * record section from the state and appends the scripts unchanged. Writer and reader share field
 * positions only by convention, so a layout changes in appendObjectRecord, the field counts and
 * readRecords together. The current sub-window path must be set before a load, since it decides
 * whether the project's lists are read.
 */
#include "project/window_file.h"

#include "project/change_mark.h"
#include "project/file_names.h"
#include "project/project_lock.h"
#include "project/working_copies.h"

#include "base/files.h"
#include "base/text.h"
#include "project/object_tree.h"
#include "project/path_text.h"
#include "project/scene_objects.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace project {

namespace {

std::string decimal(std::int64_t value) {
    return base::formatDecimal(value);
}

// Appends the fields joined by the field mark (none before a field while
// the record is still empty).
void appendRecord(std::string& out, std::initializer_list<std::string_view> fields) {
    // The length on entry marks the empty record, because `out` may already hold earlier records.
    // The first field has to be a non-empty keyword: after an empty one, the second field would
    // get no mark before it.
    const std::size_t start = out.size();
    for (std::string_view field : fields) {
        if (out.size() != start)
            out += fieldMark;
        out += field;
    }
}

std::string record(std::initializer_list<std::string_view> fields) {
    std::string line;
    appendRecord(line, fields);
    return line;
}

// baseNameOfPath(object.imagePath) + ".bmp", in a buffer of the caller.
std::string_view imageName(const SceneObject& object, std::string& buffer) {
    // The name is cut at its first dot, not its last, so "hero.v2.png" becomes "hero.bmp"; a name
    // without a dot is kept whole. The returned view points into `buffer` and lasts only as long
    // as the caller leaves that string alone.
    const std::string_view name = lastPathComponentView(object.imagePath);
    buffer.assign(name.substr(0, name.find('.')));
    buffer += ".bmp";
    return buffer;
}

// Extension objects are told by their marker before the caption test, so an
// extension object without a resource keeps its command and extra parameter
// (as a sprite record it would lose both).
void appendObjectRecord(std::string& out, const SceneObject& o) {
    // An object's kind is not stored as such but follows from its fields: no image path means a
    // text or an edit box, the extension marker an extension, a picture with a caption a button,
    // and a picture alone a sprite. The order of the tests matters.
    if (o.imagePath.empty()) {
        return appendRecord(out, {o.isEditBox == 1 ? "创建编辑框" : "创建文字", o.text,
                                  decimal(o.textColour), o.fontOrCommand, decimal(o.fontSize),
                                  decimal(o.x), decimal(o.y), o.name, decimal(o.collisionChoice),
                                  decimal(o.keyColour), decimal(o.width), decimal(o.height)});
    }
    if (o.imagePath == "拓展") {
        // For an animation the text is the path of a pack, and only its base name goes into the
        // file; objectRecordProblem checks that same field as a library name on the way back.
        // Other commands keep their parameter as it stands.
        std::string parameter = o.fontOrCommand == "创建动画" ? baseNameOfPath(o.text) : o.text;
        return appendRecord(out, {"拓展", parameter, decimal(o.x), decimal(o.y), o.fontOrCommand,
                                  o.name, decimal(o.width), decimal(o.height), o.extraParam});
    }
    if (!o.text.empty()) {
        // This buffer must outlive the appendRecord call, which receives only a view of the name
        // built in it.
        std::string image;
        return appendRecord(out, {"创建按钮", imageName(o, image), decimal(o.x), decimal(o.y),
                                  o.text, decimal(o.textColour), o.fontOrCommand,
                                  decimal(o.fontSize), o.name, decimal(o.collisionChoice),
                                  decimal(o.keyColour), decimal(o.width), decimal(o.height)});
    }
    // The most common record, field by field.
    const auto field = [&out](std::string_view text) { out.append(fieldMark).append(text); };
    // Writes the digits straight into `out` without a temporary string. The longest 64-bit value
    // takes 20 characters with its sign, so 24 are enough; to_chars adds no terminator, and the
    // end it returns bounds the copy.
    const auto decimalField = [&out](std::int64_t value) {
        char digits[24];
        out.append(fieldMark).append(digits,
                                     std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    const std::string_view image = lastPathComponentView(o.imagePath);
    out.append("创建精灵");
    // The mark and the bare name go out first and the extension follows without a mark, so both
    // form one field, the same text that imageName gives for a button.
    field(image.substr(0, image.find('.')));
    out.append(".bmp");
    decimalField(o.x);
    decimalField(o.y);
    field(o.name);
    decimalField(o.collisionChoice);
    decimalField(o.keyColour);
    decimalField(o.width);
    decimalField(o.height);
}

int number(const std::string& field) {
    return base::textToInt(field);
}

// The fields of each record kind, the keyword included; a shorter record
// cannot be read without inventing values and is skipped.
constexpr std::size_t settingsFields = 4;
// Keyword, text, colour, font, size, x and y make 7, and the five closing fields bring it to 12.
constexpr std::size_t textFields = 12;
// Keyword, image, x, y, caption, colour, font and size make 8, plus the five closing fields.
constexpr std::size_t buttonFields = 13;
// Keyword, image, x and y, plus the five closing fields.
constexpr std::size_t spriteFields = 9;
// Extensions have an ending of their own: name, width, height and extra parameter, without
// collision choice or key colour.
constexpr std::size_t extensionFields = 9;
constexpr std::size_t listFields = 2;

// Texts, edit boxes, sprites and buttons end alike: name, collision choice,
// key colour, width and height, from field `nameField` on.
void readNameAndPlacement(StudioState& state, const std::vector<std::string>& f,
                          std::size_t nameField) {
    // Fills the object added last, so the caller must have added it just before. The caller must
    // also have checked the field count, as the last read is at `nameField` + 4: for a sprite that
    // is 4 + 4 = 8, the last of its 9 fields.
    SceneObject& o = state.sceneObjects.back();
    o.name = f[nameField];
    o.collisionChoice = number(f[nameField + 1]);
    o.keyColour = number(f[nameField + 2]);
    o.width = number(f[nameField + 3]);
    o.height = number(f[nameField + 4]);
}

// Reads one text or edit box record (fields after the keyword in f[1..]).
void readTextRecord(StudioState& state, const std::vector<std::string>& f, bool editBox) {
    (editBox ? addEditBoxObject : addTextObject)(state, f[1], number(f[2]), f[3], number(f[4]),
                                                 number(f[5]), number(f[6]));
    readNameAndPlacement(state, f, 7);
}

// Reads the record section into the state; returns the canvas size text
// ("<width>×<height>" as the last settings record wrote them), empty when
// the section has no settings record.
} // namespace

std::string unstorableTextProblem(std::string_view text, StoredText kind) {
    const char* where = kind == StoredText::script ? "脚本" : "这里";
    // Checked for every kind, because cutWindowSections cuts at each mark wherever it stands. One
    // mark inside the start-up script would make two parts of it, push the events into the timer's
    // place and drop the timer script as a fifth piece.
    if (base::findText(text, sectionMark) != std::string::npos)
        return std::string(where) + "不能含有“.子程序”，它是窗口文件的分段标记";
    // A script may hold line ends and field marks, since only the record section is cut at them.
    if (kind == StoredText::script)
        return {};
    if (base::findText(text, fieldMark) != std::string::npos)
        return "这里不能含有“[r-o=o-m]”，它是窗口文件的分隔标记";
    if (base::findText(text, "\r\n") != std::string::npos)
        return "这里不能含有换行";
    if (kind == StoredText::quoted &&
        (base::findText(text, "“") != std::string::npos || base::findText(text, "”") != std::string::npos))
        return "这里不能含有“或”，游戏数据文件用它们括起文字";
    return {};
}

namespace {

// Whether the sub-window `name` would be stored in the file of the project or
// of a window already listed: two entries of one file are one window, which
// would be edited, staged and saved twice over itself.
bool namesAListedFile(const StudioState& state, std::string_view name) {
    // Names are compared by the file they lead to, not by their spelling, so two names that give
    // the same path count as one window.
    const std::string file = subWindowFilePath(name);
    if (file == state.projectFilePath || base::sameFile(file, state.projectFilePath))
        return true;
    for (const std::string& listed : state.subWindowNames)
        if (subWindowFilePath(listed) == file)
            return true;
    return false;
}

// `line` cut at every field mark into `fields`, whose strings keep their
// room from line to line.
void splitFields(std::vector<std::string>& fields, std::string_view line) {
    // `count` is the number of fields found in this line, while `fields` may still hold more
    // strings from the line before. An empty line gives one empty field, so f[0] exists after
    // every call, and a mark at the end of the line gives an empty last field.
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t mark = line.find(fieldMark, start);
        const std::string_view field = line.substr(
            start, mark == std::string_view::npos ? std::string_view::npos : mark - start);
        if (count == fields.size())
            fields.emplace_back(field);
        else
            fields[count].assign(field);
        ++count;
        if (mark == std::string_view::npos)
            break;
        start = mark + fieldMark.size();
    }
    // Drops what a longer earlier line left behind; the readers tell complete records by f.size(),
    // so leftovers would pass as fields.
    fields.resize(count);
}

// Why a record names a file it must not (see file_names.h), as the author is
// told it, or "" for a record that may be loaded. Pictures, packs and
// modules are names in the library and the module folder.
std::string refusal(std::string_view what, std::string_view name, const std::string& problem) {
    return problem.empty() ? std::string()
                           : std::string(what) + "“" + std::string(name) + "”：" + problem;
}

// Uses the same minimum lengths as readRecords, so a record too short to load is not reported as
// refused. Expects fields from splitFields, which gives at least the keyword.
std::string objectRecordProblem(const std::vector<std::string>& f) {
    const std::string& keyword = f[0];
    if ((keyword == "创建精灵" && f.size() >= spriteFields) ||
        (keyword == "创建按钮" && f.size() >= buttonFields))
        return refusal("图片", f[1], libraryNameProblem(f[1]));
    if (keyword == "拓展" && f.size() >= extensionFields) {
        // The command of an extension names its module and is checked first. Its parameter is a
        // file name only for an animation; for other commands it is free text and is not checked.
        if (std::string problem = refusal("模块", f[4], libraryNameProblem(f[4])); !problem.empty())
            return problem;
        if (f[4] == "创建动画")
            return refusal("动画包", f[1], libraryNameProblem(f[1]));
    }
    return {};
}

// Gives "" for keywords other than the two list kinds, so unknown records are passed over in
// silence instead of being kept as refused.
std::string listRecordProblem(const std::vector<std::string>& f) {
    if (f.size() < listFields)
        return {};
    if (f[0] == "窗口")
        return refusal("窗口", f[1], subWindowNameFromFileProblem(f[1]));
    if (f[0] == "资源")
        return refusal("资源", f[1], resourcePathProblem(f[1]));
    return {};
}

// Calls `each` for every line that is not empty. Setting `start` to one past the size ends the
// loop: for "a\r\nb", of size 4, it goes 0, 3, 5. The view handed over points into `section`, so a
// line to be kept must be copied.
template <typename EachLine> void forEachRecordLine(std::string_view section, EachLine each) {
    for (std::size_t start = 0; start <= section.size();) {
        const std::size_t end = section.find("\r\n", start);
        const std::string_view line = section.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? section.size() + 1 : end + 2;
        if (!line.empty())
            each(line);
    }
}

// Adds to the objects and lists already in the state, so the scene has to be cleared beforehand;
// only the refused object records are reset here. The canvas size returned comes from the last
// settings record, and is empty without one.
std::string readRecords(StudioState& state, std::string_view section, bool readProjectLists) {
    std::string canvasSize;
    state.refusedRecords.clear();
    const std::string library = libraryFolder();
    std::vector<std::string> f;
    for (std::size_t start = 0; start <= section.size();) {
        const std::size_t end = section.find("\r\n", start);
        const std::string_view line = section.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? section.size() + 1 : end + 2;
        if (line.empty())
            continue;
        splitFields(f, line);
        const std::string& keyword = f[0];
        // Comes before all loading branches, so that a refused record never becomes an object. The
        // whole line is copied, because serializeCurrentWindow writes it back unchanged.
        if (std::string problem = objectRecordProblem(f); !problem.empty()) {
            state.refusedRecords.push_back({std::string(line), std::move(problem)});
        } else if (keyword == "创建精灵" && f.size() >= spriteFields) {
            addSpriteObject(state, f[1], number(f[2]), number(f[3]), library);
            readNameAndPlacement(state, f, 4);
        } else if (keyword == "创建文字" && f.size() >= textFields) {
            readTextRecord(state, f, false);
        } else if (keyword == "创建编辑框" && f.size() >= textFields) {
            readTextRecord(state, f, true);
        } else if (keyword == "创建按钮" && f.size() >= buttonFields) {
            addSpriteObject(state, f[1], number(f[2]), number(f[3]), library);
            // Objects are numbered from 1, so the size after adding is the number of the new
            // object.
            int index = static_cast<int>(state.sceneObjects.size());
            setObjectTextStyle(state, index, f[4], number(f[5]), f[6], number(f[7]));
            readNameAndPlacement(state, f, 8);
        } else if (keyword == "拓展" && f.size() >= extensionFields) {
            // An extension starts as a text object. Its record has no colour, font or size, so
            // fixed values stand in for them; the font is then replaced by the command, which
            // shares its field.
            addTextObject(state, f[1], 16777215, "微软雅黑", 9, number(f[2]), number(f[3]));
            SceneObject& o = state.sceneObjects.back();
            o.imagePath = "拓展";
            o.fontOrCommand = f[4];
            o.name = f[5];
            o.width = number(f[6]);
            o.height = number(f[7]);
            o.extraParam = f[8];
        } else if (keyword == "属性" && f.size() >= settingsFields) {
            WindowSettings& settings = state.windowSettings;
            settings.title = f[1];
            settings.height = number(f[2]);
            settings.width = number(f[3]);
            // The blank project's record has no game name; the name stays.
            if (f.size() != settingsFields)
                settings.gameName = f[4];
            // The record stores height before width but the canvas box shows width first: height
            // 300 and width 400 give "400×300".
            canvasSize = f[3] + "×" + f[2];
        } else if (readProjectLists && f.size() >= listFields) {
            // A window record whose file is already listed fails the second test and does not
            // match the third, so it is dropped without being kept as refused.
            if (std::string problem = listRecordProblem(f); !problem.empty())
                state.refusedListRecords.push_back({std::string(line), std::move(problem)});
            else if (keyword == "窗口" && !namesAListedFile(state, f[1]))
                state.subWindowNames.push_back(f[1]);
            else if (keyword == "资源")
                state.resourcePaths.push_back(f[1]);
        }
    }
    return canvasSize;
}

} // namespace

// The changed mark compares this text with the one taken at loading, so equal states must give
// equal text: nothing that varies by itself, such as a time, may go in.
std::string serializeCurrentWindow(const StudioState& state) {
    const WindowSettings& settings = state.windowSettings;
    std::string text = record({"属性", settings.title, decimal(settings.height),
                               decimal(settings.width), settings.gameName}) +
                       "\r\n";
    for (std::size_t i = 0; i < state.sceneObjects.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        appendObjectRecord(text, state.sceneObjects[i]);
    }
    // Refused records go back into the file as they came.
    for (std::size_t i = 0; i < state.refusedRecords.size(); ++i) {
        // The settings record already ends its line, so the first record after it needs no line
        // end of its own. With no objects and no refused records an empty line can remain before
        // the lists, which the reader skips.
        if (i > 0 || !state.sceneObjects.empty())
            text += "\r\n";
        text += state.refusedRecords[i].line;
    }
    // The lists are written whichever window is being edited; loadWindowFile leaves them unread
    // for a sub-window.
    for (const std::string& name : state.subWindowNames)
        text += "\r\n" + record({"窗口", name});
    for (const std::string& path : state.resourcePaths)
        text += "\r\n" + record({"资源", path});
    for (const RefusedRecord& refused : state.refusedListRecords)
        text += "\r\n" + refused.line;
    return text + scriptPartsText(state);
}

std::string scriptPartsText(const StudioState& state) {
    std::string text(sectionMark);
    // A mark follows each part even if the part is absent, so the text has four marks however
    // short `windowSections` is, and cutWindowSections accepts it again.
    for (std::size_t part = 1; part < 4; ++part) {
        if (part < state.windowSections.size())
            text += state.windowSections[part];
        text += sectionMark;
    }
    return text;
}

std::vector<std::string> cutWindowSections(std::string_view text) {
    std::vector<std::string> pieces = base::splitText(text, sectionMark);
    // A file closed by its fourth mark splits into five pieces, the last one empty. Dropping it
    // leaves the four parts, while a file with text after its third mark and no fourth also
    // passes.
    if (pieces.back().empty())
        pieces.pop_back();
    if (pieces.size() < 4)
        return std::vector<std::string>(4);
    pieces.resize(4);
    return pieces;
}

void loadWindowFile(Studio& studio, const std::string& path, bool keepProjectLists) {
    StudioState& state = studio.state;
    // Edits of the window being replaced count before they leave the scene.
    noteWindowEdits(studio);
    clearScene(state, keepProjectLists);
    std::string text = base::readWholeFile(path).value_or(std::string());
    // Cuts the text at its first zero byte. Without one, find gives npos, the minimum is the size,
    // and nothing is cut.
    text.resize(std::min(text.size(), text.find('\0')));
    state.windowSections = cutWindowSections(text);
    // `path` may be a working copy, and then the current path names that copy; renameWindow allows
    // for both forms.
    state.currentWindowPath = path;
    bool readProjectLists = state.currentSubWindowPath.empty() && !keepProjectLists;
    std::string canvasSize = readRecords(state, state.windowSections[0], readProjectLists);

    MainWindow& w = studio.window;
    if (!canvasSize.empty())
        w.组合框1.setText(canvasSize);
    // Shown even if the file had no settings record; the boxes then repeat the settings kept in
    // the state.
    w.编辑框15.setText(state.windowSettings.title);
    w.编辑框14.setText(decimal(state.windowSettings.height));
    w.编辑框13.setText(decimal(state.windowSettings.width));
    setSelectedObjectIndex(w, 0);
    studio.operations.showNothingSelected();
    refreshObjectTree(studio);
    // Has to stay last: the text to compare later edits with is taken once the state holds the
    // whole window.
    takeWindowAsLoaded(studio);
}

// Works on local data only, so it can be asked about a window while another is being edited. A
// file that cannot be read gives an empty list, and refused sub-window or resource records are not
// reported.
std::vector<RefusedRecord> refusedObjectRecordsOfFile(const std::string& path) {
    std::string text = base::readWholeFile(path).value_or(std::string());
    text.resize(std::min(text.size(), text.find('\0')));
    std::vector<RefusedRecord> refused;
    std::vector<std::string> f;
    forEachRecordLine(cutWindowSections(text)[0], [&](std::string_view line) {
        splitFields(f, line);
        if (std::string problem = objectRecordProblem(f); !problem.empty())
            refused.push_back({std::string(line), std::move(problem)});
    });
    return refused;
}

void bindWindowFileOperations(Studio& studio) {
    StudioOperations& operations = studio.operations;
    // These functions hold a reference to `studio`, so it must stay at its address for as long as
    // they can be called.
    operations.serializeCurrentWindow = [&studio] { return serializeCurrentWindow(studio.state); };
    operations.loadWindowFile = [&studio](const std::string& path, bool keep) {
        loadWindowFile(studio, path, keep);
    };
    operations.refreshObjectTree = [&studio] { refreshObjectTree(studio); };
    operations.refreshResourceTree = [&studio] { refreshResourceTree(studio); };
    operations.claimProject = [&studio](const std::string& file) { return claimProject(studio, file); };
}

} // namespace project
