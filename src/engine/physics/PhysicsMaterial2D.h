#pragma once
// Surface values shared by colliders: friction and bounciness. Colliders
// notice a change of either value before the next physics step.
#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

class PhysicsMaterial2D
{
public:
    explicit PhysicsMaterial2D(std::string name = "", float friction = 0.4f,
                               float bounciness = 0.0f)
        : name_(std::move(name)), friction_(friction), bounciness_(bounciness)
    {
    }
    static std::shared_ptr<PhysicsMaterial2D> Create(std::string name, float friction,
                                                     float bounciness)
    {
        return std::make_shared<PhysicsMaterial2D>(std::move(name), friction, bounciness);
    }

    const std::string& name() const { return name_; }
    float friction() const { return friction_; }
    void SetFriction(float value)
    {
        friction_ = value;
        ++version_;
    }
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value)
    {
        bounciness_ = value;
        ++version_;
    }
    // Bumped by every change, so colliders can tell they are stale.
    std::uint32_t version() const { return version_; }

private:
    std::string name_;
    float friction_;
    float bounciness_;
    std::uint32_t version_ = 0;
};

}  // namespace engine
