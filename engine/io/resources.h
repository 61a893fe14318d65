#pragma once
// Resources by path under the assets folder. Letter case is ignored (ASCII) and a
// path never leaves the folder: "..", absolute paths and links out are refused
// with a warning. Both "/" and "\\" separate folders. Folder listings are cached
// until the next setRoot, so files added while running are not seen before that.
//
// Names that share one file are listed in "aliases.txt" at the root, a line each:
//   Fonts/English = fonts/font
// A name with no file of its own resolves as its line's target (letter case ignored
// on both sides; the target is never an alias itself). Read again at each setRoot.
// Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

namespace Resources {
// Until set: $VX_ASSETS when set, else "assets" in the executable's folder or
// the one above it, else "assets" under the working folder.
void setRoot(const std::filesystem::path& root);
const std::filesystem::path& root();
// The real file for `path` (tried as given, then with each of `extensions`,
// e.g. ".ttf"); nothing when missing or refused.
std::optional<std::filesystem::path> resolve(const std::string& path, const std::vector<std::string>& extensions = {});
// The content of the file that `resolve` finds; nothing when it finds none or the read fails.
std::optional<std::string> readText(const std::string& path, const std::vector<std::string>& extensions = {});
std::optional<std::vector<unsigned char>> readBytes(const std::string& path, const std::vector<std::string>& extensions = {});
bool exists(const std::string& path, const std::vector<std::string>& extensions = {});
}  // namespace Resources

// A streaming file's contents; a sequence waits for `done()` and then reads them.
class FileRequest {
public:
    bool done() const { return done_; }
    bool ok() const { return ok_; }
    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }

private:
    friend std::shared_ptr<FileRequest> requestStreamingFile(const std::string& path);
    bool done_ = false;
    bool ok_ = false;
    std::string text_, error_;
};

// Reads a file of the streaming-assets folder ("StreamingAssets/" under assets).
// The request is done on return; a missing file gives a done, failed request.
std::shared_ptr<FileRequest> requestStreamingFile(const std::string& relativePath);

}  // namespace vx
