#include "platform/zip/zip_archive.h"

#include "base/files.h"
#include "zip/bomb_archive.h"
#include "zip/raw_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace zipfs = platform::zip;
namespace fs = std::filesystem;

namespace {

class ZipArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id plus test name keeps tests running in parallel processes out of one another's
        // folders.
        root_ = fs::temp_directory_path() / ("quilkit-zip-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left a folder under a reused process id; removing a missing path
        // is no error.
        fs::remove_all(root_);
        fs::create_directories(root_);
        rootGbk_ = base::systemPathFromNative(root_.string());
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string at(std::string_view name) const { return base::joinPath(rootGbk_, name); }

    fs::path root_;
    std::string rootGbk_;
};

TEST_F(ZipArchiveTest, FolderWrittenAndExtractedComesBackWhole) {
    ASSERT_TRUE(base::createFolder(at("源/资源/空")));
    ASSERT_TRUE(base::writeWholeFile(at("源/工程.txt"), "属性|fg|1"));
    // The explicit length 6 keeps the NUL and the byte after it; built from the pointer alone, the
    // string would end after "PNG".
    ASSERT_TRUE(base::writeWholeFile(at("源/资源/图.png"), std::string("\x89PNG\0\1", 6)));
    ASSERT_TRUE(base::writeWholeFile(at("源/run.sh"), "#!/bin/sh\n"));
    ASSERT_TRUE(base::setExecutable(at("源/run.sh")));
    // `outside.txt` is never created, so the link dangles.
    fs::create_symlink(root_ / "outside.txt", root_ / u8"源" / "link");

    ASSERT_TRUE(zipfs::writeArchive(at("源"), at("包.zip")).ok);

    auto entries = zipfs::listArchive(at("包.zip"));
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (const auto& entry : *entries)
        names.push_back(entry.name + (entry.isFolder ? "/" : ""));
    // Sorting makes the comparison independent of the order in which the folder was walked.
    std::sort(names.begin(), names.end());
    // The link is left out; names are GBK again (sorted by their bytes).
    EXPECT_EQ(names, (std::vector<std::string>{"run.sh", "工程.txt", "资源/", "资源/空/", "资源/图.png"}));

    // Both ways of reading the archive must give the same tree, each in its own target folder.
    for (bool fromBytes : {false, true}) {
        std::string target = at(fromBytes ? "从字节" : "从文件");
        auto result = fromBytes ? zipfs::extractArchiveBytes(*base::readWholeFile(at("包.zip")), target)
                                : zipfs::extractArchive(at("包.zip"), target);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(base::readWholeFile(target + "/工程.txt").value_or(""), "属性|fg|1");
        EXPECT_EQ(base::readWholeFile(target + "\\资源\\图.png").value_or(""), std::string("\x89PNG\0\1", 6));
        EXPECT_TRUE(base::folderExists(target + "/资源/空"));
        EXPECT_EQ(::access(base::nativePath(target + "/run.sh").c_str(), X_OK), 0);
        // `symlink_status` looks at the link itself. A plain `exists` would follow it to the
        // absent `outside.txt` and report false even if the link had been extracted.
        EXPECT_FALSE(fs::exists(fs::symlink_status(base::nativePath(target + "/link"))));
    }
}

TEST_F(ZipArchiveTest, NamesAreReadAsUtf8OrElseAsGbk) {
    // "游戏" stored once as UTF-8 and once as GBK bytes (this file's literals).
    std::string archive = makeRawArchive({{reinterpret_cast<const char*>(u8"游戏/甲.txt"), "1"}, {"游戏\\乙.txt", "2"}, {"a\\b.txt", "3"}});
    auto entries = zipfs::listArchiveBytes(archive);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].name, "游戏/甲.txt");
    EXPECT_EQ((*entries)[1].name, "游戏/乙.txt");
    // The size is that of the content: "2" is one byte.
    EXPECT_EQ((*entries)[1].size, 1u);

    ASSERT_TRUE(zipfs::extractArchiveBytes(archive, at("出")).ok);
    EXPECT_EQ(base::readWholeFile(at("出/游戏/甲.txt")).value_or(""), "1");
    EXPECT_EQ(base::readWholeFile(at("出/游戏/乙.txt")).value_or(""), "2");
    EXPECT_EQ(base::readWholeFile(at("出/a/b.txt")).value_or(""), "3");
}

TEST_F(ZipArchiveTest, EntriesLeavingTheFolderRefuseTheWholeArchive) {
    struct Case {
        std::string name;
        bool link;
    };
    // "a/.." resolves to the target folder itself and is refused all the same. "<absolute>" is
    // swapped in the loop for a path under `root_`, which is known only at run time.
    const Case cases[] = {
        {"../x", false},          {"a/../../x", false}, {"..\\x", false}, {"<absolute>", false},
        {"\\x", false},           {"C:/x", false},      {"a/..", false},  {"ln", true},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        // Clears what a failed earlier case may have left, so that each case is judged alone.
        fs::remove_all(root_ / "target");
        // A sound entry first: nothing at all may be written.
        const std::string name = bad.name == "<absolute>" ? (root_ / "absolute").string() : bad.name;
        std::string archive = makeRawArchive({{"first.txt", "ok"}, {name, bad.link ? "../elsewhere" : "bad", bad.link}});
        // The target lies two levels below `root_`, so "../x" would land in `target/x`, still
        // inside the test's folder. Neither level exists beforehand, which lets the check below
        // also catch a folder created before the refusal.
        auto result = zipfs::extractArchiveBytes(archive, at("target/inner"));
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("已拒绝解压"), std::string::npos) << result.error;
        EXPECT_FALSE(fs::exists(root_ / "target"));
        EXPECT_FALSE(fs::exists(root_ / "x"));
        EXPECT_FALSE(fs::exists(root_ / "target" / "x"));
    }
    EXPECT_FALSE(fs::exists(root_ / "absolute"));
}

TEST_F(ZipArchiveTest, LinkAlreadyInTheFolderIsNotFollowed) {
    fs::create_directories(root_ / "target");
    fs::create_directories(root_ / "elsewhere");
    fs::create_directory_symlink(root_ / "elsewhere", root_ / "target" / "sub");
    // The name "sub/x" is harmless as text; only the link on disk would carry the write to
    // `elsewhere/x`.
    auto result = zipfs::extractArchiveBytes(makeRawArchive({{"sub/x", "bad"}}), at("target"));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(fs::is_empty(root_ / "elsewhere"));
}

TEST_F(ZipArchiveTest, ExistingFilesAreReplacedAndOthersKept) {
    ASSERT_TRUE(base::createFolder(at("target")));
    ASSERT_TRUE(base::writeWholeFile(at("target/a.txt"), "old"));
    ASSERT_TRUE(base::writeWholeFile(at("target/keep.txt"), "keep"));
    // A leading "./" is accepted, unlike "..", and the missing folder `b` is created on the way.
    ASSERT_TRUE(zipfs::extractArchiveBytes(makeRawArchive({{"a.txt", "new"}, {"./b/c.txt", "c"}}), at("target")).ok);
    EXPECT_EQ(base::readWholeFile(at("target/a.txt")).value_or(""), "new");
    EXPECT_EQ(base::readWholeFile(at("target/keep.txt")).value_or(""), "keep");
    EXPECT_EQ(base::readWholeFile(at("target/b/c.txt")).value_or(""), "c");
}

TEST_F(ZipArchiveTest, WhatIsNoArchiveIsReported) {
    ASSERT_TRUE(base::writeWholeFile(at("not.zip"), "plain text, no archive"));
    EXPECT_FALSE(zipfs::listArchive(at("not.zip")));
    EXPECT_FALSE(zipfs::listArchive(at("missing.zip")));
    // Starts like a zip signature but is far too short to hold the end record.
    EXPECT_FALSE(zipfs::listArchiveBytes("PK"));
    auto result = zipfs::extractArchive(at("not.zip"), at("target"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(fs::exists(root_ / "target"));
    EXPECT_FALSE(zipfs::writeArchive(at("no folder"), at("out.zip")).ok);
}

TEST_F(ZipArchiveTest, EmptyFolderMakesAnEmptyArchive) {
    ASSERT_TRUE(base::createFolder(at("empty")));
    ASSERT_TRUE(zipfs::writeArchive(at("empty"), at("empty.zip")).ok);
    auto entries = zipfs::listArchive(at("empty.zip"));
    // An empty archive gives a list with no entries, distinct from the empty optional that stands
    // for a failed read.
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->empty());
}


// The most memory the process has held, in MiB.
long peakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    return -1;
}

TEST_F(ZipArchiveTest, ArchivesPastTheBoundsAreRefusedWithTheReasonAndLeaveNothing) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason; // part of the message
    };
    const Case cases[] = {
        // 6 GiB in one entry of a few megabytes, as its directory says.
        {"deep", [](const std::string& p) { bomb::writeDeepArchive(p, "assets/big.bmp", 6144, 6144ull << 20); },
         "多于所允许的2147483648字节"},
        // 300 MiB from 300 KiB: within the total, past the ratio.
        {"dense", [](const std::string& p) { bomb::writeDeepArchive(p, "a/b.bmp", 300, 300ull << 20); },
         "多于所允许的200倍"},
        // A directory that says 1 MiB for 3 GiB: caught while unpacking.
        {"lying", [](const std::string& p) { bomb::writeDeepArchive(p, "a/lie.bmp", 3072, 1 << 20); },
         "多于其目录所记的1048576字节"},
        {"crowded", [](const std::string& p) { bomb::writeCrowdedArchive(p, 1000000); },
         "有1000000个条目，多于所允许的20000个"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string archive = at(std::string(c.name) + ".zip");
        c.make(base::nativePath(archive));
        ASSERT_LT(fs::file_size(base::nativePath(archive)), 64u << 20);
        fs::remove_all(root_ / "target");
        const zipfs::ZipResult result = zipfs::extractArchive(archive, at("target/inner"));
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("已拒绝解压"), std::string::npos) << result.error;
        EXPECT_FALSE(fs::exists(root_ / "target"));
        fs::remove(base::nativePath(archive));
    }
    EXPECT_LT(peakResidentMiB(), 300);
}

TEST_F(ZipArchiveTest, ARefusalHalfWayTakesBackWhatItWroteAndKeepsWhatWasThere) {
    // A sound entry, then one whose header lies: the first is written before
    // the second is found out.
    bomb::writeDeepArchive(base::nativePath(at("two.zip")), "lie.bmp", 200, 1 << 20);
    const std::string lying = *base::readWholeFile(at("two.zip"));
    ASSERT_TRUE(base::createFolder(at("target")));
    ASSERT_TRUE(base::writeWholeFile(at("target/keep.txt"), "keep"));
    // The lying archive's entry, behind a sound one, through libzip's writer.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(lying.data(), lying.size(), 0, &error);
    zip_t* in = zip_open_from_source(source, ZIP_RDONLY, &error);
    ASSERT_NE(in, nullptr);
    int openError = 0;
    zip_t* out = zip_open(base::nativePath(at("mixed.zip")).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    ASSERT_NE(out, nullptr);
    zip_dir_add(out, "folder/", 0);
    zip_file_add(out, "folder/first.txt", zip_source_buffer(out, "first", 5, 0), 0);
    zip_file_add(out, "folder/lie.bmp", zip_source_zip(out, in, 0, 0, 0, -1), 0);
    ASSERT_EQ(zip_close(out), 0);
    zip_close(in);
    zip_error_fini(&error);

    const zipfs::ZipResult result = zipfs::extractArchive(at("mixed.zip"), at("target"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("lie.bmp"), std::string::npos) << result.error;
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "target"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"keep.txt"});
}

} // namespace
