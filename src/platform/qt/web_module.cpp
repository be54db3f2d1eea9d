// The web browser module: Qt WebEngine's view. Loaded by media_modules.cpp,
// which makes the shared OpenGL context the view needs before this module
// and WebEngine are loaded.
#include "platform/qt/media_modules.h"

#include <QUrl>
#include <QWebEngineView>

namespace {

class Web final : public platform::qt::WebModule {
  public:
    QWidget* makeBrowser(QWidget* place) override { return new QWebEngineView(place); }
    void showPage(QWidget* browser, const QUrl& url) override {
        auto* view = static_cast<QWebEngineView*>(browser);
        if (view->url() != url)
            view->setUrl(url);
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) platform::qt::WebModule* quilkit_web_module() {
    static Web web;
    return &web;
}
