// The window data file: one designed window as text. Four parts, each closed
// by ".子程序": the record section (settings, objects, sub-windows,
// resources; records on lines cut by "\r\n", fields cut by "[r-o=o-m]"),
// then the start-up, event and timer scripts as they stand. The project file,
// every sub-window file and every working copy have this form.
#pragma once

#include "project/studio.h"

#include <string>
#include <string_view>
#include <vector>

namespace project {

inline constexpr std::string_view sectionMark = ".子程序";
inline constexpr std::string_view fieldMark = "[r-o=o-m]";

// A new project's file: the default settings without a game name.
inline constexpr std::string_view blankProjectText =
    "属性[r-o=o-m]测试工程[r-o=o-m]300[r-o=o-m]300\r\n.子程序.子程序.子程序.子程序";
// A new sub-window's file: no settings record, so the window takes the
// settings of the window edited before it.
inline constexpr std::string_view emptyWindowText = ".子程序.子程序.子程序.子程序";

// What a text typed by the author must not hold to come back from the file
// as it went in: a one-line field (name, title, parameter) no line end, no
// field mark and no section mark; a script no section mark. The message that
// names the text that cannot be used, or an empty text when it can be stored.
// `quoted`: a field that the game's data file also writes between the
// quotes “ and ” (a caption, the window's title), which must not hold them.
enum class StoredText { field, script, quoted };
std::string unstorableTextProblem(std::string_view text, StoredText kind);

// The file text of the window being edited. The record section is rebuilt
// from the objects and lists; the scripts come from window sections 2 to 4.
std::string serializeCurrentWindow(const StudioState& state);

// The scripts of the window being edited (window sections 2 to 4), each
// after a mark, with the mark that closes the record section before them:
// ".子程序" start-up ".子程序" events ".子程序" timer ".子程序".
std::string scriptPartsText(const StudioState& state);

// The four parts of a window file's text: the pieces between the marks, the
// text after the last mark only when it is not empty, pieces after the fourth
// dropped. A text that gives fewer than four pieces is no window and gives
// four empty parts.
std::vector<std::string> cutWindowSections(std::string_view text);

// Makes the file at `path` the window being edited: the scene is cleared
// (see clearScene), the records are read into the state, and the settings,
// the selection and both trees of the main window are shown anew. Sub-window
// and resource records are read only while the main window is edited
// (no current sub-window) and the lists are not kept. A missing or foreign
// file gives an empty window with the settings as they were.
void loadWindowFile(Studio& studio, const std::string& path, bool keepProjectLists);

// The object records of the window file at `path` that loading it would
// refuse (see file_names.h), without loading it.
std::vector<RefusedRecord> refusedObjectRecordsOfFile(const std::string& path);

// Binds the file and tree operations of this folder into `studio.operations`.
void bindWindowFileOperations(Studio& studio);

} // namespace project
