// Shows the sample form and writes a picture of the screen, for a person to
// look at: sample_form_shot <file.png>
#include "platform/qt/qt_backend.h"
#include "sample_form.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>

#include <base/files.h>

int main(int argc, char** argv) {
    platform::qt::QtBackend backend(argc, argv);
    ui::Application app(backend);
    SampleForm form(app);
    std::vector<std::uint32_t> gradient(120 * 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            gradient[y * 120 + x] = 0xFF000000u | (x * 2) << 16 | (y * 2) << 8 | 128;
    form.图片框4.showFrame(120, 90, 120 * 4, gradient.data());
    form.open();
    form.选择夹1.setCurrentPage(1);
    std::string out = argc > 1 ? argv[1] : "sample_form.png";
    QTimer::singleShot(500, [&] {
        base::writeWholeFile(base::systemPathFromNative(out), app.services().screenPicture());
        form.close();
    });
    return app.run();
}
