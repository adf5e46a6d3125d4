#pragma once
// Position, rotation about z (degrees) and scale, relative to a parent.
// Children are kept in order (sibling index).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine
{

class GameObject;

class Transform
{
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p)
    {
        if (SameBits(p, localPosition_))
            return;  // layout and animation write the same values frame after frame
        localPosition_ = p;
        MarkWorldStale();
    }
    float localRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees)
    {
        if (SameBits(degrees, localRotation_))
            return;
        localRotation_ = degrees;
        MarkWorldStale();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s)
    {
        if (SameBits(s, localScale_))
            return;
        localScale_ = s;
        MarkWorldStale();
    }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;  // world degrees about z
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 right() const;  // world x axis
    Vector2 up() const;

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale when worldPositionStays.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Goes up with every SetParent anywhere: what depends on the shape of
    // the hierarchy keeps it to know when to look again.
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `n` children, so that parenting them later allocates nothing
    // (a pooled object that takes a child now and then).
    void ReserveChildren(std::size_t n) { children_.reserve(n); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A direct child by name, or a path "a/b/c".
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    // The world values are kept until this transform or one above it
    // changes: reading them walks no parents. A stale transform's subtree is
    // stale too, so marking stops where it finds one.
    void MarkWorldStale()
    {
        if (!worldStale_)
            MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    // Bit for bit (so -0 and 0 differ, and a NaN matches itself).
    template <typename T>
    static bool SameBits(const T& a, const T& b)
    {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    void RefreshWorld() const;
    Vector2 RotateByWorld(Vector2 v) const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1, 1, 1};
    mutable bool worldStale_ = true;
    mutable Vector3 worldPosition_{};
    mutable float worldRotation_ = 0.0f;  // degrees
    mutable Vector3 worldScale_{1, 1, 1};
    mutable float worldCos_ = 1.0f;  // of worldRotation_
    mutable float worldSin_ = 0.0f;
    static inline std::uint64_t hierarchyVersion_ = 1;
};

}  // namespace engine
