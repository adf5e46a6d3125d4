#pragma once
// Every pointer handler interface, for components that implement several.
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
