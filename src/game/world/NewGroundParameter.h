#pragma once
// Where the next pole goes and how wide it is, drawn from the easy table (the
// first seven runs) or the difficult one, by the run's jump number.
#include <array>

#include "game/world/GroundGenerationParameter.h"

namespace game
{

class NewGroundParameter
{
public:
    static constexpr float MaxYOffset = 3.0f;
    static constexpr float MinYOffset = -2.0f;
    static constexpr float MinXOffset = 2.7f;
    static constexpr float MaxXOffset = 3.25f;
    static constexpr int GameNumberWhenGameIsNotEasy = 6;
    using Table = std::array<GroundGenerationParameter, 8>;
    static const Table EasyGameJumpsNumber;
    static const Table DifficultGameJumpsNumber;

    // gameNumber: finished runs; jumpNumber: landings scored in this run.
    static NewGroundParameter Create(int gameNumber, int jumpNumber);
    // The table and row Create draws from, for checks of generated poles.
    static const Table& TableFor(int gameNumber);
    static const GroundGenerationParameter& RowFor(const Table& table, int jumpNumber);

    int WidthIndex() const { return widthIndex; }
    float XPositionOffset() const { return xPositionOffset; }
    float YPositionOffset() const { return yPositionOffset; }

private:
    NewGroundParameter() = default;
    static NewGroundParameter GenerateNewGroundParameters(const Table& generationParameters,
                                                          int jumpNumber);
    static void GenerateGroundYOffset(NewGroundParameter& newGroundParameter,
                                      const GroundGenerationParameter& generationParameter);

    int widthIndex = 0;
    float xPositionOffset = 0.0f;
    float yPositionOffset = 0.0f;
};

}  // namespace game
