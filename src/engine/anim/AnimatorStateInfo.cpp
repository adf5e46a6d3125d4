/*
 * Hashes the given name once and compares it with both hashes in the snapshot.
 */
#include "engine/anim/AnimatorStateInfo.h"

#include "engine/anim/Animator.h"

namespace engine
{

bool AnimatorStateInfo::IsName(const std::string& stateName) const
{
    const std::uint32_t h = Animator::StringToHash(stateName);
    return h == shortNameHash || h == fullPathHash;
}

}  // namespace engine
