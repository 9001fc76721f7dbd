#pragma once
// The desktop's trash (the freedesktop.org trash folders) through Qt.

#include "engine/core/Trash.h"

namespace brillor {

class QtTrash : public Trash {
public:
    std::string deleteToRecycleBin(const std::filesystem::path& path) override;
};

} // namespace brillor
