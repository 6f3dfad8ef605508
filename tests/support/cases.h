#pragma once

#include "barcode/draw.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The table of cases in tests/cases.txt, which the tests of every front end
// read: a name, the symbology, the input as typed and what Draw makes of it.
// Toolkit-free, so that the Qt tests and the Windows test programs read it
// alike; the file's own header describes its format. The C++ tests take every
// case, so the marks that pick the window-driving tests' cases are skipped.
namespace cases {

struct Case {
    std::string name;
    barcode::Symbology symbology;
    std::string input; // UTF-8, repeats written out
    std::string expected;

    // Draw paints `expected`, the code with its check digit; otherwise it shows
    // it as a message.
    bool drawn() const {
        return std::all_of(expected.begin(), expected.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    }
    // The name with its symbology, "EAN-8 letter inside": no two cases share one.
    std::string label() const {
        return std::string(barcode::describe(symbology).name) + ' ' + name;
    }
};

// `field` with every {N*C} written out as N times the character C (one UTF-8
// character).
inline std::string expand(std::string_view field) {
    std::string result;
    for (std::size_t at = 0; at < field.size();) {
        const std::size_t open = field.find('{', at);
        result += field.substr(at, open - at);
        if (open == std::string_view::npos)
            break;
        const std::size_t star = field.find('*', open);
        const std::size_t close = field.find('}', star);
        if (star == std::string_view::npos || close == std::string_view::npos)
            throw std::runtime_error("unclosed {N*C} in '" + std::string(field) + "'");
        const int count = std::stoi(std::string(field.substr(open + 1, star - open - 1)));
        const std::string_view character = field.substr(star + 1, close - star - 1);
        for (int i = 0; i < count; ++i)
            result += character;
        at = close + 1;
    }
    return result;
}

// The fields of `line` between the '|' separators, empty ones included.
inline std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> result;
    std::size_t at = 0;
    for (std::size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1)
        result.push_back(line.substr(at, bar - at));
    result.push_back(line.substr(at));
    return result;
}

// A row of a table file: its line's number and its fields.
struct Row {
    int number;
    std::vector<std::string> fields;
};

// The rows of the table file at `path`, in order: every line but blank ones and
// comments ('#'), a CR before the line's end dropped. A missing file throws.
inline std::vector<Row> rows(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::vector<Row> result;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() != '#')
            result.push_back({number, fields(line)});
    }
    return result;
}

// Where a row of the file at `path` stands, for the messages that name it.
inline std::string at(const std::string& path, const Row& row) {
    return path + ":" + std::to_string(row.number);
}

// Every case of the file at `path`, in order. A missing file or a malformed
// line throws, naming the line, so that no test runs on half a table.
inline std::vector<Case> read(const std::string& path = PROJECT1_CASES_FILE) {
    std::vector<Case> result;
    for (const Row& row : rows(path)) {
        const std::vector<std::string>& field = row.fields;
        const barcode::SymbologyDescription* symbology = nullptr;
        for (const barcode::SymbologyDescription& each : barcode::symbologies)
            if (field.size() > 1 && each.name == "EAN-" + field[1])
                symbology = &each;
        if (field.size() != 5 || !symbology || field[3].empty())
            throw std::runtime_error(at(path, row) + ": not a case");
        Case next{field[0], symbology->symbology, expand(field[2]), field[3]};
        for (const Case& earlier : result)
            if (earlier.label() == next.label())
                throw std::runtime_error(at(path, row) + ": a second " + next.label());
        result.push_back(std::move(next));
    }
    if (result.empty())
        throw std::runtime_error(path + " holds no cases");
    return result;
}

// The case of `all` with the label `label`; throws when there is none.
inline const Case& named(const std::vector<Case>& all, std::string_view label) {
    for (const Case& row : all)
        if (row.label() == label)
            return row;
    throw std::runtime_error("no case " + std::string(label) + " in " PROJECT1_CASES_FILE);
}

} // namespace cases
