#pragma once
// The art's sprites by name. The manifest (sprites.json: {name: {pivot, ppu,
// kind, border, offset}}) and the PNGs rasterised at two densities live in
// one directory:  <dir>/sprites.json, <dir>/1x/<name>.png, <dir>/2x/<name>.png.
// A sprite is loaded on first use and kept; its pixels are read when it is
// first drawn, or earlier by UploadPending when marked with ReadAhead. A missing file never stops
// the game: it logs one line and gives a magenta placeholder.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Vector4.h"

struct SDL_Renderer;

namespace engine
{

class Sprite;

class SpriteLibrary
{
public:
    static SpriteLibrary& Instance();

    // Reads the manifest in `directory` and uses PNGs of `density` (1 or 2),
    // or of the other density when only that one's folder is there.
    // False (one log line) when there is no manifest; sprites still load by
    // file name with a centred pivot and 100 pixels per unit.
    bool Open(const std::string& directory, int density);
    // The build's art directory, at the density for this screen.
    bool OpenDefault(int screenWidth, int screenHeight);
    // 2 when the screen is larger than the 720 x 1280 reference, else 1.
    static int DensityFor(int screenWidth, int screenHeight);
    // Sprites loaded from now on keep their pixels scaled to this screen,
    // when the art's density is well above what it shows (a 540 x 960
    // window draws 1x art at three quarters): the device then holds little
    // more than the pixels drawn. Sizes and layout stay those of the art.
    void ScaleArtTo(int screenWidth, int screenHeight);
    // The storage scale for art of `density` on this screen: 1, or a
    // multiple of 1/8 below 0.9.
    static float StorageScaleFor(int screenWidth, int screenHeight, int density);
    float storageScale() const { return storageScale_; }

    std::shared_ptr<const Sprite> Get(const std::string& name);
    bool Contains(const std::string& name) const { return entries_.count(name) != 0; }
    int density() const { return density_; }
    const std::string& directory() const { return directory_; }
    // Forgets loaded sprites (the manifest stays).
    void Clear() { loaded_.clear(); }
    // Calls `f(name, sprite)` for each loaded sprite, in name order.
    template <class F>
    void ForEachLoaded(F f) const
    {
        for (const auto& [name, sprite] : loaded_) f(name, *sprite);
    }
    // Marks the sprite `name` (loaded or not yet) as one to read before it is
    // first drawn: a picture so large that reading it in the frame that
    // first shows it would be a hitch, and shown where one is seen (in the
    // middle of play). Other art is read when first drawn, so art a player
    // never opens costs no memory.
    void ReadAhead(const std::string& name);
    // Uploads the loaded sprites marked with ReadAhead that `renderer` has
    // not drawn yet, in name order, until `budgetSeconds` have been spent
    // (at least one). True while some are left.
    bool UploadPending(SDL_Renderer* renderer, double budgetSeconds);

    // An 8 x 8 magenta square of 0.64 world units (64 reference units).
    static std::shared_ptr<const Sprite> Placeholder(const std::string& name);

private:
    struct Entry
    {
        Vector2 pivot{0.5f, 0.5f};
        float ppu = 100.0f;
        Vector4 border;
        Vector2 offset;
    };
    std::string directory_;
    int density_ = 1;
    float storageScale_ = 1.0f;
    std::map<std::string, Entry> entries_;
    std::map<std::string, std::shared_ptr<const Sprite>> loaded_;
    std::set<std::string> ahead_;  // the names marked with ReadAhead
    // The renderer generation every sprite to read ahead was uploaded to, 0
    // when some are left (a sprite loaded or marked since, a new renderer).
    unsigned uploadedFor_ = 0;
};

}  // namespace engine
