// The rules of the digits input (app/input.h) that every front end applies to a paste or a drop:
// the room left, and the part of a text that goes in. The window tests of each front end run
// rows of the same table through their own paths.
#include "support/pastes.h"
#include "support/runner.h"

#include <string_view>

namespace {

void roomCountsWhatTheSelectionFrees() {
    struct Row {
        std::size_t length, selected, room;
    };
    for (const Row& row : {Row{0, 0, 32'767}, Row{32'760, 0, 7}, Row{32'767, 0, 0},
                           Row{32'767, 5, 5}, Row{10, 10, 32'767}, Row{40'000, 0, 0}}) {
        runner::state().currentCase = "room of " + std::to_string(row.length) + " with " +
                                      std::to_string(row.selected) + " selected";
        CHECK_EQ(input::room(row.length, row.selected), row.room);
    }
}

void pasteKeepsTheFirstLineWithinTheRoom() {
    for (const pastes::Paste& row : pastes::all) {
        runner::state().currentCase = std::string("pastedPart: ") + row.name;
        const std::u16string_view part = input::pastedPart(std::u16string_view(row.pasted),
                                                           input::room(row.length, row.selected));
        CHECK_EQ(part.size(), row.part.size());
        CHECK(part == row.part);
    }
}

} // namespace

int main() {
    return runner::run(
        "tst_input",
        {
            {"roomCountsWhatTheSelectionFrees", roomCountsWhatTheSelectionFrees},
            {"pasteKeepsTheFirstLineWithinTheRoom", pasteKeepsTheFirstLineWithinTheRoom},
        });
}
