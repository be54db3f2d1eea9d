#include "project/window_names.h"

#include "base/files.h"
#include "base/text.h"
#include "project/file_names.h"
#include "project/path_text.h"
#include "project/window_file.h"
#include "project/working_copies.h"

#include <algorithm>

namespace project {

std::string windowNameProblem(std::string_view name, const std::vector<std::string>& subWindowNames,
                              std::string_view projectFilePath) {
    if (name.empty())
        return "窗口名不能为空";
    if (base::findLastGbkChar(name, '\\') != std::string::npos ||
        base::findLastGbkChar(name, '/') != std::string::npos ||
        base::findLastGbkChar(name, '.') != std::string::npos)
        return "窗口名不能含有“\\”、“/”或“.”";
    if (std::string problem = unstorableTextProblem(name, StoredText::field); !problem.empty())
        return problem;
    // The same rule as for names read from a project file, so that a folder
    // the studio makes only later (tep, pets, anz...) is refused as well.
    if (std::string problem = subWindowNameFromFileProblem(name); !problem.empty())
        return problem;
    if (std::find(subWindowNames.begin(), subWindowNames.end(), name) != subWindowNames.end())
        return "已有同名的窗口";
    std::string file = subWindowFilePath(name);
    if (base::folderExists(file))
        return "运行目录中已有同名的文件夹";
    if (!projectFilePath.empty() && base::sameFile(file, projectFilePath))
        return "窗口名不能与工程文件同名";
    // Sub-window files of every project share the run directory: a file of
    // that name may be another project's window, which must not be replaced.
    if (base::fileExists(file))
        return "运行目录中已有同名的文件，它可能是别的工程的窗口，请换一个窗口名";
    return {};
}

} // namespace project
