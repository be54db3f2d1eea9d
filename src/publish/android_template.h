// The Android application template the studio carries: a ZIP archive whose
// entries lie below "anz/", a decoded application project that apktool
// builds (manifest, descriptor, resources, the classes of the launcher and
// of the main form that shows assets/main.html in a web view).
#pragma once

#include <string_view>

namespace publish {

std::string_view androidTemplateArchive();

} // namespace publish
