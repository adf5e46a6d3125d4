/*
 * Puts a score into a localised template, reads the finished text back from FantomText and splits
 * it between Points and PointsLabel. Awake has to come first: it saves the label's colour, which
 * SetToZero restores after ToggleBestScoreDisplay has tinted the label for a new best.
 */
#include "game/ui/PointsController.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/Localize.h"
#include "engine/ui/Text.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBank.h"
#include "game/core/SharedData.h"

namespace game
{
namespace
{
void SetShown(engine::Text* text, bool shown)
{
    if (ENGINE_CHECK(text))
        text->gameObject().SetActive(shown);
}
}  // namespace

void PointsController::Awake()
{
    if (!ENGINE_CHECK(PointsLabel) || !ENGINE_CHECK(LocalizeComponent))
        return;
    initialColor = PointsLabel->color();
    LocalizeComponent->AllowLocalizedParameters = true;
    SetScore(0);
    // A best score of 0 counts as no record yet, so the line is not filled or switched on.
    if (SharedData::BestScore() > 0)
        ShowRecord();
}

void PointsController::SetScore(int score)
{
    GetLocalizedString(score);
}

// The template holds exactly one '.': the number before it, the word after it.
void PointsController::GetLocalizedString(int value)
{
    if (!ENGINE_CHECK(LocalizeComponent) || !ENGINE_CHECK(FantomText) || !ENGINE_CHECK(Points) ||
        !ENGINE_CHECK(PointsLabel))
        return;
    LocalizeComponent->SetParameterValue("SCORE", std::to_string(value), false);
    LocalizeComponent->SetCount(value);  // "1 point", "2 points"
    // Read after both calls above, since the text depends on the number and on its plural form.
    const std::string& text = FantomText->text();
    const std::size_t dot = text.find('.');
    // "5.points" gives "5" and "points"; without a dot the whole text goes to the number and the
    // word is left empty.
    const std::string number = dot == std::string::npos ? text : text.substr(0, dot);
    const std::string label = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    Points->SetText(number);
    PointsLabel->SetText(label);
}

void PointsController::SetToZero()
{
    if (!ENGINE_CHECK(PointsLabel))
        return;
    PointsLabel->SetColor(initialColor);
    SetShown(Record.Get(), false);
    SetShown(PointsLabel.Get(), true);
    // Also brings the usual word back, which a new best had replaced with its own text.
    SetScore(0);
}

void PointsController::ToggleBestScoreDisplay(bool isBestscore)
{
    // Without a new best the standing record is shown; a new best takes over the word's label and
    // plays its sound.
    if (!isBestscore)
    {
        ShowRecord();
        return;
    }
    if (ENGINE_CHECK(PointsLabel))
    {
        PointsLabel->SetText(engine::Localization::Get(NewBestTerm));
        PointsLabel->SetColor(NewBestColor);
    }
    if (game::SoundBank* bank = MainMixerController::SoundBank())
        MainMixerController::Play(bank->BestScore, MainMixerController::CatSounds, 1.0f);
}

void PointsController::ShowRecord()
{
    if (!ENGINE_CHECK(Record))
        return;
    Record->SetText(engine::Localization::Get(BestScoreTerm) + ": " +
                    std::to_string(SharedData::BestScore()));
    SetShown(Record.Get(), true);
}

}  // namespace game
