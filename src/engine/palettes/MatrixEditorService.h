#pragma once
// What the palette window asks of the matrix editor: open it on a matrix, by the name of the
// stage view's current layer. The matrix editor implements it; NoMatrixEditor opens
// nothing, for a program run without one.

#include <string>

namespace brillor {

class MatrixEditorService {
public:
    virtual ~MatrixEditorService() = default;
    // Selects the matrix of that name, or the first matrix when none has it, loads its frames
    // from the current playback and shows the editor.
    virtual void pickFirstMatrix(const std::string& matrixLayer) = 0;
};

class NoMatrixEditor final : public MatrixEditorService {
public:
    void pickFirstMatrix(const std::string&) override {}
};

} // namespace brillor
