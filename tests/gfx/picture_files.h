// Test pictures written and read with Qt's own codecs, independent of the
// code under test. Paths are native (UTF-8).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testpictures {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // row after row
};

// format: "png", "bmp" or "jpg"
bool writePicture(const std::string& nativePath, const Pixels& pixels, const char* format);
Pixels readPicture(const std::string& nativePath); // empty when unreadable

// A 3 x 2 GIF: red, green, blue / white, blue, green.
bool writeGif(const std::string& nativePath);

// A picture of w x h whose pixels all differ, opaque.
Pixels pattern(int width, int height);

// A fresh folder for one test, removed by the destructor.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& native() const { return native_; }
    std::string file(const std::string& utf8Name) const { return native_ + "/" + utf8Name; }

  private:
    std::string native_;
};

} // namespace testpictures
