#pragma once
// The score group of the HUD ("PointsGroup"): the number, the word beside it
// (both from one localised template split at its '.'), and the best-score
// line or the new-best label when a run ends.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine
{
class Localize;
class Text;
}  // namespace engine

namespace game
{

class PointsController : public engine::Component
{
public:
    static constexpr const char* BestScoreTerm = "PointsGroup/BestScore";
    static constexpr const char* NewBestTerm = "PointsGroup/NewBest";
    static constexpr engine::Color NewBestColor{1.0f, 0.49803922f, 0.3137255f, 1.0f};

    engine::Handle<engine::Text> Points;
    engine::Handle<engine::Text> PointsLabel;
    engine::Handle<engine::Text> Record;
    engine::Handle<engine::Text> FantomText;
    engine::Handle<engine::Localize> LocalizeComponent;
    engine::Color initialColor{};

    void SetScore(int score);
    void SetToZero();
    void ToggleBestScoreDisplay(bool isBestscore);

    void Awake() override;

private:
    void GetLocalizedString(int value);
    void ShowRecord();
};

}  // namespace game
