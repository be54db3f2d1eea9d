// The recent-project list notes.i: read as the start page reads it, and an
// entry put in front as opening a project does.
#include "driver.h"
#include "scratch.h"

#include "shell/recent_projects.h"

#include <cstdlib>

namespace {

void run(std::string_view bytes) {
    base::writeScratchFile(shell::recentProjectsFilePath(), bytes);
    const std::vector<std::string> before = shell::readRecentProjects();
    shell::addRecentProject("工程/游戏.txt");
    const std::vector<std::string> after = shell::readRecentProjects();
    if (after.empty() || after.front() != "工程/游戏.txt" || after.size() != before.size() + 1)
        std::abort();
}

} // namespace

fuzz::Harness fuzz::harness() {
    return {"recent_projects", run, [] { fuzz::enterScratchFolder("recent_projects"); },
            {"fas[]wfd", "\\", "/", ".txt"},
            {"D:\\游戏\\a.txtfas[]wfdb.txtfas[]wfd", ""}};
}
