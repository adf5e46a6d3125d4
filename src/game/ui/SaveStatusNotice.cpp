/*
 * Builds a warning strip on the menu panel, hidden at first, then compares it each frame with
 * whether PlayerPrefs is saving and switches it to match.
 */
#include "game/ui/SaveStatusNotice.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiKit.h"

namespace game
{

SaveStatusNotice& SaveStatusNotice::AddTo(engine::GameObject& menuPanel)
{
    constexpr engine::Color kBacking{0.08f, 0.05f, 0.12f, 0.72f};
    constexpr engine::Color kWarning{1.0f, 0.86f, 0.42f, 1.0f};
    // A dark strip between the two rows of round buttons, readable over any
    // part of the scene behind it.
    engine::Image& strip = UiKit::Flat(menuPanel, ObjectName, kBacking);
    // Neither the strip nor its text is a raycast target, so they do not catch taps meant for the
    // menu.
    strip.SetRaycastTarget(false);
    UiKit::Place(strip.gameObject(), {0.5f, 0.0f}, {0.0f, 226.0f}, {560.0f, 40.0f});
    engine::Text& text =
        UiKit::Label(strip.gameObject(), "Text", engine::Localization::Get(Term), 24, kWarning);
    text.SetRaycastTarget(false);
    UiKit::Fill(text.gameObject());
    strip.gameObject().SetActive(false);
    // The component sits on the panel, not on the strip it hides: on an inactive object its
    // LateUpdate would not run, and the strip could not come back.
    auto& notice = menuPanel.AddComponent<SaveStatusNotice>();
    notice.label = &strip.gameObject();
    return notice;
}

void SaveStatusNotice::LateUpdate()
{
    if (!ENGINE_CHECK(label))
        return;
    const bool show = !engine::PlayerPrefs::IsSaving();
    if (label->activeSelf() != show)
        label->SetActive(show);
}

}  // namespace game
