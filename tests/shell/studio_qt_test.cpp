// The studio's main window on the Qt backend, offscreen, driven by real mouse
// and key events: nothing the author made is lost when they close, open
// another project, type into a box or leave the script editor. Compiled as
// UTF-8: the model's GBK texts are converted at the edge.
#include "base/encoding.h"
#include "base/files.h"
#include "build/window_script.h"
#include "editing/script_editor_window.h"
#include "platform/qt/qt_backend.h"
#include "project/change_mark.h"
#include "project/scratch_run_directory.h"
#include "project/studio.h"
#include "project/window_file.h"
#include "shell/main_window_shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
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

std::string gbk(const char8_t* text) {
    return base::utf8ToGbk(reinterpret_cast<const char*>(text));
}
QString qt(const char8_t* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

platform::qt::QtBackend& backend() {
    static int argc = 0;
    // Never destroyed: Qt does not take kindly to an application that ends
    // among the static destructors.
    static auto* qtBackend = new platform::qt::QtBackend(argc, nullptr);
    return *qtBackend;
}

// Runs `work` on the next modal widget of the given type once it is shown
// (a message box or a window opened modally runs its own loop, so the test
// answers from a timer inside it).
template <class Widget> void whenModalShows(std::function<void(Widget*)> work) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, work] {
        auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget());
        if (widget == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        work(widget);
    });
    timer->start();
}

void processEventsFor(int ms) {
    QTest::qWait(ms);
}

class StudioQt : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        project = inRun("game.txt");
        write(project, gbk(u8"属性[r-o=o-m]游戏[r-o=o-m]300[r-o=o-m]300[r-o=o-m]游戏\r\n"
                           u8".子程序启动.子程序.子程序.子程序"));
        write(inRun("notes.i"), project + "fas[]wfd");
        project::bindWindowFileOperations(studio);
        build::bindScriptOperations(studio);
        shell::bindMainWindow(studio);
        window.open();
        widget(window)->activateWindow();
        processEventsFor(50);
        openFromRecentList();
    }
    void TearDown() override {
        if (window.isOpen())
            window.close();
        ScratchRunDirectory::TearDown();
    }

    QWidget* widget(const ui::Control& control) { return backend().widgetOf(control); }
    template <class T> T* widget(const ui::Control& control) {
        auto* found = qobject_cast<T*>(widget(control));
        EXPECT_NE(found, nullptr) << control.name();
        return found;
    }
    void click(const ui::Control& control) {
        QTest::mouseClick(widget(control), Qt::LeftButton, {}, QPoint(3, 3));
    }

    // A double click on the start page's entry, as the author opens a project.
    void openFromRecentList() {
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
    click(window.标签72); // 打开 on the menu strip
    EXPECT_EQ(question, qt(u8"当前项目已改变是否保存"));
    EXPECT_EQ(state.projectFilePath, project);
    EXPECT_EQ(state.sceneObjects.size(), 1u);
    EXPECT_TRUE(caption().endsWith(" *"));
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
    nameBox->setCursorPosition(0);
    QTest::keyClick(nameBox, Qt::Key_Delete);
    EXPECT_EQ(nameBox->text(), name.mid(1));
    QApplication::clipboard()->setText("X");
    QTest::keyClick(nameBox, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nameBox->text(), "X" + name.mid(1));
    EXPECT_EQ(state.sceneObjects.size(), 1u) << "neither deleted nor duplicated";

    // Back on the canvas, Delete removes the selected object.
    const project::SceneObject& sprite = state.sceneObjects[0];
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(sprite.x + 2, sprite.y + 2));
    processEventsFor(50);
    ASSERT_FALSE(window.编辑框1.text().empty()) << "still selected";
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

    QTest::keyClick(nameBox, Qt::Key_A);
    EXPECT_EQ(base::gbkToUtf8(state.sceneObjects[0].name), (name + "a").toStdString());
}

// Selects the placed sprite in the object tree, as the author does.
void selectFirstObjectInTree(QTreeWidget* tree) {
    tree->expandAll();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(0)->child(0)).center());
    processEventsFor(50);
}

TEST_F(StudioQt, AfterTheGameSettingsAndAfterOpeningAProjectThePanelsShowTheGameWindow) {
    auto showsAnObject = [this] {
        return widget(window.外形框4)->isVisible() || !widget(window.窗口框)->isVisible() ||
               !widget<QLineEdit>(window.编辑框6)->text().isEmpty() ||
               !widget<QLabel>(window.标签38)->text().isEmpty();
    };
    for (const char* reload : {"设置", "open"}) {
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
    EXPECT_EQ(state.sceneObjects[0].width, 24) << "sized by its drawing";
    EXPECT_FALSE(caption().endsWith(" *")) << caption().toStdString();
    EXPECT_FALSE(project::projectHasChanges(studio));

    // An edit still counts, sizes of objects drawn later or not.
    click(window.标签8);
    processEventsFor(100);
    EXPECT_TRUE(caption().endsWith(" *"));
}

} // namespace
