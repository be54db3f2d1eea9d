// The Android export: the studio writes its application template into the
// run directory as s.zip, unpacks it into anz, fills anz/assets with the web
// export of the project, gives the application the game's name and icon, and
// hands the packing to the two scripts of the run directory: apktool.bat
// builds 编译.apk from anz, boia.bat aligns and signs it into 编译完毕.apk.
#pragma once

#include "publish/android_template.h"
#include "project/studio.h"

#include <string>
#include <string_view>

namespace publish {

// What the export reads and writes in the run directory.
inline constexpr std::string_view androidTemplateFileName = "s.zip";
inline constexpr std::string_view androidProjectFolderName = "anz";
inline constexpr std::string_view androidBuiltPackageName = "编译.apk";
inline constexpr std::string_view androidSignedPackageName = "编译完毕.apk";
inline constexpr std::string_view androidPackageScriptName = "apktool.bat";
inline constexpr std::string_view androidSigningScriptName = "boia.bat";
// What a script leaves instead of its package when its tools fail: their
// output, as UTF-8 text. The packages themselves appear only when whole.
inline constexpr std::string_view androidPackageFailureName = "编译失败.txt";
inline constexpr std::string_view androidSigningFailureName = "签名失败.txt";
// The label the template gives the application and its two activities.
inline constexpr std::string_view androidTemplateLabel = "Quil安卓";

struct AndroidExportSettings {
    std::string_view templateArchive = androidTemplateArchive();
    // apktool starts Java and may install its framework on a first run.
    int packageWaitMs = 180000;
    int signingWaitMs = 120000;
};

// The game name as the manifest's label: UTF-8 XML text in which "<", "&"
// and quotes stay text, and in which a leading "@" or "?" and the packer's
// own escape and quote marks are escaped, so that the label reads as the
// name and never as a resource reference.
std::string androidLabelText(std::string_view gameName);

// Runs the whole export and tells the author where the signed package is,
// or what went wrong when a step did not produce its file in time.
void buildAndroidPackage(project::Studio& studio, const AndroidExportSettings& settings = {});

} // namespace publish
