// The studio's main window on the Qt backend, offscreen, driven by real mouse
// and key events: nothing the author made is lost when they close, open
// another project, type into a box or leave the script editor. Compiled as
// UTF-8: the model's GBK texts are converted at the edge.
#include "base/encoding.h"
#include "base/files.h"
#include "publish/solid_bmp.h"
#include "publish/window_script.h"
#include "editing/script_editor_window.h"
#include "platform/qt/qt_backend.h"
#include "project/change_mark.h"
#include "project/scratch_run_directory.h"
#include "project/studio.h"
#include "project/window_file.h"
#include "shell/main_window_shell.h"
#include "qt/qt_wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace ui = platform::ui;

// This source is UTF-8 while the studio's strings are GBK, so a Chinese literal that goes into a
// project file, a path or a comparison with `state` passes through here first.
std::string gbk(const char8_t* text) {
    return base::utf8ToGbk(reinterpret_cast<const char*>(text));
}
QString qt(const char8_t* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// One backend serves the whole run: the first call builds it and later fixtures get the same one,
// since a process can have just one QApplication. argc is static too, because QApplication keeps a
// reference to the count it is given.
platform::qt::QtBackend& backend() {
    static int argc = 0;
    // Never destroyed: Qt does not take kindly to an application that ends
    // among the static destructors.
    static auto* qtBackend = new platform::qt::QtBackend(argc, nullptr);
    return *qtBackend;
}

// Types a path into a file dialog's name box and presses Enter, as the
// author answers it.
void typeIntoFileDialog(QFileDialog* dialog, const QString& path) {
    // The name box is found by the object name Qt gives it in its own dialog; a native system
    // dialog has no such child. A failed assertion leaves this helper but not the test that called
    // it.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

void processEventsFor(int ms) {
    QTest::qWait(ms);
}

// Gives a test a small project on disk, opened in a shown main window by way of the start page.
// The files live in the scratch run directory, so the base class is set up first and torn down
// last.
class StudioQt : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        project = inRun("game.txt");
        // Fields are parted by [r-o=o-m] and script sections by .子程序. Cut at that mark, the text
        // gives the settings line as part 0, 启动 as part 1 and three empty parts, which is why the
        // script editor test looks for its text in windowSections[1].
        write(project, gbk(u8"属性[r-o=o-m]游戏[r-o=o-m]300[r-o=o-m]300[r-o=o-m]游戏\r\n"
                           u8".子程序启动.子程序.子程序.子程序"));
        write(inRun("notes.i"), project + "fas[]wfd");
        project::bindWindowFileOperations(studio);
        publish::bindScriptOperations(studio);
        shell::bindMainWindow(studio);
        window.open();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the test of the Delete key sends its key there.
        widget(window)->activateWindow();
        processEventsFor(50);
        // The assertions inside end just this helper, but googletest skips the test body after a
        // fatal failure in SetUp, so no test runs on a project that did not open.
        openFromRecentList();
    }
    void TearDown() override {
        if (window.isOpen())
            window.close();
        ScratchRunDirectory::TearDown();
    }

    QWidget* widget(const ui::Control& control) { return backend().widgetOf(control); }
    // qobject_cast gives null when the control is drawn by another widget class. That is recorded
    // as a failure with the control's name, yet the null is still returned, so a caller that has
    // to stop there must assert it as well.
    template <class T> T* widget(const ui::Control& control) {
        auto* found = qobject_cast<T*>(widget(control));
        EXPECT_NE(found, nullptr) << control.name();
        return found;
    }
    // When the click opens a modal dialog, that dialog runs its own event loop inside this call,
    // so its answer has to be arranged with whenModalShows beforehand.
    void click(const ui::Control& control) {
        QTest::mouseClick(widget(control), Qt::LeftButton, {}, QPoint(3, 3));
    }

    // A double click on the start page's entry, as the author opens a project.
    void openFromRecentList() {
        // Mouse events go to the viewport, which is the widget that receives them in an item view
        // and whose coordinates visualItemRect uses.
        auto* list = widget<QListWidget>(window.列表框7);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 1);
        const QPoint at = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(state.projectFilePath, project);
    }

    // A sprite from the toolbox, placed and then shown in the caption's mark.
    void placeSprite() {
        click(window.标签8);
        ASSERT_EQ(state.sceneObjects.size(), 1u);
        processEventsFor(100); // a few canvas redraws
    }
    QString caption() { return widget<QLabel>(window.标签1)->text(); }

    // The order matters: members are built from top to bottom, window takes app, and studio takes
    // the three before it. Destruction runs the other way, so studio goes before what it was
    // given.
    ui::Application app{backend()};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
    std::string project;
};

TEST_F(StudioQt, APlacedSpriteMarksTheCaptionAndTheCloseButtonAsksAndCancelKeepsIt) {
    EXPECT_FALSE(caption().endsWith(" *")) << caption().toStdString();
    placeSprite();
    EXPECT_TRUE(caption().endsWith(" *")) << caption().toStdString();

    QString question;
    // Arranged before the press, because the question opens while the press is being handled and
    // holds up the test until it is answered.
    whenModalShows<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    QWidget* close = widget(window.标签2);
    QTest::mousePress(close, Qt::LeftButton, {}, QPoint(5, 5));
    // Without the question the release would end the program: only a
    // question answered lets the test go on to it.
    ASSERT_EQ(question, qt(u8"当前项目已改变是否保存"));
    QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(state.sceneObjects.size(), 1u);
}

TEST_F(StudioQt, OpeningAnotherProjectAsksFirstAndCancelKeepsTheChanges) {
    placeSprite();
    QString question;
    whenModalShows<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    // Cancel has to stop the command here, before the open dialog, for which this test arranges no
    // answer.
    click(window.标签72); // 打开 on the menu strip
    EXPECT_EQ(question, qt(u8"当前项目已改变是否保存"));
    EXPECT_EQ(state.projectFilePath, project);
    EXPECT_EQ(state.sceneObjects.size(), 1u);
    EXPECT_TRUE(caption().endsWith(" *"));
}

// A project from elsewhere, opened with the real open dialog: one message
// names what it leaves out, and the PC build from the build-target chooser
// asks before it copies a file from outside the project.
TEST_F(StudioQt, AProjectNamingPathsShowsOneMessageAndItsBuildAsksAboutOutsideFiles) {
    base::createFolder(inRun(gbk(u8"作品")));
    const std::string hostile = inRun(gbk(u8"作品/敌意.txt"));
    // Two windows and one resource are listed, each under a name that is a file or a path. The
    // windows are dropped, so subWindowNames ends up empty, while the resource is still there for
    // the build to ask about.
    write(hostile, gbk(u8"属性[r-o=o-m]敌[r-o=o-m]300[r-o=o-m]300[r-o=o-m]游戏\r\n"
                       u8"\r\n窗口[r-o=o-m]apktool.bat\r\n窗口[r-o=o-m]..\\..\\home\\.profile"
                       u8"\r\n资源[r-o=o-m]/etc/passwd.子程序.子程序.子程序.子程序"));
    const QString hostileNative = QString::fromStdString(base::nativePath(hostile));
    whenModalShows<QFileDialog>([&](QFileDialog* dialog) {
        typeIntoFileDialog(dialog, hostileNative);
    });
    std::vector<QString> messages;
    whenModalShows<QMessageBox>([&messages](QMessageBox* box) {
        messages.push_back(box->text());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    click(window.标签72); // 打开 on the menu strip
    processEventsFor(100);
    ASSERT_EQ(state.projectFilePath, hostile);
    ASSERT_EQ(messages.size(), 1u);
    for (const char8_t* named : {u8"窗口“apktool.bat”", u8"窗口“..\\..\\home\\.profile”", u8"/etc/passwd"})
        EXPECT_TRUE(messages[0].contains(qt(named))) << messages[0].toStdString();
    EXPECT_TRUE(state.subWindowNames.empty());

    const std::string game = inRun(gbk(u8"游戏"));
    base::createFolder(game);
    QString question;
    // The answers are nested in the order the dialogs appear: the chooser, then the folder dialog,
    // then the question. Each inner one is arranged before the action that leads to its dialog, so
    // it is already waiting when the dialog shows.
    whenModalShows<QWidget>([&](QWidget* chooser) {
        QLabel* pc = nullptr;
        for (QLabel* label : chooser->findChildren<QLabel*>())
            if (label->text() == "PC")
                pc = label;
        ASSERT_NE(pc, nullptr);
        whenModalShows<QFileDialog>([&](QFileDialog* dialog) {
            whenModalShows<QMessageBox>([&](QMessageBox* box) {
                question = box->text();
                QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
            });
            typeIntoFileDialog(dialog, QString::fromStdString(base::nativePath(game)));
        });
        QTest::mouseClick(pc, Qt::LeftButton, {}, QPoint(3, 3));
    });
    click(window.标签74); // 编译 on the menu strip
    processEventsFor(100);
    EXPECT_TRUE(question.contains("/etc/passwd")) << question.toStdString();
    // No leaves out the one file and lets the build go on, so GAME.exe exists and passwd does not.
    EXPECT_TRUE(base::fileExists(base::joinPath(game, "GAME.exe")));
    EXPECT_FALSE(base::fileExists(base::joinPath(game, "passwd")));
    EXPECT_FALSE(base::fileExists(inRun("apktool.bat")));
}

TEST_F(StudioQt, DeleteAndPasteInTheNameBoxEditItsTextAndOnTheCanvasActOnTheObject) {
    placeSprite();
    // Select the sprite in the object tree: its properties show.
    auto* tree = widget<QTreeWidget>(window.列表框4);
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_TRUE(root != nullptr && root->childCount() == 1);
    tree->expandAll();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(root->child(0)).center());
    processEventsFor(50);
    ASSERT_FALSE(window.编辑框1.text().empty()) << "the sprite is selected";
    QWidget* canvas = widget(window.图片框4);

    auto* nameBox = widget<QLineEdit>(window.编辑框6);
    ASSERT_NE(nameBox, nullptr);
    const QString name = nameBox->text();
    ASSERT_FALSE(name.isEmpty());
    QTest::mouseClick(nameBox, Qt::LeftButton);
    // The click may have put the cursor anywhere. From position 0, Delete takes the first
    // character and the paste puts X in its place: abc would become bc and then Xbc.
    nameBox->setCursorPosition(0);
    QTest::keyClick(nameBox, Qt::Key_Delete);
    EXPECT_EQ(nameBox->text(), name.mid(1));
    QApplication::clipboard()->setText("X");
    QTest::keyClick(nameBox, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nameBox->text(), "X" + name.mid(1));
    EXPECT_EQ(state.sceneObjects.size(), 1u) << "neither deleted nor duplicated";

    // Back on the canvas, Delete removes the selected object.
    const project::SceneObject& sprite = state.sceneObjects[0];
    // The canvas uses the scene's coordinates, so two pixels in from the object's corner hits it.
    // The reference points into sceneObjects and is not to be used once Delete has removed the
    // element.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(sprite.x + 2, sprite.y + 2));
    processEventsFor(50);
    ASSERT_FALSE(window.编辑框1.text().empty()) << "still selected";
    // Sent to whatever has the focus, not to the canvas by name: the key would land in the name
    // box again if the click had not moved the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_TRUE(state.sceneObjects.empty());
}

TEST_F(StudioQt, TheScriptEditorKeepsWhatWasTypedWhenItsCloseBoxIsPressed) {
    QString menus;
    whenModalShows<QWidget>([&](QWidget* editor) {
        // Its 程序 menu with 保存 and 退出 is there to use.
        if (auto* bar = editor->findChild<QMenuBar*>()) {
            for (QAction* menu : bar->actions()) {
                menus += menu->text() + ":";
                if (menu->menu() != nullptr)
                    for (QAction* item : menu->menu()->actions())
                        menus += item->text() + ",";
            }
        }
        auto* box = editor->findChild<QPlainTextEdit*>();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        // The click may set the cursor inside the text; from the end, abc follows the 启动 already
        // there and gives 启动abc.
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, "abc");
        editor->close();
    });
    click(window.图片框12); // the edge strip of the components pane
    processEventsFor(100);
    EXPECT_EQ(state.windowSections[1], gbk(u8"启动abc"));
    EXPECT_EQ(menus, qt(u8"&F.程序:保存,退出,&S.帮助:帮助文档,"));
    EXPECT_TRUE(project::projectHasChanges(studio));
}

TEST_F(StudioQt, ANameThatCannotBeAVariableIsRefusedWithTheReasonAndTheBoxShowsTheKeptName) {
    placeSprite();
    auto* tree = widget<QTreeWidget>(window.列表框4);
    ASSERT_NE(tree, nullptr);
    tree->expandAll();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(0)->child(0)).center());
    processEventsFor(50);
    auto* nameBox = widget<QLineEdit>(window.编辑框6);
    ASSERT_NE(nameBox, nullptr);
    const QString name = nameBox->text();
    QTest::mouseClick(nameBox, Qt::LeftButton);
    // false means without selecting, so that typed keys are added to the name and do not replace
    // it.
    nameBox->end(false);

    QString message;
    whenModalShows<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::keyClick(nameBox, Qt::Key_Space);
    EXPECT_TRUE(message.startsWith(qt(u8"名称不能含有空格或换行"))) << message.toStdString();
    EXPECT_EQ(nameBox->text(), name);
    EXPECT_EQ(base::gbkToUtf8(state.sceneObjects[0].name), name.toStdString());

    // The letter arrives at the end of the name, so putting the kept name back has also left the
    // cursor there, and typing goes on as before.
    QTest::keyClick(nameBox, Qt::Key_A);
    EXPECT_EQ(base::gbkToUtf8(state.sceneObjects[0].name), (name + "a").toStdString());
}

// Selects the placed sprite in the object tree, as the author does.
void selectFirstObjectInTree(QTreeWidget* tree) {
    // visualItemRect is empty for an item under a collapsed parent, so the tree is opened first.
    // The scene needs at least one object for child(0) to exist.
    tree->expandAll();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(0)->child(0)).center());
    processEventsFor(50);
}

TEST_F(StudioQt, AfterTheGameSettingsAndAfterOpeningAProjectThePanelsShowTheGameWindow) {
    // True as soon as one of four signs remains: the frame is visible, 窗口框 is hidden, or the name
    // box or the status line holds text. The expectation of false further down therefore requires
    // all four to be gone.
    auto showsAnObject = [this] {
        return widget(window.外形框4)->isVisible() || !widget(window.窗口框)->isVisible() ||
               !widget<QLineEdit>(window.编辑框6)->text().isEmpty() ||
               !widget<QLabel>(window.标签38)->text().isEmpty();
    };
    for (const char* reload : {"设置", "open"}) {
        // placeSprite() would not do here: it demands exactly one object, and on the second round
        // the sprite of the first may still be in the scene.
        click(window.标签8); // a sprite from the toolbox
        processEventsFor(100);
        auto* tree = widget<QTreeWidget>(window.列表框4);
        ASSERT_NE(tree, nullptr);
        selectFirstObjectInTree(tree);
        // A drag on the canvas writes the status line.
        const project::SceneObject& sprite = state.sceneObjects.back();
        QTest::mouseClick(widget(window.图片框4), Qt::LeftButton, {},
                          QPoint(sprite.x + 2, sprite.y + 2));
        processEventsFor(50);
        ASSERT_TRUE(showsAnObject()) << reload;
        if (std::string(reload) == "设置") {
            whenModalShows<QWidget>([](QWidget* settings) { settings->close(); });
            click(window.设置);
        } else {
            // The new sprite is an unsaved change, so opening asks; No drops it and lets the
            // project be read again.
            whenModalShows<QMessageBox>([](QMessageBox* box) {
                QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
            });
            openFromRecentList();
        }
        processEventsFor(100);
        EXPECT_EQ(window.编辑框1.text(), "0") << reload;
        EXPECT_FALSE(showsAnObject()) << reload;
        EXPECT_EQ(widget<QListWidget>(window.列表框6)->count(), 0) << reload;
    }
}

TEST_F(StudioQt, AProjectWhoseObjectsHaveNoSizeYetOpensUnchanged) {
    project::StudioState stored;
    stored.windowSettings = state.windowSettings;
    project::SceneObject text;
    text.text = gbk(u8"标签");
    text.fontOrCommand = gbk(u8"宋体");
    text.fontSize = 9;
    text.name = gbk(u8"文字1");
    text.textColour = 0xFFFFFF;
    stored.sceneObjects.push_back(text); // stored 0 x 0, as a new object is
    write(project, project::serializeCurrentWindow(stored));
    openFromRecentList();
    processEventsFor(200); // a few canvas redraws
    ASSERT_EQ(state.sceneObjects.size(), 1u);
    // The text has two full-width characters; 9 points are 12 pixels at 96 dpi, and 2 x 12 = 24.
    EXPECT_EQ(state.sceneObjects[0].width, 24) << "sized by its drawing";
    // The redraw has filled in a size that the file does not have, and this difference must not
    // count as an edit.
    EXPECT_FALSE(caption().endsWith(" *")) << caption().toStdString();
    EXPECT_FALSE(project::projectHasChanges(studio));

    // An edit still counts, sizes of objects drawn later or not.
    click(window.标签8);
    processEventsFor(100);
    EXPECT_TRUE(caption().endsWith(" *"));
}

} // namespace

// A PC build loads every sub-window into the designer and comes back to the
// main window: the designer's trees then show the main window as before,
// with the very widget items they had.
TEST_F(StudioQt, AfterABuildTheDesignersTreesShowTheMainWindowWithTheirItemsKept) {
    base::createFolder(inRun("lib"));
    write(inRun(gbk(u8"lib/甲.bmp")), solidBmp(8, 8, 200, 0, 0));
    write(inRun(gbk(u8"lib/乙.bmp")), solidBmp(8, 8, 0, 0, 200));
    const auto sprite = [](const char8_t* picture, const char8_t* name) {
        return gbk(u8"创建精灵[r-o=o-m]") + gbk(picture) +
               gbk(u8"[r-o=o-m]10[r-o=o-m]20[r-o=o-m]") + gbk(name) +
               "[r-o=o-m]1[r-o=o-m]0[r-o=o-m]8[r-o=o-m]8";
    };
    const std::string header = gbk(u8"属性[r-o=o-m]游戏[r-o=o-m]300[r-o=o-m]300[r-o=o-m]游戏\r\n");
    const std::string parts = gbk(u8".子程序.子程序.子程序.子程序");
    write(project, header + sprite(u8"甲.bmp", u8"精灵1") + "\r\n" + sprite(u8"乙.bmp", u8"精灵2") +
                       gbk(u8"\r\n窗口[r-o=o-m]关卡1") + parts);
    // The sub-window has three objects under other names, against two in the main window, so a
    // tree left showing it could not pass for the right one.
    write(inRun(gbk(u8"关卡1")), header + sprite(u8"乙.bmp", u8"敌人1") + "\r\n" +
                                    sprite(u8"乙.bmp", u8"敌人2") + "\r\n" +
                                    sprite(u8"甲.bmp", u8"敌人3") + parts);
    openFromRecentList();
    processEventsFor(20);
    auto* objects = widget<QTreeWidget>(window.列表框4);
    auto* resources = widget<QTreeWidget>(window.列表框3);
    ASSERT_TRUE(objects != nullptr && resources != nullptr);
    const auto children = [](QTreeWidget* tree) {
        QStringList texts;
        QTreeWidgetItem* root = tree->topLevelItem(0);
        for (int i = 0; root != nullptr && i < root->childCount(); ++i)
            texts << root->child(i)->text(0);
        return texts;
    };
    ASSERT_EQ(children(objects), (QStringList{qt(u8"精灵1"), qt(u8"精灵2")}));
    ASSERT_EQ(children(resources),
              (QStringList{qt(u8"窗口数据.date"), qt(u8"甲.bmp"), qt(u8"乙.bmp")}));
    // Remembered by address: items made anew could carry the same texts, and only the pointers
    // tell them apart.
    QTreeWidgetItem* objectRoot = objects->topLevelItem(0);
    QTreeWidgetItem* firstObject = objectRoot->child(0);
    QTreeWidgetItem* resourceRoot = resources->topLevelItem(0);

    // D.编译, PC in the chooser, and the folder typed into the folder dialog.
    const std::string folder = inRun("game");
    base::createFolder(folder);
    whenModalShows<QWidget>([](QWidget* chooser) {
        for (QLabel* label : chooser->findChildren<QLabel*>())
            if (label->text() == "PC")
                QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
    });
    whenModalShows<QFileDialog>([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(base::nativePath(folder)));
        QTest::keyClick(name, Qt::Key_Return);
    });
    click(window.标签74);
    processEventsFor(20);
    EXPECT_TRUE(window.编辑框5.text().ends_with(gbk(u8"编译完毕.."))) << base::gbkToUtf8(window.编辑框5.text());
    // 敌人3 is the last object of the sub-window, and the file is read from the output folder, not
    // from the project's own copy.
    EXPECT_NE(read(base::joinPath(folder, gbk(u8"关卡1"))).find(gbk(u8"敌人3")), std::string::npos)
        << "the sub-window was built";
    EXPECT_EQ(children(objects), (QStringList{qt(u8"精灵1"), qt(u8"精灵2")}));
    EXPECT_EQ(children(resources),
              (QStringList{qt(u8"窗口数据.date"), qt(u8"甲.bmp"), qt(u8"乙.bmp")}));
    EXPECT_EQ(objects->topLevelItem(0), objectRoot);
    EXPECT_EQ(objectRoot->child(0), firstObject);
    EXPECT_EQ(resources->topLevelItem(0), resourceRoot);
    EXPECT_TRUE(objectRoot->isExpanded());
}
