/*
 * Draws the local games service's full-screen pages, either the achievements or the leaderboard,
 * from widgets created in code. Create makes the root object, hands the screen its service and
 * runs Build, which lays down the fixed frame and then calls ShowPage. ShowPage throws away the
 * old rows and builds the wanted page afresh from the service's current data, so paging and
 * Refresh share one path. The optional game button on the leaderboard lives in a static shared by
 * all screens, not in the screen itself. Closing tells the service once, then destroys the object.
 */
#include "platform/games/GamesServiceScreen.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/games/LocalGamesService.h"

namespace platform
{
namespace
{
using engine::Color;
using engine::GameObject;
using engine::Localization;
using engine::TextAnchor;
using engine::Vector2;

// The game's palette: dark ink on the cream card, white on the night sky.
constexpr Color kInk{0.20f, 0.16f, 0.24f, 1.0f};
constexpr Color kSoftInk{0.42f, 0.37f, 0.48f, 1.0f};
constexpr Color kDone{0.16f, 0.55f, 0.45f, 1.0f};
constexpr Color kOwnRow{1.0f, 0.62f, 0.25f, 0.22f};
constexpr Color kRule{0.86f, 0.80f, 0.74f, 1.0f};
constexpr Color kBackdrop{0.14f, 0.11f, 0.22f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
// Contents of the card are placed from its centre, so +520 is the top edge and -520 the bottom
// one.
constexpr float kCardHalfHeight = 520.0f;
// Spacing of the achievement rows; the leaderboard steps by its own 92.
constexpr float kRowHeight = 100.0f;

// Both anchors sit on one point, so `size` is the plain width and height, and `position` is the
// offset of the node's centre from that point of the parent.
GameObject& Node(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                 Vector2 size)
{
    GameObject& o = GameObject::Create(name, &parent.transform());
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return o;
}

// An unknown sprite name is not an error: the image is still made, just without a sprite. Its
// raycast target is off so that decoration never swallows a tap; Pressable turns it on again for
// buttons.
engine::Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite,
                       Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject& o = Node(parent, name, anchor, position, size);
    auto& image = o.AddComponent<engine::Image>();
    engine::SpriteLibrary& library = engine::SpriteLibrary::Instance();
    if (library.Contains(sprite))
    {
        auto s = library.Get(sprite);
        // A sprite with a border is sliced, so its corners keep their shape when the panel or pill
        // is stretched to `size`.
        if (s && s->hasBorder())
            image.SetType(engine::Image::Type::Sliced);
        image.SetSprite(std::move(s));
    }
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& Flat(GameObject& parent, const std::string& name, Color color, Vector2 anchor,
                    Vector2 position, Vector2 size)
{
    GameObject& o = Node(parent, name, anchor, position, size);
    auto& image = o.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// `size` is the largest font size, not a fixed one: best fit may shrink a long translation to stay
// inside `box`.
engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, int size,
                    Color color, Vector2 position, Vector2 box,
                    TextAnchor alignment = TextAnchor::MiddleLeft, bool bold = true)
{
    GameObject& o = Node(parent, name, kCentre, position, box);
    auto& label = o.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetBold(bold);
    label.SetBestFit(true);
    label.SetMaxSize(size);
    // Integer arithmetic: a 52 label may shrink to 34 and a 20 one to 13; the floor of 12 takes
    // over for sizes below 18.
    label.SetMinSize(std::max(12, size * 2 / 3));
    label.SetRaycastTarget(false);
    return label;
}

// Call it after the object has its Image, since it is that image's raycast target that gets
// switched on here.
engine::Button& Pressable(GameObject& object, std::function<void()> onClick)
{
    if (auto* image = object.GetComponent<engine::Image>())
        image->SetRaycastTarget(true);
    auto& button = object.AddComponent<engine::Button>();
    button.onClick().AddListener(std::move(onClick));
    return button;
}

std::string T(const std::string& term, const engine::LocalizationParams& params = {})
{
    return params.empty() ? Localization::Get(term) : Localization::Get(term, params);
}

// "2026-12-25 14:03" -> "2026-12-25": the day is what a player reads.
std::string Day(const std::string& stamp)
{
    // The date part is ten characters long; a shorter or empty stamp comes back whole.
    return stamp.substr(0, std::min<std::size_t>(stamp.size(), 10));
}
}  // namespace

GamesServiceScreen& GamesServiceScreen::CreateAchievements(LocalGamesService& service)
{
    return Create(service, false);
}

namespace
{
struct LeaderboardAction
{
    std::string term;
    // Optional: when null, the action counts as available.
    std::function<bool()> available;
    std::function<void()> act;
};

// One action for all screens, created on first use. It outlives the screens, so the game can set
// it before a leaderboard is opened.
LeaderboardAction& Action()
{
    static LeaderboardAction action;
    return action;
}
}  // namespace

// Replaces all three parts together; an empty term or a null `act` takes the button away. A
// leaderboard already open shows the change when its page is next built, through Refresh or a page
// turn.
void GamesServiceScreen::SetLeaderboardAction(std::string term, std::function<bool()> available,
                                              std::function<void()> act)
{
    Action() = {std::move(term), std::move(available), std::move(act)};
}

// The order of the tests matters: `available` is called last, and not at all without a term and an
// act. BuildLeaderboard asks anew for each page it builds.
bool GamesServiceScreen::HasLeaderboardAction()
{
    const LeaderboardAction& action = Action();
    return !action.term.empty() && action.act && (!action.available || action.available());
}

void GamesServiceScreen::AddLeaderboardAction()
{
    const LeaderboardAction& action = Action();
    // Beside the player's best and rank, above the page buttons.
    const float footY = -kCardHalfHeight + 135.0f;
    // At y -385 and 88 high, the button reaches down to -429, just clear of the page buttons,
    // whose top is at -436. Across, it covers 30 to 300, to the right of the best and rank texts.
    engine::Image& button = Picture(*rows_, "LeaderboardWatchButton", "button_pill_orange", kCentre,
                                    {165.0f, footY}, {270.0f, 88.0f});
    Label(button.gameObject(), "Caption", T(action.term), 26, Color::white(), {}, {244.0f, 76.0f},
          TextAnchor::MiddleCenter);
    // The handler captures nothing and looks the action up when pressed, so an act set after the
    // page was built is the one that runs, and one cleared meanwhile does nothing.
    Pressable(button.gameObject(),
              []
              {
                  if (Action().act)
                      Action().act();
              });
    AddButtonFeel(button.gameObject());
}

GamesServiceScreen& GamesServiceScreen::CreateLeaderboard(LocalGamesService& service)
{
    return Create(service, true);
}

GamesServiceScreen& GamesServiceScreen::Create(LocalGamesService& service, bool leaderboard)
{
    GameObject& root = GameObject::Create(leaderboard ? "LeaderboardScreen" : "AchievementsScreen");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    GamesServiceScreen& screen = root.AddComponent<GamesServiceScreen>();
    screen.service_ = &service;
    screen.leaderboard_ = leaderboard;
    // Build reads both service_ and leaderboard_ for the title, status and rows, so they must be
    // set before it.
    screen.Build();
    engine::DontDestroyOnLoad(root);
    return screen;
}

// Rounds up, so a part-filled last page counts: if a page held 8 rows, 17 entries would give (17 +
// 7) / 8 = 3. An empty list still has one page, which keeps ShowPage's upper limit at 0 rather
// than -1.
int GamesServiceScreen::pageCount() const
{
    if (!service_)
        return 1;
    if (leaderboard_)
    {
        const int n =
            static_cast<int>(service_->store().Scores(service_->catalog().leaderboardId).size());
        return std::max(1, (n + kScoresPerPage - 1) / kScoresPerPage);
    }
    const int n = service_->catalog().VisibleCount();
    return std::max(1, (n + kRowsPerPage - 1) / kRowsPerPage);
}

void GamesServiceScreen::Build()
{
    GameObject& root = gameObject();
    // The backdrop takes every tap: nothing of the game is reachable below.
    GameObject& backdrop = Node(root, "GamesScreenBackdrop", kCentre, {}, {});
    backdrop.GetComponent<engine::RectTransform>()->Stretch();
    // Added directly rather than through Picture or Flat, as those would switch its raycast target
    // off and let taps through.
    backdrop.AddComponent<engine::Image>().SetColor(kBackdrop);

    engine::Image& back = Picture(root, "GamesScreenBackButton", "button_back", {0.0f, 1.0f},
                                  {86.0f, -84.0f}, {104.0f, 104.0f});
    Pressable(back.gameObject(), [this] { Close(); });
    AddButtonFeel(back.gameObject());

    Label(root, "GamesScreenTitle",
          T(leaderboard_ ? "GamesService/Leaderboard" : "GamesService/Achievements"), 52,
          Color::white(), {0.0f, 556.0f}, {420.0f, 80.0f}, TextAnchor::MiddleCenter);

    // Must exist before ShowPage below, which does nothing without a card to put the rows on.
    card_ = &Picture(root, "GamesScreenCard", "panel", kCentre, {0.0f, -70.0f},
                     {660.0f, 2.0f * kCardHalfHeight})
                 .gameObject();
    statusLabel_ = &Label(root, "GamesScreenStatus", StatusText(), 26, {1.0f, 1.0f, 1.0f, 0.8f},
                          {0.0f, 486.0f}, {640.0f, 40.0f}, TextAnchor::MiddleCenter, false);
    ShowPage(0);
}

// Rereads the status and the current page from the service. If the list has become shorter,
// ShowPage falls back to the last page there is.
void GamesServiceScreen::Refresh()
{
    if (!service_ || closing_)
        return;
    if (statusLabel_)
        statusLabel_->SetText(StatusText());
    ShowPage(page_);
}

// Signed out, both kinds of screen show the offline text. Signed in, the achievements screen adds
// its count after a middle dot, written as its two UTF-8 bytes; the plural form follows the
// unlocked count.
std::string GamesServiceScreen::StatusText() const
{
    if (!service_)
        return std::string();
    const GamesServiceUser user = service_->LocalUser();
    std::string status;
    if (!user.authenticated)
        status = T("GamesService/Offline");
    else if (leaderboard_)
        status = T("GamesService/SignedIn", {{"USER", user.userName}});
    else
        status = T("GamesService/SignedIn", {{"USER", user.userName}}) + "  \xC2\xB7  " +
                 Localization::GetPlural(
                     "GamesService/Count", service_->UnlockedCount(),
                     {{"COUNT", std::to_string(service_->UnlockedCount())},
                      {"TOTAL", std::to_string(service_->catalog().VisibleCount())}});
    return status;
}

// Clamps `page`, so the page buttons can pass page_ - 1 or page_ + 1 unchecked. They are children
// of the old rows: the delayed destruction also keeps a pressed button alive until its own handler
// has returned.
void GamesServiceScreen::ShowPage(int page)
{
    if (!card_)
        return;
    page_ = std::clamp(page, 0, pageCount() - 1);
    if (rows_)
    {
        // Destroying waits for the frame's end; the old page must go now.
        rows_->SetActive(false);
        engine::Destroy(*rows_);
    }
    // The new node has the card's size and centre, so the builders can keep using card
    // coordinates. rows_ has to point to it before they run, because they add to *rows_.
    rows_ = &Node(*card_, leaderboard_ ? "ScoreRows" : "AchievementRows", kCentre, {},
                  {660.0f, 2.0f * kCardHalfHeight});
    if (leaderboard_)
        BuildLeaderboard();
    else
        BuildAchievementRows();
    AddPageButtons();
}

void GamesServiceScreen::BuildAchievementRows()
{
    if (!service_)
        return;
    // Hidden entries are dropped before paging, so the indexes below agree with VisibleCount, from
    // which pageCount works.
    std::vector<const AchievementDefinition*> all;
    for (const AchievementDefinition& a : service_->catalog().achievements)
        if (!a.hidden)
            all.push_back(&a);
    const int first = page_ * kRowsPerPage;
    const int last = std::min(static_cast<int>(all.size()), first + kRowsPerPage);
    for (int i = first; i < last; ++i)
    {
        const AchievementDefinition& a = *all[static_cast<std::size_t>(i)];
        const GamesServiceStore::Progress p = service_->Progress(a.id);
        // Completion is judged by the stored date, not by comparing steps with the total.
        const bool done = !p.completedAt.empty();
        // The first row's centre is at 520 - 62 = 458, the second at 358. Subtracting `first`
        // makes each page start at the top again.
        const float y = kCardHalfHeight - 62.0f - static_cast<float>(i - first) * kRowHeight;
        GameObject& row =
            Node(*rows_, "Achievement_" + a.name, kCentre, {0.0f, y}, {600.0f, kRowHeight});
        engine::Image& badge =
            Picture(row, "Badge", "star", kCentre, {-262.0f, 4.0f}, {64.0f, 64.0f});
        badge.SetPreserveAspect(true);
        if (!done)
            badge.SetColor({0.55f, 0.52f, 0.60f, 0.45f});
        Label(row, "Title", T("Achievements/" + a.name + "/Title"), 28, kInk, {40.0f, 26.0f},
              {500.0f, 36.0f});
        Label(row, "Locked", T("Achievements/" + a.name + "/Locked"), 21, kSoftInk, {40.0f, -4.0f},
              {500.0f, 28.0f}, TextAnchor::MiddleLeft, false);
        // The bottom line of the row takes one of three forms: the date when done, a bar with the
        // step count for an unfinished incremental achievement, or a plain locked mark.
        if (done)
            Label(row, "DoneMark", T("GamesService/Unlocked") + "  " + Day(p.completedAt), 21,
                  kDone, {40.0f, -34.0f}, {500.0f, 26.0f});
        else if (a.incremental())
        {
            Picture(row, "ProgressBack", "progress_bar_back", kCentre, {-10.0f, -34.0f},
                    {420.0f, 16.0f});
            engine::Image& fill = Picture(row, "ProgressFill", "progress_bar_fill", kCentre,
                                          {-10.0f, -34.0f}, {420.0f, 16.0f});
            fill.SetType(engine::Image::Type::Filled);
            fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
            // The casts avoid integer division, which would give 0 until the end: 3 of 10 steps
            // fills 0.3. The total is above 1 here, as incremental() requires, so it cannot be
            // zero.
            fill.SetFillAmount(static_cast<float>(p.steps) / static_cast<float>(a.totalSteps));
            Label(row, "Steps", std::to_string(p.steps) + "/" + std::to_string(a.totalSteps), 20,
                  kInk, {250.0f, -34.0f}, {90.0f, 26.0f}, TextAnchor::MiddleRight);
        }
        else
            Label(row, "LockedMark", T("GamesService/Locked"), 21, kSoftInk, {40.0f, -34.0f},
                  {500.0f, 26.0f});
        // Lies on the row's lower edge, 50 below its centre; the last row on the page has none.
        if (i + 1 < last)
            Flat(row, "Rule", kRule, kCentre, {0.0f, -kRowHeight * 0.5f}, {600.0f, 2.0f});
    }
}

// The buttons and the page label belong to rows_, so they go with the old page and are made again
// with the right state for the new one.
void GamesServiceScreen::AddPageButtons()
{
    const float navY = -kCardHalfHeight + 52.0f;
    engine::Image& prev = Picture(*rows_, "GamesScreenPrevButton", "button_pill_teal", kCentre,
                                  {-200.0f, navY}, {150.0f, 64.0f});
    Label(prev.gameObject(), "Caption", "<", 36, Color::white(), {}, {150.0f, 64.0f},
          TextAnchor::MiddleCenter);
    Pressable(prev.gameObject(), [this] { ShowPage(page_ - 1); });
    AddButtonFeel(prev.gameObject());
    engine::Image& next = Picture(*rows_, "GamesScreenNextButton", "button_pill_teal", kCentre,
                                  {200.0f, navY}, {150.0f, 64.0f});
    Label(next.gameObject(), "Caption", ">", 36, Color::white(), {}, {150.0f, 64.0f},
          TextAnchor::MiddleCenter);
    Pressable(next.gameObject(), [this] { ShowPage(page_ + 1); });
    AddButtonFeel(next.gameObject());
    // page_ counts from 0 and the label from 1. Of three pages, the last has page_ 2 and reads 3;
    // 2 + 1 < 3 is false, so the next button is hidden.
    prev.gameObject().SetActive(page_ > 0);
    next.gameObject().SetActive(page_ + 1 < pageCount());
    pageLabel_ = &Label(*rows_, "GamesScreenPage",
                        T("GamesService/Page", {{"PAGE", std::to_string(page_ + 1)},
                                                {"PAGES", std::to_string(pageCount())}}),
                        28, kInk, {0.0f, navY}, {200.0f, 50.0f}, TextAnchor::MiddleCenter);
}

void GamesServiceScreen::BuildLeaderboard()
{
    if (!service_ || !rows_)
        return;
    GameObject& card = *rows_;
    // The rank shown is the index plus one, so this relies on the store returning the scores in
    // rank order.
    const std::vector<GamesServiceStore::Score> all =
        service_->store().Scores(service_->catalog().leaderboardId);
    const std::string me = service_->LocalUser().userName;
    const float headerY = kCardHalfHeight - 56.0f;
    Label(card, "HeaderRank", T("GamesService/Rank"), 24, kSoftInk, {-230.0f, headerY},
          {120.0f, 36.0f}, TextAnchor::MiddleCenter);
    Label(card, "HeaderScore", T("GamesService/Score"), 24, kSoftInk, {-70.0f, headerY},
          {160.0f, 36.0f}, TextAnchor::MiddleCenter);
    Label(card, "HeaderDate", T("GamesService/Date"), 24, kSoftInk, {160.0f, headerY},
          {260.0f, 36.0f}, TextAnchor::MiddleCenter);
    Flat(card, "HeaderRule", kRule, kCentre, {0.0f, headerY - 28.0f}, {600.0f, 2.0f});

    if (all.empty())
        Label(card, "NoScores", T("GamesService/NoScores"), 30, kSoftInk, {0.0f, 0.0f},
              {560.0f, 60.0f}, TextAnchor::MiddleCenter, false);
    const int first = page_ * kScoresPerPage;
    const int last = std::min(static_cast<int>(all.size()), first + kScoresPerPage);
    for (int i = first; i < last; ++i)
    {
        const GamesServiceStore::Score& s = all[static_cast<std::size_t>(i)];
        // Rows are 84 high and 92 apart, leaving a gap of 8: centres at 380, 288 and so on. The
        // position restarts on each page, while the rank goes on counting through `i`.
        const float y = headerY - 84.0f - static_cast<float>(i - first) * 92.0f;
        GameObject& row =
            Node(card, "Score_" + std::to_string(i + 1), kCentre, {0.0f, y}, {600.0f, 84.0f});
        // Matched by user name, so all of the local player's entries are tinted, not just the
        // best.
        if (s.user == me)
            Flat(row, "Own", kOwnRow, kCentre, {}, {600.0f, 80.0f});
        Label(row, "Rank", "#" + std::to_string(i + 1), 32, kInk, {-230.0f, 0.0f}, {120.0f, 50.0f},
              TextAnchor::MiddleCenter);
        Label(row, "Score", std::to_string(s.score), 40, kInk, {-70.0f, 0.0f}, {160.0f, 56.0f},
              TextAnchor::MiddleCenter);
        Label(row, "Date", Day(s.reportedAt), 24, kInk, {160.0f, 12.0f}, {260.0f, 32.0f},
              TextAnchor::MiddleCenter, false);
        Label(row, "User", s.user, 20, kSoftInk, {160.0f, -18.0f}, {260.0f, 28.0f},
              TextAnchor::MiddleCenter, false);
    }

    const int rank = service_->Rank();
    const std::int64_t best = service_->BestScore();
    // Above the page buttons; with the game's button beside them, the best
    // and the rank take the left part.
    const float footY = -kCardHalfHeight + 155.0f;
    const bool action = HasLeaderboardAction();
    // With the action, the texts cover -290 to 10 and leave a gap of 20 before its button at 30;
    // without it they are centred and 560 wide.
    const float footX = action ? -140.0f : 0.0f;
    const float footW = action ? 300.0f : 560.0f;
    Flat(card, "FooterRule", kRule, kCentre, {0.0f, footY + 35.0f}, {600.0f, 2.0f});
    Label(card, "YourBest", T("GamesService/YourBest", {{"SCORE", std::to_string(best)}}), 34, kInk,
          {footX, footY}, {footW, 48.0f}, TextAnchor::MiddleCenter);
    // A rank of 0 or less means the player has none, and a text without numbers is shown instead.
    Label(card, "YourRank",
          rank > 0 ? T("GamesService/YourRank",
                       {{"RANK", std::to_string(rank)}, {"COUNT", std::to_string(all.size())}})
                   : T("GamesService/NoRank"),
          26, kSoftInk, {footX, footY - 40.0f}, {footW, 40.0f}, TextAnchor::MiddleCenter, false);
    if (action)
        AddLeaderboardAction();
}

// The feel is an optional hook held by the service; without one, the button works plainly.
void GamesServiceScreen::AddButtonFeel(GameObject& button) const
{
    if (service_ && service_->buttonFeel())
        service_->buttonFeel()(button);
}

// The order matters. closing_ is set first, so a repeated call, even one made from OnScreenClosed,
// returns at once. Clearing service_ before the destruction keeps OnDestroy from reporting the
// same closing again.
void GamesServiceScreen::Close()
{
    if (closing_)
        return;
    closing_ = true;
    if (service_)
        service_->OnScreenClosed(this);
    service_ = nullptr;
    engine::Destroy(gameObject());
}

void GamesServiceScreen::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close();
}

// Covers a screen destroyed without Close, so the service still hears of it and can let go of its
// pointer. After Close, service_ is already null and nothing is sent.
void GamesServiceScreen::OnDestroy()
{
    if (service_)
        service_->OnScreenClosed(this);
    service_ = nullptr;
}

}  // namespace platform
