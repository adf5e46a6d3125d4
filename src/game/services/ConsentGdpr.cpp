#include "game/services/ConsentGdpr.h"

#include <string>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SharedData.h"

namespace game
{

void ConsentGdpr::Answer(int obtained)
{
    engine::PlayerPrefs::SetInt(SharedData::ASKED_FOR_AD_CONSENT, 1);
    engine::PlayerPrefs::SetInt(SharedData::AD_CONSENT_OBTAINED, obtained);
    engine::Log::Info("Consent obtained: " + std::to_string(obtained));
    // Null in a reloaded scene: its ads object gave way to the first scene's.
    if (adsControllerObject)
        adsControllerObject->SetActive(true);
    if (ENGINE_CHECK(consentPopup))
        consentPopup->SetActive(false);
}

}  // namespace game
