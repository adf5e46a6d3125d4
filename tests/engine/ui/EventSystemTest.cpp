/*
 * Checks who receives a pointer event when panels overlap, nest, block, vanish or lose the finger
 * halfway. A test builds panels on the fixture's canvas, scripts touches or mouse input, lets
 * frames run so that the event system turns them into events, then reads recorders, click counters
 * and the pointer's own data. Creation order matters throughout, because a later sibling lies on
 * top of an earlier one. The stacking rules are one parameterised test whose cases only rearrange
 * two panels; the other tests follow a press from down to release, including selection, hover and
 * cancellation.
 */
#include <functional>
#include <ostream>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RaycastBlocker.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace
{

// Two overlapping panels; a case arranges which one should be on top.
struct StackCase
{
    const char* what;
    // Gets the canvas, the panel built first and the one built second;
    // returns the one expected to take the click.
    std::function<GameObject*(Canvas&, GameObject& first, GameObject& second)> arrange;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// StackCase. Without it a failing case would be shown as raw bytes instead of its description.
void PrintTo(const StackCase& c, std::ostream* os)
{
    *os << c.what;
}

class StackTest : public UiFixture, public ::testing::WithParamInterface<StackCase>
{
};

TEST_P(StackTest, ClickReachesTheTopPanelOnly)
{
    GameObject& first = Panel("first", {0, 0}, {300, 300});
    GameObject& second = Panel("second", {50, 0}, {300, 300});
    auto& r1 = first.AddComponent<PointerRecorder>();
    auto& r2 = second.AddComponent<PointerRecorder>();
    GameObject* expected = GetParam().arrange(*canvas, first, second);

    // The first panel spans x -150 to 150 and the second -100 to 200, so x = 20 lies in their
    // overlap and only the stacking order can decide.
    Tap({20, 0});  // inside both
    EXPECT_EQ(r1.clicks, expected == &first ? 1 : 0);
    EXPECT_EQ(r2.clicks, expected == &second ? 1 : 0);
    // The losing panel must not even hear the press, and the winner must hear exactly one.
    EXPECT_EQ(r1.downs, r1.clicks);
    EXPECT_EQ(r2.downs, r2.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Stacking, StackTest,
    ::testing::Values(StackCase{"the later sibling draws on top",
                                [](Canvas&, GameObject&, GameObject& second) { return &second; }},
                      StackCase{"moved to the end of the siblings",
                                [](Canvas&, GameObject& first, GameObject&)
                                {
                                    // Undoes the creation order, which would otherwise leave the
                                    // second panel on top.
                                    first.transform().SetAsLastSibling();
                                    return &first;
                                }},
                      StackCase{"a nested canvas sorted above wins over hierarchy order",
                                [](Canvas&, GameObject& first, GameObject&)
                                {
                                    auto& c = first.AddComponent<Canvas>();
                                    c.SetOverrideSorting(true);
                                    c.SetSortingOrder(5);
                                    return &first;
                                }},
                      StackCase{"a nested canvas sorted below loses",
                                [](Canvas&, GameObject& first, GameObject& second)
                                {
                                    // The second panel is the later sibling and would win; order
                                    // -1 on its own canvas puts it beneath the first.
                                    auto& c = second.AddComponent<Canvas>();
                                    c.SetOverrideSorting(true);
                                    c.SetSortingOrder(-1);
                                    return &first;
                                }},
                      StackCase{"an inactive top panel is not hit",
                                [](Canvas&, GameObject& first, GameObject& second)
                                {
                                    // Here the whole object goes. In the two cases after this one
                                    // it stays active and only its graphic stops catching the
                                    // pointer.
                                    second.SetActive(false);
                                    return &first;
                                }},
                      StackCase{"a top panel that is no raycast target is not hit",
                                [](Canvas&, GameObject& first, GameObject& second)
                                {
                                    second.GetComponent<Graphic>()->SetRaycastTarget(false);
                                    return &first;
                                }},
                      StackCase{"a disabled top graphic is not hit",
                                [](Canvas&, GameObject& first, GameObject& second)
                                {
                                    second.GetComponent<Graphic>()->SetEnabled(false);
                                    return &first;
                                }}));

}  // namespace

namespace
{

class EventSystemTest : public UiFixture
{
};

TEST_F(EventSystemTest, PressOnALabelBubblesToItsButton)
{
    GameObject& button = Panel("Play", {0, 0}, {200, 100});
    auto& b = button.AddComponent<Button>();
    Panel("Label", &button.transform(), {0, 0}, {150, 60});  // a raycast target without handlers
    int clicks = 0;
    b.onClick().AddListener([&] { ++clicks; });

    // Lands on the label, which spans x -75 to 75 and has no handler, so the click has to climb to
    // the parent to be counted.
    Tap({10, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NonInteractableButtonSwallowsThePressAndClicksNothing)
{
    GameObject& below = Panel("below", {0, 0}, {400, 400});
    auto& r = below.AddComponent<PointerRecorder>();
    GameObject& button = Panel("Pause", {0, 0}, {200, 100});
    auto& b = button.AddComponent<Button>();
    int clicks = 0;
    b.onClick().AddListener([&] { ++clicks; });
    b.SetInteractable(false);

    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(r.clicks, 0);  // the button still covers what is below it
    EXPECT_EQ(r.downs, 0);
    // A press on a control that is not interactable does not select it either.
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    b.SetInteractable(true);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, BlockerSwallowsEveryPointerWhileActive)
{
    GameObject& button = Panel("Play", {0, 0}, {200, 100});
    auto& b = button.AddComponent<Button>();
    int clicks = 0;
    b.onClick().AddListener([&] { ++clicks; });
    GameObject& blocker = GameObject::Create("RaycastBlocker", &canvas->transform());
    blocker.AddComponent<RectTransform>().SetSizeDelta({1, 1});  // tiny: it blocks anyway
    blocker.AddComponent<RaycastBlocker>();

    // The blocker was created after the button and so lies above it. Its 1 x 1 size plays no part
    // in what it catches.
    Down({0, 0});
    EXPECT_EQ(events->GetPointerEventData(0)->pointerEnter(), &blocker);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    Up();
    EXPECT_EQ(clicks, 0);

    // Deactivating the blocker is enough to give the button its input back; nothing has to be
    // rebuilt.
    blocker.SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, BlockerBlocksOnlyWhatIsDrawnBelowIt)
{
    // Created before the button this time, so the button lies above the blocker and stays usable.
    GameObject& blocker = GameObject::Create("RaycastBlocker", &canvas->transform());
    blocker.AddComponent<RaycastBlocker>();
    GameObject& top = Panel("Top", {0, 0}, {200, 100});
    auto& b = top.AddComponent<Button>();
    int clicks = 0;
    b.onClick().AddListener([&] { ++clicks; });

    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    Tap({300, 500});  // beside the button: the blocker takes it
    // The first tap pressed the button, so null also shows that a press with no taker replaces the
    // remembered one instead of leaving it.
    EXPECT_EQ(events->GetPointerEventData(0)->lastPress(), nullptr);
}

TEST_F(EventSystemTest, PressMovedOffAndReleasedElsewhereClicksNothing)
{
    GameObject& button = Panel("Play", {0, 0}, {200, 100});
    auto& b = button.AddComponent<Button>();
    // Shares the object with the Button, and both hear the same pointer events; the recorder adds
    // the releases, which the click counter cannot show.
    auto& seen = button.AddComponent<PointerRecorder>();
    GameObject& other = Panel("Other", {0, 300}, {200, 100});
    auto& o = other.AddComponent<PointerRecorder>();
    int clicks = 0;
    b.onClick().AddListener([&] { ++clicks; });

    Down({0, 0});
    // Held for the rest of the test: the finger's data is updated in place as it moves and is
    // still readable after the lift.
    const PointerEventData* data = events->GetPointerEventData(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->pointerPress(), &button);
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Pressed);

    Move({0, 150});  // off the button, over nothing
    // The pressed object and the object under the finger are tracked separately. Sliding off
    // changes only the second, which is how a release can be told to be elsewhere.
    EXPECT_EQ(data->pointerPress(), &button);
    EXPECT_EQ(data->pointerEnter(), nullptr);
    EXPECT_NE(data->pointerEnter(), data->pointerPress());  // the press left the button
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Normal);

    Move({0, 300});  // over the other panel
    EXPECT_EQ(data->pointerEnter(), &other);
    Up();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(seen.clicks, 0);
    EXPECT_EQ(seen.ups, 1);  // the button hears its press end
    EXPECT_EQ(o.clicks, 0);  // it never had the press
    EXPECT_EQ(o.ups, 0);
    // On release the pressed object moves over to lastPress, even though no click came of it.
    EXPECT_EQ(data->lastPress(), &button);
    EXPECT_EQ(data->pointerPress(), nullptr);
}

TEST_F(EventSystemTest, PressedLookFollowsTheFingerOffAndBackOn)
{
    GameObject& button = Panel("Play", {0, 0}, {200, 100});
    Graphic* g = button.GetComponent<Graphic>();
    g->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    button.AddComponent<Button>();
    // The base colour times a pressed tint of 0.78: 1.0 gives 0.78, 0.5 gives 0.39 and 0 stays 0.
    const Color pressed(0.78f, 0.39f, 0.0f, 1.0f);

    struct Look
    {
        const char* step;
        std::function<void()> act;
        bool darkened;
    };
    // One finger runs through these steps in order, so none of them can be moved or run alone:
    // "slide back" needs the press that "slide off" left held.
    const std::vector<Look> steps = {
        {"press",
         [&] {
             Down({0, 0});
         },
         true},
        {"slide off",
         [&] {
             Move({0, 200});
         },
         false},
        {"slide back",
         [&] {
             Move({10, 0});
         },
         true},
        {"lift", [&] { Up(); }, false},
    };
    for (const Look& s : steps)
    {
        s.act();
        // Each act has already run one frame, so the tint has to be complete by then; there is no
        // fade to wait for.
        const Color c = g->color();
        if (s.darkened)
        {
            EXPECT_NEAR(c.r, pressed.r, 1e-5f) << s.step;
            EXPECT_NEAR(c.g, pressed.g, 1e-5f) << s.step;
        }
        else
            EXPECT_EQ(c, Color(1.0f, 0.5f, 0.0f, 1.0f)) << s.step;
    }
}

// Reads the selection in Update, as the slingshot does.
class SelectionReader : public Component
{
public:
    std::vector<GameObject*> seen;
    void Update() override { seen.push_back(EventSystem::current()->currentSelectedGameObject()); }
};

TEST_F(EventSystemTest, PressedControlIsSelectedBeforeUpdateAndAPressElsewhereClearsIt)
{
    GameObject& button = Panel("Play", {0, 0}, {200, 100});
    button.AddComponent<Button>();
    Panel("Background", {0, 400}, {700, 200});  // UI, but not a control
    auto& reader = GameObject::Create("Slingshot").AddComponent<SelectionReader>();
    // Gets the reader running before its list is cleared, so that the press below adds exactly one
    // entry, for its single frame.
    Frames(1);

    reader.seen.clear();
    Down({0, 0});
    // An assertion rather than an expectation, because the next line indexes the list.
    ASSERT_EQ(reader.seen.size(), 1u);
    EXPECT_EQ(reader.seen[0], &button);  // the press frame already knows
    Up();
    EXPECT_EQ(events->currentSelectedGameObject(), &button);  // kept after release

    Down({0, 400});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    Up();
    // Selects the button again. Without this the selection would still be null from the press on
    // the background, and the check after the press on the world would prove nothing.
    Down({0, 0});
    Up();
    Down({300, -500});  // the world: no UI at all
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheFingerAcrossChildren)
{
    GameObject& button = Panel("Play", {0, 0}, {300, 100});
    auto& r = button.AddComponent<PointerRecorder>();
    Panel("Label", &button.transform(), {100, 0}, {80, 80});

    // Bare button: the label covers only x 60 to 140 of the button's -150 to 150.
    Down({-100, 0});
    EXPECT_EQ(r.enters, 1);
    Move({100, 0});  // onto the label: still inside the button
    EXPECT_EQ(r.enters, 1);
    EXPECT_EQ(r.exits, 0);
    // Leaves label and button in one move, which must count as a single exit for the button. The
    // lift afterwards must not add another.
    Move({0, 300});
    EXPECT_EQ(r.exits, 1);
    Up();
    EXPECT_EQ(r.exits, 1);
}

TEST_F(EventSystemTest, LiftedFingerIsOverNothing)
{
    GameObject& button = Panel("Play", {0, 0}, {300, 100});
    auto& r = button.AddComponent<PointerRecorder>();
    Tap({0, 0});
    // A lifted finger no longer points anywhere, so the tap ends with an exit although it never
    // slid off. A mouse behaves differently and goes on hovering after its button is released.
    EXPECT_EQ(r.exits, 1);
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_EQ(events->GetPointerEventData(7), nullptr);  // never seen: not created
}

TEST_F(EventSystemTest, DestroyedTargetIsForgotten)
{
    GameObject& button = Panel("Play", {0, 0}, {200, 100});
    button.AddComponent<Button>();
    Down({0, 0});
    ASSERT_EQ(events->currentSelectedGameObject(), &button);
    // The finger is still down here, so the pointer data and the selection both refer to the
    // object that is about to go.
    Destroy(button);
    Frames(1);
    const PointerEventData* data = events->GetPointerEventData(0);
    EXPECT_EQ(data->pointerPress(), nullptr);
    EXPECT_EQ(data->pointerEnter(), nullptr);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    // Lifting must not reach the destroyed button. Nothing is checked afterwards; getting through
    // these frames is the test.
    Up();
    Frames(1);
}

TEST_F(EventSystemTest, MouseClickIsOneClickThoughItIsAlsoATouch)
{
    GameObject& button = Panel("Play", {0, 0}, {200, 100});
    auto& r = button.AddComponent<PointerRecorder>();
    ScriptedInput::MouseMove(At({0, 0}));
    Frames(1);
    EXPECT_EQ(r.enters, 1);  // the mouse hovers
    // Press and release are both scripted before a frame runs, and the three frames give them time
    // to play out. If the mouse and its touch were both delivered, the counts below would be 2.
    ScriptedInput::MouseDown(At({0, 0}));
    ScriptedInput::MouseUp();
    Frames(3);
    EXPECT_EQ(r.downs, 1);
    EXPECT_EQ(r.clicks, 1);
    EXPECT_EQ(r.enters, 1);
    EXPECT_EQ(r.exits, 0);  // the mouse stays over it
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

// Focus lost while a finger or the mouse rests on a button: the press ends
// (the button lets go) but nothing is clicked.
TEST_F(EventSystemTest, ACancelledPressClicksNothing)
{
    GameObject& button = Panel("Play", {0, 0}, {200, 100});
    auto& r = button.AddComponent<PointerRecorder>();
    // Both ways of pressing go through the same checks, since a cancel has to end a finger's press
    // and a mouse's press alike.
    const std::function<void()> presses[] = {
        [this] {
            Down({0, 0});
        },
        [this]
        {
            ScriptedInput::MouseMove(At({0, 0}));
            ScriptedInput::MouseDown(At({0, 0}));
            Frames(1);
        },
    };
    for (const auto& press : presses)
    {
        SCOPED_TRACE(&press == &presses[0] ? "finger" : "mouse");
        // The recorder lives through both rounds, so presses and releases are measured from here.
        // Clicks need no baseline because they must stay 0 throughout.
        const int downs = r.downs;
        const int ups = r.ups;
        press();
        ASSERT_EQ(r.downs, downs + 1);
        ScriptedInput::CancelAll();
        Frames(2);
        EXPECT_EQ(r.ups, ups + 1);
        EXPECT_EQ(r.clicks, 0);
    }
    // The next press after focus returns clicks as usual.
    Tap({0, 0});
    // The recorder's total, so it also confirms that neither cancelled press was turned into a
    // click later.
    EXPECT_EQ(r.clicks, 1);
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtons)
{
    GameObject& left = Panel("Left", {-200, 0}, {200, 100});
    GameObject& right = Panel("Right", {200, 0}, {200, 100});
    auto& l = left.AddComponent<PointerRecorder>();
    auto& r = right.AddComponent<PointerRecorder>();
    // The second argument identifies the finger. Both go down in one frame and lift in one frame,
    // so each needs a press of its own; a shared one would lose a click.
    ScriptedInput::TouchDown(At({-200, 0}), 0);
    ScriptedInput::TouchDown(At({200, 0}), 1);
    Frames(1);
    ScriptedInput::TouchUp(0);
    ScriptedInput::TouchUp(1);
    Frames(2);
    EXPECT_EQ(l.clicks, 1);
    EXPECT_EQ(r.clicks, 1);
}

}  // namespace
