// The help text "<run dir>/帮助文档.txt" as the script editors read it:
// function entries after every "函数：", event entries after every "事件："
// (the piece after the last "事件：" is the closing text, not an event), and
// the call template that turns an entry into a call with empty arguments.
// Entries split into fields at four blanks: the name, then the parameters; an
// entry that mentions "返回值类型" also has a return-type field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editing {

std::string helpTextPath();
// The whole help text; empty when the file is missing.
std::string readHelpText();

std::vector<std::string> functionEntries(std::string_view helpText);
std::vector<std::string> eventEntries(std::string_view helpText);

// The first field of an entry with its line ends removed.
std::string entryName(std::string_view entry);
// An event entry's text before its first "（".
std::string eventName(std::string_view entry);

// Whether the event's text ends in a number, the object's or the key's: its
// entry names one between "（" and "）" ("按下精灵（精灵id）"), while "收到数据（）"
// and "游戏销毁（）" are raised as they stand.
bool eventCarriesNumber(std::string_view entry);
// The branch that the editors append for an event: a test of the event text
// with an empty "则" and "否则" part, on lines of its own after the text.
std::string eventBranch(std::string_view eventText);
// The event text an inserted branch tests: the entry's name, with the
// example number 1 when the event carries one.
std::string exampleEventText(std::string_view entry);

// name + "(" + one comma between every two parameters + ")": an entry with
// two parameters gives "name(,)", with one or none "name()".
std::string callTemplate(std::string_view entry);

} // namespace editing
