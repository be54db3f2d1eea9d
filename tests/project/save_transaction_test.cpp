// A project save stopped at every step it makes: the next start finds every
// window at its old version or every window at its new one, and no temporary
// file is left.
#include "project/save_transaction.h"
#include "project/working_copies.h"

#include "project/scratch_run_directory.h"

#include <csignal>
#include <sys/wait.h>

namespace {

using namespace project;

class SaveTransaction : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        base::createFolder(inRun("作品"));
        project_ = inRun("作品/game.txt");
    }
    void TearDown() override {
        setSaveStepHook(nullptr);
        ScratchRunDirectory::TearDown();
    }
    // The three windows' files at their old version.
    void prepareProject() {
        for (const std::string& target : targets())
            write(target, "old " + target);
    }
    // What a studio does when it saves: stage the new version of each window
    // (working copies are the studio's own), then commit.
    bool saveNewVersion() {
        for (const std::string& target : targets())
            if (!stageWorkingCopy(target, "new " + target))
                return false;
        return commitWorkingCopies({"关卡", "商店"}, project_).empty();
    }
    std::vector<std::string> targets() const {
        return {project_, subWindowFilePath("关卡"), subWindowFilePath("商店")};
    }
    std::string versions() const {
        std::string seen;
        for (const std::string& target : targets()) {
            const std::string text = read(target);
            seen += text == "old " + target ? 'o' : text == "new " + target ? 'n' : '?';
        }
        return seen;
    }
    // Files under the run directory whose name holds ".tmp", and the save's lists.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(native_)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp") != std::string::npos || name.rfind("save", 0) == 0)
                found.push_back(name);
        }
        return found;
    }
    // Runs the save in a child process that is killed before step `k` of the
    // commit; true when the save ended before reaching it.
    bool commitKilledAt(int k) {
        const pid_t child = ::fork();
        if (child == 0) {
            setSaveStepHook([k](int step) {
                if (step == k)
                    ::raise(SIGKILL);
            });
            ::_exit(saveNewVersion() ? 7 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 7;
    }

    std::string project_;
};

TEST_F(SaveTransaction, AKilledSaveLeavesEveryWindowOldOrEveryWindowNew) {
    bool finished = false;
    int k = 0;
    for (; !finished && k < 100; ++k) {
        prepareProject();
        finished = commitKilledAt(k);
        finishInterruptedSave(); // the next start
        const std::string seen = versions();
        EXPECT_TRUE(seen == "ooo" || seen == "nnn") << "killed before step " << k << ": " << seen;
        if (finished) {
            EXPECT_EQ(seen, "nnn");
        }
        EXPECT_EQ(leftovers(), std::vector<std::string>{}) << "killed before step " << k;
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(k, 5); // the list, three files, the commit, the renames
}

TEST_F(SaveTransaction, AFileThatCannotBeWrittenReplacesNothing) {
    prepareProject();
    const std::string blocked = inRun("没有的文件夹/主.txt");
    const std::vector<std::string> failed = replaceFilesTogether(
        {{subWindowFilePath("关卡"), "new"}, {blocked, "new"}, {project_, "new"}});
    EXPECT_EQ(failed, std::vector<std::string>{blocked});
    EXPECT_EQ(versions(), "ooo");
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(SaveTransaction, StartRemovesTemporariesOfEndedProgramsOnly) {
    write(inRun("notes.i.tmp999999999-3"), "stopped write"); // no such process
    write(inRun("关卡.tmp999999999-s0"), "stopped save");
    const std::string mine = "notes.i.tmp" + std::to_string(::getpid()) + "-1";
    write(inRun(mine), "a write going on");
    write(inRun("my.tmp-notes"), "an author's file");
    finishInterruptedSave();
    EXPECT_FALSE(base::fileExists(inRun("notes.i.tmp999999999-3")));
    EXPECT_FALSE(base::fileExists(inRun("关卡.tmp999999999-s0")));
    EXPECT_TRUE(base::fileExists(inRun(mine)));
    EXPECT_TRUE(base::fileExists(inRun("my.tmp-notes")));
}

TEST_F(SaveTransaction, AJournalWhoseStudioEndedIsFinishedAlsoWhenItsIdIsTakenAgain) {
    // Journals as a studio leaves them when it is killed after the commit:
    // each window's new version beside it, listed as target and temporary.
    auto journal = [&](const std::string& owner) {
        std::string pairs;
        for (const std::string& target : targets()) {
            const std::string temporary = target + ".tmp999999999-s0";
            write(temporary, "new " + target);
            for (const std::string* path : {&target, &temporary})
                pairs += std::to_string(path->size()) + ":" + *path;
        }
        write(inRun("save" + owner + ".journal"), pairs);
    };
    struct Case {
        std::string owner;
        bool finished;
    };
    const std::string me = base::processIdentity();
    const Case cases[] = {
        // Process 1 runs, but started at another time: its id was reused.
        {"1-" + std::to_string(*base::processStartTime(1) + 1), true},
        {"999999999-5", true}, // no such process
        {me, false},           // this studio, which runs
        {std::to_string(::getppid()) + "-" + std::to_string(*base::processStartTime(::getppid())), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        prepareProject();
        journal(c.owner);
        finishInterruptedSave();
        EXPECT_EQ(versions(), c.finished ? "nnn" : "ooo");
        EXPECT_EQ(base::fileExists(inRun("save" + c.owner + ".journal")), !c.finished);
        base::deleteFile(inRun("save" + c.owner + ".journal"));
    }
}

} // namespace
