#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The reference pictures of tests/pictures, one a symbol, each named after its symbology and
// code ("ean13-5901234123457.pbm"): whole pictures as the Linux front end draws them, which every
// front end's canvas must reproduce pixel for pixel.
namespace references {

struct Reference {
    bool ean13;
    std::string input; // the code without its check digit, as a user types it
    std::string path;
};

// Every reference picture in `folder`, by file name.
inline std::vector<Reference> all(const std::string& folder) {
    std::vector<Reference> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        const auto dash = name.find('-');
        if (entry.path().extension() != ".pbm" || dash == std::string::npos ||
            name.size() < dash + 2)
            continue;
        found.push_back({name.substr(0, dash) == "ean13",
                         name.substr(dash + 1, name.size() - dash - 2), entry.path().string()});
    }
    std::sort(found.begin(), found.end(),
              [](const Reference& a, const Reference& b) { return a.path < b.path; });
    return found;
}

} // namespace references
