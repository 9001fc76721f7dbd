#pragma once
// A lower and an upper DMX value (the range of a preset's property on one fixture).

#include <cstdint>

namespace brillor {

class clsMinMax {
public:
    int32_t MAX() const { return max_; }
    void setMAX(int32_t value) { max_ = value; }
    int32_t min() const { return min_; }
    void setMin(int32_t value) { min_ = value; }

private:
    int32_t max_ = 0;
    int32_t min_ = 0;
};

} // namespace brillor
