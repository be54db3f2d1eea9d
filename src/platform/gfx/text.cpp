// Fonts and text drawing: Qt lays out and rasterises the glyphs, without
// smoothing, into a mask; every pixel of the mask gets the colour given.
#include "platform/gfx/surface.h"
#include "platform/gfx/surface_access.h"
#include "platform/gfx/text_runtime.h"

#include "base/encoding.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace platform::gfx {
namespace {

// Names of the system's Chinese fonts that are serif faces (as GBK bytes:
// SongTi, new SongTi, FangSong, KaiTi); every other unknown name is taken as
// a sans-serif face.
bool namesSerifFace(const std::string& gbkName) {
    static const char* const serifNames[] = {"\xCB\xCE\xCC\xE5", "\xD0\xC2\xCB\xCE\xCC\xE5",
                                             "\xB7\xC2\xCB\xCE", "\xBF\xAC\xCC\xE5",
                                             "SimSun",           "NSimSun",
                                             "FangSong",         "KaiTi"};
    for (const char* name : serifNames)
        if (gbkName == name)
            return true;
    return false;
}

// The installed family that fontconfig picks for the name, asking for a
// face with Chinese glyphs: the named font itself when it is installed.
std::string matchFamily(const std::string& gbkName) {
    const std::string utf8Name = base::gbkToUtf8(gbkName);
    FcPattern* pattern = FcPatternCreate();
    if (!utf8Name.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Name.c_str()));
    FcPatternAddString(
        pattern, FC_FAMILY,
        reinterpret_cast<const FcChar8*>(namesSerifFace(gbkName) ? "serif" : "sans-serif"));
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string family;
    FcChar8* value = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
        family = reinterpret_cast<const char*>(value);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

// Per family: how tall a line and how wide a full-width character are, for
// one pixel of font size.
struct FontShape {
    std::string family;
    double lineHeightPerPixel = 1;
    double fullWidthPerPixel = 1;
};

const FontShape& shapeOf(const std::string& gbkName) {
    static std::mutex mutex;
    static std::map<std::string, FontShape> shapes;
    std::lock_guard lock(mutex);
    auto found = shapes.find(gbkName);
    if (found != shapes.end())
        return found->second;
    FontShape shape;
    shape.family = matchFamily(gbkName);
    QFont font(QString::fromStdString(shape.family));
    constexpr int reference = 100;
    font.setPixelSize(reference);
    const QFontMetricsF metrics(font);
    shape.lineHeightPerPixel = std::max(0.5, (metrics.ascent() + metrics.descent()) / reference);
    shape.fullWidthPerPixel =
        std::max(0.5, metrics.horizontalAdvance(QChar(0x4E2D)) / reference); // a Han character
    return shapes.emplace(gbkName, std::move(shape)).first->second;
}

QFont fontFor(const Surface& surface) {
    const FontShape& shape = shapeOf(SurfaceAccess::fontName(surface));
    const int charWidth = SurfaceAccess::fontCharWidth(surface);
    const int lineHeight = SurfaceAccess::fontLineHeight(surface);
    double size = 12;
    const double byWidth = 2.0 * charWidth / shape.fullWidthPerPixel;
    const double byHeight = lineHeight / shape.lineHeightPerPixel;
    if (charWidth > 0 && lineHeight > 0)
        size = std::min(byWidth, byHeight);
    else if (charWidth > 0)
        size = byWidth;
    else if (lineHeight > 0)
        size = byHeight;
    QFont font(QString::fromStdString(shape.family));
    font.setPixelSize(std::clamp(static_cast<int>(size), 1, 4096));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

bool textRuntimeAvailable() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void ensureTextRuntime() {
    if (QCoreApplication::instance())
        return;
    static int argumentCount = 1;
    static char name[] = "quilkit";
    static char* arguments[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never deleted: it must outlive every static that may still draw text.
    new QGuiApplication(argumentCount, arguments);
}

void Surface::setFont(std::string_view name, int charWidth, int lineHeight) {
    fontName_ = std::string(name);
    fontCharWidth_ = charWidth;
    fontLineHeight_ = lineHeight;
}

int Surface::textWidth(std::string_view text) const {
    if (text.empty() || !textRuntimeAvailable())
        return 0;
    const QFontMetricsF metrics(fontFor(*this));
    return static_cast<int>(
        std::ceil(metrics.horizontalAdvance(QString::fromStdString(base::gbkToUtf8(text)))));
}

void Surface::drawText(std::string_view text, int x, int y, Argb colour) {
    if (text.empty() || isEmpty() || !textRuntimeAvailable())
        return;
    const QFont font = fontFor(*this);
    const QFontMetricsF metrics(font);
    const QString line = QString::fromStdString(base::gbkToUtf8(text));
    // The box the glyphs can touch, a little wider than the advance for
    // overhanging glyphs, cut to the surface.
    const int margin = static_cast<int>(std::ceil(metrics.height() / 4)) + 1;
    const std::int64_t boxLeft = static_cast<std::int64_t>(x) - margin;
    const std::int64_t boxRight =
        x + static_cast<std::int64_t>(std::ceil(metrics.horizontalAdvance(line))) + margin;
    const std::int64_t boxBottom = y + static_cast<std::int64_t>(std::ceil(metrics.height())) + 1;
    const int left = static_cast<int>(std::max<std::int64_t>(boxLeft, 0));
    const int top = std::max(y, 0);
    const int right = static_cast<int>(std::min<std::int64_t>(boxRight, width()));
    const int bottom = static_cast<int>(std::min<std::int64_t>(boxBottom, height()));
    // Only the part inside the clip is written; the glyphs are laid out in
    // the same box as without it, so they land on the same pixels.
    const int writeLeft = std::max(left, SurfaceAccess::clipLeft(*this));
    const int writeTop = std::max(top, SurfaceAccess::clipTop(*this));
    const int writeRight = std::min(right, SurfaceAccess::clipRight(*this));
    const int writeBottom = std::min(bottom, SurfaceAccess::clipBottom(*this));
    if (writeLeft >= writeRight || writeTop >= writeBottom)
        return;

    QImage mask(right - left, bottom - top, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 0, 255));
        painter.drawText(QPointF(x - left, y - top + metrics.ascent()), line);
    }
    Argb* out = writablePixels();
    for (int row = writeTop; row < writeBottom; ++row) {
        const uchar* coverage = mask.constScanLine(row - top);
        Argb* target = out + static_cast<std::size_t>(row) * width();
        for (int column = writeLeft; column < writeRight; ++column)
            if (coverage[column - left])
                target[column] = colour | 0xFF000000u;
    }
}

} // namespace platform::gfx
