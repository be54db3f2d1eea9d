// A small sound file for tests that play music or need a sound to exist.
#pragma once

#include <cstdint>
#include <string>

namespace player::game::testing {

// One second of 8 kHz mono silence, as a WAV file.
inline std::string silentWav() {
    const std::uint32_t samples = 8000;
    std::string wav;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    wav += "RIFF";
    put(36 + samples, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(8000, 4);
    put(1, 2);
    put(8, 2);
    wav += "data";
    put(samples, 4);
    wav.append(samples, static_cast<char>(0x80));
    return wav;
}

} // namespace player::game::testing
