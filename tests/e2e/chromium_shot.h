// Headless Chromium as the tests use it: find the browser, load a page and
// take its picture, and read the pixels of that picture.
#pragma once

#include "base/files.h"
#include "base/text.h"
#include "platform/image/image.h"
#include "player/game/program_runner.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace e2e {

struct Pixel {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Pixel&) const = default;
    friend void PrintTo(const Pixel& p, std::ostream* os) {
        *os << "rgb(" << p.red << "," << p.green << "," << p.blue << ")";
    }
};

// The pixels of a 24- or 32-bit BMP, top row first.
class Picture {
  public:
    explicit Picture(const std::string& bmp) : bytes_(bmp) {
        if (bytes_.size() < 54 || bytes_[0] != 'B')
            return;
        offset_ = field(10);
        width_ = field(18);
        height_ = field(22);
        bits_ = field(28) & 0xFFFF;
    }
    int width() const { return width_; }
    int height() const { return height_ < 0 ? -height_ : height_; }
    Pixel at(int x, int y) const {
        const int bytesPerPixel = bits_ / 8;
        const int row = (width_ * bytesPerPixel + 3) / 4 * 4;
        const int line = height_ > 0 ? height_ - 1 - y : y;
        const std::size_t p = static_cast<std::size_t>(offset_ + line * row + x * bytesPerPixel);
        if (bytesPerPixel < 3 || p + 2 >= bytes_.size())
            return {-1, -1, -1};
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes_[i]); };
        return {byte(p + 2), byte(p + 1), byte(p)};
    }

  private:
    int field(std::size_t at) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + i]))
                     << (8 * i);
        return static_cast<int>(value);
    }
    std::string bytes_;
    int offset_ = 0, width_ = 0, height_ = 0, bits_ = 0;
};

inline std::string chromiumProgram() {
    const char* path = std::getenv("PATH");
    for (const std::string& folder : base::splitText(path ? path : "", ":")) {
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
        }
    }
    return {};
}

// Loads `page` (a native path) in a 400 x 400 window, lets its timers run
// for `budgetMs` of virtual time and gives the picture as BMP bytes; the
// PNG and BMP are left at `shotStem` + ".png" / ".bmp". Nothing when
// Chromium failed or drew nothing. With a `log` file (native path) the
// browser writes its log there, the page's console lines among them
// (":CONSOLE").
inline std::optional<std::string> shootPage(const std::string& page, const std::string& shotStem,
                                            const std::string& profile, int budgetMs = 3000,
                                            const std::string& log = {}) {
    const std::string chromium = chromiumProgram();
    if (chromium.empty())
        return std::nullopt;
    const std::string shot = shotStem + ".png";
    std::vector<std::string> arguments = {
        "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
        "--window-size=400,400", "--hide-scrollbars",
        // The page draws from timers; virtual time lets them run before the shot.
        "--virtual-time-budget=" + std::to_string(budgetMs), "--screenshot=" + shot,
        "file://" + page};
    if (::geteuid() == 0)
        arguments.insert(arguments.begin(), "--no-sandbox");
    if (!log.empty())
        arguments.insert(arguments.begin(), {"--enable-logging", "--log-file=" + log});
    player::game::testing::RunningProgram browser(chromium, arguments,
                                                  std::filesystem::path(page).parent_path().string(), {});
    if (browser.waitFor(120) != 0 || !base::fileExists(base::systemPathFromNative(shot)))
        return std::nullopt;
    const std::string bmp = base::systemPathFromNative(shotStem + ".bmp");
    if (!platform::image::convertToBmp(base::systemPathFromNative(shot), bmp))
        return std::nullopt;
    return base::readWholeFile(bmp);
}

} // namespace e2e
