/*
 * Resolves the track paths of each clip to objects and interfaces, and caches the result per clip.
 * A lookup compares the stored hierarchy and tree versions with the current ones and resolves
 * again only when either has moved. Preparing from a controller drops the old entries and reserves
 * room, leaving the resolving itself to the first lookup.
 */
#include "engine/anim/TrackTargets.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/IColorAnimatable.h"
#include "engine/anim/ISpriteAnimatable.h"
#include "engine/core/GameObject.h"

namespace engine
{

// Like Transform::Find, but without building substrings.
GameObject* TrackTargets::FindByPath(GameObject& root, std::string_view path)
{
    GameObject* node = &root;
    // Each pass consumes one path segment: "a/b" looks for "a", then for "b" below it. A segment
    // without a match leaves node null, which ends the walk and is returned.
    while (node && !path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        GameObject* next = nullptr;
        for (Transform* child : node->transform().children())
        {
            GameObject& g = child->gameObject();
            // A destroyed object may still be listed as a child; skipping it lets a live sibling
            // of the same name be found.
            if (!g.isDestroyed() && g.name() == head)
            {
                next = &g;
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

void TrackTargets::Prepare(const AnimatorController& controller)
{
    std::vector<const AnimationClip*> clips;
    controller.AnimationClips(clips);
    entries_.clear();
    entries_.reserve(clips.size());
    for (const AnimationClip* clip : clips)
    {
        entries_.push_back({clip, 0, 0, {}});
        // The extra slot is for the placeholder of a clip without tracks.
        entries_.back().targets.reserve(1 + clip->floatTracks().size() +
                                        clip->colorTracks().size() + clip->spriteTracks().size());
    }
}

// Entries are keyed by clip alone, not by root, so one instance has to serve a single root.
const TrackTargets::Target* TrackTargets::For(const AnimationClip& clip, GameObject& root)
{
    Entry* entry = nullptr;
    for (Entry& e : entries_)
        if (e.clip == &clip)
            entry = &e;
    if (!entry)
    {
        entries_.push_back({&clip, 0, 0, {}});
        entry = &entries_.back();
    }
    const std::uint64_t hierarchy = Transform::hierarchyVersion();
    const std::uint64_t tree = GameObject::treeVersion();
    // The test for empty targets makes a new entry resolve even if both versions are still 0.
    if (entry->hierarchy != hierarchy || entry->tree != tree || entry->targets.empty())
    {
        Resolve(clip, root, *entry);
        entry->hierarchy = hierarchy;
        entry->tree = tree;
    }
    return entry->targets.data();
}

void TrackTargets::Resolve(const AnimationClip& clip, GameObject& root, Entry& entry)
{
    entry.targets.clear();
    auto add = [&](const std::string& path)
    {
        Target t;
        t.object = FindByPath(root, path);
        if (t.object)
        {
            t.color = t.object->GetComponent<IColorAnimatable>();
            t.sprite = t.object->GetComponent<ISpriteAnimatable>();
        }
        // Pushed even when the path found nothing, so that slots stay aligned with the tracks;
        // such a slot holds only nulls.
        entry.targets.push_back(t);
    };
    for (const FloatTrack& track : clip.floatTracks()) add(track.path);
    for (const ColorTrack& track : clip.colorTracks()) add(track.path);
    for (const SpriteTrack& track : clip.spriteTracks()) add(track.path);
    // A clip without tracks still gets one slot, so it is not resolved again.
    if (entry.targets.empty())
        entry.targets.push_back({});
}

}  // namespace engine
