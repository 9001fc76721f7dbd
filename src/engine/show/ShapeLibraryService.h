#pragma once

namespace brillor {

class ShapeLibraryService {
public:
    virtual ~ShapeLibraryService() = default;
    // Rebuilds the shape library's preview pictures when the first one is missing.
    virtual void ensureShapePreviews() = 0;
};

} // namespace brillor
