// Writes back.bmp, pat.bmp, MAINICON.ico, the theme icons and the web app's
// icons (the maskable one too) into the directory given.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "assets/art/Art.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const art::ArtFiles files = art::RenderArtFiles();
    bool ok = WriteFile(dir + "/back.bmp", files.back) && WriteFile(dir + "/pat.bmp", files.pat) &&
              WriteFile(dir + "/MAINICON.ico", files.icon);
    std::vector<art::NamedFile> icons = files.themeIcons;
    icons.insert(icons.end(), files.webAppIcons.begin(), files.webAppIcons.end());
    icons.push_back(files.maskableIcon);
    for (const art::NamedFile& file : icons) {
        const std::string path = dir + "/" + file.name;
        std::error_code ignored;  // a folder that cannot be made fails the write below
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        ok = ok && WriteFile(path, file.bytes);
    }
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write the art into %s\n", argv[0], dir.c_str());
        return 1;
    }
    return 0;
}
