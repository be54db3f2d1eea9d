// The Android export through the real window on the Qt backend: the
// chooser's 安卓 label pressed with the mouse, the scripts started as real
// processes and waited for while the studio goes on taking input, the run
// folder opened on the desktop and the message box that names the package.
// Stand-ins take the place of apktool, the signing tools and the file
// browser, so that the test runs in a moment.
#include "publish/android_export.h"

#include "base/encoding.h"
#include "base/files.h"
#include "publish/build_target_window.h"
#include "platform/qt/qt_backend.h"
#include "project/open_save.h"
#include "project/window_file.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void writeScript(const fs::path& file, const std::string& text) {
    ASSERT_TRUE(base::writeWholeFile(base::systemPathFromNative(file.string()), "#!/bin/sh\n" + text));
    ASSERT_TRUE(base::setExecutable(base::systemPathFromNative(file.string())));
}

std::string contentOf(const fs::path& file) {
    return base::readWholeFile(base::systemPathFromNative(file.string())).value_or("");
}

QWidget* topLevelTitled(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    return nullptr;
}

QLabel* labelCaptioned(QWidget* window, const QString& caption) {
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->text() == caption)
            return label;
    return nullptr;
}

TEST(AndroidExportQt, TheAndroidLabelExportsWhileTheStudioStaysAlive) {
    static int argc = 0;
    // Never destroyed: Qt does not take kindly to an application that ends
    // among the static destructors.
    static auto* backend = new platform::qt::QtBackend(argc, nullptr);

    const fs::path run = fs::temp_directory_path() / ("quilkit-android-qt-" + std::to_string(::getpid()));
    fs::remove_all(run);
    fs::create_directories(run / "bin");
    fs::create_directories(run / "作品");
    base::setRunDirectory(base::systemPathFromNative(run.string()));
    // apktool.bat takes a moment, as the real one does, and counts its runs.
    writeScript(run / "apktool.bat", "echo \"$@\" >> runs.txt\nsleep 0.4\nprintf built > \"$3\"\n");
    writeScript(run / "boia.bat", "sleep 0.2\ncp 编译.apk 编译完毕.apk\n");
    // The desktop's file browser, as the studio starts it.
    writeScript(run / "bin" / "xdg-open", "printf '%s' \"$1\" > \"$(dirname \"$0\")/opened.txt\"\n");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", ((run / "bin").string() + ":" + path).c_str(), 1);

    platform::ui::Application app(*backend);
    project::StudioState state;
    project::MainWindow window(app);
    project::Studio studio{app, state, window, {}};
    project::bindWindowFileOperations(studio);
    window.open();
    state.projectFilePath = state.currentWindowPath =
        base::systemPathFromNative((run / "作品" / "跑酷").string());
    state.windowSettings = {base::utf8ToGbk("跑酷"), base::utf8ToGbk("跑酷"), 300, 300};
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));

    int presses = 0;
    QString message;
    bool chooserOpenAtMessage = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            chooserOpenAtMessage = topLevelTitled(QString::fromUtf8("选择编译")) != nullptr;
            box->accept();
            return;
        }
        QWidget* chooser = topLevelTitled(QString::fromUtf8("选择编译"));
        QLabel* android = chooser ? labelCaptioned(chooser, QString::fromUtf8("安卓")) : nullptr;
        // Pressed twice: the second press comes while the first export waits.
        // The press runs after this tick, so that the ticks go on while the
        // export it starts waits.
        if (android && presses < 2) {
            ++presses;
            QMetaObject::invokeMethod(
                android, [android] { QTest::mouseClick(android, Qt::LeftButton, {}, android->rect().center()); },
                Qt::QueuedConnection);
        }
    });
    driver.start(50);
    publish::openBuildTargetWindow(studio);
    driver.stop();

    EXPECT_EQ(presses, 2);
    EXPECT_EQ(contentOf(run / "runs.txt"), "b anz 编译.apk\n") << "one export for both presses";
    EXPECT_EQ(contentOf(run / "编译完毕.apk"), "built");
    EXPECT_EQ(message, QString::fromUtf8("编译成功位置：") + QString::fromStdString((run / "编译完毕.apk").string()));
    EXPECT_TRUE(chooserOpenAtMessage) << "the chooser closes after the message";
    EXPECT_EQ(topLevelTitled(QString::fromUtf8("选择编译")), nullptr);
    // The file browser starts on its own; give it a moment.
    for (int i = 0; i < 100 && !fs::exists(run / "bin" / "opened.txt"); ++i)
        QTest::qWait(50);
    EXPECT_EQ(contentOf(run / "bin" / "opened.txt"), run.string() + "/");
    ::setenv("PATH", path.c_str(), 1);
    base::setRunDirectory("");
    window.close();
    fs::remove_all(run);
}

} // namespace
