// Build-time tool: reads the Unicode Han database's reading lines from
// standard input and writes the pinyin table as a C++ source file. Only the
// kMandarin field is used, and of it only the first reading.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Tone-marked letters of the readings, as UTF-8, and their plain forms.
const std::pair<const char*, char> toneMarks[] = {
    {"\xC4\x81", 'a'}, {"\xC3\xA1", 'a'}, {"\xC7\x8E", 'a'}, {"\xC3\xA0", 'a'},
    {"\xC4\x93", 'e'}, {"\xC3\xA9", 'e'}, {"\xC4\x9B", 'e'}, {"\xC3\xA8", 'e'},
    {"\xC4\xAB", 'i'}, {"\xC3\xAD", 'i'}, {"\xC7\x90", 'i'}, {"\xC3\xAC", 'i'},
    {"\xC5\x8D", 'o'}, {"\xC3\xB3", 'o'}, {"\xC7\x92", 'o'}, {"\xC3\xB2", 'o'},
    {"\xC5\xAB", 'u'}, {"\xC3\xBA", 'u'}, {"\xC7\x94", 'u'}, {"\xC3\xB9", 'u'},
    {"\xC3\xBC", 'v'}, {"\xC7\x98", 'v'}, {"\xC7\x9A", 'v'}, {"\xC7\x9C", 'v'},
    {"\xC5\x84", 'n'}, {"\xC5\x88", 'n'}, {"\xC7\xB9", 'n'}, {"\xE1\xB8\xBF", 'm'},
};

// The reading without tone marks; "" when it holds a letter we do not know.
std::string plainSyllable(const std::string& reading) {
    std::string plain;
    for (std::size_t i = 0; i < reading.size();) {
        unsigned char c = static_cast<unsigned char>(reading[i]);
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<unsigned char>(c - 'A' + 'a');
            if (c < 'a' || c > 'z')
                return {};
            plain += static_cast<char>(c);
            ++i;
            continue;
        }
        bool known = false;
        for (const auto& [marked, letter] : toneMarks) {
            std::string m = marked;
            if (reading.compare(i, m.size(), m) == 0) {
                plain += letter;
                i += m.size();
                known = true;
                break;
            }
        }
        if (!known)
            return {};
    }
    return plain;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: generate_table <output.cpp> < Unihan_Readings.txt\n";
        return 2;
    }
    std::map<std::uint32_t, std::string> readings;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("U+", 0) != 0)
            continue;
        std::istringstream fields(line);
        std::string point, field, first;
        fields >> point >> field >> first;
        if (field != "kMandarin" || first.empty())
            continue;
        std::string syllable = plainSyllable(first);
        if (!syllable.empty())
            readings[static_cast<std::uint32_t>(std::stoul(point.substr(2), nullptr, 16))] =
                syllable;
    }
    if (readings.empty()) {
        std::cerr << "generate_table: no kMandarin readings in the input\n";
        return 1;
    }
    std::map<std::string, int> index;
    std::vector<std::string> syllables;
    for (const auto& [point, syllable] : readings)
        if (index.emplace(syllable, static_cast<int>(syllables.size())).second)
            syllables.push_back(syllable);

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Generated from the Unicode Han database at build time; do not edit.\n"
           "#include \"platform/pinyin/pinyin_table.h\"\n\n"
           "namespace platform::pinyin::table {\n\n"
           "const char* const syllables[] = {\n";
    for (const std::string& s : syllables)
        out << "    \"" << s << "\",\n";
    out << "};\n\nconst Entry entries[] = {\n";
    for (const auto& [point, syllable] : readings)
        out << "    {0x" << std::hex << point << std::dec << ", " << index[syllable] << "},\n";
    out << "};\n\nconst std::size_t entryCount = " << readings.size()
        << ";\n\n} // namespace platform::pinyin::table\n";
    return out ? 0 : 1;
}
