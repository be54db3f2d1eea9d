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
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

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

// The family and the pixel size that a surface's font settings give.
struct FontChoice {
    const std::string* family = nullptr; // lives as long as the program
    int pixelSize = 12;
};

FontChoice fontChoiceFor(const Surface& surface) {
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
    return {&shape.family, std::clamp(static_cast<int>(size), 1, 4096)};
}

QFont fontOf(const FontChoice& choice) {
    QFont font(QString::fromStdString(*choice.family));
    font.setPixelSize(choice.pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// One line of text laid out in one font: its measures and the glyphs
// rasterised into the whole box they can touch (see drawText), one byte a
// pixel, non-zero where a glyph covers it. Boxes too large to keep have no
// glyphs here and are rasterised where they are drawn.
struct LaidOutText {
    int advance = 0; // the width, rounded up
    int height = 0;  // the line height, rounded up
    int margin = 0;  // room left and right for glyphs that reach past the advance
    double ascent = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    std::vector<unsigned char> coverage; // boxWidth x boxHeight, or empty
};

constexpr std::int64_t largestKeptBox = 256 * 1024; // pixels

LaidOutText layOut(const QFont& font, const QString& line) {
    const QFontMetricsF metrics(font);
    LaidOutText text;
    text.advance = static_cast<int>(std::ceil(metrics.horizontalAdvance(line)));
    text.height = static_cast<int>(std::ceil(metrics.height()));
    text.margin = static_cast<int>(std::ceil(metrics.height() / 4)) + 1;
    text.ascent = metrics.ascent();
    const std::int64_t boxWidth = std::int64_t{text.advance} + 2 * text.margin;
    const std::int64_t boxHeight = std::int64_t{text.height} + 1;
    if (boxWidth <= 0 || boxHeight <= 0 || boxWidth * boxHeight > largestKeptBox)
        return text;
    text.boxWidth = static_cast<int>(boxWidth);
    text.boxHeight = static_cast<int>(boxHeight);
    QImage mask(text.boxWidth, text.boxHeight, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 0, 255));
        painter.drawText(QPointF(text.margin, text.ascent), line);
    }
    text.coverage.resize(static_cast<std::size_t>(text.boxWidth) * text.boxHeight);
    for (int row = 0; row < text.boxHeight; ++row)
        std::copy_n(mask.constScanLine(row), text.boxWidth,
                    text.coverage.begin() + static_cast<std::ptrdiff_t>(row) * text.boxWidth);
    return text;
}

// Texts laid out before, by font and text: the same texts are drawn again
// at every redraw. Emptied when it grows past its limit.
class TextCache {
  public:
    std::shared_ptr<const LaidOutText> find(const FontChoice& choice, std::string_view text) {
        std::string key = keyOf(choice, text);
        {
            std::lock_guard lock(mutex_);
            if (auto found = entries_.find(key); found != entries_.end())
                return found->second;
        }
        auto laidOut = std::make_shared<const LaidOutText>(
            layOut(fontOf(choice), QString::fromStdString(base::gbkToUtf8(text))));
        std::lock_guard lock(mutex_);
        bytes_ += laidOut->coverage.size() + key.size();
        if (entries_.size() >= maximumEntries || bytes_ > maximumBytes) {
            entries_.clear();
            bytes_ = laidOut->coverage.size() + key.size();
        }
        entries_.emplace(std::move(key), laidOut);
        return laidOut;
    }

  private:
    static std::string keyOf(const FontChoice& choice, std::string_view text) {
        std::string key = *choice.family;
        key += '\0';
        key += std::to_string(choice.pixelSize);
        key += '\0';
        key += text;
        return key;
    }
    static constexpr std::size_t maximumEntries = 4096;
    static constexpr std::size_t maximumBytes = 4u * 1024 * 1024;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const LaidOutText>> entries_;
    std::size_t bytes_ = 0;
};

TextCache& textCache() {
    static TextCache* cache = new TextCache; // outlives every static that draws text
    return *cache;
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
    return textCache().find(fontChoiceFor(*this), text)->advance;
}

void Surface::drawText(std::string_view text, int x, int y, Argb colour) {
    if (text.empty() || isEmpty() || !textRuntimeAvailable())
        return;
    const FontChoice choice = fontChoiceFor(*this);
    const std::shared_ptr<const LaidOutText> laidOut = textCache().find(choice, text);
    // The box the glyphs can touch, a little wider than the advance for
    // overhanging glyphs, cut to the surface.
    const std::int64_t boxLeft = static_cast<std::int64_t>(x) - laidOut->margin;
    const std::int64_t boxRight = x + static_cast<std::int64_t>(laidOut->advance) + laidOut->margin;
    const std::int64_t boxBottom = y + static_cast<std::int64_t>(laidOut->height) + 1;
    const int left = static_cast<int>(std::max<std::int64_t>(boxLeft, 0));
    const int top = std::max(y, 0);
    const int right = static_cast<int>(std::min<std::int64_t>(boxRight, width()));
    const int bottom = static_cast<int>(std::min<std::int64_t>(boxBottom, height()));
    if (left >= right || top >= bottom)
        return;
    // Only the part inside the clip is written; the glyphs are laid out in
    // the same box as without it, so they land on the same pixels.
    const int writeLeft = std::max(left, SurfaceAccess::clipLeft(*this));
    const int writeTop = std::max(top, SurfaceAccess::clipTop(*this));
    const int writeRight = std::min(right, SurfaceAccess::clipRight(*this));
    const int writeBottom = std::min(bottom, SurfaceAccess::clipBottom(*this));
    if (writeLeft >= writeRight || writeTop >= writeBottom)
        return;

    Argb* out = writablePixels();
    colour |= 0xFF000000u;
    if (!laidOut->coverage.empty()) {
        // The kept glyphs of the whole box; (boxLeft, y) is its corner.
        for (int row = writeTop; row < writeBottom; ++row) {
            const unsigned char* coverage =
                laidOut->coverage.data() + static_cast<std::size_t>(row - y) * laidOut->boxWidth;
            Argb* target = out + static_cast<std::size_t>(row) * width();
            for (int column = writeLeft; column < writeRight; ++column)
                if (coverage[column - boxLeft])
                    target[column] = colour;
        }
        return;
    }
    // A box too large to keep: the glyphs of the part on the surface only.
    QImage mask(right - left, bottom - top, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setFont(fontOf(choice));
        painter.setPen(QColor(0, 0, 0, 255));
        painter.drawText(QPointF(x - left, y - top + laidOut->ascent),
                         QString::fromStdString(base::gbkToUtf8(text)));
    }
    for (int row = writeTop; row < writeBottom; ++row) {
        const uchar* coverage = mask.constScanLine(row - top);
        Argb* target = out + static_cast<std::size_t>(row) * width();
        for (int column = writeLeft; column < writeRight; ++column)
            if (coverage[column - left])
                target[column] = colour;
    }
}

} // namespace platform::gfx
