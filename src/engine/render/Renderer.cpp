#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/SortingLayers.h"

namespace engine
{

// Registered for the object's whole life: the draw pass checks activity
// itself, which keeps enabling and disabling free of list edits.
Renderer::Renderer() : sortingLayerIndex_(SortingLayers::IndexOf("Default")), serial_(nextSerial_++)
{
    all_.push_back(this);
}

Renderer::~Renderer()
{
    all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end());
}

void Renderer::SetSortingLayerName(std::string name)
{
    sortingLayerIndex_ = SortingLayers::IndexOf(name);
    sortingLayerName_ = std::move(name);
}

}  // namespace engine
