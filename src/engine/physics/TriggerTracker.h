#pragma once
// Turns Box2D's touching sensor contacts into OnTriggerEnter2D / Stay2D /
// Exit2D. After each step the set of touching pairs is compared with the
// previous one; the events are delivered after Box2D has returned, so a
// callback may disable colliders, move bodies or deactivate objects.
//
// Each event goes to the components of both colliders' objects and of their
// rigidbodies' objects. A collider that leaves the world (disabled,
// deactivated, destroyed) gets its exits at once, or right after the callback
// that removed it when that happens during delivery.
#include <cstdint>
#include <vector>

class b2World;

namespace engine
{

class Collider2D;
class GameObject;

class TriggerTracker
{
public:
    TriggerTracker();

    // Reads the world's touching sensor contacts and delivers the events.
    void AfterStep(b2World& world);
    // `collider` is leaving the world: its pairs end now.
    void RemoveCollider(const Collider2D& collider);
    // Drops the collider's pairs without any event (it is being freed).
    void Forget(const Collider2D& collider);
    void Clear();
    int touchingCount() const { return static_cast<int>(touching_.size()); }

private:
    enum class Kind
    {
        Enter,
        Stay,
        Exit
    };
    struct Pair
    {
        Collider2D* a;  // lower id
        Collider2D* b;
        std::uint64_t idA;
        std::uint64_t idB;
        bool live;
        bool entered;  // its enter was delivered, so an exit is owed
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool SameAs(const Pair& o) const { return idA == o.idA && idB == o.idB; }
    };
    struct Event
    {
        Pair pair;
        Kind kind;
    };

    void Collect(b2World& world);
    void Diff();
    void Deliver();
    Pair* FindLive(const Pair& pair);
    static void Send(const Event& e);
    static void SendTo(GameObject& target, Kind kind, Collider2D& other);
    static Pair MakePair(Collider2D* x, Collider2D* y);

    std::vector<Pair> touching_;
    std::vector<Pair> scratch_;
    std::vector<Event> events_;
    bool delivering_ = false;
};

}  // namespace engine
