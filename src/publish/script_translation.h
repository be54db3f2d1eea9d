// The event scripts of a window, rewritten as the JavaScript of its page.
// The first pass rewrites keywords, applies the function table
// "<run dir>/js/函数.youmom", turns event and collision tests into
// conditions and expands module calls, loaded windows, animation packs and
// sprite animations; the second replaces every command that has a template
// "<run dir>/js/<command>.youdad" by the template's text, declaring what
// creation commands make and collecting their drawing code.
#pragma once

#include "publish/page_assembly.h"
#include "project/studio_state.h"

#include <string>
#include <string_view>

namespace publish {

// First pass. `windowVariable` is the page variable of a window loaded with
// 载入窗口 while its event script is translated (sprite tests then add the
// window's offset); empty otherwise.
std::string translateSectionToJs(WebExportState& state, const project::StudioState& studio,
                                 std::string_view section, std::string_view windowVariable);

// Second pass, over the result of the first. Every output line is preceded
// by "\r\n".
std::string translateScriptToJs(WebExportState& state, const project::StudioState& studio,
                                std::string_view text);

// The module code of an extension creation command used as "V=command(...)".
std::string translateModuleCallToJs(WebExportState& state, const project::StudioState& studio,
                                    std::string_view moduleText, std::string_view line);

// The code of a creation module prepared for one object `variable` of the
// page: a pack it loads becomes the object's own (its frames written into
// the export folder) and the animation it attaches starts when the page has
// loaded; those lines leave the code, the rest is returned.
std::string prepareModuleAnimation(WebExportState& state, const project::StudioState& studio,
                                   std::string_view code, const std::string& variable);

// Both passes, as the page builder runs them on each of the three scripts.
ScriptTranslator scriptTranslatorFor(const project::StudioState& studio);

} // namespace publish
