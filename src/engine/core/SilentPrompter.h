#pragma once
// A prompter for runs with nobody to ask (build tools, benchmarks): every message is
// answered Ok and every question as cancelled. A tool that wants to see the messages
// overrides message().

#include "engine/core/Prompter.h"

namespace brillor {

class SilentPrompter : public Prompter {
public:
    MessageAnswer message(const std::string&, MessageButtons, MessageIcon, const std::string&) override
    {
        return MessageAnswer::Ok;
    }
    std::string input(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> openFile(const std::string&, const std::string&, const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> saveFile(const std::string&, const std::string&, const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
};

} // namespace brillor
