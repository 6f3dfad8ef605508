#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// Reference pictures in tests/pictures are 1-bit PBM files (netpbm's P4): a header of
// "P4 width height" and then the rows, eight pixels a byte, the first pixel in the top bit, 1 for
// black. Any image viewer shows them; no image library is needed to read them.
namespace pbm {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<bool> black;

    bool isBlack(int x, int y) const { return black[std::size_t(y * width + x)]; }
};

inline std::optional<Bitmap> read(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    Bitmap bitmap;
    // The header ends in one whitespace character, which %*c takes.
    const bool header = std::fscanf(file, "P4 %d %d%*c", &bitmap.width, &bitmap.height) == 2 &&
                        bitmap.width > 0 && bitmap.height > 0;
    const std::size_t rowBytes = std::size_t(bitmap.width + 7) / 8;
    std::vector<unsigned char> bytes(header ? rowBytes * std::size_t(bitmap.height) : 0);
    const bool complete = header && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!complete)
        return std::nullopt;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.black.push_back(bytes[std::size_t(y) * rowBytes + std::size_t(x / 8)] &
                                   (0x80 >> (x % 8)));
    return bitmap;
}

} // namespace pbm
