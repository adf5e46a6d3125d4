#pragma once
// Opens fonts through SDL2_ttf by family and style, one TTF_Font per pixel
// size, kept open. "Quicksand" is the game's face; when its files are not on
// the machine, DejaVu Sans stands in (one log line). Files are found by
// trying known install paths, the assets' fonts folder first.
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine
{

class FontLibrary
{
public:
    static FontLibrary& Instance();
    ~FontLibrary();

    // Null when neither the family nor the fallback can be opened.
    TTF_Font* Get(const std::string& family, bool bold, int pixelSize);
    // The file that serves this family and style ("" when none does).
    std::string PathOf(const std::string& family, bool bold);
    void Clear();

private:
    FontLibrary() = default;
    TTF_Font* Open(const std::string& family, bool bold, int pixelSize);
    struct Request
    {
        std::string family;
        bool bold;
        int pixelSize;
        TTF_Font* font;
    };
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::map<std::string, std::string> paths_;
    // What Get was asked before, searched first: a text rasterised anew (a
    // score) finds its font without building a path or a key.
    std::vector<Request> asked_;
};

}  // namespace engine
