// The scene of the gfx benchmark (1,000 colour-keyed 32 x 32 sprites and 100
// texts moving in a 640 x 480 window) as game objects, drawn frame after
// frame by the player's renderFrame: each sprite read from its picture file
// through the picture cache, each text drawn anew, all into the 2000 x 2000
// back buffer, then presented. SDL2's software renderer does the same blits
// (texts pre-rendered, since it has no text of its own) in the same run, the
// two sides in alternating rounds.
#include "../bench_timing.h"
#include "base/encoding.h"
#include "base/files.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/text_runtime.h"
#include "player/frames/frame_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

using platform::gfx::Argb;
using platform::gfx::Surface;
using player::runtime::GameObject;

constexpr int areaWidth = 640, areaHeight = 480;
constexpr int spriteCount = 1000, textCount = 100, spriteSide = 32;
constexpr Argb keyColour = 0xFFFF00FF;

// Where object i is in a frame: the same walk for both sides.
SDL_Point placeOf(int i, int frame, int spanX, int spanY) {
    // The large odd factor scatters neighbouring numbers, wrapping as unsigned arithmetic may; x
    // uses the remainder of the whole seed and y that of its upper bits. Objects move 3 right and
    // 2 down a frame and wrap round. With spans 656 and 496, object 1 starts at (625, 263), and by
    // frame 10 its x has wrapped to -1.
    const unsigned seed = static_cast<unsigned>(i) * 2654435761u;
    return {static_cast<int>((seed % spanX + frame * 3) % spanX) - 16,
            static_cast<int>(((seed >> 12) % spanY + frame * 2) % spanY) - 16};
}

// The two sides in alternating rounds of 20 frames, so that a change of the
// machine's load meets both alike: each one's median milliseconds a frame.
std::pair<double, double> alternatingMs(int frames, const std::function<void(int)>& ours,
                                        const std::function<void(int)>& theirs) {
    constexpr int roundFrames = 20;
    ours(0); // warm up caches
    theirs(0);
    std::vector<double> oursMs, theirsMs;
    for (int first = 1; first <= frames; first += roundFrames) {
        for (auto [side, times] : {std::pair{&ours, &oursMs}, std::pair{&theirs, &theirsMs}}) {
            const auto start = std::chrono::steady_clock::now();
            for (int frame = first; frame < first + roundFrames; ++frame)
                (*side)(frame);
            times->push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                roundFrames);
        }
    }
    return {bench::median(oursMs), bench::median(theirsMs)};
}

// The SDL surface borrows the pixels without copying them, so the Surface must outlive it and keep
// its size. A row is width * 4 bytes, with no padding.
SDL_Surface* sdlViewOf(const Surface& surface) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Argb*>(surface.pixels()), surface.width(),
                                              surface.height(), 32, surface.width() * 4,
                                              SDL_PIXELFORMAT_ARGB8888);
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    platform::gfx::ensureTextRuntime();
    SDL_Init(0);

    Surface sprite(spriteSide, spriteSide);
    sprite.fill(keyColour);
    sprite.fillCircle(15, 15, 14, 0xFF20A0E0);
    sprite.drawRectangle(8, 8, 23, 23, 0xFFFFFF00);
    const std::string spriteFile = (std::filesystem::temp_directory_path() /
                                    ("frames-bench-" + std::to_string(::getpid()) + ".bmp"))
                                       .string();
    SDL_Surface* spriteView = sdlViewOf(sprite);
    SDL_SaveBMP(spriteView, spriteFile.c_str());

    const std::string fontName = base::utf8ToGbk("微软雅黑");
    auto textOf = [](int i) { return base::utf8ToGbk("得分 ") + std::to_string(i * 37); };

    // The game's objects, as the creation commands leave them.
    player::runtime::ObjectTables objects;
    player::runtime::SkeletonTable skeletons;
    for (int i = 0; i < spriteCount; ++i) {
        GameObject object;
        object.imagePath = base::systemPathFromNative(spriteFile);
        object.width = object.height = spriteSide;
        object.keyColour = 0xFF00FF; // magenta, blue-green-red
        objects.append(object);
    }
    for (int i = 0; i < textCount; ++i) {
        GameObject object;
        object.text = textOf(i);
        object.fontName = fontName;
        object.fontSize = 9; // font cell 5 x 16, as the gfx benchmark's texts
        object.textColour = 0xFFFFFF;
        object.width = 72;
        object.height = 16;
        objects.append(object);
    }
    auto moveObjects = [&](int frame) {
        objects.updateAll([&](int n, GameObject& object) {
            const bool isSprite = n <= spriteCount;
            const SDL_Point place = isSprite ? placeOf(n, frame, areaWidth + 16, areaHeight + 16)
                                             : placeOf(n, frame, areaWidth - 60, areaHeight - 10);
            object.left = place.x + (isSprite ? 0 : 16);
            object.top = place.y + (isSprite ? 0 : 16);
        });
    };

    platform::gfx::Screen screen(2000, 2000);
    screen.setPresenter([](const platform::gfx::FrameView&) {});
    Surface work;
    player::frames::FrameRenderer renderer(objects, skeletons, screen.backBuffer(), work);
    auto playerFrame = [&](int frame) {
        moveObjects(frame);
        renderer.renderFrame();
        screen.present(areaWidth, areaHeight);
    };

    // SDL2: the same sprites and the texts pre-rendered once.
    SDL_Surface* sdlTarget =
        SDL_CreateRGBSurfaceWithFormat(0, areaWidth, areaHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(sdlTarget);
    SDL_SetColorKey(spriteView, SDL_TRUE, keyColour);
    SDL_Texture* spriteTexture = SDL_CreateTextureFromSurface(sdl, spriteView);
    std::vector<Surface> textImages(textCount);
    std::vector<SDL_Texture*> textTextures;
    for (int i = 0; i < textCount; ++i) {
        textImages[i].makeOffscreen(72, 16);
        textImages[i].setFont(fontName, 5, 16);
        textImages[i].drawText(textOf(i), 0, 0, 0xFFFFFFFF);
        SDL_Surface* view = sdlViewOf(textImages[i]);
        textTextures.push_back(SDL_CreateTextureFromSurface(sdl, view));
        SDL_SetTextureBlendMode(textTextures.back(), SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(view);
    }
    auto sdlFrame = [&](int frame) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int n = 1; n <= spriteCount; ++n) {
            const SDL_Point place = placeOf(n, frame, areaWidth + 16, areaHeight + 16);
            const SDL_Rect where{place.x, place.y, spriteSide, spriteSide};
            SDL_RenderCopy(sdl, spriteTexture, nullptr, &where);
        }
        for (int i = 0; i < textCount; ++i) {
            const SDL_Point place = placeOf(spriteCount + 1 + i, frame, areaWidth - 60, areaHeight - 10);
            const SDL_Rect where{place.x + 16, place.y + 16, 72, 16};
            SDL_RenderCopy(sdl, textTextures[i], nullptr, &where);
        }
        SDL_RenderFlush(sdl);
    };
    const auto [playerMs, sdlMs] = alternatingMs(frames, playerFrame, sdlFrame);

    std::printf("%d frames in alternating rounds of 20, medians; %d keyed sprites of %d x %d and %d texts in %d x %d\n",
                frames, spriteCount, spriteSide, spriteSide, textCount, areaWidth, areaHeight);
    std::printf("%-58s %9.1f fps\n", "player: renderFrame over the tables + present", 1000 / playerMs);
    std::printf("%-58s %9.1f fps\n", "SDL2 software renderer: the same blits, texts pre-rendered",
                1000 / sdlMs);
    std::printf("%-58s %9.2f (goal: above 1)\n", "player speed / SDL2's", sdlMs / playerMs);

    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(spriteView);
    std::filesystem::remove(spriteFile);
    SDL_Quit();
    return 0;
}
