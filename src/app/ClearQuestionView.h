#pragma once

namespace brillor {

// The "Are You Sure?" window, shown again after the desk opened its clear question.
class ClearQuestionView {
public:
    virtual ~ClearQuestionView() = default;
    virtual void refreshClearQuestion() = 0;
};

} // namespace brillor
