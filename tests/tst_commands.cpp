// The window's commands as every front end calls them (app/commands.h), with no toolkit: what
// Draw, Clear and the window's creation leave for a front end to show, for every case of the
// table, and which symbology each radio button of the form chooses.
#include "app/commands.h"
#include "support/cases.h"
#include "support/enginestate.h"
#include "support/expectedwindow.h"
#include "support/runner.h"

#include "barcode/raster.h"

#include <string>
#include <string_view>

namespace {

// The engine attached to a raster of its own through the commands, as a front end attaches it.
struct Attached {
    Attached() {
        resetEngineState();
        commands::attach(&picture);
    }
    ~Attached() { commands::attach(nullptr); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

    barcode::Raster picture;
};

// What a screen reader must hear of the picture after Draw with `row`: its symbology and the code
// drawn, or nothing after a refused input; spelled here, not taken from the engine's table.
std::string heardAfter(const cases::Case& row) {
    if (!row.drawn())
        return {};
    return (row.symbology == barcode::Symbology::EAN8 ? "EAN-8 " : "EAN-13 ") + row.expected;
}

// Every case: the drawn code heard and said, or the case's message with nothing heard or said;
// the input left as it is.
void drawLeavesWhatTheCaseSays() {
    Attached attached;
    for (const cases::Case& row : cases::read()) {
        runner::state().currentCase = "draw: " + row.label();
        const commands::Shown shown = commands::draw(row.input, row.symbology);
        CHECK_EQ(shown.message, row.drawn() ? std::string() : row.expected);
        CHECK_EQ(shown.picture.description, heardAfter(row));
        CHECK_EQ(shown.announcement, heardAfter(row));
        CHECK(!shown.inputEmptied);
    }
}

// What the window table says is heard of the picture after its cases, and once cleared.
void pictureHeardAsTheWindowTableSays() {
    Attached attached;
    const std::vector<cases::Case> all = cases::read();
    for (const expectedwindow::Heard& row : expectedwindow::read().picture) {
        runner::state().currentCase = "picture heard: " + row.subject;
        commands::Shown shown = commands::clear();
        if (!row.subject.empty()) {
            const cases::Case& drawn = cases::named(all, row.subject);
            shown = commands::draw(drawn.input, drawn.symbology);
        }
        CHECK_EQ(std::string(shown.picture.name), row.name);
        CHECK_EQ(shown.picture.description, row.description);
    }
}

// A refused input after a drawing: the old code is neither heard nor said any more.
void refusedDrawForgetsTheCodeBefore() {
    Attached attached;
    commands::draw("590123412345", barcode::Symbology::EAN13);
    const commands::Shown shown = commands::draw("59012341234", barcode::Symbology::EAN13);
    CHECK_EQ(shown.message, cases::named(cases::read(), "EAN-13 11 digits").expected);
    CHECK_EQ(shown.picture.description, std::string());
    CHECK_EQ(shown.announcement, std::string());
}

// Clear and the window's creation both empty the picture and the input; only Clear, which the
// user asked for, says so.
void clearAndCreateEmptyEverything() {
    Attached attached;
    const expectedwindow::Table table = expectedwindow::read();
    CHECK_EQ(table.announced.size(), std::size_t(1));
    struct Row {
        const char* name;
        commands::Shown (*command)();
        std::string announced;
    };
    for (const Row& row : {Row{"create", commands::create, ""},
                           Row{"clear", commands::clear, table.announced.at(0).name}}) {
        runner::state().currentCase = row.name;
        commands::draw("1234567", barcode::Symbology::EAN8);
        const commands::Shown shown = row.command();
        CHECK(shown.inputEmptied);
        CHECK_EQ(shown.picture.description, std::string());
        CHECK_EQ(shown.announcement, row.announced);
        CHECK_EQ(shown.message, std::string());
        // White inside the black frame.
        CHECK(attached.picture.isBlack(0, 0) && !attached.picture.isBlack(1, 1));
        CHECK(!attached.picture.isBlack(barcode::pictureWidth / 2, barcode::pictureHeight / 2));
    }
}

// Each radio button of the form chooses the symbology its caption names, whichever front end
// asks which one is selected; with none selected, the first.
void radioButtonsChooseTheirCaptions() {
    for (const form::Control& button : form::controls) {
        if (button.kind != form::Kind::radioButton)
            continue;
        runner::state().currentCase = "chosen by " + std::string(button.name);
        const barcode::Symbology chosen =
            commands::chosenSymbology([&](std::string_view name) { return name == button.name; });
        CHECK_EQ(barcode::describe(chosen).name, button.caption);
    }
    runner::state().currentCase = "chosen by none";
    CHECK(commands::chosenSymbology([](std::string_view) { return false; }) ==
          barcode::Symbology::EAN8);
}

} // namespace

int main() {
    return runner::run("tst_commands",
                       {
                           {"drawLeavesWhatTheCaseSays", drawLeavesWhatTheCaseSays},
                           {"pictureHeardAsTheWindowTableSays", pictureHeardAsTheWindowTableSays},
                           {"refusedDrawForgetsTheCodeBefore", refusedDrawForgetsTheCodeBefore},
                           {"clearAndCreateEmptyEverything", clearAndCreateEmptyEverything},
                           {"radioButtonsChooseTheirCaptions", radioButtonsChooseTheirCaptions},
                       });
}
