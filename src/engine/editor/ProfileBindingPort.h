#pragma once
// Whether the profile under edit is still the patched type it was loaded from: a patched
// type holds its channel roles one index lower than a profile file does.

namespace brillor {

class ProfileBindingPort {
public:
    virtual ~ProfileBindingPort() = default;
    virtual bool boundToPatchedType() const = 0;
};

} // namespace brillor
