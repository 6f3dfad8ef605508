#pragma once

// A test runner that needs nothing but the C++ library, for the tests that run as Windows
// programs under Wine: named cases, checks that report file, line and the values compared, and
// an exit status that CTest reads.
#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace runner {

struct State {
    int checks = 0;
    int failures = 0;
    std::string currentCase;
};

inline State& state() {
    static State instance;
    return instance;
}

inline bool report(bool ok, const char* file, int line, const std::string& what) {
    State& s = state();
    ++s.checks;
    if (!ok) {
        ++s.failures;
        std::printf("FAIL %s\n  %s:%d: %s\n", s.currentCase.c_str(), file, line, what.c_str());
    }
    return ok;
}

// Values as the failure report shows them; lists as [a, b, c].
template <typename T>
void describe(std::ostream& out, const T& value) {
    out << value;
}
template <typename T>
void describe(std::ostream& out, const std::vector<T>& values) {
    out << '[';
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (i ? ", " : "") << values[i];
    out << ']';
}

template <typename A, typename B>
bool compare(const A& actual, const B& expected, const char* file, int line, const char* text) {
    if (actual == expected)
        return report(true, file, line, {});
    std::ostringstream what;
    what << text << "\n    actual:   ";
    describe(what, actual);
    what << "\n    expected: ";
    describe(what, expected);
    return report(false, file, line, what.str());
}

using Case = std::pair<std::string, std::function<void()>>;

// Runs every case and returns the process's exit status: 0 when every check passed.
inline int run(const char* program, const std::vector<Case>& cases) {
    State& s = state();
    for (const auto& [name, body] : cases) {
        s.currentCase = name;
        body();
    }
    std::printf("%s: %zu cases, %d checks, %d failed\n", program, cases.size(), s.checks,
                s.failures);
    return s.failures == 0 && s.checks > 0 ? 0 : 1;
}

} // namespace runner

#define CHECK(condition) runner::report((condition), __FILE__, __LINE__, #condition)
#define CHECK_EQ(actual, expected)                                                                 \
    runner::compare((actual), (expected), __FILE__, __LINE__, #actual " == " #expected)
