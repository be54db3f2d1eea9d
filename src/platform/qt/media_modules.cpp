// Loads the media modules that the program carries: each is written to an
// anonymous memory file (or, where that cannot be run, a temporary file
// removed at once) and opened from there.
#include "platform/qt/media_modules.h"

#include "platform/qt/module_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// Qt Gui keeps the context that every shared OpenGL context shares with;
// only the getter is public. Qt WebEngine sets it through this function too.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace platform::qt {

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void* openFrom(int fd, const std::string& path, std::string_view file, std::string& error) {
    if (!writeAll(fd, file)) {
        error = "cannot write the module";
        return nullptr;
    }
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        error = ::dlerror();
    return handle;
}

void* openModule(std::string_view file, const char* name, std::string& error) {
    int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd >= 0) {
        // The memory file stays open: the loader knows a module by its path,
        // and the number of a closed file would name the next module alike.
        if (void* handle = openFrom(fd, "/proc/self/fd/" + std::to_string(fd), file, error))
            return handle;
        ::close(fd);
    }
    // Memory files may be kept from running; a private file of the temporary folder.
    std::string path = (QDir::tempPath() + QStringLiteral("/%1-XXXXXX").arg(QLatin1String(name)))
                           .toStdString();
    fd = ::mkstemp(path.data());
    if (fd < 0)
        return nullptr;
    void* handle = openFrom(fd, path, file, error);
    ::close(fd);
    ::unlink(path.c_str());
    return handle;
}

template <typename Module>
Module* loadModule(std::string_view file, const char* name, const char* entry) {
    std::string error;
    void* handle = openModule(file, name, error);
    void* symbol = handle != nullptr ? ::dlsym(handle, entry) : nullptr;
    if (symbol == nullptr) {
        std::fprintf(stderr, "%s: cannot load the module: %s\n", name,
                     error.empty() ? "no entry point" : error.c_str());
        return nullptr;
    }
    // The module stays loaded: its widgets and players live until the end.
    return reinterpret_cast<Module* (*)()>(symbol)();
}

QOpenGLContext* sharedContext = nullptr;

void dropSharedContext() {
    if (QOpenGLContext::globalShareContext() == sharedContext)
        qt_gl_set_global_share_context(nullptr);
    delete sharedContext;
    sharedContext = nullptr;
}

// What Qt WebEngine needs before it is loaded, as it would have it made
// along with the application: the attribute, and a context to share with.
void prepareSharedOpenGl() {
    // Qt warns of the attribute set after the application was made, since
    // the context it makes along with the application is then not made;
    // here that context is made below.
    QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString&) {});
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(previous);
    if (QOpenGLContext::globalShareContext() != nullptr)
        return;
    sharedContext = new QOpenGLContext;
    sharedContext->setFormat(QSurfaceFormat::defaultFormat());
    sharedContext->create(); // a failed one leaves WebEngine to draw without
    qt_gl_set_global_share_context(sharedContext);
    qAddPostRoutine(dropSharedContext);
}

} // namespace

WebModule* webModule() {
    static WebModule* module = [] {
        prepareSharedOpenGl();
        return loadModule<WebModule>(webModuleFile(), "quilkit-web", QUILKIT_WEB_MODULE_ENTRY);
    }();
    return module;
}

MediaModule* mediaModule() {
    static MediaModule* module =
        loadModule<MediaModule>(mediaModuleFile(), "quilkit-media", QUILKIT_MEDIA_MODULE_ENTRY);
    return module;
}

CodeModule* codeModule() {
    static CodeModule* module =
        loadModule<CodeModule>(codeModuleFile(), "quilkit-code", QUILKIT_CODE_MODULE_ENTRY);
    return module;
}

} // namespace platform::qt
