/*
 * Turns sprite names into shared Sprite objects and keeps each one after its first request. Open
 * picks the density folder and reads the manifest into entries_, and Get joins a manifest entry
 * with its PNG. ScaleArtTo has to follow Open, which sets the storage scale back to 1 and settles
 * the density the scale is worked out from. Names marked by ReadAhead reach the device through
 * UploadPending, and uploadedFor_ lets that call return at once when nothing is left to do.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/AssetDirectory.h"
#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine
{

SpriteLibrary& SpriteLibrary::Instance()
{
    static SpriteLibrary library;
    return library;
}

int SpriteLibrary::DensityFor(int screenWidth, int screenHeight)
{
    // One side over the reference is enough: 720 x 1280 gives 1, 720 x 1281 gives 2.
    return screenWidth > Screen::referenceWidth || screenHeight > Screen::referenceHeight ? 2 : 1;
}

float SpriteLibrary::StorageScaleFor(int screenWidth, int screenHeight, int density)
{
    if (screenWidth <= 0 || screenHeight <= 0 || density <= 0)
        return 1.0f;
    // The axis that enlarges the art more decides. A 1080 x 1920 screen shows 1x art at 1.5, so 2x
    // art at 0.75.
    const float shown = std::max(static_cast<float>(screenWidth) / Screen::referenceWidth,
                                 static_cast<float>(screenHeight) / Screen::referenceHeight) /
                        static_cast<float>(density);
    // Rounded up to eighths: never fewer pixels than the screen shows.
    const float scale = std::ceil(shown * 8.0f - 1e-4f) / 8.0f;
    // An exact eighth must not be pushed up a step by float error, hence the 1e-4 above: 0.75
    // gives ceil(5.9999) / 8 = 0.75. A result of 7/8 is kept, anything higher becomes 1, and 1/8
    // is the floor, so the scale is never 0.
    return scale < 0.9f ? std::max(scale, 0.125f) : 1.0f;
}

void SpriteLibrary::ScaleArtTo(int screenWidth, int screenHeight)
{
    // Only textures that Get creates later receive this scale; loaded sprites keep theirs.
    storageScale_ = StorageScaleFor(screenWidth, screenHeight, density_);
    if (storageScale_ < 1.0f)
        Log::Info("SpriteLibrary: art kept at " + std::to_string(storageScale_) +
                  " of its size for a " + std::to_string(screenWidth) + " x " +
                  std::to_string(screenHeight) + " screen");
}

bool SpriteLibrary::OpenDefault(int screenWidth, int screenHeight)
{
    return Open(AssetDirectory::Path("art"), DensityFor(screenWidth, screenHeight));
}

bool SpriteLibrary::Open(const std::string& directory, int density)
{
    directory_ = directory;
    density_ = density == 2 ? 2 : 1;
    storageScale_ = 1.0f;
    // A package may carry one density only (the web page loads the art its
    // screen needs): that one is drawn, scaled, rather than placeholders.
    std::error_code error;
    // The error_code overload answers false for a missing folder instead of throwing. In the lines
    // below, 3 - density_ swaps 1 and 2.
    const auto has = [&](int d)
    { return std::filesystem::is_directory(directory + "/" + std::to_string(d) + "x", error); };
    if (!has(density_) && has(3 - density_))
    {
        Log::Info("SpriteLibrary: no " + std::to_string(density_) + "x art, drawing the " +
                  std::to_string(3 - density_) + "x art");
        density_ = 3 - density_;
    }
    // Both maps are emptied before the manifest is read, so a failed Open leaves no pivots or
    // sprites of the previous directory. Names in ahead_ stay marked.
    entries_.clear();
    loaded_.clear();
    std::ifstream in(directory + "/sprites.json");
    // With exceptions off, bad JSON comes back as a discarded value, which is tested next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in || doc.is_discarded() || !doc.is_object())
    {
        Log::Warning("SpriteLibrary: no readable manifest in " + directory);
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
    {
        const nlohmann::json& v = it.value();
        // A field that is absent or of the wrong shape keeps Entry's default; the name is listed
        // even so.
        Entry e;
        if (v.contains("pivot") && v["pivot"].is_array() && v["pivot"].size() == 2)
            e.pivot = {v["pivot"][0].get<float>(), v["pivot"][1].get<float>()};
        if (v.contains("ppu") && v["ppu"].is_number())
            e.ppu = v["ppu"].get<float>();
        if (v.contains("border") && v["border"].is_array() && v["border"].size() == 4)
            e.border = {v["border"][0].get<float>(), v["border"][1].get<float>(),
                        v["border"][2].get<float>(), v["border"][3].get<float>()};
        if (v.contains("offset") && v["offset"].is_array() && v["offset"].size() == 2)
            e.offset = {v["offset"][0].get<float>(), v["offset"][1].get<float>()};
        entries_[it.key()] = e;
    }
    return true;
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(const std::string& name)
{
    // Placeholders are cached too, so a missing file is looked for and logged once per name until
    // the cache is emptied.
    auto found = loaded_.find(name);
    if (found != loaded_.end())
        return found->second;
    const std::string path = directory_ + "/" + std::to_string(density_) + "x/" + name + ".png";
    std::shared_ptr<Texture> texture = Texture::FromFile(path);
    if (texture)
        texture->SetStorageScale(storageScale_);
    std::shared_ptr<const Sprite> sprite;
    if (!texture)
    {
        Log::Warning("SpriteLibrary: missing sprite " + name + " (" + path + ")");
        sprite = Placeholder(name);
    }
    else
    {
        Entry e;
        if (auto it = entries_.find(name); it != entries_.end())
            e = it->second;
        const float d = static_cast<float>(density_);
        // Borders are given in 1x pixels; the texture has d times as many.
        Vector4 border{e.border.x * d, e.border.y * d, e.border.z * d, e.border.w * d};
        Rect region{0, 0, static_cast<float>(texture->width()),
                    static_cast<float>(texture->height())};
        // Pixels per unit grow with the density, so world size does not change: at ppu 100, a 200
        // pixel 1x picture and its 400 pixel 2x version are both 2 units wide.
        auto s = Sprite::Create(texture, region, e.pivot, e.ppu * d, border, d, name);
        s->SetOffset(e.offset);
        sprite = s;
    }
    loaded_[name] = sprite;
    // The new sprite may be a marked one, so UploadPending has to look through the names again.
    uploadedFor_ = 0;
    return sprite;
}

void SpriteLibrary::ReadAhead(const std::string& name)
{
    if (ahead_.insert(name).second)
        uploadedFor_ = 0;
}

bool SpriteLibrary::UploadPending(SDL_Renderer* renderer, double budgetSeconds)
{
    const unsigned generation = RenderDevice::GenerationOf(renderer);
    // Generation 0 is refused because uploadedFor_ uses 0 for "some are left".
    if (!renderer || generation == 0 || uploadedFor_ == generation)
        return false;
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double>(budgetSeconds);
    for (const std::string& name : ahead_)
    {
        const auto found = loaded_.find(name);
        // A marked name nobody has requested is passed over, not loaded; Get reopens the search
        // when it loads it.
        if (found == loaded_.end())
            continue;
        Texture& texture = *found->second->texture();
        if (texture.UploadedTo(renderer))
            continue;
        texture.Native(renderer);
        // The clock is read after an upload, so even a zero budget moves one texture. True may be
        // returned after the last one as well; the next call then finds nothing and records the
        // generation.
        if (std::chrono::steady_clock::now() - start >= budget)
            return true;
    }
    uploadedFor_ = generation;
    return false;
}

std::shared_ptr<const Sprite> SpriteLibrary::Placeholder(const std::string& name)
{
    static std::shared_ptr<Texture> magenta = []
    {
        std::vector<std::uint8_t> px(8 * 8 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4)
        {
            px[i] = 255;
            px[i + 1] = 0;
            px[i + 2] = 255;
            px[i + 3] = 255;
        }
        auto t = Texture::FromPixels(8, 8, std::move(px), "placeholder");
        t->SetSmooth(false);
        return t;
    }();
    // 8 pixels at 12.5 per unit make 0.64 world units, and 8 / 0.125 makes 64 reference units.
    auto s =
        Sprite::Create(magenta, {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f / 0.64f, {}, 8.0f / 64.0f, name);
    s->SetPlaceholder(true);
    return s;
}

}  // namespace engine
