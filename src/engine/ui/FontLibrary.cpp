/*
 * Get looks for an earlier identical request in asked_, and otherwise Open turns family and style
 * into a file through PathOf and opens it at the wanted size. The library owns the fonts in open_;
 * asked_ and the callers only borrow them, so pointers from Get end with Clear. Paths found are
 * kept even then.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <fstream>
#include <vector>

#include "engine/app/AssetDirectory.h"
#include "engine/core/Log.h"

namespace engine
{

namespace
{
bool Exists(const std::string& path)
{
    return std::ifstream(path).good();
}

// Listed in order of preference, as PathOf takes the first that exists. A family other than
// Quicksand gets only the DejaVu files.
std::vector<std::string> Candidates(const std::string& family, bool bold)
{
    const std::string assets = AssetDirectory::Path("fonts/");
    std::vector<std::string> out;
    if (family == "Quicksand")
    {
        const std::string file = bold ? "Quicksand-Bold.ttf" : "Quicksand-Regular.ttf";
        for (const char* dir : {"/usr/share/fonts/truetype/quicksand/", "/usr/share/fonts/TTF/",
                                "/usr/share/fonts/quicksand/", "/usr/local/share/fonts/"})
            out.push_back(dir + file);
        out.insert(out.begin(), assets + file);
    }
    const std::string dejavu = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    out.push_back(assets + dejavu);
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
                            "/usr/share/fonts/dejavu/", "/usr/local/share/fonts/"})
        out.push_back(dir + dejavu);
    return out;
}
}  // namespace

FontLibrary& FontLibrary::Instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary()
{
    Clear();
}

void FontLibrary::Clear()
{
    // Fonts may be closed only while SDL_ttf is running, and the static library's destructor can
    // run after it has shut down.
    if (TTF_WasInit())
        for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    // Holds the same pointers as open_, so the two must be emptied together.
    asked_.clear();
}

std::string FontLibrary::PathOf(const std::string& family, bool bold)
{
    const std::string key = family + (bold ? "/bold" : "/regular");
    auto it = paths_.find(key);
    if (it != paths_.end())
        return it->second;
    std::string found;
    const auto candidates = Candidates(family, bold);
    for (const std::string& c : candidates)
        if (Exists(c))
        {
            found = c;
            break;
        }
    if (found.empty())
        Log::Error("FontLibrary: no file for " + key);
    else if (found.find("DejaVu") != std::string::npos && family != "DejaVu Sans")
        Log::Warning("FontLibrary: " + key + " not found, using " + found);
    // An empty result is stored too, so a missing font is searched for and logged once.
    paths_[key] = found;
    return found;
}

TTF_Font* FontLibrary::Get(const std::string& family, bool bold, int pixelSize)
{
    for (const Request& r : asked_)
        if (r.pixelSize == pixelSize && r.bold == bold && r.family == family)
            return r.font;
    TTF_Font* font = Open(family, bold, pixelSize);
    if (font)
        asked_.push_back({family, bold, pixelSize, font});
    return font;
}

TTF_Font* FontLibrary::Open(const std::string& family, bool bold, int pixelSize)
{
    std::string path = PathOf(family, bold);
    if (path.empty())
        return nullptr;
    // Keyed by file, not family: two families that both fall back to DejaVu Sans share one font
    // per size.
    auto key = std::make_pair(path, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end())
        return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0)
    {
        Log::Error(std::string("FontLibrary: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font)
        Log::Error("FontLibrary: cannot open " + path + ": " + TTF_GetError());
    else
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A null is kept as well, so a file that failed to open is not tried again until Clear.
    open_[key] = font;
    return font;
}

}  // namespace engine
