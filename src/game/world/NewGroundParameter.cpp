/*
 * Draws the width index, height step and horizontal distance of the next pole. The number of
 * finished runs picks a table, the jump number picks its row, and that row bounds the width and
 * height draws; the distance range is the same for all rows. Results depend on the order and
 * number of random draws, so adding or moving one changes what a given random sequence produces.
 */
#include "game/world/NewGroundParameter.h"

#include <cmath>

#include "engine/core/Random.h"

namespace game
{

namespace
{
constexpr float Lo = NewGroundParameter::MinYOffset;
constexpr float Hi = NewGroundParameter::MaxYOffset;
}  // namespace

// The heights are written as factors of the extreme steps, as the designers tuned them.
const NewGroundParameter::Table NewGroundParameter::EasyGameJumpsNumber = {{
    {2, 4, 5, Lo * 0.0f, Hi * 0.0f, 0.0f, 0.0f},
    {8, 3, 5, Lo * 0.0f, Hi * 0.4f, 0.0f, 0.0f},
    {12, 3, 4, Lo * 0.2f, Hi * 0.5f, 0.1f, 0.1f},
    {16, 2, 4, Lo * 0.3f, Hi * 0.6f, 0.15f, 0.15f},
    {20, 2, 3, Lo * 0.4f, Hi * 0.7f, 0.2f, 0.2f},
    {24, 1, 3, Lo * 0.5f, Hi * 0.8f, 0.25f, 0.25f},
    {32, 1, 2, Lo * 0.6f, Hi * 0.8f, 0.3f, 0.3f},
    {999999, 1, 1, Lo, Hi, 0.7f, 0.9f},
}};

// Lo is negative, so the first row's negative factors give upward steps, from 0.4 to 0.6.
const NewGroundParameter::Table NewGroundParameter::DifficultGameJumpsNumber = {{
    {2, 4, 5, Lo * -0.2f, Lo * -0.3f, 0.0f, 0.0f},
    {4, 3, 4, Lo * 0.3f, Hi * 0.4f, 0.0f, 0.0f},
    {8, 2, 4, Lo * 0.3f, Hi * 0.5f, 0.0f, 0.0f},
    {12, 2, 3, Lo * 0.3f, Hi * 0.6f, 0.1f, 0.1f},
    {16, 2, 3, Lo * 0.4f, Hi * 0.7f, 0.15f, 0.15f},
    {20, 2, 3, Lo * 0.5f, Hi * 0.8f, 0.2f, 0.2f},
    {28, 1, 3, Lo * 0.6f, Hi * 0.9f, 0.3f, 0.3f},
    {999999, 0, 2, Lo, Hi, 0.3f, 0.3f},
}};

const NewGroundParameter::Table& NewGroundParameter::TableFor(int gameNumber)
{
    return gameNumber <= GameNumberWhenGameIsNotEasy ? EasyGameJumpsNumber
                                                     : DifficultGameJumpsNumber;
}

const GroundGenerationParameter& NewGroundParameter::RowFor(const Table& table, int jumpNumber)
{
    // The first match wins, so rows must stay in ascending order of lastAffectedJumpNumber. In the
    // easy table jump 2 still uses the first row and jump 3 moves to the second.
    for (const auto& row : table)
        if (row.lastAffectedJumpNumber >= jumpNumber)
            return row;
    return table.back();
}

NewGroundParameter NewGroundParameter::Create(int gameNumber, int jumpNumber)
{
    return GenerateNewGroundParameters(TableFor(gameNumber), jumpNumber);
}

NewGroundParameter NewGroundParameter::GenerateNewGroundParameters(
    const Table& generationParameters, int jumpNumber)
{
    const GroundGenerationParameter& row = RowFor(generationParameters, jumpNumber);
    NewGroundParameter result;
    // Draw order is part of the contract: width, then height, then distance.
    result.widthIndex = engine::Random::Range(row.minWidthIndex, row.maxWidthIndex + 1);
    GenerateGroundYOffset(result, row);
    // Jump 0 takes the shortest distance without a draw, so it uses one random number fewer here
    // than later jumps.
    result.xPositionOffset =
        jumpNumber == 0 ? MinXOffset : engine::Random::Range(MinXOffset, MaxXOffset);
    return result;
}

void NewGroundParameter::GenerateGroundYOffset(NewGroundParameter& newGroundParameter,
                                               const GroundGenerationParameter& generationParameter)
{
    // Half the span between the extreme steps, (3 + 2) * 0.5 = 2.5. It is the same for every row
    // and scales the band widths below.
    const float halfRange = (std::fabs(MaxYOffset) + std::fabs(MinYOffset)) * 0.5f;
    const auto& p = generationParameter;
    // Only the lower limit selects the mode; a row with 0 here ignores its upper limit. The easy
    // table's first row has both heights at 0, which keeps its poles level.
    if (p.lowerLimitRange == 0.0f)
    {
        newGroundParameter.yPositionOffset = engine::Random::Range(p.minHeight, p.maxHeight);
        return;
    }
    float lo = 0.0f;
    float hi = 0.0f;
    // An even choice between the upper and lower band. In the last easy row the upper one is 2.5 *
    // (1 - 0.9) = 0.25 wide, from 2.75 to 3, and the lower one 2.5 * (1 - 0.7) = 0.75 wide, from
    // -2 to -1.25. A limit nearer 1 gives a narrower band.
    if (engine::Random::Range(0, 2) == 1)
    {
        hi = p.maxHeight;
        lo = hi - halfRange * (1.0f - p.upperLimitRange);
    }
    else
    {
        lo = p.minHeight;
        hi = lo + halfRange * (1.0f - p.lowerLimitRange);
    }
    newGroundParameter.yPositionOffset = engine::Random::Range(lo, hi);
}

}  // namespace game
