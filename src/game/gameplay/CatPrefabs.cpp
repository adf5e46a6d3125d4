#include "game/gameplay/CatPrefabs.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/audio/CharacterVoiceLoader.h"
#include "game/audio/MainMixerController.h"
#include "game/core/SharedData.h"
#include "game/core/TemplatesContainer.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/CatSkins.h"
#include "game/gameplay/Slingshot.h"
#include "game/scene/SceneRefs.h"
#include "game/scene/SceneTuning.h"
#include "game/scene/SceneWiring.h"

namespace game
{
namespace
{
using engine::GameObject;

// Where the cat stands when the scene opens: the middle of the menu's view,
// its feet a hair above the first pole's cap so that it settles onto it and
// the slingshot arms on that first contact.
constexpr engine::Vector3 kCatStart{0.0f, 0.02f, 0.0f};
// The arc: dots a little over half as wide as a pole, a dot every
// 0.3 units (about 38 px on the reference screen), so the arc reads as
// dotted on a phone and each dot stays visible at the 70 % line length.
constexpr float kLineWidth = 0.12f;
constexpr float kDotSpacing = 0.3f;

// The skin named by the saved active character; the first one when that
// name is not among the templates.
const engine::Prefab* ActiveSkin(const TemplatesContainer* templates)
{
    if (!templates || templates->cats.empty())
        return nullptr;
    const std::string active = SharedData::ActiveCharacter();
    for (const engine::Prefab& skin : templates->cats)
        if (skin.name() == active)
            return &skin;
    return &templates->cats.front();
}

void SetVoice(const SceneRefs& refs, GameObject& cat, const engine::Prefab& skin)
{
    auto* mixer = refs.mainCamera ? refs.mainCamera->GetComponent<MainMixerController>() : nullptr;
    if (!WIRING_NEED(mixer) || !WIRING_NEED(mixer->soundBank))
        return;
    cat.AddComponent<CharacterVoiceLoader>().skinNumber = CatSkins::SkinNumber(skin.name());
}

GameObject& MakeCat(const SceneRefs& refs)
{
    GameObject& root = GameObject::Create("Cat");
    root.transform().SetPosition(kCatStart);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetMass(SceneTuning::CatMass);
    body.SetDrag(SceneTuning::CatDrag);
    body.SetGravityScale(SceneTuning::CatGravityScale);
    body.SetFreezeRotation(true);
    body.SetInterpolate(true);
    const auto* templates =
        refs.managerObject ? refs.managerObject->GetComponent<TemplatesContainer>() : nullptr;
    WIRING_NEED(templates);
    if (const engine::Prefab* skin = ActiveSkin(templates))
    {
        GameObject& child = engine::Instantiate(*skin, &root.transform());
        child.transform().SetLocalPosition({});
        SetVoice(refs, root, *skin);
    }
    auto& cat = root.AddComponent<Cat>();
    // Rough feet like the poles' caps: a landing stops where the feet touch.
    cat.DefaultMaterial = engine::PhysicsMaterial2D::Create("Cat", 1.0f, 0.0f);
    // Once tipped off the edge the cat slides away.
    cat.Frictionless = engine::PhysicsMaterial2D::Create("Frictionless", 0.0f, 0.0f);
    return root;
}

GameObject& MakeSlingshot(Cat& cat)
{
    GameObject& object = GameObject::Create("Slingshot");
    object.transform().SetPosition(cat.transform().position());
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.SetWidth(kLineWidth);
    line.SetDotSpacing(kDotSpacing);
    // In front of the poles and items, behind the cat it starts from.
    line.SetSortingOrder(CatSkins::SortingOrder - 5);
    auto material = std::make_shared<engine::Material>();
    material->SetColor(Slingshot::ShaderEmissiveColorPropertyName, SceneTuning::CorrectAngleColor);
    line.SetMaterial(material);
    auto& slingshot = object.AddComponent<Slingshot>();
    slingshot.cat = &cat;
    slingshot.correctAngleColor = SceneTuning::CorrectAngleColor;
    slingshot.wrongAngleColor = SceneTuning::WrongAngleColor;
    return object;
}
}  // namespace

void BuildCat(SceneRefs& refs)
{
    GameObject& root = MakeCat(refs);
    refs.cat = &root;
    refs.slingshot = &MakeSlingshot(*root.GetComponent<Cat>());
}

}  // namespace game
