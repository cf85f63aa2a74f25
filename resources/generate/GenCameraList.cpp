// Writes the rows of the supported-camera window from the camera list text
// (resources/generate/CameraList.txt), as C++ string literals, one row a
// line. The list is checked on the way: line numbers in order from 1, the
// number of models of each maker as stated, plain printable ASCII, no blank
// at either end of a text or twice in a row, no row twice, no two maker
// words that differ only in case. Any fault stops the build with the line
// it was found on.
// Usage: mp_gen_camera_list <camera list text> <output file>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SParse
{
    const std::string &line;
    size_t pos = 0;

    bool eat(const std::string &s)
    {
        if (line.compare(pos, s.size(), s) != 0) return false;
        pos += s.size();
        return true;
    }
    bool number(long &out)
    {
        const size_t start = pos;
        out = 0;
        while (pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos])) && pos - start < 9)
            out = out * 10 + (line[pos++] - '0');
        return pos > start;
    }
    bool quoted(std::string &out)
    {
        if (!eat("\"")) return false;
        const size_t end = line.find('"', pos);
        if (end == std::string::npos) return false;
        out = line.substr(pos, end - pos);
        pos = end + 1;
        return true;
    }
    bool done() const { return pos == line.size(); }
};

// Non-empty printable ASCII, no blank at either end, never two in a row.
bool cleanText(const std::string &s)
{
    if (s.empty() || s.front() == ' ' || s.back() == ' ') return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c > 0x7e || c == '"') return false;
        if (c == ' ' && i > 0 && s[i - 1] == ' ') return false;
    }
    return true;
}

std::string lower(std::string s)
{
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string literal(const std::string &s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

int fail(const std::string &file, int line, const std::string &why)
{
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, why.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <camera list text> <output file>\n", argv[0]);
        return 2;
    }
    const std::string input = argv[1];
    std::ifstream in(input);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", input.c_str());
        return 1;
    }

    std::vector<std::string> rows;
    std::set<std::string> seenRows, seenMakers;
    long expected = 1;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;

        SParse p{line};
        long number = 0, count = 0;
        std::string maker;
        if (!p.number(number) || !p.eat(". ") || !p.quoted(maker) || !p.eat(" (") || !p.number(count) ||
            !p.eat("): "))
            return fail(input, lineNo, "expected: <n>. \"<maker>\" (<count>): \"<model>\"; ...");
        if (number != expected) return fail(input, lineNo, "line number " + std::to_string(expected) + " expected");
        ++expected;
        if (!cleanText(maker) || maker.find(' ') != std::string::npos)
            return fail(input, lineNo, "the maker word must be one word of printable ASCII");
        if (!seenMakers.insert(lower(maker)).second)
            return fail(input, lineNo, "maker \"" + maker + "\" stands twice (case ignored)");

        long models = 0;
        do {
            std::string model;
            if (!p.quoted(model)) return fail(input, lineNo, "a quoted model text expected");
            if (!cleanText(model)) return fail(input, lineNo, "model \"" + model + "\" is not clean text");
            const std::string row = maker + " " + model;
            if (!seenRows.insert(row).second) return fail(input, lineNo, "row \"" + row + "\" stands twice");
            rows.push_back(row);
            ++models;
        } while (p.eat("; "));
        if (!p.done()) return fail(input, lineNo, "unexpected text after the last model");
        if (models != count)
            return fail(input, lineNo,
                        "maker \"" + maker + "\" states " + std::to_string(count) + " models but lists " +
                            std::to_string(models));
    }
    if (rows.empty()) return fail(input, lineNo, "no cameras listed");

    std::ostringstream out;
    out << "// Written by mp_gen_camera_list from resources/generate/CameraList.txt; do not edit.\n";
    for (const std::string &row : rows) out << literal(row) << ",\n";

    // Written beside the target and renamed, so an interrupted run leaves no
    // half list for the compiler.
    const std::string output = argv[2];
    const std::string temp = output + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << out.str();
        file.flush();
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s\n", output.c_str());
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
