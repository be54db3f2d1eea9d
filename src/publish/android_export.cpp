#include "publish/android_export.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "publish/web_export.h"
#include "platform/zip/zip_archive.h"
#include "project/path_text.h"
#include "project/open_save.h"
#include "project/resource_files.h"

#include <vector>

namespace publish {

namespace {

namespace ui = platform::ui;

std::string inRunDirectory(std::string_view name) {
    return base::joinPath(base::runDirectory(), name);
}

enum class WaitOutcome { produced, failed, timedOut };

// Waits, with the studio's window kept alive, until a script has left its
// file or its failure report, or the bound has run out.
WaitOutcome waitForScript(project::Studio& studio, const std::string& file,
                          const std::string& failureFile, int boundMs) {
    const std::int64_t start = studio.app.nowMs();
    for (;;) {
        if (base::fileExists(file))
            return WaitOutcome::produced;
        if (base::fileExists(failureFile))
            return WaitOutcome::failed;
        if (studio.app.nowMs() - start >= boundMs)
            return WaitOutcome::timedOut;
        studio.app.services().pause(10, true);
    }
}

// The last lines of what a script's tools said, for the message box.
std::string lastLinesOf(const std::string& failureFile) {
    const std::string text = base::utf8ToGbk(base::readWholeFile(failureFile).value_or(""));
    std::vector<std::string> lines;
    for (std::string& line : base::splitText(base::replaceAll(text, "\r\n", "\n"), "\n"))
        if (!line.empty())
            lines.push_back(std::move(line));
    constexpr std::size_t shown = 12;
    std::string result;
    for (std::size_t i = lines.size() > shown ? lines.size() - shown : 0; i < lines.size(); ++i)
        result += "\r\n" + lines[i];
    return result;
}

// Starts a script of the run directory in the run directory; false (with a
// message) when it is missing or cannot be started.
bool startScript(project::Studio& studio, std::string_view name,
                 std::vector<std::string> arguments) {
    const std::string script = inRunDirectory(name);
    if (!base::fileExists(script) ||
        !studio.app.services()
             .startProgram({script, std::move(arguments), base::runDirectory(), false})
             .started) {
        project::showStudioMessage(studio, "安卓打包失败：无法启动" + script);
        return false;
    }
    return true;
}

// Waits for a script's file; tells the author what went wrong when it does
// not come.
bool awaitScript(project::Studio& studio, std::string_view script, std::string_view fileName,
                 std::string_view failureName, int boundMs) {
    const std::string failure = inRunDirectory(failureName);
    switch (waitForScript(studio, inRunDirectory(fileName), failure, boundMs)) {
    case WaitOutcome::produced:
        return true;
    case WaitOutcome::failed:
        project::showStudioMessage(studio, "安卓打包失败：" + std::string(script) + "没有生成" +
                                               std::string(fileName) + lastLinesOf(failure) +
                                               "\r\n（详见" + failure + "）");
        return false;
    case WaitOutcome::timedOut:
        break;
    }
    project::showStudioMessage(studio, "安卓打包失败：等待" + std::string(fileName) + "超过" +
                                           base::formatDecimal(boundMs / 1000) + "秒，" +
                                           std::string(script) + "没有生成它");
    return false;
}

// Every export starts from the bare template and leaves no package of an
// earlier one behind.
void deletePreviousExport() {
    base::deleteFolder(inRunDirectory(androidProjectFolderName));
    for (std::string_view name : {androidBuiltPackageName, androidSignedPackageName,
                                  androidPackageFailureName, androidSigningFailureName})
        base::deleteFile(inRunDirectory(name));
}

} // namespace

std::string androidLabelText(std::string_view gameName) {
    std::string utf8 = project::textToUtf8(gameName);
    if (!utf8.empty() && utf8.back() == '\0')
        utf8.pop_back();
    std::string label;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
        case '&':
            label += "&amp;";
            break;
        case '<':
            label += "&lt;";
            break;
        case '>':
            label += "&gt;";
            break;
        // The packer reads quotes as quoting and "\" as its escape.
        case '"':
            label += "\\&quot;";
            break;
        case '\'':
            label += "\\&apos;";
            break;
        case '\\':
            label += "\\\\";
            break;
        // At the start these would make the label a resource reference.
        case '@':
        case '?':
            if (i == 0)
                label += '\\';
            label += c;
            break;
        default:
            // XML holds no control characters; a name is one line anyway.
            label += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
            break;
        }
    }
    return label;
}

void buildAndroidPackage(project::Studio& studio, const AndroidExportSettings& settings) {
    // A project that is not saved yet stops here when the author cancels.
    if (!project::saveCurrentWindow(studio, false))
        return;
    base::removeLeftoversOfEndedPrograms(base::runDirectory());
    const project::BuildResourceChoice resources(studio);
    deletePreviousExport();

    const std::string run = base::runDirectory();
    const std::string archive = inRunDirectory(androidTemplateFileName);
    if (!base::writeWholeFile(archive, settings.templateArchive)) {
        project::showStudioMessage(studio, "安卓打包失败：无法写入" + archive);
        return;
    }
    const platform::zip::ZipResult extracted = platform::zip::extractArchive(archive, run);
    const std::string anz = inRunDirectory(androidProjectFolderName);
    if (!extracted) {
        project::showStudioMessage(studio, "安卓打包失败：" + extracted.error);
        return;
    }

    exportWebFolder(studio, base::joinPath(anz, "assets"));

    const std::string manifestPath = base::joinPath(anz, "AndroidManifest.xml");
    const std::optional<std::string> manifest = base::readWholeFile(manifestPath);
    if (!manifest) {
        project::showStudioMessage(studio, "安卓打包失败：模板中没有" + manifestPath);
        return;
    }
    std::string templateLabel = project::textToUtf8(androidTemplateLabel);
    templateLabel.pop_back();
    const std::string labelled = base::replaceAll(*manifest, templateLabel,
                                                  androidLabelText(studio.state.windowSettings.gameName));

    const std::string icon = project::gameIconPath(studio.state.projectFilePath);
    if (!icon.empty() && base::fileExists(icon))
        base::copyFile(icon, base::joinPath(anz, "res/drawable/icon.png"));

    if (!base::writeWholeFile(manifestPath, labelled)) {
        project::showStudioMessage(studio, "安卓打包失败：无法写入" + manifestPath);
        return;
    }

    if (!startScript(studio, androidPackageScriptName,
                     {"b", std::string(androidProjectFolderName), std::string(androidBuiltPackageName)}) ||
        !awaitScript(studio, androidPackageScriptName, androidBuiltPackageName,
                     androidPackageFailureName, settings.packageWaitMs))
        return;
    // The signed package is waited for as well, so that success is reported
    // only for a package that exists.
    if (!startScript(studio, androidSigningScriptName, {}) ||
        !awaitScript(studio, androidSigningScriptName, androidSignedPackageName,
                     androidSigningFailureName, settings.signingWaitMs))
        return;

    studio.app.services().openAddress(run + "/");
    studio.app.services().messageBox(
        "编译成功位置：" + base::joinPath(run, androidSignedPackageName), ui::message_box::ok, "提示");
}

} // namespace publish
