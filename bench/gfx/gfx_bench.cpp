// 1,000 colour-keyed 32 x 32 sprites and 100 texts drawn into a 640 x 480
// area, frames per second, beside SDL2's software renderer doing the same
// blits in the same run, interleaved round by round; the sprites also beside
// SDL2's keyed surface blit, its RLE blit and the memory floor (the C
// library's memset and memcpy moving the same pixels, not inlined). Texts: the library rasterises
// them every frame as the player does; SDL2 has no text of its own, so it blits the same texts
// rendered once beforehand (and so does the library in the last row, for
// blits against blits).
#include "../bench_timing.h"
#include "base/encoding.h"
#include "platform/gfx/picture_cache.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text_runtime.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

using platform::gfx::Argb;
using platform::gfx::Surface;

constexpr int areaWidth = 640, areaHeight = 480;
constexpr int spriteCount = 1000, textCount = 100, spriteSide = 32;
constexpr Argb keyColour = 0xFFFF00FF;

struct Place {
    int x, y;
};

// Places move every frame; the same for both sides.
std::vector<std::vector<Place>> makePlaces(int frames, int count, int spanX, int spanY) {
    std::vector<std::vector<Place>> places(frames);
    unsigned state = 12345;
    auto next = [&state] { return state = state * 1103515245u + 12345u, (state >> 8) & 0xFFFF; };
    std::vector<Place> base(count);
    for (Place& place : base)
        place = {static_cast<int>(next() % spanX) - 16, static_cast<int>(next() % spanY) - 16};
    for (int frame = 0; frame < frames; ++frame)
        for (const Place& place : base)
            places[frame].push_back(
                {(place.x + frame * 3) % spanX - 16, (place.y + frame * 2) % spanY - 16});
    return places;
}

Surface makeSprite() {
    Surface sprite(spriteSide, spriteSide);
    sprite.fill(keyColour);
    sprite.fillCircle(15, 15, 14, 0xFF20A0E0);
    sprite.drawRectangle(8, 8, 23, 23, 0xFFFFFF00);
    sprite.setColourKey(keyColour);
    return sprite;
}

const std::string fontName = base::utf8ToGbk("微软雅黑");
std::string textOf(int i) {
    return base::utf8ToGbk("得分 ") + std::to_string(i * 37);
}

double secondsOf(int frames, const std::function<void(int)>& drawFrame) {
    drawFrame(0); // warm up caches
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame)
        drawFrame(frame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Several ways of drawing the same frames, run round by round in turn (a
// round is a run of frames of one way), so that a change of the machine's
// load meets them all alike. Gives each one's median milliseconds a frame.
std::vector<double> interleavedMs(int frames, const std::vector<std::function<void(int)>>& ways) {
    constexpr int roundFrames = 20;
    const int rounds = std::max(1, frames / roundFrames);
    std::vector<std::vector<double>> times(ways.size());
    for (const auto& way : ways)
        way(0); // warm up caches
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < ways.size(); ++i) {
            const double start = bench::nowMs();
            for (int frame = round * roundFrames; frame < (round + 1) * roundFrames; ++frame)
                ways[i](frame % frames);
            times[i].push_back((bench::nowMs() - start) / roundFrames);
        }
    std::vector<double> result;
    for (const auto& wayTimes : times)
        result.push_back(bench::median(wayTimes));
    return result;
}

SDL_Surface* sdlSurfaceOf(const Surface& surface) {
    SDL_Surface* result = SDL_CreateRGBSurfaceWithFormat(0, surface.width(), surface.height(), 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < surface.height(); ++y)
        std::memcpy(static_cast<char*>(result->pixels) + y * result->pitch,
                    surface.pixels() + static_cast<std::size_t>(y) * surface.width(),
                    surface.width() * sizeof(Argb));
    return result;
}

// Milliseconds a frame of each side, as frames per second and their ratio.
void row(const char* what, double oursMs, double sdlMs) {
    const double oursFps = 1000 / oursMs, sdlFps = 1000 / sdlMs;
    std::printf("%-44s %9.1f fps %9.1f fps %7.2f\n", what, oursFps, sdlFps, oursFps / sdlFps);
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    platform::gfx::ensureTextRuntime();
    SDL_Init(0);

    const Surface sprite = makeSprite();
    const auto spritePlaces = makePlaces(frames + 1, spriteCount, areaWidth + 16, areaHeight + 16);
    const auto textPlaces = makePlaces(frames + 1, textCount, areaWidth - 60, areaHeight - 10);

    // The texts rendered once, for the blit-against-blit rows.
    std::vector<Surface> textImages;
    for (int i = 0; i < textCount; ++i) {
        Surface image(72, 16);
        image.setFont(fontName, 5, 16);
        image.drawText(textOf(i), 0, 0, 0xFFFFFF);
        textImages.push_back(image);
    }

    // The library.
    Surface target(areaWidth, areaHeight);
    auto oursSprites = [&](int frame) {
        target.fill(0xFF000000);
        for (const auto& place : spritePlaces[frame])
            target.draw(sprite, place.x, place.y);
    };
    auto oursWithTexts = [&](int frame) {
        oursSprites(frame);
        for (int i = 0; i < textCount; ++i) {
            target.setFont(fontName, 5, 16);
            target.drawText(textOf(i), textPlaces[frame][i].x + 16, textPlaces[frame][i].y + 16,
                            0xFFFFFF);
        }
    };
    auto oursWithTextBlits = [&](int frame) {
        oursSprites(frame);
        for (int i = 0; i < textCount; ++i)
            target.draw(textImages[i], textPlaces[frame][i].x + 16, textPlaces[frame][i].y + 16);
    };

    // SDL2's software renderer onto a surface of the same size.
    SDL_Surface* sdlTarget =
        SDL_CreateRGBSurfaceWithFormat(0, areaWidth, areaHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdlTarget);
    SDL_Surface* sdlSprite = sdlSurfaceOf(sprite);
    SDL_SetColorKey(sdlSprite, SDL_TRUE, keyColour);
    SDL_Texture* spriteTexture = SDL_CreateTextureFromSurface(renderer, sdlSprite);
    std::vector<SDL_Texture*> textTextures;
    for (const Surface& image : textImages) {
        SDL_Surface* surface = sdlSurfaceOf(image);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        textTextures.push_back(texture);
        SDL_FreeSurface(surface);
    }
    auto sdlSprites = [&](int frame) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const auto& place : spritePlaces[frame]) {
            const SDL_Rect where{place.x, place.y, spriteSide, spriteSide};
            SDL_RenderCopy(renderer, spriteTexture, nullptr, &where);
        }
    };
    auto sdlWithTexts = [&](int frame) {
        sdlSprites(frame);
        for (int i = 0; i < textCount; ++i) {
            const SDL_Rect where{textPlaces[frame][i].x + 16, textPlaces[frame][i].y + 16, 72, 16};
            SDL_RenderCopy(renderer, textTextures[i], nullptr, &where);
        }
    };
    auto flushed = [&](const std::function<void(int)>& draw) {
        return [&, draw](int frame) {
            draw(frame);
            SDL_RenderFlush(renderer);
        };
    };

    // SDL2's own keyed blit onto a surface (the sprite's pixels are all
    // opaque, so it is copied by its key, not blended, as ours is).
    SDL_Surface* blitTarget =
        SDL_CreateRGBSurfaceWithFormat(0, areaWidth, areaHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* blitSprite = sdlSurfaceOf(sprite);
    SDL_SetColorKey(blitSprite, SDL_TRUE, keyColour);
    SDL_SetSurfaceBlendMode(blitSprite, SDL_BLENDMODE_NONE);
    const Uint32 blitBlack = SDL_MapRGBA(blitTarget->format, 0, 0, 0, 255);
    auto blitsOf = [&](SDL_Surface* source) {
        return [&, source](int frame) {
            SDL_FillRect(blitTarget, nullptr, blitBlack);
            for (const auto& place : spritePlaces[frame]) {
                SDL_Rect where{place.x, place.y, spriteSide, spriteSide};
                SDL_BlitSurface(source, nullptr, blitTarget, &where);
            }
        };
    };
    auto sdlBlits = blitsOf(blitSprite);
    // The same keyed blit from the sprite encoded run by run (RLE).
    SDL_Surface* rleSprite = sdlSurfaceOf(sprite);
    SDL_SetColorKey(rleSprite, SDL_TRUE, keyColour);
    SDL_SetSurfaceBlendMode(rleSprite, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceRLE(rleSprite, 1);
    auto sdlRleBlits = blitsOf(rleSprite);

    // The memory floor: the frame cleared with the C library's memset, then
    // every sprite's rows (cut to the area) copied over with its memcpy, no
    // key; both called through pointers the compiler cannot see through, so
    // that they are the library's own and not inlined copies.
    static void* (*volatile clearBytes)(void*, int, std::size_t) = std::memset;
    static void* (*volatile copyBytes)(void*, const void*, std::size_t) = std::memcpy;
    std::vector<Argb> copyTarget(static_cast<std::size_t>(areaWidth) * areaHeight);
    auto copies = [&](int frame) {
        clearBytes(copyTarget.data(), 0, copyTarget.size() * sizeof(Argb));
        for (const auto& place : spritePlaces[frame]) {
            const int left = std::max(place.x, 0);
            const int right = std::min(place.x + spriteSide, areaWidth);
            if (left >= right)
                continue;
            for (int y = std::max(place.y, 0); y < std::min(place.y + spriteSide, areaHeight); ++y)
                copyBytes(copyTarget.data() + static_cast<std::size_t>(y) * areaWidth + left,
                          sprite.pixels() + (y - place.y) * spriteSide + (left - place.x),
                          (right - left) * sizeof(Argb));
        }
    };

    std::printf("%d frames of %d x %d, %d sprites of %d x %d with a colour key, %d texts\n", frames,
                areaWidth, areaHeight, spriteCount, spriteSide, spriteSide, textCount);
    std::printf("(in rounds of 20 frames taken in turn; medians)\n");
    const auto spriteMs = interleavedMs(
        frames, {oursSprites, flushed(sdlSprites), sdlBlits, sdlRleBlits, copies});
    std::printf("%-44s %13s %13s %7s\n", "", "gfx", "SDL2", "ratio");
    std::printf("%-44s %9.1f fps %9.1f fps %7.2f\n", "1000 keyed sprites, SDL2 software renderer",
                1000 / spriteMs[0], 1000 / spriteMs[1], spriteMs[1] / spriteMs[0]);
    std::printf("%-44s %9.1f fps %9.1f fps %7.2f\n", "1000 keyed sprites, SDL2 keyed blit",
                1000 / spriteMs[0], 1000 / spriteMs[2], spriteMs[2] / spriteMs[0]);
    std::printf("%-44s %9.1f fps %9.1f fps %7.2f\n", "1000 keyed sprites, SDL2 RLE keyed blit",
                1000 / spriteMs[0], 1000 / spriteMs[3], spriteMs[3] / spriteMs[0]);
    std::printf("%-44s %9.3f ms  %9.3f ms  %7.2f x the floor (goal: at most 1.20)\n",
                "1000 keyed sprites, libc memset + memcpy", spriteMs[0], spriteMs[4],
                spriteMs[0] / spriteMs[4]);

    // Every side must have drawn the same picture.
    oursSprites(frames);
    flushed(sdlSprites)(frames);
    sdlRleBlits(frames);
    int differingFromRle = 0;
    for (int y = 0; y < areaHeight; ++y)
        for (int x = 0; x < areaWidth; ++x)
            differingFromRle += reinterpret_cast<const Argb*>(static_cast<const char*>(blitTarget->pixels) +
                                                              y * blitTarget->pitch)[x] != target.pixel(x, y);
    sdlBlits(frames);
    int differing = 0;
    int differingFromBlit = 0;
    for (int y = 0; y < areaHeight; ++y)
        for (int x = 0; x < areaWidth; ++x) {
            const Argb theirs = reinterpret_cast<const Argb*>(
                static_cast<const char*>(sdlTarget->pixels) + y * sdlTarget->pitch)[x];
            differing += (theirs | 0xFF000000u) != target.pixel(x, y);
            const Argb blitted = reinterpret_cast<const Argb*>(
                static_cast<const char*>(blitTarget->pixels) + y * blitTarget->pitch)[x];
            differingFromBlit += blitted != target.pixel(x, y);
        }

    std::printf("%-44s %13s %13s %7s\n", "", "gfx", "SDL2 soft", "ratio");
    const auto textMs =
        interleavedMs(frames, {oursWithTexts, oursWithTextBlits, flushed(sdlWithTexts)});
    row("+ 100 texts (gfx draws the text each frame)", textMs[0], textMs[2]);
    row("+ 100 texts as pre-rendered blits", textMs[1], textMs[2]);
    std::printf("pixels that differ from the renderer's sprite frame: %d, from the blit's: %d, the RLE blit's: %d\n",
                differing, differingFromBlit, differingFromRle);

    // The player's frame: the 2000 x 2000 back buffer filled, then presented.
    platform::gfx::Screen screen(2000, 2000);
    screen.setPresenter([](const platform::gfx::FrameView&) {});
    const double playerSeconds = secondsOf(frames, [&](int frame) {
        screen.backBuffer().fill(0x00000000);
        for (const auto& place : spritePlaces[frame])
            screen.backBuffer().draw(sprite, place.x, place.y);
        for (int i = 0; i < textCount; ++i) {
            screen.backBuffer().setFont(fontName, 5, 16);
            screen.backBuffer().drawText(textOf(i), textPlaces[frame][i].x + 16,
                                         textPlaces[frame][i].y + 16, 0xFFFFFF);
        }
        screen.present(areaWidth, areaHeight);
    });
    std::printf("%-44s %9.1f fps\n", "player frame: 2000 x 2000 fill + all + present",
                frames / playerSeconds);

    // The same, with every sprite read from its file each frame into one work
    // surface, as the player does (the picture cache answers).
    const std::string spriteFile = (std::filesystem::temp_directory_path() /
                                    ("gfx-bench-" + std::to_string(::getpid()) + ".bmp"))
                                       .string();
    {
        SDL_Surface* file = sdlSurfaceOf(sprite);
        SDL_SaveBMP(file, spriteFile.c_str());
        SDL_FreeSurface(file);
    }
    Surface work;
    auto loadingFrame = [&](int frame) {
        screen.backBuffer().fill(0x00000000);
        for (const auto& place : spritePlaces[frame]) {
            work.fill(0x00000000);
            work.load(spriteFile);
            work.setColourKey(keyColour);
            screen.backBuffer().drawStretched(work, place.x, place.y, spriteSide, spriteSide,
                                              platform::gfx::KeyUse::WithKey);
            work.fill(0xFF000000);
        }
        screen.present(areaWidth, areaHeight);
    };
    std::printf("%-44s %9.1f fps\n", "player frame, each sprite loaded from its file",
                frames / secondsOf(frames, loadingFrame));
    platform::gfx::setPictureCacheLimit(0);
    std::printf("%-44s %9.1f fps\n", "the same without the picture cache",
                (frames / 10 + 1) / secondsOf(frames / 10 + 1, loadingFrame));
    std::filesystem::remove(spriteFile);

    SDL_FreeSurface(blitSprite);
    SDL_FreeSurface(rleSprite);
    SDL_FreeSurface(blitTarget);
    SDL_DestroyRenderer(renderer);
    SDL_Quit();
    // A side that drew other pixels measured other work.
    return differing != 0 || differingFromBlit != 0 || differingFromRle != 0 ? 1 : 0;
}
