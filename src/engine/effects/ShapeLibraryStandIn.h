#pragma once
// Stands in for the shape library window until it exists: there are no previews to build.

#include "engine/show/ShapeLibraryService.h"

namespace brillor {

class ShapeLibraryStandIn : public ShapeLibraryService {
public:
    void ensureShapePreviews() override {}
};

} // namespace brillor
