// How the layout and the picture grow with the screen's scale and the interface font
// (app/scale.h), which every front end lays its window out by.
#include "support/runner.h"

#include "app/form.h"
#include "app/scale.h"

#include <string>

namespace {

bool overlap(const form::Box& a, const form::Box& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

void pictureZoomIsTheWholePartOfTheScale() {
    struct Row {
        double scale;
        int zoom;
    };
    // 100 % to 300 % as screens and fonts give them; a whole number reached by arithmetic a hair
    // short of it; below 100 % the picture still has one device pixel a pixel.
    for (const Row& row : {Row{1.0, 1}, Row{1.25, 1}, Row{1.5, 1}, Row{1.75, 1}, Row{2.0, 2},
                           Row{144.0 / 96 * 4 / 3, 2}, Row{1.9999999, 2}, Row{2.25, 2}, Row{2.5, 2},
                           Row{3.0, 3}, Row{0.5, 1}, Row{0.0, 1}}) {
        runner::state().currentCase = "pictureZoom(" + std::to_string(row.scale) + ")";
        CHECK_EQ(form::pictureZoom(row.scale), row.zoom);
    }
}

void fontScaleGrowsFromTheDesignFontOnly() {
    struct Row {
        double fontPixels, scale;
    };
    // 9 points at 96 dpi is the design; 10, 11, 12 and 18 points grow it; smaller fonts do not
    // shrink it.
    for (const Row& row : {Row{12, 1.0}, Row{8, 1.0}, Row{0, 1.0}, Row{40.0 / 3, 10.0 / 9},
                           Row{44.0 / 3, 11.0 / 9}, Row{16, 4.0 / 3}, Row{24, 2.0}}) {
        runner::state().currentCase = "fontScale(" + std::to_string(row.fontPixels) + ")";
        CHECK(form::fontScale(row.fontPixels) > row.scale - 1e-12);
        CHECK(form::fontScale(row.fontPixels) < row.scale + 1e-12);
    }
}

void scaledRoundsLikeMulDiv() {
    struct Row {
        int pixels;
        double scale;
        int scaled;
    };
    // MulDiv(n, dpi, 96) rounds halves away from zero: 75 at 150 % is 112.5, which is 113.
    for (const Row& row : {Row{75, 1.5, 113}, Row{25, 1.25, 31}, Row{21, 1.75, 37}, Row{0, 2.25, 0},
                           Row{587, 1.0, 587}, Row{-3, 1.5, -5}}) {
        runner::state().currentCase =
            "scaled(" + std::to_string(row.pixels) + ", " + std::to_string(row.scale) + ")";
        CHECK_EQ(form::scaled(row.pixels, row.scale), row.scaled);
    }
}

void captionsGrowTheLayoutOnlyWhenTheyDoNotFit() {
    struct Row {
        double need, room, growth;
    };
    // Fitting, even exactly, asks for nothing; one pixel over asks for two more than the room.
    for (const Row& row : {Row{100, 288, 0}, Row{288, 288, 0}, Row{289, 288, 290.0 / 288},
                           Row{302, 288, 303.0 / 288}, Row{0, 13, 0}}) {
        runner::state().currentCase =
            "captionGrowth(" + std::to_string(row.need) + ", " + std::to_string(row.room) + ")";
        CHECK_EQ(form::captionGrowth(row.need, row.room), row.growth);
    }
    // A caption in a box has the box; the credit, which grows with its text, what the window
    // leaves it.
    runner::state().currentCase = "designRoom";
    const form::Size instructions = form::designRoom(form::control("Label2"));
    CHECK_EQ(instructions.width, 288);
    CHECK_EQ(instructions.height, 256);
    const form::Size credit = form::designRoom(form::control("Label1"));
    CHECK_EQ(credit.width, form::window.width - 470);
    CHECK_EQ(credit.height, form::window.height - 280);
}

// At 100 % the design stands as it is; at any scale, controls apart in the design stay apart
// and inside the window, and the picture's box keeps room for the zoomed picture.
void layoutKeepsItsShapeAtEveryScale() {
    const form::Box window = {0, 0, form::window.width, form::window.height};
    for (int percent = 100; percent <= 400; ++percent) {
        const double scale = percent / 100.0;
        const form::Box scaledWindow = form::scaled(window, scale);
        for (const form::Control& a : form::controls) {
            runner::state().currentCase =
                std::string(a.name) + " at " + std::to_string(percent) + " %";
            const form::Box box = form::inWindow(a);
            const form::Box grown = form::scaled(box, scale);
            if (percent == 100)
                CHECK(grown == box);
            CHECK(grown.left + grown.width <= scaledWindow.width &&
                  grown.top + grown.height <= scaledWindow.height);
            if (a.kind == form::Kind::picture) {
                const int zoom = form::pictureZoom(scale);
                CHECK(box.width * zoom <= grown.width && box.height * zoom <= grown.height);
            }
            for (const form::Control& b : form::controls) {
                const bool nested =
                    a.kind == form::Kind::radioButton || b.kind == form::Kind::radioButton;
                if (&a == &b || nested || overlap(box, form::inWindow(b)))
                    continue;
                if (!CHECK(!overlap(grown, form::scaled(form::inWindow(b), scale))))
                    std::printf("  %s meets %s\n", a.name.data(), b.name.data());
            }
        }
    }
}

} // namespace

int main() {
    return runner::run(
        "tst_scale",
        {
            {"pictureZoomIsTheWholePartOfTheScale", pictureZoomIsTheWholePartOfTheScale},
            {"fontScaleGrowsFromTheDesignFontOnly", fontScaleGrowsFromTheDesignFontOnly},
            {"scaledRoundsLikeMulDiv", scaledRoundsLikeMulDiv},
            {"captionsGrowTheLayoutOnlyWhenTheyDoNotFit",
             captionsGrowTheLayoutOnlyWhenTheyDoNotFit},
            {"layoutKeepsItsShapeAtEveryScale", layoutKeepsItsShapeAtEveryScale},
        });
}
