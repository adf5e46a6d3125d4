/*
 * Runs the course as a row of poles in grounds, ordered left to right: index 0 is the current
 * pole, 1 the next one and the back the newest. Start stores the templates and start offsets, and
 * SetStage, which relies on them, lays out a run. From then on SpawnNewGround moves the front pole
 * to the back and may add an item and a sign. Platforms and signs come from pools filled with
 * copies of the stored templates, while each kind of item is a single instance shown again and
 * again.
 */
#include "game/world/Spawner.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogLine.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/TemplatesContainer.h"
#include "game/gameplay/BallisticsExtension.h"
#include "game/gameplay/Cat.h"
#include "game/ui/PointsController.h"
#include "game/world/Ground.h"
#include "game/world/Item.h"
#include "game/world/ItemsManager.h"
#include "game/world/NewGroundParameter.h"
#include "game/world/Platform.h"

namespace game
{

namespace
{
Item* ItemOf(engine::GameObject* object)
{
    return object ? object->GetComponent<Item>() : nullptr;
}

int PlayedGames()
{
    Player* player = GameManager::Player();
    return player ? player->PlayedGames() : 0;
}
}  // namespace

// A positive dy lowers the object; null is accepted and ignored.
void Spawner::MoveDown(engine::GameObject* object, float dy) const
{
    if (!object)
        return;
    engine::Vector3 p = object->transform().position();
    p.y -= dy;
    object->transform().SetPosition(p);
}

void Spawner::Start()
{
    engine::Camera* cam = CameraScript::Camera();
    if (ENGINE_CHECK(cam))
        MoveDown(&cam->gameObject(), InitialPoleYOffset);
    MoveDown(ParallaxObjects.Get(), InitialPoleYOffset);
    GeneratePowerups();
    platforms.clear();
    grounds.clear();
    if (Ground* scenePole = engine::FindObjectOfType<Ground>())
    {
        grounds.push_back(scenePole);
        scenePole->isFirst = true;
    }
    // Read after the camera was moved down, so both offsets below describe the shifted view.
    // GroundReset adds initialPoleOffset to the camera's position of that moment to put the first
    // pole back at the same place on screen.
    const engine::Vector3 camPos = cam ? cam->transform().position() : engine::Vector3{};
    if (!grounds.empty())
        initialPoleOffset = grounds[0]->transform().position() - camPos;
    if (Cat* cat = GameManager::Cat())
        initialCatOffset = cat->transform().position() - camPos;
    if (ENGINE_CHECK(PlatformsContainer))
    {
        PlatformsContainer->transform().SetPosition(OutsideCameraPosition);
        platformPool.SetParking(&PlatformsContainer->transform());
    }
    if (ENGINE_CHECK(SignsContainer))
    {
        SignsContainer->transform().SetPosition(OutsideCameraPosition);
        signPool.SetParking(&SignsContainer->transform());
    }
    TemplatesContainer* templates = GameManager::TemplatesContainer();
    if (!ENGINE_CHECK(templates))
        return;
    // The order matters: an entry's index in platforms is the width index used by
    // CalculateNewGroundPosition and SetGroundTriggerSize.
    for (const engine::Prefab& prefab : templates->platforms)
    {
        engine::GameObject& stored = engine::Instantiate(
            prefab, PlatformsContainer ? &PlatformsContainer->transform() : nullptr);
        stored.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        platforms.push_back(&stored);
    }
    // An invalid prefab leaves a null entry, which PrewarmPools skips. ChooseSign can still draw
    // it, and that pole then gets no sign.
    for (const engine::Prefab& prefab : templates->signs) signs.push_back(CreateSign(prefab));
    arrowUpSign = CreateSign(templates->arrowUpSign);
    arrowDownSign = CreateSign(templates->arrowDownSign);
    MeasureMaxYforPickup();
    // Comes last because the pools copy the templates stored above and need their parking places
    // set.
    PrewarmPools();
}

// Enough copies for any course: three poles may wear the same width, and a
// sign shows on at most every third pole.
void Spawner::PrewarmPools()
{
    for (const engine::Handle<engine::GameObject>& platform : platforms)
        platformPool.Prewarm(*platform, MaxGroundCount);
    for (const engine::Handle<engine::GameObject>& sign : signs)
        if (sign)
            signPool.Prewarm(*sign, 2);
    for (const engine::GameObject* sign : {arrowUpSign.Get(), arrowDownSign.Get()})
        if (sign)
            signPool.Prewarm(*sign, 2);
}

void Spawner::MeasureMaxYforPickup()
{
    // The score display's lower edge in world units; without one, a band
    // below the top of the view is kept free instead.
    engine::Camera* cam = CameraScript::Camera();
    if (!ENGINE_CHECK(cam))
        return;
    // With the camera at y 0 and a view 10 units high, the top is 5 and the fallback limit is 3.
    const float top = cam->transform().position().y + CameraScript::CameraSize::Height() * 0.5f;
    maxYforPickup = top - 2.0f;
    PointsController* points = GameManager::PointsController();
    const engine::RectTransform* rect =
        points ? points->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    const engine::Rect screen = rect->screenRect();
    const float centre = cam->ScreenToWorldPoint({0.0f, screen.y + screen.height * 0.5f, 0.0f}).y;
    // Pixels become world units here: a display 100 pixels high at 50 pixels per unit is 2 units
    // high.
    const float height = screen.height / cam->pixelsPerUnit();
    maxYforPickup = centre - height;
}

// Children already under PowerUps mean the instances exist, so a second call creates nothing.
void Spawner::GeneratePowerups()
{
    if (!PowerUps || PowerUps->transform().childCount() > 0)
        return;
    doNotDestroyGroundPowerup = CreateItemInstance(doNotDestroyGroundPowerupTemplate);
    extendPredictTrajectoryLinePowerup =
        CreateItemInstance(extendPredictTrajectoryLinePowerupTemplate);
    freezeRotationPowerup = CreateItemInstance(freezeRotationPowerupTemplate);
    lessTimeGroundDestruction = CreateItemInstance(lessTimeGroundDestructionTemplate);
    diamond = CreateItemInstance(diamondTemplate);
}

// Relies on the caller having checked PowerUps. An invalid prefab gives null, and CreateItem later
// shows nothing when that kind is drawn.
engine::GameObject* Spawner::CreateItemInstance(const engine::Prefab& prefab)
{
    if (!prefab.valid())
        return nullptr;
    engine::GameObject& item = engine::Instantiate(prefab, &PowerUps->transform());
    item.transform().SetPosition(OutsideCameraPosition);
    return &item;
}

// The copy is a template for signPool and is not itself put on a pole. It stays active, and local
// zero places it at the off-screen container.
engine::GameObject* Spawner::CreateSign(const engine::Prefab& sign)
{
    if (!sign.valid())
        return nullptr;
    engine::GameObject& copy =
        engine::Instantiate(sign, SignsContainer ? &SignsContainer->transform() : nullptr);
    copy.SetActive(true);
    copy.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    return &copy;
}

// The first call creates the missing poles; each later one reuses them through GroundReset.
void Spawner::SetStage()
{
    if (!isSet)
    {
        GroundSetup();
        isSet = true;
    }
    else
        GroundReset();
}

void Spawner::GroundSetup()
{
    TemplatesContainer* templates = GameManager::TemplatesContainer();
    if (grounds.empty() || !templates)
        return;
    Ground* last = grounds[0].Get();
    // Each pole is placed relative to the one before it, so last must advance with the loop. The
    // scene's own pole is the start of the chain and also supplies the parent.
    while (static_cast<int>(grounds.size()) < MaxGroundCount)
    {
        ++polesSpawned;
        engine::GameObject& pole =
            engine::Instantiate(templates->initialGround, last->transform().parent());
        Ground* next = pole.GetComponent<Ground>();
        CalculateNewGroundPosition(*last, *next);
        grounds.push_back(next);
        last = next;
    }
    ShowFirstTwoPoles();
}

// The first two poles stand in place from the start of a run, without a slide. The third is
// brought up later by RaiseNextPole.
void Spawner::ShowFirstTwoPoles()
{
    for (int i = 0; i < 2 && i < static_cast<int>(grounds.size()); ++i)
    {
        engine::GameObject* container = grounds[static_cast<std::size_t>(i)]->platformContainer;
        container->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* a = container->GetComponent<engine::Animator>())
            a->SetEnabled(true);
    }
}

// Needs at least one pole and four stored platforms, since it uses grounds[0] and platforms[3]
// directly.
void Spawner::GroundReset()
{
    if (Cat* cat = GameManager::Cat())
        cat->SetCat();
    polesSpawned = 0;
    for (engine::Handle<Ground>& g : grounds)
    {
        // A plain reference is taken first because RecyclePole renews the object, after which the
        // old handle no longer leads to it. The handle is then set again from this reference.
        Ground& pole = *g;
        pole.ResetToInitialState();
        RecyclePole(pole);
        g = pole;  // the pole placed anew: the spawner keeps it
    }
    Ground& first = *grounds[0];
    engine::Camera* cam = CameraScript::Camera();
    const engine::Vector3 camPos = cam ? cam->transform().position() : engine::Vector3{};
    // With the camera at (10, 2) and an offset of (-2, -3), the first pole goes to (8, -1).
    first.transform().SetPosition(camPos + initialPoleOffset);
    // Every later run starts from a pole of width index 3.
    first.SetPlatform(*platforms[3]);
    StartCoroutine(first.LoadAnimator());
    first.SetGroundTriggerSize(3);
    first.ResetToInitialState();
    first.isFirst = true;
    RemoveOldItems(true);
    // Must run from left to right: each pole takes its place from its left neighbour, which has to
    // have its new position already.
    for (std::size_t i = 0; i + 1 < grounds.size(); ++i)
        CalculateNewGroundPosition(*grounds[i], *grounds[i + 1]);
    ShowFirstTwoPoles();
}

void Spawner::CalculateNewGroundPosition(Ground& lastGround, Ground& nextGround)
{
    ++polesSpawned;
    engine::Log::Info(engine::LogLine() << "PF::diff::playedGames = " << PlayedGames());
    Player* player = GameManager::Player();
    // Without a player both numbers are 0, which selects the easy table and the start of the run.
    const NewGroundParameter p =
        NewGroundParameter::Create(PlayedGames(), player ? player->JumpNumber() : 0);
    const engine::Vector3 last = lastGround.transform().position();
    // The offsets count from the previous pole's left edge, not its centre: from (4, 1), offsets
    // of 3 and -0.5 give (7, 0.5).
    nextGround.transform().SetPosition(
        {last.x + p.XPositionOffset(), last.y + p.YPositionOffset(), 0.0f});
    StartCoroutine(nextGround.LoadAnimator());
    // Platform and landing sensor take the same index, so the area that registers a landing
    // matches the width on show.
    nextGround.SetPlatform(*platforms[static_cast<std::size_t>(p.WidthIndex())]);
    nextGround.SetGroundTriggerSize(p.WidthIndex());
}

// Turns the row A, B, C into B, C, A: A is emptied, B becomes the current pole and starts its
// collapse, and A is placed to the right of C. With fewer than two poles nothing happens, as there
// would be none left to place against.
void Spawner::SpawnNewGround(bool isInTutorial)
{
    if (grounds.size() < 2)
        return;
    Ground* recycled = grounds.front().Get();
    recycled->ResetToInitialState();
    RecyclePole(*recycled);
    grounds.erase(grounds.begin());
    grounds[0]->StartDestroying();
    // Done before the push, while back() is still the rightmost pole and not the recycled one.
    CalculateNewGroundPosition(*grounds.back(), *recycled);
    grounds.push_back(recycled);
    // Item and sign come after the push: the item is placed by the new grounds[1], and the sign
    // goes on the new back pole.
    GenerateItem(isInTutorial);
    GenerateSign();
}

// A pole placed anew is a new pole to whoever kept a handle to it: its
// platform goes back to the pool first, so that the pool still knows it.
void Spawner::RecyclePole(Ground& pole)
{
    pole.RemovePlatforms();
    pole.gameObject().Renew();
}

// Clears the items of the last jump with their animation, then slides up the pole after the next
// one over half a second. The routine runs on the pole itself.
void Spawner::RaiseNextPole()
{
    RemoveOldItems(false);
    if (grounds.size() > 2)
        grounds[2]->StartCoroutine(grounds[2]->MoveToTopGameplay(0.5f));
}

// The pole meant here is the one at index 0, the leftmost in the row.
void Spawner::MoveAwayLastPole()
{
    if (!grounds.empty())
        grounds[0]->StartCoroutine(grounds[0]->MoveAway(0.5f));
}

// Every pole keeps its position and platform. Only the current one gets the continue reset, and it
// must have it before all are initialized.
void Spawner::ResetForContinue()
{
    if (grounds.empty())
        return;
    grounds[0]->ResetForContinue();
    for (const engine::Handle<Ground>& g : grounds) g->Initialize();
}

Ground* Spawner::GetNextGround() const
{
    return grounds.size() > 1 ? grounds[1].Get() : nullptr;
}

Ground* Spawner::GetCurrentGround() const
{
    return grounds.empty() ? nullptr : grounds[0].Get();
}

// The spawner takes over the sign: a different one set earlier is destroyed, the same one is kept,
// and null just removes the old one.
void Spawner::SetSpecialSign(engine::GameObject* newSpecialSign)
{
    if (specialSign && specialSign != newSpecialSign)
        engine::Destroy(*specialSign);
    specialSign = newSpecialSign;
    if (!specialSign)
        return;
    if (ENGINE_CHECK(SignsContainer))
        specialSign->transform().SetParent(&SignsContainer->transform(), true);
    specialSign->SetActive(true);
    specialSign->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Copies of it wait in the pool like the other signs' (see PrewarmPools).
    signPool.Prewarm(*specialSign, 2);
}

engine::GameObject* Spawner::ChooseSign() const
{
    // Four extra numbers leave room for arrows and the special sign. With 6 signs the draw is 0 to
    // 9: 0 to 5 pick a sign and 6 to 9 go on to the height test.
    const int d = engine::Random::Range(0, static_cast<int>(signs.size()) + 4);
    if (d < static_cast<int>(signs.size()))
        return signs[static_cast<std::size_t>(d)].Get();
    const float newY = grounds[grounds.size() - 1]->transform().position().y;
    const float beforeY = grounds[grounds.size() - 2]->transform().position().y;
    // A rise from 0 to 2 gives the up arrow and a drop from 2 to 0 the down arrow. A step of 1.2
    // gives the special sign, or no sign if none is set.
    if (std::fabs(newY - beforeY) > 1.5f)
        return newY > beforeY ? arrowUpSign.Get() : arrowDownSign.Get();
    return specialSign.Get();
}

void Spawner::GenerateSign()
{
    if (grounds.size() < 2 || polesSpawned % 3 != 0)
        return;
    engine::GameObject* chosen = ChooseSign();
    Ground& pole = *grounds.back();
    const Platform* platform = pole.platform ? pole.platform->GetComponent<Platform>() : nullptr;
    // Checked before Take, so no copy leaves the pool without a place to go.
    if (!chosen || !platform || !platform->signContainer)
        return;
    engine::GameObject& copy = signPool.Take(*chosen, &platform->signContainer->transform());
    copy.SetActive(true);
    copy.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The pole keeps the handle so that it can give the copy back when it is recycled.
    pole.sign = copy;
}

Spawner::ItemsQueue Spawner::MakeItemsQueue(bool earlyDiamond)
{
    // Fixed arrays: the queue is made anew every ten poles in play.
    std::array<ItemToGenerate, JumpCountToGenerateItems> slots{};
    slots.fill(ItemToGenerate::None);
    std::array<int, JumpCountToGenerateItems> free{};
    int freeCount = JumpCountToGenerateItems;
    for (int i = 0; i < JumpCountToGenerateItems; ++i) free[static_cast<std::size_t>(i)] = i;
    const int powerups = engine::Random::Range(PowerupsMinCount, PowerupsMaxCount + 1);
    const int diamonds = engine::Random::Range(DiamondsMinCount, DiamondsMaxCount + 1);
    // Fills the k-th free slot and closes the gap, so no slot is drawn twice: taking k = 1 from
    // {0, 1, 2, 3} leaves {0, 2, 3}. Power-ups and diamonds together must not exceed the number of
    // slots.
    auto take = [&](int k, ItemToGenerate kind)
    {
        slots[static_cast<std::size_t>(free[static_cast<std::size_t>(k)])] = kind;
        for (int i = k; i + 1 < freeCount; ++i)
            free[static_cast<std::size_t>(i)] = free[static_cast<std::size_t>(i) + 1];
        --freeCount;
    };
    for (int i = 0; i < powerups; ++i)
        take(engine::Random::Range(0, freeCount), ItemToGenerate::Powerup);
    for (int i = 0; i < diamonds; ++i)
    {
        // The free list stays in ascending order, so index 0 is the earliest slot that no power-up
        // holds.
        const int k = (i == 0 && earlyDiamond) ? 0 : engine::Random::Range(0, freeCount);
        take(k, ItemToGenerate::Diamond);
    }
    return ItemsQueue(slots.begin(), slots.end());
}

void Spawner::GenerateItem(bool isInTutorial)
{
    if (itemsToGenerate.empty())
        GenerateItemsQueue(GameManager::is_in_tutorial);
    // One entry is used per spawned pole, including None, which sets no flag and so places
    // nothing.
    const ItemToGenerate next = itemsToGenerate.front();
    itemsToGenerate.pop_front();
    if (next == ItemToGenerate::Diamond)
        generateDiamond = true;
    else if (next == ItemToGenerate::Powerup)
        generateItem = true;
    GenerateNextItem(isInTutorial);
}

void Spawner::GenerateNextItem(bool isInTutorial)
{
    // If both flags are set, the power-up goes first and the diamond waits for the next call. A
    // flag is cleared before CreateItem runs, so the entry is spent even when no item can be
    // shown.
    if (generateItem)
    {
        generateItem = false;
        // A power-up is never placed by the tutorial rule.
        CreateItem([this] { return CreateRandomPowerup(); }, false);
    }
    else if (generateDiamond)
    {
        generateDiamond = false;
        CreateItem([this] { return CreateDiamond(); }, isInTutorial);
    }
}

engine::GameObject* Spawner::CreateRandomPowerup() const
{
    // The draw is 0 to 3, so each of the four power-ups has the same chance and default stands for
    // 3.
    switch (engine::Random::Range(0, ItemsManager::ItemsCount))
    {
        case 0:
            return doNotDestroyGroundPowerup.Get();
        case 1:
            return extendPredictTrajectoryLinePowerup.Get();
        case 2:
            return freezeRotationPowerup.Get();
        default:
            return lessTimeGroundDestruction.Get();
    }
}

// Returns the member handle itself, not the object, so that CreateItem can point it at the renewed
// item.
engine::Handle<engine::GameObject>* Spawner::OwnedItem(const engine::GameObject* item)
{
    for (engine::Handle<engine::GameObject>* owned :
         {&diamond, &doNotDestroyGroundPowerup, &extendPredictTrajectoryLinePowerup,
          &freezeRotationPowerup, &lessTimeGroundDestruction})
        if (owned->Get() == item)
            return owned;
    return nullptr;
}

void Spawner::CreateItem(const CreateItemDelegate& createItem, bool isInTutorial)
{
    Player* player = GameManager::Player();
    // No item shows until the player has scored. The check comes before createItem, so no random
    // draw is made for nothing.
    if (grounds.size() < 2 || !player || player->CurrentScore() <= 0)
        return;
    engine::GameObject* item = createItem();
    if (!item)
        return;
    // Shown again: whoever kept a handle to its last showing sees it gone;
    // the spawner, which owns it, keeps it.
    engine::Handle<engine::GameObject>* owned = OwnedItem(item);
    // The owning handle had to be found first: after Renew it would no longer match the item.
    item->Renew();
    if (owned)
        *owned = item;
    SetNewItemPosition(*item, isInTutorial);
    // Stored after Renew, so this handle stays good until the item's next showing or its removal.
    lastItems.push_back(item);
    if (Item* i = ItemOf(item))
        i->Appear();
}

// Computes the arc of a shot from the cat to the next pole at a random speed and picks a point on
// its middle half. It returns false, leaving point unset, when the cat, its body, the next pole or
// the arc is missing.
bool Spawner::GenerateRandomPointInTrajectory(engine::Vector2& point) const
{
    Cat* cat = GameManager::Cat();
    Ground* next = GetNextGround();
    if (!cat || !cat->CatRigidbody() || !next)
        return false;
    const float speed = engine::Random::Range(TrajectoryMinSpeed, TrajectoryMaxSpeed);
    BallisticsExtension::Points& points = trajectoryPoints;
    BallisticsExtension::CalculateTrajectoryPoints(
        BallisticsExtension::StateOf(*cat->CatRigidbody()), speed, next->transform().position(),
        points);
    if (points.empty())
        return false;
    const int c = static_cast<int>(points.size());
    const int lo = static_cast<int>(std::floor(c * 0.25f));
    const int hi = static_cast<int>(std::floor(c * 0.75f));
    // With 20 points lo is 5 and hi is 15, so the index is 5 to 14, away from both ends. With a
    // single point both are 0 and that point is used.
    const int index = hi > lo ? engine::Random::Range(lo, hi) : lo;
    point = points[static_cast<std::size_t>(std::min(index, c - 1))];
    return true;
}

void Spawner::SetNewItemPosition(engine::GameObject& newItem, bool isInTutorial)
{
    Ground* nextGround = GetNextGround();
    if (!nextGround)
        return;
    const engine::Vector3 n = nextGround->transform().position();
    const engine::Vector3 aboveNext{n.x, n.y + 1.0f, n.z};
    // The draw is retried while the point lies above the score display; an arc
    // that cannot pass below it (a very high next pole) would retry forever, so
    // after MaxItemPositionTries the item takes the place it gets when its
    // point is too low: one unit straight above the next pole's pivot.
    engine::Vector2 point;
    bool found = false;
    // The height is compared only after a successful draw, since point has no usable value before
    // that.
    for (int tries = 0; tries < MaxItemPositionTries && !found; ++tries)
        found = GenerateRandomPointInTrajectory(point) && point.y <= maxYforPickup;
    engine::Vector3 position = found ? engine::Vector3{point.x, point.y, n.z} : aboveNext;
    // A point below the pole's pivot, or too close to its height, would put the item against the
    // pole. For a pole at y 2, a point at y 1.5 is replaced by one at y 3.
    if (position.y < n.y || std::fabs(position.y - n.y) < MinNewItemGroundYPositionDistance)
        position = aboveNext;
    // Overrides the drawn place with a fixed one just above the next pole, half a unit right of
    // its left edge.
    if (isInTutorial)
        position = {n.x + 0.5f, n.y + 0.5f, n.z};
    newItem.transform().SetPosition(position);
}

void Spawner::RemoveOldItems(bool isReset)
{
    for (auto it = lastItems.rbegin(); it != lastItems.rend(); ++it)
    {
        // An item shown again since it was listed reads null through its older handle and is
        // skipped, so it is not handled twice.
        Item* item = ItemOf(it->Get());
        if (!item)
            continue;
        // A reset parks the item off screen at once, even one being collected. Otherwise its clip
        // plays out, and a collected item is left to finish.
        if (isReset)
            item->Reset();
        else
            item->Disappear();
    }
    lastItems.clear();
}

}  // namespace game
