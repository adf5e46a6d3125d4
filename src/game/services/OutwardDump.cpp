/*
 * Copies saved preferences into the given JSON object, along with the links and shares that a
 * recording host has gathered.
 */
#include "game/services/OutwardDump.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SharedData.h"
#include "game/services/ServiceClients.h"
#include "platform/host/RecordingHost.h"

namespace game
{

void DumpOutward(nlohmann::json& j)
{
    using engine::PlayerPrefs;
    j["settings"] = {{"sound", SharedData::Sound()}};
    j["rate"] = {
        {"clicked", PlayerPrefs::GetInt(SharedData::ANDROID_RATE_GAME_POPUP_CLICKED, 0)},
        {"lastPromptDate", PlayerPrefs::GetString(SharedData::LAST_RATE_GAME_PROMPT_DATE, "")}};
    j["social"] = {{"visited", PlayerPrefs::GetInt(SharedData::FACEBOOK_PAGE_VISITED, 0)}};
    // Created as arrays explicitly, since a default JSON value would be dumped as null when
    // nothing is added.
    nlohmann::json urls = nlohmann::json::array();
    nlohmann::json shares = nlohmann::json::array();
    // The cast gives null for a different kind of host and for no host; both lists then stay
    // empty, but their keys are still written.
    if (const auto* host = dynamic_cast<const platform::RecordingHost*>(ServiceClients::host))
    {
        for (const std::string& url : host->openedUrls) urls.push_back(url);
        for (const platform::ShareRequest& share : host->shares)
            shares.push_back(
                {{"subject", share.subject}, {"title", share.title}, {"text", share.text}});
    }
    j["openedUrls"] = urls;
    j["shares"] = shares;
}

}  // namespace game
