/*
 * Draws the sprites named in the art folder's sprites.json as a labelled grid and saves it as one
 * picture. It sets up what it needs itself: a headless display sized to the grid, the sprite
 * library, a renderer and a small scene of one backdrop and a picture with its label for each
 * name. One frame is run, the display is saved, and the engine is cleared again. The result is an
 * exit code, 0 when the picture was saved and 1 otherwise.
 */
#include "game/scene/ContactSheet.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/AssetDirectory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game
{
namespace
{
constexpr int kColumns = 16;
constexpr int kCell = 150;
constexpr int kLabel = 22;

std::vector<std::string> SpriteNames(const std::string& artDir)
{
    std::vector<std::string> names;
    std::ifstream in(artDir + "/sprites.json");
    // Parsing without exceptions turns a missing or malformed file into a value that is not an
    // object, so the list stays empty and the caller reports it. The keys come out in alphabetical
    // order, which becomes the order of the sheet.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object())
        for (auto it = doc.begin(); it != doc.end(); ++it) names.push_back(it.key());
    return names;
}

engine::RectTransform& Place(engine::GameObject& go, float x, float y, float w, float h)
{
    auto& rect = go.AddComponent<engine::RectTransform>();
    // With both anchors and the pivot at the same corner, the position is the offset from the
    // parent's corner and the size delta is the full size.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({w, h});
    return rect;
}

void AddCell(engine::Transform& parent, const std::string& name, int index, int rows)
{
    const int col = index % kColumns;
    // Rows are counted from the bottom, so the first names need the highest row. With three rows,
    // index 0 is at x 0, y 300 and index 17 at x 150, y 150.
    const int row = rows - 1 - index / kColumns;
    const float x = static_cast<float>(col * kCell);
    const float y = static_cast<float>(row * kCell);
    auto& picture = engine::GameObject::Create(name, &parent);
    // The picture is 134 by 116 and spans heights 26 to 142 of the cell; the label below takes 2
    // to 24, so the two never overlap.
    Place(picture, x + 8, y + kLabel + 4, kCell - 16, kCell - kLabel - 12);
    auto& image = picture.AddComponent<engine::Image>();
    image.SetSprite(engine::SpriteLibrary::Instance().Get(name));
    image.SetPreserveAspect(true);
    auto& label = engine::GameObject::Create(name + " label", &parent);
    Place(label, x + 2, y + 2, kCell - 4, kLabel);
    auto& text = label.AddComponent<engine::Text>();
    text.SetText(name);
    text.SetFontSize(13);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(engine::Color::Hex(0xF4EDE0));
}
}  // namespace

int WriteContactSheet(const std::string& path)
{
    engine::Log::SetEcho(true);
    // Refused before the sheet is drawn, as --dump-state refuses it.
    if (std::string error; !engine::OutputFile::ParentExists(path, error))
    {
        std::fprintf(stderr, "tailhop: cannot write the contact sheet %s: %s\n", path.c_str(),
                     error.c_str());
        return 1;
    }
    const std::string artDir = engine::AssetDirectory::Path("art");
    const std::vector<std::string> names = SpriteNames(artDir);
    if (names.empty())
    {
        std::fprintf(stderr, "tailhop: no sprites in %s/sprites.json\n", artDir.c_str());
        return 1;
    }
    // Rounds up so that a part-filled row gets its space: 33 names make 3 rows and a sheet of 2400
    // by 450. The list is not empty here, so there is at least one row.
    const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
    const int width = kColumns * kCell;
    const int height = rows * kCell;
    auto display = engine::Display::CreateHeadless(width, height, 160.0f);
    if (!display)
        return 1;
    // Opened before the cells are built, since AddCell looks up each sprite by name.
    engine::SpriteLibrary::Instance().Open(artDir, 1);
    engine::RenderSystem renderer(display.get());
    engine::Engine& engine = engine::Engine::Instance();
    engine.AddSystem(&renderer);
    engine.BeginBuild();
    auto& root = engine::GameObject::Create("Sheet");
    auto& canvas = root.AddComponent<engine::Canvas>();
    // The reference resolution equals the display's size, so the cell measures are meant as pixels
    // of the saved picture.
    canvas.SetReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
    auto& backdrop = engine::GameObject::Create("Backdrop", &root.transform());
    Place(backdrop, 0, 0, static_cast<float>(width), static_cast<float>(height));
    backdrop.AddComponent<engine::Image>().SetColor(engine::Color::Hex(0x3B3F5C));
    for (std::size_t i = 0; i < names.size(); ++i)
        AddCell(root.transform(), names[i], static_cast<int>(i), rows);
    engine.EndBuild();
    engine.Frame(1.0 / 60.0);
    const bool ok = display->SaveScreenshot(path);
    engine.Reset();
    // The engine outlives this function but the renderer is a local, so it must be taken off
    // before it is destroyed.
    engine.RemoveSystem(&renderer);
    std::printf("contact sheet: %zu sprites, %d x %d, %s\n", names.size(), width, height,
                ok ? path.c_str() : "FAILED");
    return ok ? 0 : 1;
}

}  // namespace game
