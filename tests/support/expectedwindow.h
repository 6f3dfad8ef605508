#pragma once

#include "support/cases.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The table in tests/window.txt of where the window's controls stand and what a
// screen reader hears of them, which the window tests of every front end
// measure against. Toolkit-free, so that the Qt tests and the Windows test
// programs read it alike; the file's own header describes its format.
namespace expectedwindow {

struct Place {
    std::string control;
    int left;
    int top;
    int width;
    int height;
    std::string follows; // "", "font" or "text"
};

// What a screen reader hears of a control, or of the picture after Draw with a
// case.
struct Heard {
    std::string subject; // the control, or the label of the case in cases.txt
    std::string name;
    std::string description;
};

struct Table {
    std::vector<Place> places;
    std::vector<Heard> controls;
    std::vector<Heard> picture;
    // What is announced after a control's command: the control and the text, as its name.
    std::vector<Heard> announced;

    const Place& place(std::string_view control) const {
        for (const Place& row : places)
            if (row.control == control)
                return row;
        throw std::runtime_error("no place of " + std::string(control) + " in the window table");
    }
};

// The table of the file at `path`. A missing file or a malformed line throws,
// naming the line.
inline Table read(const std::string& path = PROJECT1_WINDOW_FILE) {
    Table table;
    for (const cases::Row& row : cases::rows(path)) {
        const std::vector<std::string>& field = row.fields;
        if (field[0] == "place" && field.size() == 7)
            table.places.push_back({field[1], std::stoi(field[2]), std::stoi(field[3]),
                                    std::stoi(field[4]), std::stoi(field[5]), field[6]});
        else if ((field[0] == "heard" || field[0] == "picture") && field.size() == 4)
            (field[0] == "heard" ? table.controls : table.picture)
                .push_back({field[1], field[2], field[3]});
        else if (field[0] == "announced" && field.size() == 3)
            table.announced.push_back({field[1], field[2], {}});
        else
            throw std::runtime_error(cases::at(path, row) + ": not a row");
    }
    if (table.places.empty() || table.picture.empty())
        throw std::runtime_error(path + " holds no places or no picture rows");
    return table;
}

} // namespace expectedwindow
