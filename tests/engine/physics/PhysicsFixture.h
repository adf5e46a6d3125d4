/*
 * Common base for the physics tests. A test builds its scene with StaticBox and DynamicBox,
 * advances it with Steps, and reads back bodies or the events a TriggerLog collected. Physics2D
 * settings are static, so they are reset on both sides of each test.
 */
#pragma once
// A fresh engine per test, steps of exactly one fixed step, and builders for
// the boxes most tests need.
#include "support/EngineFixture.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest
{

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;

// Writes every trigger callback it receives as "enter:<other>" etc.
class TriggerLog : public engine::Component
{
public:
    std::vector<std::string> events;
    int Count(const std::string& event) const
    {
        int n = 0;
        // Parsed as n += ((e == event) ? 1 : 0), so only exact matches of the full text count.
        for (const auto& e : events) n += e == event ? 1 : 0;
        return n;
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override
    {
        // The name is that of the collider received, so a shape on a child object is logged under
        // the child's name, not its body's.
        events.push_back("enter:" + other.name());
    }
    void OnTriggerStay2D(engine::Collider2D& other) override
    {
        events.push_back("stay:" + other.name());
    }
    void OnTriggerExit2D(engine::Collider2D& other) override
    {
        events.push_back("exit:" + other.name());
    }
};

class PhysicsFixture : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Physics2D::RestoreDefaults();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        // Resetting after the engine is down keeps a test's gravity or layer changes from reaching
        // the next test.
        engine::Physics2D::RestoreDefaults();
    }

    // One frame that runs exactly one physics step per call.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Engine::Instance().Frame(static_cast<double>(engine::Time::fixedDeltaTime()));
    }

    static GameObject& StaticBox(const std::string& name, Vector2 position, Vector2 size,
                                 engine::Transform* parent = nullptr)
    {
        GameObject& go = GameObject::Create(name, parent);
        // This is a world position even when a parent is given, so callers need not subtract the
        // parent's offset.
        go.transform().SetPosition(position);
        go.AddComponent<BoxCollider2D>(size);
        return go;
    }

    static Rigidbody2D& DynamicBox(const std::string& name, Vector2 position, Vector2 size,
                                   float mass = 1.0f)
    {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        go.AddComponent<BoxCollider2D>(size);
        Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
        rb.SetMass(mass);
        return rb;
    }
};

}  // namespace physicstest
