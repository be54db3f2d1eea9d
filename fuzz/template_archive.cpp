// A game template made from a recipe, opened through the new-project dialog
// as the author does. The recipe lists the archive's entries, one a line:
//
//     name|size|declared|bytes
//
// `bytes` repeated to `size` bytes is what the entry unpacks to (zero bytes
// when it is empty; at most 1 MiB, and 2 MiB for all, so that a run stays
// short), and a `declared` size, when given, is
// written into the archive's directory in place of the true one: names
// hostile in every way, sizes that lie. Whatever the recipe, nothing is
// written outside the scratch folder "tep" (left empty), the resource
// library "lib" (plain files only) and the new project's file; an archive
// that is refused leaves the library as it was.
#include "driver.h"
#include "scratch.h"

#include "base/text.h"
#include "platform/headless/headless.h"
#include "project/project_lock.h"
#include "project/studio.h"
#include "project/window_file.h"
#include "shell/new_project_window.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

struct Entry {
    std::string name;
    std::size_t size = 0;
    std::optional<std::uint32_t> declared;
    std::string bytes;
};

std::vector<Entry> entriesOf(std::string_view recipe) {
    constexpr std::size_t largestEntry = 1 << 20, largestTotal = 2 << 20;
    std::size_t total = 0;
    std::vector<Entry> entries;
    for (const std::string& line : base::splitText(std::string(recipe), "\n")) {
        const std::vector<std::string> fields = base::splitText(line, "|");
        if (fields.size() < 4 || entries.size() >= 64)
            continue;
        Entry entry;
        entry.name = fields[0];
        entry.size = static_cast<std::size_t>(std::min<std::int64_t>(
            std::max<std::int64_t>(base::textToInteger(fields[1]), 0), largestEntry));
        entry.size = std::min(entry.size, largestTotal - total);
        total += entry.size;
        if (!fields[2].empty())
            entry.declared = static_cast<std::uint32_t>(base::textToInteger(fields[2]));
        entry.bytes = fields[3];
        for (std::size_t k = 4; k < fields.size(); ++k)
            entry.bytes += "|" + fields[k];
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string contentOf(const Entry& entry) {
    if (entry.bytes.empty())
        return std::string(entry.size, '\0');
    std::string content;
    content.reserve(entry.size);
    while (content.size() < entry.size)
        content.append(entry.bytes, 0, std::min(entry.bytes.size(), entry.size - content.size()));
    return content;
}

// Writes the archive, with the directory's sizes replaced where the recipe
// says; false when libzip refuses to write it.
bool writeTemplate(const std::vector<Entry>& entries, const std::string& path) {
    int error = 0;
    zip_t* archive = zip_open(base::nativePath(path).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    std::vector<std::string> contents;
    contents.reserve(entries.size());
    for (const Entry& entry : entries) {
        contents.push_back(contentOf(entry));
        zip_source_t* source = zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0);
        if (zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW) < 0)
            zip_source_free(source);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    std::optional<std::string> bytes = base::readWholeFile(path);
    if (!bytes)
        return false;
    // Each directory record: uncompressed size at 24, in archive order.
    std::size_t record = 0;
    for (std::size_t at = bytes->find("PK\x01\x02"); at != std::string::npos && at + 28 <= bytes->size();
         at = bytes->find("PK\x01\x02", at + 4), ++record) {
        if (record >= entries.size() || !entries[record].declared)
            continue;
        const std::uint32_t declared = *entries[record].declared;
        for (int i = 0; i < 4; ++i)
            (*bytes)[at + 24 + static_cast<std::size_t>(i)] = static_cast<char>((declared >> (8 * i)) & 0xFF);
    }
    fuzz::writeInputFile(path, *bytes);
    return true;
}

struct StudioOnHeadless {
    StudioOnHeadless() { project::bindWindowFileOperations(studio); }
    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};

bool expectedInRunDirectory(const std::string& name) {
    return name == "模板" || name == "lib" || name == "tep" || name == "新.level";
}

void run(std::string_view recipe) {
    const std::vector<Entry> entries = entriesOf(recipe);
    for (const char* folder : {"模板", "lib", "tep"})
        base::deleteFolder(fuzz::inScratch(folder));
    base::deleteFile(fuzz::inScratch("新.level"));
    base::createFolder(fuzz::inScratch("模板"));
    if (!writeTemplate(entries, fuzz::inScratch("模板/样.zip")))
        return;

    auto studio = std::make_unique<StudioOnHeadless>();
    shell::NewProjectWindow dialog(studio->app);
    shell::bindNewProjectWindow(studio->studio, dialog);
    dialog.open();
    dialog.编辑框2.setText(fuzz::inScratch("新.level"));
    dialog.列表框1.setCurrentIndex(1);
    shell::createNewProject(studio->studio, dialog);
    project::releaseProjectLock(studio->state);

    for (const base::FolderEntry& entry : base::listFolder(fuzz::scratchFolder()))
        FUZZ_EXPECT(expectedInRunDirectory(entry.name));
    FUZZ_EXPECT(base::listFolder(fuzz::inScratch("tep")).empty());
    const std::vector<base::FolderEntry> library = base::listFolder(fuzz::inScratch("lib"));
    for (const base::FolderEntry& entry : library)
        FUZZ_EXPECT(!entry.isFolder);
    bool refused = false;
    for (const auto& box : studio->ui.messageBoxes())
        refused = refused || box.text.find("已拒绝解压") != std::string::npos;
    if (refused)
        FUZZ_EXPECT(library.empty() && !base::fileExists(fuzz::inScratch("新.level")));
}

std::vector<std::string> seeds() {
    return {
        "样/主程序.date|90||属性[r-o=o-m]样[r-o=o-m]300[r-o=o-m]300\r\n.子程序.子程序.子程序.子程序\n"
        "样/assets/a.bmp|64||BM\n样/assets/b.bmp|300000||\n",
        "样/主程序.date|40||.子程序\n样/assets/../../x|10||x\n样/assets/c.bmp|1000|10|c\n",
        "样/assets/大.bmp|1000000|4294967295|\n样/主程序.date|4||.子程序\n",
    };
}

} // namespace

fuzz::Harness fuzz::harness() {
    return {"template_archive", run, [] { fuzz::enterScratchFolder("template_archive"); },
            {"|", "\n", "样/", "样/assets/", "样/主程序.date", "../", "..\\", "/", "\\", "\x81/", "4294967295",
             "2147483648", "4000000", "0", "lib/", "tep/", "模板/"},
            seeds()};
}
