/*
 * Carries out the model's calls with Qt widgets, dialogs, timers and processes, and hands what
 * happens back to the attached application. The state they share sits in Impl: the application set
 * by attach and cleared by detach, the single timer that timersChanged arms, and modalLoops and
 * mainLoopRunning, which tell windowClosed what event loop to end. A window is built in
 * windowOpened, gets its frame size in windowShown and is taken apart in windowClosed, while
 * runModal and runMainLoop block until that happens. Work posted to the application comes in
 * through wake, and the end of a watched program through programEnds, whose mutex guards its own
 * pointer to the application.
 */
#include "platform/qt/qt_backend.h"

#include "platform/qt/impl.h"
#include "platform/qt/text.h"
#include "platform/qt/widgets.h"
#include "platform/ui/process.h"

#include <base/files.h>

#include <QBuffer>
#include <QCursor>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QInputEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// In the sanitizer build: the web engine frees some of its own objects
// through a base of another size, which AddressSanitizer would stop every
// program showing a page for. The programs without the Qt backend (the
// headless tests, the fuzz harnesses) keep the check.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
#endif

namespace platform::qt {

namespace {

int fakeArgc = 1;
char fakeName[] = "quilkit";
char* fakeArgv[] = {fakeName, nullptr};

std::string pngOf(const QImage& image) {
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    // PNG data holds zero bytes, so the length comes from the array and not from a terminator.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// "text|*.a;*.b|text|*.c" as Qt writes it: "text (*.a *.b);;text (*.c)".
QString qtFilter(const std::string& filter) {
    QStringList parts = toQt(filter).split(QLatin1Char('|'));
    QStringList out;
    // Takes the parts in pairs and drops a last one without a pattern: "Text|*.txt|All" splits
    // into three, the loop ends at i = 2 and "Text (*.txt)" is left. Both values go into one arg
    // call, so a "%2" within the text is not taken for a place to fill.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(
            parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}

// Paths from the model become native ones here, and systemOf turns a dialog's answer back; in
// between QString reads and writes the native form as UTF-8.
QString nativeOf(std::string_view systemPath) {
    return QString::fromStdString(base::nativePath(systemPath));
}

std::string systemOf(const QString& native) {
    return base::systemPathFromNative(native.toStdString());
}

// Qt's own texts (the buttons and labels of the standard boxes and dialogs)
// in Chinese, as every other text of the programs, whatever the desktop's
// language.
void installQtTranslations() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (const char* catalogue : {"qtbase", "qtmultimedia"}) {
        // Installing a translator does not hand it over, so the application is its parent and
        // frees it. This is why the function can run only once the application exists. A catalogue
        // that cannot be loaded leaves Qt's built-in texts in place.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(chinese, QString::fromLatin1(catalogue), QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

} // namespace

QtBackend::Impl::Impl() {
    // One shot at a time: timersChanged sets it for the nearest due time of the model. Qt's
    // default coarse timers may be off by about five percent, hence the precise type.
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, this, [this] {
        if (app != nullptr)
            app->fireDueTimers();
    });
}

// Boxes and dialogs open over the program's active window, as the model
// knows it: without a window manager Qt may know none.
QWidget* QtBackend::Impl::dialogParent() const {
    if (app != nullptr && app->activeWindow() != nullptr)
        if (QWidget* w = widget(*app->activeWindow()))
            return w;
    return QApplication::activeWindow();
}

QtBackend::QtBackend(int& argc, char** argv) {
    // An application made elsewhere is used as it is: application_ then stays null, so the
    // destructor leaves that application alone, and no translations are installed.
    if (QApplication::instance() == nullptr) {
        // The web browser's sandbox cannot run as root. Its OpenGL context is
        // made when its module loads (media_modules.cpp), not here: making
        // one costs a program that shows no page much of its start-up.
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        if (argc == 0 || argv == nullptr)
            application_ = std::make_unique<QApplication>(fakeArgc, fakeArgv);
        else
            application_ = std::make_unique<QApplication>(argc, argv);
        installQtTranslations();
    }
    // Comes after the application, since Impl holds Qt objects such as the timer; the destructor
    // takes them down in the opposite order.
    impl_ = std::make_unique<Impl>();
}

QtBackend::~QtBackend() {
    impl_.reset();
    // Widgets of closed windows wait for deletion; they go before the application.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* QtBackend::widgetOf(const ui::Control& control) const {
    impl_->flushAllItems();
    return impl_->widget(control);
}

const base::Clock& QtBackend::clock() const {
    return impl_->systemClock;
}

void QtBackend::attach(ui::Application& application) {
    impl_->app = &application;
    // impl_->app is read on the UI thread without a lock. programEnds has a pointer of its own
    // because the callback of watchProgram reads it under this mutex.
    std::lock_guard lock(impl_->programEnds->mutex);
    impl_->programEnds->app = &application;
}

void QtBackend::detach(ui::Application& application) {
    // Another application may have been attached in the meantime; detaching an earlier one must
    // not cut off the current one.
    if (impl_->app == &application) {
        impl_->app = nullptr;
        {
            std::lock_guard lock(impl_->programEnds->mutex);
            impl_->programEnds->app = nullptr;
        }
        impl_->timer.stop();
    }
}

void QtBackend::windowOpened(ui::Window& window) {
    impl_->buildWindow(window);
}

void QtBackend::windowShown(ui::Window& window) {
    QWidget* w = impl_->widget(window);
    if (w == nullptr)
        return;
    {
        Updating guard(*impl_);
        // Modality has to be set before show, as Qt does not apply a change of it to a visible
        // window.
        if (window.isModal())
            w->setWindowModality(Qt::ApplicationModal);
        // Qt would give the focus to the first control that takes it; the
        // model gives it to none until a press or the program does.
        if (window.focusedControl() == nullptr)
            w->setFocus(Qt::OtherFocusReason);
        w->show();
        // Now the frame around the client area is known.
        QSize extent = w->frameGeometry().size() - w->size();
        window.setFrameExtent({extent.width(), extent.height()});
        impl_->applyWindowGeometry(window);
    }
    w->activateWindow();
    w->raise();
}

void QtBackend::windowClosed(ui::Window& window) {
    // Looked up before the forget calls below, because the widget is found through the control and
    // is still needed for hiding and deletion.
    QWidget* w = impl_->widget(window);
    for (ui::Control* c : window.controls())
        impl_->forget(*c);
    impl_->forget(window);
    if (w != nullptr) {
        w->hide();
        w->deleteLater(); // it may be running its own event right now
    }
    // Only asks the loop to end. The loop is a local of runModal, which removes the entry itself
    // once exec has returned.
    if (auto loop = impl_->modalLoops.find(&window); loop != impl_->modalLoops.end())
        loop->second->quit();
    // Leaves the main loop when no other open window keeps the program alive. With a main window
    // and a tool window that does not count, closing the main window ends the program although the
    // tool window is still open; runMainLoop then returns 0.
    if (impl_->mainLoopRunning && impl_->app != nullptr) {
        // The window is still on the open list until this returns.
        bool others = false;
        for (ui::Window* open : impl_->app->openWindows())
            others = others || (open != &window && open->keepsProgramAlive());
        if (!others)
            QCoreApplication::exit(0);
    }
}

void QtBackend::controlAdded(ui::Control& control) {
    // Without a container widget there is nothing to build in.
    QWidget* parent = impl_->containerWidgetFor(control);
    if (parent == nullptr)
        return;
    // Qt keeps a child hidden when it is added to a parent already on the screen, so visibility is
    // set explicitly, from what the model says of the control.
    if (QWidget* w = impl_->build(control, parent))
        w->setVisible(Impl::shownInContainer(control));
}

void QtBackend::controlRemoved(ui::Control& control) {
    // The QPointer becomes null if the widget is deleted while forget runs, so the check below
    // never meets a dangling pointer.
    QPointer<QWidget> w = impl_->widget(control);
    impl_->forget(control);
    if (w) {
        w->hide();
        w->deleteLater();
    }
}

void QtBackend::changed(ui::Control& control, ui::Property what) {
    impl_->apply(control, what);
}

void QtBackend::runModal(ui::Window& window) {
    // Needed for more than speed: the loop ends through windowClosed, which would not come again
    // for a window that is already closed, and the caller would hang.
    if (!window.isOpen())
        return;
    QEventLoop loop;
    // Entered before exec, so that a handler closing the window from inside the loop finds it.
    impl_->modalLoops[&window] = &loop;
    loop.exec();
    impl_->modalLoops.erase(&window);
}

int QtBackend::runMainLoop() {
    // The windows may all have been closed before the loop starts; no later close would then end
    // it.
    if (impl_->app == nullptr || !impl_->app->keepsRunning())
        return 0;
    // True only while exec runs, so a window closed earlier, for instance in a modal loop before
    // the main one, does not call exit.
    impl_->mainLoopRunning = true;
    int code = QApplication::exec();
    impl_->mainLoopRunning = false;
    return code;
}

void QtBackend::endProgram(int exitCode) {
    std::fflush(nullptr);
    // std::exit does not unwind the stack: a backend that is a local variable of main does not get
    // its destructor run.
    std::exit(exitCode);
}

void QtBackend::popupMenu(ui::Menu& menu, ui::Point screenPoint) {
    QMenu popup;
    impl_->addMenuItems(menu.window(), menu, &popup);
    // Blocks until the menu is closed. The popup owns the actions and submenus added above, and
    // they go with it on return.
    popup.exec(QPoint(screenPoint.x, screenPoint.y));
}

void QtBackend::socketConnect(ui::ClientSocket& socket) {
    impl_->socketConnect(socket);
}

bool QtBackend::socketSend(ui::ClientSocket& socket, std::string_view bytes) {
    return impl_->socketSend(socket, bytes);
}

void QtBackend::socketClose(ui::ClientSocket& socket) {
    impl_->socketClose(socket);
}

void QtBackend::dropTargetsChanged(ui::FileDropTarget& target) {
    for (ui::Control* c : target.targets())
        impl_->acceptDrops(*c);
}

void QtBackend::timersChanged() {
    if (impl_->app == nullptr)
        return;
    std::optional<std::int64_t> due = impl_->app->nextTimerDue();
    if (!due) {
        impl_->timer.stop();
        return;
    }
    // An overdue timer gives a negative wait, say 1000 - 1200 = -200, which becomes 0 and fires on
    // the next pass of the loop. The upper bound of a day, 86,400,000 ms, keeps the cast within
    // int: 30 days would be 2,592,000,000, above its largest value.
    std::int64_t wait = *due - impl_->systemClock.nowMs();
    impl_->timer.start(static_cast<int>(std::clamp<std::int64_t>(wait, 0, 24 * 3600 * 1000)));
}

namespace {

// Keeps the input that arrives while a long handler takes in events, to be
// delivered again afterwards in its order. (Qt counts a window manager's
// close request as input, so input cannot simply be left in the queue.)
class HeldInput : public QObject {
  public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (dynamic_cast<QInputEvent*>(event) == nullptr)
            return false;
        // The event belongs to Qt and is gone after this call, so a copy is kept; returning true
        // stops the delivery. The receiver may be deleted before the copy is delivered, hence the
        // QPointer.
        held_.emplace_back(receiver, event->clone());
        return true;
    }
    void deliverLater() {
        for (auto& [receiver, event] : held_)
            if (receiver)
                QCoreApplication::postEvent(receiver, event.release());
        held_.clear();
    }

  private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

} // namespace

void QtBackend::takeWindowSystemEvents() {
    // The model holds back timers and posted work while this runs.
    HeldInput input;
    qApp->installEventFilter(&input);
    // Socket notifiers are left out but not lost: data waiting on a socket is announced by a later
    // pass of the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(&input);
    input.deliverLater();
}

void QtBackend::wake() {
    // The queued call runs in the thread of impl_, whatever thread wake is called from, and never
    // inside wake itself. With impl_ as its context, Qt drops a call still waiting when impl_ is
    // destroyed.
    QMetaObject::invokeMethod(
        impl_.get(),
        [this] {
            if (impl_->app != nullptr)
                impl_->app->runPosted();
        },
        Qt::QueuedConnection);
}

int QtBackend::messageBox(std::string_view text, int flags, std::string_view title) {
    namespace mb = ui::message_box;
    QMessageBox box(impl_->dialogParent());
    box.setText(toQt(text));
    box.setWindowTitle(toQt(title));
    // The flags hold two choices: bits 4 to 7 the icon, bits 0 to 3 the buttons. 0x31, for
    // example, splits into 0x30 and 0x1.
    switch (flags & 0xF0) {
    case mb::iconError:
        box.setIcon(QMessageBox::Critical);
        break;
    case mb::iconQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case mb::iconWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case mb::iconInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    // One list serves both ways: it says what buttons to show and, after exec, what answer of the
    // model the pressed one stands for.
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
    switch (flags & 0xF) {
    case mb::okCancel:
        buttons = {{QMessageBox::Ok, mb::pressedOk}, {QMessageBox::Cancel, mb::pressedCancel}};
        break;
    case mb::abortRetryIgnore:
        buttons = {{QMessageBox::Abort, mb::pressedAbort},
                   {QMessageBox::Retry, mb::pressedRetry},
                   {QMessageBox::Ignore, mb::pressedIgnore}};
        break;
    case mb::yesNoCancel:
        buttons = {{QMessageBox::Yes, mb::pressedYes},
                   {QMessageBox::No, mb::pressedNo},
                   {QMessageBox::Cancel, mb::pressedCancel}};
        break;
    case mb::yesNo:
        buttons = {{QMessageBox::Yes, mb::pressedYes}, {QMessageBox::No, mb::pressedNo}};
        break;
    case mb::retryCancel:
        buttons = {{QMessageBox::Retry, mb::pressedRetry},
                   {QMessageBox::Cancel, mb::pressedCancel}};
        break;
    default:
        buttons = {{QMessageBox::Ok, mb::pressedOk}};
        break;
    }
    QMessageBox::StandardButtons set;
    for (auto& b : buttons)
        set |= b.first;
    box.setStandardButtons(set);
    int pressed = box.exec();
    for (auto& b : buttons)
        if (pressed == b.first)
            return b.second;
    // Closed with the caption button: the cancelling answer when there is one.
    return (flags & 0xF) == mb::ok ? mb::pressedOk : mb::pressedCancel;
}

ui::InputBoxAnswer QtBackend::inputBox(std::string_view prompt, std::string_view title,
                                       std::string_view initialText) {
    QInputDialog dialog(impl_->dialogParent());
    dialog.setLabelText(toQt(prompt));
    dialog.setWindowTitle(toQt(title));
    dialog.setTextValue(toQt(initialText));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString typed = dialog.textValue();
    std::string text = fromQt(typed);
    // Converts the text back to see whether it survived the system's encoding; a character that
    // does not come back the same makes the answer lossy. This has to be done before text is moved
    // into the answer.
    const bool lossy = toQt(text) != typed;
    return {std::move(text), true, lossy};
}

std::optional<std::string> QtBackend::browseForFolder(std::string_view title) {
    QString folder = QFileDialog::getExistingDirectory(impl_->dialogParent(), toQt(title));
    if (folder.isEmpty())
        return std::nullopt;
    return systemOf(folder);
}

std::optional<std::string> QtBackend::chooseFile(const ui::FileDialogRequest& request) {
    // The dialog starts at folder/name when both are given and at whichever is given otherwise;
    // with neither, start stays empty and Qt chooses the folder.
    QString start = request.initialFolder.empty() ? QString() : nativeOf(request.initialFolder);
    if (!request.fileName.empty())
        start = start.isEmpty() ? nativeOf(request.fileName)
                                : start + QLatin1Char('/') + nativeOf(request.fileName);
    // Over the window whose dialog it is (centred on it), else over the
    // active one.
    QWidget* parent = request.owner != nullptr ? impl_->widget(*request.owner) : nullptr;
    if (parent == nullptr || !parent->isVisible())
        parent = impl_->dialogParent();
    QString chosen =
        request.save
            ? QFileDialog::getSaveFileName(parent, toQt(request.title), start,
                                           qtFilter(request.filter))
            : QFileDialog::getOpenFileName(parent, toQt(request.title), start,
                                           qtFilter(request.filter));
    if (chosen.isEmpty())
        return std::nullopt;
    return systemOf(chosen);
}

ui::Size QtBackend::screenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    return {screen->size().width(), screen->size().height()};
}

ui::Point QtBackend::pointerPosition() {
    QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void QtBackend::setPointerHidden(bool hidden) {
    // Qt stacks override cursors, so two hides would need two restores. Remembering the state
    // makes hide, hide, show end with the pointer visible. It is static because the override
    // cursor belongs to the whole application.
    static bool isHidden = false;
    if (hidden == isHidden)
        return;
    isHidden = hidden;
    if (hidden)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

std::vector<std::string> QtBackend::fontNames() {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(fromQt(family));
    return names;
}

ui::ProgramResult QtBackend::startProgram(const ui::ProgramStart& start) {
    return ui::startProcess(start);
}

ui::ProgramResult QtBackend::watchProgram(const ui::ProgramStart& start, ui::ProgramEnded ended) {
    return ui::startWatchedProcess(
        start, [relay = impl_->programEnds, ended](const ui::ProgramResult& result) {
            std::lock_guard lock(relay->mutex);
            if (relay->app != nullptr)
                relay->app->post([ended, result] { ended(result); });
        });
}

bool QtBackend::openAddress(std::string_view address) {
    return ui::openWithDesktop(address);
}

void QtBackend::beep() {
    QApplication::beep();
}

std::string QtBackend::windowPicture(const ui::Window& window) {
    impl_->flushAllItems();
    QWidget* w = impl_->widget(window);
    if (w == nullptr)
        return {};
    // Renders the widget itself, so windows lying over it do not show and the frame is missing,
    // whereas screenPicture takes what is on the screen.
    return pngOf(w->grab().toImage());
}

std::string QtBackend::screenPicture() {
    impl_->flushAllItems();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    return pngOf(screen->grabWindow(0).toImage());
}

void QtBackend::pause(int ms, bool processEvents) {
    if (ms <= 0)
        return;
    if (!processEvents) {
        // Blocks the whole thread: nothing is repainted and no timer fires until it is over.
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    // A loop of its own keeps events, timers and handlers going meanwhile. A handler that is still
    // running when the time is up makes the pause longer, since the loop can end only after it
    // returns.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace platform::qt
