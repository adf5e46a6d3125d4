#pragma once
// Base of the world renderers (sprites, lines): a sorting layer and an order
// within it, and a material. The RenderSystem draws every enabled renderer of
// an active object, sorted by layer, then order, then creation.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine
{

class Camera;
class Material;
class RenderDevice;

class Renderer : public Component
{
public:
    Renderer();
    ~Renderer() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingLayerID() const { return sortingLayerIndex_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    unsigned serial() const { return serial_; }

    // At equal sorting layer and order, sprites (pass 0) draw before lines (pass 1).
    virtual int pass() const { return 0; }
    virtual void Draw(RenderDevice& device, const Camera& camera) = 0;

    static const std::vector<Renderer*>& all() { return all_; }

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayerIndex_;
    int sortingOrder_ = 0;
    std::shared_ptr<Material> material_;
    unsigned serial_;
    static inline std::vector<Renderer*> all_;
    static inline unsigned nextSerial_ = 0;
};

}  // namespace engine
