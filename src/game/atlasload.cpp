// Loading the sprite atlas: decoded on a second thread while the window
// opens, uploaded once the window is there.
#include "game/atlasload.hpp"

#include <future>
#include <system_error>

#include "game/startreport.hpp"

namespace qh {

namespace {
// The atlas is decoded on a second thread while the window opens, which
// takes the software renderer about a fifth of a second; only the upload
// waits for the window.
std::future<Image> atlasDecode;

// The build writes the atlas twice; the QOI copy decodes in well under half
// the time and with half the passing memory of the PNG.
std::string atlasFile(const std::string& dir) {
    const std::string qoi = dir + "img/imgs.qoi";
    return FileExists(qoi.c_str()) ? qoi : dir + "img/imgs.png";
}

}  // namespace

Texture2D loadAtlas() {
    if (atlasDecode.valid()) {
        Image img = atlasDecode.get();
        startupMark("atlaswait");
        if (img.data != nullptr) {
            Texture2D t = LoadTextureFromImage(img);
            UnloadImage(img);
            return t;
        }
    }
    return LoadTexture(atlasFile("").c_str());
}

void startAtlasDecode(const std::string& dataDir) {
    const std::string path = atlasFile(dataDir.empty() ? "" : dataDir + "/");
    try {
        atlasDecode = std::async(std::launch::async, [path] { return LoadImage(path.c_str()); });
    } catch (const std::system_error&) {
        // No thread to spare: the atlas loads after the window instead.
        atlasDecode = {};
    }
}

}  // namespace qh
