// The help text: its function and event entries, their names and call
// templates, as the script editors and the help window read them.
#include "driver.h"
#include "scratch.h"

#include "editing/help_text.h"

namespace {

void run(std::string_view bytes) {
    for (const std::string& entry : editing::functionEntries(bytes)) {
        editing::entryName(entry);
        editing::callTemplate(entry);
    }
    for (const std::string& entry : editing::eventEntries(bytes))
        editing::eventName(entry);
}

} // namespace

fuzz::Harness fuzz::harness() {
    return {"help_text", run, nullptr,
            {"函数：", "事件：", "    ", "返回值类型", "（", "）", "\r\n"},
            fuzz::sourceFiles({"assets/run/帮助文档.txt"})};
}
