// The program's core makes its members in the order they are declared, and each may be
// handed only what is already made: a member whose initializer names a member declared
// after it would hold an object not yet built (and, at the end, one already gone). What is
// made over another is handed in through a seat in the constructor's body instead.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path appRoot = std::filesystem::path(BRILLOR_SHARE_DIR) / ".." / ".." / "src" / "app";

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The data members of `struct ProgramCore` up to its private part (or its end), in
// declaration order, each with its default initializer (empty when none).
std::vector<std::pair<std::string, std::string>> declaredMembers(const std::string& header)
{
    std::vector<std::pair<std::string, std::string>> members;
    const std::size_t start = header.find("struct ProgramCore");
    if (start == std::string::npos)
        return members;
    std::size_t end = header.find("\nprivate:", start);
    if (end == std::string::npos)
        end = header.find("\n};", start);
    if (end == std::string::npos)
        return members;
    std::istringstream lines(header.substr(start, end - start));
    std::string line, statement;
    static const std::regex name(R"(([A-Za-z_]\w*)\s*(\{.*\})?\s*$)");
    while (std::getline(lines, line)) {
        const std::size_t comment = line.find("//");
        if (comment != std::string::npos)
            line.erase(comment);
        statement += line + ' ';
        if (line.find(';') == std::string::npos)
            continue;
        std::string s = statement.substr(0, statement.find(';'));
        statement.clear();
        if (s.find('(') != std::string::npos && s.find('{') == std::string::npos)
            continue; // a function
        if (s.find("struct ") != std::string::npos || s.find("operator") != std::string::npos)
            continue;
        // "Type a, b, c" or "Type a{init}".
        const std::size_t brace = s.find('{');
        const std::string init = brace == std::string::npos ? "" : s.substr(brace);
        const std::string head = brace == std::string::npos ? s : s.substr(0, brace);
        std::size_t from = 0;
        std::size_t comma;
        std::vector<std::string> parts;
        while ((comma = head.find(',', from)) != std::string::npos && head.find('<') == std::string::npos) {
            parts.push_back(head.substr(from, comma - from));
            from = comma + 1;
        }
        parts.push_back(head.substr(from));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            std::smatch m;
            const std::string part = parts[i];
            if (std::regex_search(part, m, name))
                members.emplace_back(m[1].str(), i + 1 == parts.size() ? init : "");
        }
    }
    return members;
}

// The constructor's member initializers: name -> the text in its parentheses.
std::map<std::string, std::string> initializerList(const std::string& source)
{
    std::map<std::string, std::string> inits;
    const std::size_t ctor = source.find("ProgramCore::ProgramCore(");
    if (ctor == std::string::npos)
        return inits;
    std::size_t i = source.find(')', ctor);
    i = source.find(':', i);
    while (i != std::string::npos && i < source.size()) {
        while (i < source.size() && (std::isspace(static_cast<unsigned char>(source[i])) || source[i] == ':' ||
                                     source[i] == ','))
            ++i;
        if (i >= source.size() || source[i] == '{')
            break;
        const std::size_t nameStart = i;
        while (i < source.size() && (std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '_'))
            ++i;
        const std::string member = source.substr(nameStart, i - nameStart);
        if (member.empty() || i >= source.size() || (source[i] != '(' && source[i] != '{'))
            break;
        int depth = 0;
        const std::size_t argsStart = i;
        do {
            if (source[i] == '(' || source[i] == '{')
                ++depth;
            else if (source[i] == ')' || source[i] == '}')
                --depth;
            ++i;
        } while (i < source.size() && depth > 0);
        inits[member] = source.substr(argsStart, i - argsStart);
    }
    return inits;
}

// "member -> later member" for every initializer that names a member declared after it.
std::string forwardReferences(const std::string& header, const std::string& source)
{
    const auto members = declaredMembers(header);
    const auto inits = initializerList(source);
    std::map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < members.size(); ++i)
        position[members[i].first] = i;
    static const std::regex identifier(R"([A-Za-z_]\w*)");
    std::string offences;
    for (std::size_t i = 0; i < members.size(); ++i) {
        std::string init = members[i].second;
        if (const auto found = inits.find(members[i].first); found != inits.end())
            init += found->second;
        // What follows a '.' or '->' is a part of something, not a member of the core.
        init = std::regex_replace(init, std::regex(R"((\.|->)\s*[A-Za-z_]\w*)"), "");
        for (std::sregex_iterator it(init.begin(), init.end(), identifier), end; it != end; ++it) {
            const auto later = position.find(it->str());
            if (later != position.end() && later->second > i)
                offences += "\n  " + members[i].first + " -> " + it->str();
        }
    }
    return offences;
}

TEST(CoreMemberOrder, NoMemberIsHandedOneMadeAfterIt)
{
    const std::string header = readText(appRoot / "ProgramCore.h");
    const std::string source = readText(appRoot / "ProgramCore.cpp");
    ASSERT_GT(declaredMembers(header).size(), 20u) << "the core's members were not found";
    ASSERT_GT(initializerList(source).size(), 20u) << "the core's constructor was not found";
    EXPECT_EQ(forwardReferences(header, source), "");
}

TEST(CoreMemberOrder, AHandInOfALaterMemberIsReported)
{
    const std::string header = "struct ProgramCore {\n"
                               "    explicit ProgramCore(Options& o);\n"
                               "    Context context;\n"
                               "    Links links;\n"
                               "    Desk desk{context, links};\n"
                               "    Pages pages;\n"
                               "    Subscription one, two;\n"
                               "private:\n"
                               "    void f() override;\n"
                               "};\n";
    const std::string source = "ProgramCore::ProgramCore(Options& o)\n"
                               "    : context(o.folder),\n"
                               "      links(LinksPeers{context, pages, desk.panel}),\n"
                               "      pages(context.settings, [this] { return links.count(); })\n"
                               "{\n    one = pages.seat.take(desk);\n}\n";
    const std::string offences = forwardReferences(header, source);
    EXPECT_NE(offences.find("links -> pages"), std::string::npos) << offences;
    EXPECT_NE(offences.find("links -> desk"), std::string::npos) << offences;
    EXPECT_EQ(offences.find("context ->"), std::string::npos) << "a part after a dot is no member" << offences;
    EXPECT_EQ(offences.find("pages ->"), std::string::npos) << offences;
    EXPECT_EQ(offences.find("desk ->"), std::string::npos) << offences;
    // A core with no private part is read to its end.
    const std::string bare = header.substr(0, header.find("private:")) + "};\n";
    EXPECT_EQ(forwardReferences(bare, source), offences);
}

} // namespace
