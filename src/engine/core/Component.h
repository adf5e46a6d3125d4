#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the
// lifecycle methods at fixed moments of the frame (see Engine.h).
#include <cstdint>
#include <string>

#include "engine/core/HandleTable.h"
#include "engine/core/Routine.h"

namespace engine
{

class GameObject;
class Transform;
class Collider2D;

class Component
{
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    // A disabled component gets no Update and no OnEnable; its routines go on.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    // This component's slot in the table of live objects (see Handle.h).
    HandleId handleId() const { return handleId_; }
    // True for the component that places its object inside the parent's
    // rectangle (UI layout). Its object keeps it at hand: layout passes ask
    // for it on every node, too often for a search of the components.
    virtual bool isLayoutRect() const { return false; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Runs the routine at once up to its first wait; it then belongs to this
    // component and stops when its object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The empty defaults tell the engine that this kind of component has no
    // such step: the frame loop passes it by from then on (most components,
    // every UI image and text among them, have none).
    virtual void Update() { skipUpdate_ = true; }
    virtual void LateUpdate() { skipLateUpdate_ = true; }
    virtual void FixedUpdate() { skipFixedUpdate_ = true; }
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class StepList;

    HandleId handleId_ = HandleTable::Register(this);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool pendingAwake_ = false;  // built inside a build scope, awaits its flush
    bool enableCalled_ = false;  // OnEnable delivered, OnDisable not yet
    bool started_ = false;
    bool registered_ = false;  // in the engine's update list
    std::uint64_t order_ = 0;  // when it was registered: the steps' order
    bool destroyed_ = false;   // Destroy requested
    bool skipUpdate_ = false;
    bool skipLateUpdate_ = false;
    bool skipFixedUpdate_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"
