// Hostile archives made cheaply for tests, byte by byte:
//
// - writeDeepArchive: one entry that inflates to `unpacked` zero bytes from a
//   few megabytes. The deflate stream is one compressed megabyte of zeros
//   repeated (each piece ends on a full flush, so the pieces stand alone);
//   the CRC is combined, never computed over the bytes. `declared` is what
//   the directory says the entry unpacks to (a lying header says less).
// - writeCrowdedArchive: `count` entries whose directory records all point
//   at one empty stored file, with the zip64 end records a count past 65535
//   needs.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace bomb {

inline void put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One megabyte of zeros, deflated raw and ended with a full flush.
inline std::string deflatedZeroMegabyte() {
    const std::string zeros(1 << 20, '\0');
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, zeros.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(zeros.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FULL_FLUSH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

// `megabytes` MiB of zeros in one entry named `name`; the directory says
// `declared` bytes (zip64 sizes throughout).
inline void writeDeepArchive(const std::string& path, const std::string& name, std::uint64_t megabytes,
                             std::uint64_t declared) {
    const std::string piece = deflatedZeroMegabyte();
    const std::string zeros(1 << 20, '\0');
    const uLong pieceCrc = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
    uLong crc = 0;
    for (std::uint64_t i = 0; i < megabytes; ++i)
        crc = i == 0 ? pieceCrc : crc32_combine(crc, pieceCrc, 1 << 20);
    const std::string last("\x03\x00", 2); // an empty final fixed block
    const std::uint64_t compressed = piece.size() * megabytes + last.size();

    std::string zip64;
    put(zip64, 0x0001, 2);
    put(zip64, 16, 2);
    put(zip64, declared, 8);
    put(zip64, compressed, 8);

    std::string local;
    put(local, 0x04034b50, 4);
    put(local, 45, 2);
    put(local, 0, 2);
    put(local, 8, 2); // deflate
    put(local, 0, 4);
    put(local, crc, 4);
    put(local, 0xFFFFFFFF, 4);
    put(local, 0xFFFFFFFF, 4);
    put(local, name.size(), 2);
    put(local, zip64.size(), 2);
    local += name + zip64;

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << local;
    for (std::uint64_t i = 0; i < megabytes; ++i)
        out << piece;
    out << last;

    std::string central;
    put(central, 0x02014b50, 4);
    put(central, 45, 2);
    put(central, 45, 2);
    put(central, 0, 2);
    put(central, 8, 2);
    put(central, 0, 4);
    put(central, crc, 4);
    put(central, 0xFFFFFFFF, 4);
    put(central, 0xFFFFFFFF, 4);
    put(central, name.size(), 2);
    put(central, zip64.size(), 2);
    put(central, 0, 2);
    put(central, 0, 2);
    put(central, 0, 2);
    put(central, 0, 4);
    put(central, 0, 4); // the local header is at the start
    central += name + zip64;
    const std::uint64_t centralAt = local.size() + compressed;

    std::string end;
    put(end, 0x06054b50, 4);
    put(end, 0, 4);
    put(end, 1, 2);
    put(end, 1, 2);
    put(end, central.size(), 4);
    put(end, centralAt, 4);
    put(end, 0, 2);
    out << central << end;
}

inline void writeCrowdedArchive(const std::string& path, std::uint64_t count) {
    std::string local;
    put(local, 0x04034b50, 4);
    put(local, 20, 2);
    put(local, 0, 2);
    put(local, 0, 2); // stored
    put(local, 0, 4);
    put(local, 0, 4); // the CRC of nothing
    put(local, 0, 4);
    put(local, 0, 4);
    put(local, 1, 2);
    put(local, 0, 2);
    local += "a";

    std::string central;
    central.reserve(count * 54);
    for (std::uint64_t i = 0; i < count; ++i) {
        char name[16];
        const int length = std::snprintf(name, sizeof name, "%06llx", static_cast<unsigned long long>(i));
        put(central, 0x02014b50, 4);
        put(central, 20, 2);
        put(central, 20, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        put(central, 0, 4);
        put(central, 0, 4);
        put(central, 0, 4);
        put(central, static_cast<std::uint64_t>(length), 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        put(central, 0, 4);
        central.append(name, static_cast<std::size_t>(length));
    }
    const std::uint64_t centralAt = local.size();
    const std::uint64_t recordAt = centralAt + central.size();

    std::string end;
    put(end, 0x06064b50, 4); // zip64 end record
    put(end, 44, 8);
    put(end, 45, 2);
    put(end, 45, 2);
    put(end, 0, 4);
    put(end, 0, 4);
    put(end, count, 8);
    put(end, count, 8);
    put(end, central.size(), 8);
    put(end, centralAt, 8);
    put(end, 0x07064b50, 4); // its locator
    put(end, 0, 4);
    put(end, recordAt, 8);
    put(end, 1, 4);
    put(end, 0x06054b50, 4);
    put(end, 0, 4);
    put(end, 0xFFFF, 2);
    put(end, 0xFFFF, 2);
    put(end, 0xFFFFFFFF, 4);
    put(end, 0xFFFFFFFF, 4);
    put(end, 0, 2);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << local << central << end;
}

} // namespace bomb
