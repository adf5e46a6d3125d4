/*
 * Resolves a listener's object name afresh on each call, giving nullptr for an empty name or when
 * no object is found.
 */
#include "platform/ads/AdListenerLookup.h"

#include "engine/core/GameObject.h"
#include "platform/ads/IRewardedVideoListener.h"

namespace platform
{

IRewardedVideoListener* FindAdListener(const std::string& objectName)
{
    if (objectName.empty())
        return nullptr;
    engine::GameObject* object = engine::GameObject::Find(objectName);
    if (!object)
        return nullptr;
    return object->GetComponent<IRewardedVideoListener>();
}

}  // namespace platform
