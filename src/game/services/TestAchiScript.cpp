/*
 * Routes a click by achiNum to one of two test reports or a list load, and does nothing while no
 * achievements script exists.
 */
#include "game/services/TestAchiScript.h"

#include "game/services/PurrflyAchievementsScript.h"

namespace game
{

void TestAchiScript::OnClick()
{
    PurrflyAchievementsScript* achievements = PurrflyAchievementsScript::Instance();
    if (!achievements)
        return;
    if (achiNum == 1)
        achievements->OnTest1();
    else if (achiNum == 2)
        achievements->OnTest2();
    else
        achievements->GetAchievementsList();
}

}  // namespace game
