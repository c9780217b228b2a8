// Arbitrary texts through the package URI rules: an accepted URI must give a file name of the
// allowed characters and a masked text without control bytes.
#include "PackageUri.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string masked = ORN::maskUri(text);
    for (unsigned char c : masked)
        if (c < 0x20 || c == 0x7f) std::abort();
    ORN::PackageUri uri;
    if (!ORN::parsePackageUri(text, uri)) return 0;
    if (uri.fileName.empty() || uri.fileName.size() > 255 || uri.fileName == "." || uri.fileName == "..")
        std::abort();
    for (char c : uri.fileName)
        if (!(isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '+' || c == '-')) std::abort();
    if (uri.url.compare(0, 7, "http://") != 0) std::abort();
    return 0;
}
