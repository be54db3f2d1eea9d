// A template archive: listed and extracted as the new-project dialog and the
// Android export do. Nothing may land outside the target folder.
#include "driver.h"
#include "scratch.h"

#include "platform/zip/zip_archive.h"

#include <cstdlib>

namespace {

void run(std::string_view bytes) {
    platform::zip::listArchiveBytes(bytes);
    const std::string target = fuzz::inScratch("目标/里面");
    base::deleteFolder(fuzz::inScratch("目标"));
    platform::zip::extractArchiveBytes(bytes, target);
    // Only the target folder itself may appear beside it.
    for (const base::FolderEntry& entry : base::listFolder(fuzz::inScratch("目标")))
        if (entry.name != "里面")
            std::abort();
    for (const base::FolderEntry& entry : base::listFolder(fuzz::scratchFolder()))
        if (entry.name != "目标" && entry.name != "样本")
            std::abort();
}

// Archives made by our own writer: plain files, a folder, a Chinese name.
std::vector<std::string> seeds() {
    fuzz::enterScratchFolder("zip_archive");
    const std::string sample = fuzz::inScratch("样本");
    base::createFolder(sample + "/图片");
    base::writeWholeFile(sample + "/跳跃.txt", "创建引擎(“跳”,300,300)\r\n.子程序.子程序.子程序.子程序");
    base::writeWholeFile(sample + "/图片/a.bmp", "BM....");
    platform::zip::writeArchive(sample, fuzz::inScratch("样本.zip"));
    std::vector<std::string> archives;
    if (auto bytes = base::readWholeFile(fuzz::inScratch("样本.zip")))
        archives.push_back(*bytes);
    base::deleteFile(fuzz::inScratch("样本.zip"));
    return archives;
}

} // namespace

fuzz::Harness fuzz::harness() {
    return {"zip_archive", run, nullptr, {"PK\x03\x04", "PK\x01\x02", "PK\x05\x06", "../", "/", "..\\"},
            seeds()};
}
