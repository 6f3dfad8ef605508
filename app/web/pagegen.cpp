// Writes the page from its template at build time, so that it renders at once, before any
// WebAssembly has run, with the window's texts and input limit from the shared headers and every
// control's place, size, caption and what screen readers hear of it from the form's
// description. A program of the build machine, not of the page.
// Usage: pagegen [--site] TEMPLATE APP_NAME OUTPUT [FILE...]
// With --site, the page is the index of the site served from a web server.
//
// In the template, {{KEY}} or {{KEY ARGUMENT}} is replaced by:
//   TITLE, SUMMARY, INSTRUCTIONS, CREDIT, PROGRAM_ENDED, START_AGAIN, MAX_LENGTH, APP_NAME,
//   PICTURE_WIDTH, PICTURE_HEIGHT
//   WIDE           the media query "(min-width: ..px)" of a viewport the window fits
//   SITE_LINKS     in the site, the links to its manifest and home screen icon; else nothing
//   CONTENT_SECURITY_POLICY   the page's policy: its own inline scripts and styles by their
//                  hashes, its WebAssembly, its site's own worker, manifest and icons
//   SIZE TForm1    "width:..;height:.." of the window's client area
//   BOX control    "left:..;top:..;width:..;height:.." of the control in its parent (a radio
//                  button's in its group, frame included); only left and top of a control
//                  whose size follows its text. Every length of SIZE and BOX is the form's times
//                  the style sheet's --u, the layout's scale in CSS pixels, its edges rounded
//                  to whole pixels
//   BOXES          a rule a control of the form, "#Edit1 { BOX Edit1; }", a radio button's for
//                  the label that holds it, by its place in the group
//   RADIO_BUTTONS  the group's radio buttons, each an <input> in its <label>, in the form's order
//   LEFT, TOP, WIDTH, HEIGHT control or TForm1   that number of its box, in the form's pixels
//   TEXT control   its caption
//   NAME, DESCRIPTION control   what screen readers hear of it ("" if nothing)
//   SCRIPT file    the contents of the FILE argument with that file name, without the lines
//                  that hold only a comment
//   DEFLATED file  the same compressed (raw deflate, as DecompressionStream's "deflate-raw"
//                  takes it), in base64: the engine's WebAssembly, in half the room
// The template's style sheet goes into the page without its comments too: the sources explain,
// the page carries only what the browser reads.
#include "app/form.h"
#include "app/input.h"
#include "app/texts.h"
#include "barcode/layout.h"

#include <openssl/evp.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string escaped(std::string_view text) {
    std::string result;
    for (char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

// A blank that ends a line, as a character reference: the text keeps it (some lines of the
// instructions end with one) while the page's source has no trailing whitespace, which
// validators take for a slip.
std::string withVisibleLineEndBlanks(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == '\n')
            result += "&#32;";
        else
            result += text[i];
    return result;
}

std::string pixels(int value) {
    return std::to_string(value) + "px";
}

// A place of the form at the layout's scale, to the nearest whole pixel.
std::string scaled(int value) {
    return value == 0 ? "0" : "round(" + std::to_string(value) + "*var(--u),1px)";
}

// The length from `start` to `end` at the layout's scale: its edges rounded, not the length,
// as app/scale.h rounds a box, so that boxes that meet in the form still meet.
std::string scaled(int start, int end) {
    return start == 0 ? scaled(end) : "calc(" + scaled(end) + " - " + scaled(start) + ")";
}

std::string size(const form::Box& box) {
    return "width:" + scaled(box.left, box.left + box.width) +
           ";height:" + scaled(box.top, box.top + box.height);
}

// `script` without the lines that hold only a // comment: no string or template of the page's
// script spans lines, so such a line is a comment wherever it stands.
std::string withoutCommentLines(std::string_view script) {
    std::string result;
    for (std::size_t at = 0; at < script.size();) {
        std::size_t end = script.find('\n', at);
        end = end == std::string_view::npos ? script.size() : end + 1;
        const std::string_view line = script.substr(at, end - at);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line.substr(first, 2) != "//")
            result += line;
        at = end;
    }
    return result;
}

// `html` with every /* comment */ of its <style> elements taken out, and the blanks before it.
std::string withoutStyleComments(const std::string& html) {
    std::string result;
    std::size_t at = 0;
    for (std::size_t open; (open = html.find("<style>", at)) != std::string::npos;) {
        const std::size_t close = html.find("</style>", open);
        if (close == std::string::npos)
            throw std::runtime_error("a <style> without its end");
        result += html.substr(at, open - at);
        for (std::size_t from = open; from < close;) {
            std::size_t start = html.find("/*", from);
            if (start == std::string::npos || start > close)
                start = close;
            std::size_t kept = start;
            while (kept > from && (html[kept - 1] == ' ' || html[kept - 1] == '\n'))
                --kept;
            // The blanks stay where no comment follows them.
            result += html.substr(from, start == close ? close - from : kept - from);
            if (start == close)
                break;
            const std::size_t end = html.find("*/", start);
            if (end == std::string::npos || end > close)
                throw std::runtime_error("a style comment without its end");
            from = end + 2;
        }
        at = close;
    }
    return result + html.substr(at);
}

constexpr std::string_view policyMark = "\x01policy\x01";

// `bytes` in base64, on one line.
std::string base64(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    text.resize(std::size_t(length));
    return text;
}

// `bytes` compressed as raw deflate (no zlib or gzip header), as tightly as zlib can.
std::string deflated(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("cannot start deflate");
    std::string packed(deflateBound(&stream, uLong(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("cannot deflate");
    return packed;
}

// The SHA-256 of `text` in base64, as a content security policy names an inline element.
std::string sha256Base64(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return base64(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

// The CSP source of the hashes of every inline `element` in `html`.
std::string hashSources(const std::string& html, const std::string& element) {
    const std::string open = "<" + element + ">";
    const std::string close = "</" + element + ">";
    std::string sources;
    for (std::size_t at = 0; (at = html.find(open, at)) != std::string::npos;) {
        const std::size_t start = at + open.size();
        at = html.find(close, start);
        sources +=
            " 'sha256-" + sha256Base64(std::string_view(html).substr(start, at - start)) + "'";
    }
    return sources;
}

// Nothing runs but the page's own scripts and its WebAssembly, which the script compiles from
// the page's own bytes (only that needs 'wasm-unsafe-eval'); no request leaves it but those of a
// site for its own worker, manifest and icons. The same in the file and in the site: the file
// has no worker or manifest to ask for.
std::string contentSecurityPolicy(const std::string& html) {
    return "default-src 'none'; script-src" + hashSources(html, "script") +
           " 'wasm-unsafe-eval'; style-src" + hashSources(html, "style") +
           "; img-src 'self' data:; manifest-src 'self'; worker-src 'self'; "
           "base-uri 'none'; "
           "form-action 'none'";
}

struct Page {
    std::string appName;
    std::map<std::string, std::string> files;
    bool site = false;

    std::string replacement(const std::string& key, const std::string& argument) const {
        if (key == "TITLE")
            return escaped(texts::windowTitle);
        if (key == "SUMMARY")
            return escaped(texts::summary);
        if (key == "INSTRUCTIONS")
            return withVisibleLineEndBlanks(escaped(form::plainLineEnds(texts::instructions)));
        if (key == "CREDIT")
            return escaped(texts::credit);
        if (key == "PROGRAM_ENDED")
            return escaped(texts::programEnded);
        if (key == "START_AGAIN")
            return escaped(texts::startAgain);
        if (key == "MAX_LENGTH")
            return std::to_string(input::maxLength);
        if (key == "PICTURE_WIDTH")
            return std::to_string(barcode::pictureWidth);
        if (key == "PICTURE_HEIGHT")
            return std::to_string(barcode::pictureHeight);
        if (key == "APP_NAME")
            return escaped(appName);
        if (key == "SCRIPT")
            return script(argument);
        if (key == "DEFLATED")
            return base64(deflated(file(argument)));
        if (key == "WIDE")
            return "(min-width: " + pixels(form::window.width) + ")";
        if (key == "SITE_LINKS")
            return site ? "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n"
                          "<link rel=\"apple-touch-icon\" href=\"project1-192.png\">"
                        : "";
        if (key == "CONTENT_SECURITY_POLICY")
            return std::string(policyMark);
        if (key == "BOXES")
            return boxes();
        if (key == "RADIO_BUTTONS")
            return radioButtons();
        if (key == "SIZE" && argument == "TForm1")
            return size({0, 0, form::window.width, form::window.height});
        const form::Box box = argument == "TForm1" ? form::window : form::control(argument).box;
        if (key == "LEFT")
            return std::to_string(box.left);
        if (key == "TOP")
            return std::to_string(box.top);
        if (key == "WIDTH")
            return std::to_string(box.width);
        if (key == "HEIGHT")
            return std::to_string(box.height);
        const form::Control& control = form::control(argument);
        if (key == "BOX") {
            const form::Box box = form::inParent(control);
            const std::string place = "left:" + scaled(box.left) + ";top:" + scaled(box.top);
            return control.fit == form::Fit::text ? place : place + ";" + size(box);
        }
        if (key == "TEXT")
            return escaped(control.caption);
        if (key == "NAME")
            return escaped(control.heardName);
        if (key == "DESCRIPTION")
            return escaped(form::plainLineEnds(control.heardDescription));
        throw std::runtime_error("unknown key {{" + key + "}} in the template");
    }

    std::string boxes() const {
        std::string rules;
        int radioButton = 0;
        for (const form::Control& control : form::controls) {
            const std::string name(control.name);
            const std::string selector =
                control.kind == form::Kind::radioButton
                    ? "#" + groupName() + " > :nth-child(" + std::to_string(++radioButton) + ")"
                    : "#" + name;
            rules +=
                (rules.empty() ? "" : "\n  ") + selector + " { " + replacement("BOX", name) + "; }";
        }
        return rules;
    }

    static std::string groupName() {
        for (const form::Control& control : form::controls)
            if (control.kind == form::Kind::group)
                return std::string(control.name);
        throw std::runtime_error("the form has no group for its radio buttons");
    }

    // One group of radio buttons, which the form's symbologies are chosen by.
    std::string radioButtons() const {
        std::string inputs;
        for (const form::Control& control : form::controls) {
            if (control.kind != form::Kind::radioButton)
                continue;
            const std::string name(control.name);
            inputs += (inputs.empty() ? "" : "\n    ") +
                      ("<label><input type=\"radio\" id=\"" + name +
                       "\" name=\"symbology\"\n      aria-label=\"" + replacement("NAME", name) +
                       "\"" + (control.checked ? " checked" : "") + ">" +
                       replacement("TEXT", name) + "</label>");
        }
        return inputs;
    }

    const std::string& file(const std::string& name) const {
        const auto found = files.find(name);
        if (found == files.end())
            throw std::runtime_error("no file " + name + " given");
        return found->second;
    }

    // Inline in a <script> element, which the first "</script" would end.
    std::string script(const std::string& name) const {
        const std::string& text = file(name);
        if (text.find("</script") != std::string::npos)
            throw std::runtime_error(name + " holds </script");
        return withoutCommentLines(text);
    }

    std::string fill(const std::string& text) const {
        std::string result;
        std::size_t at = 0;
        for (std::size_t open; (open = text.find("{{", at)) != std::string::npos;) {
            const std::size_t close = text.find("}}", open);
            const std::string field = text.substr(open + 2, close - open - 2);
            const std::size_t blank = field.find(' ');
            const std::string key = field.substr(0, blank);
            const std::string argument = blank == std::string::npos ? "" : field.substr(blank + 1);
            result += text.substr(at, open - at) + replacement(key, argument);
            at = close + 2;
        }
        result += text.substr(at);
        // Worked out last, from the scripts and styles as they stand in the page.
        const std::size_t mark = result.find(policyMark);
        if (mark != std::string::npos)
            result.replace(mark, policyMark.size(), contentSecurityPolicy(result));
        return result;
    }
};

// A page's Tab key follows the order of its elements: the template must hold the controls that
// take the focus in the form's tab order.
void checkTabOrder(const std::string& page) {
    std::size_t last = 0;
    for (int place = 0;; ++place) {
        const form::Control* next = nullptr;
        for (const form::Control& control : form::controls)
            if (control.tabOrder == place)
                next = &control;
        if (!next)
            return;
        const std::size_t at = page.find("id=\"" + std::string(next->name) + "\"");
        if (at == std::string::npos || at < last)
            throw std::runtime_error(std::string(next->name) + " is out of the tab order");
        last = at;
    }
}

// The template writes each kind of control as its own element: every control of the form must
// stand in the page once, by its name.
void checkControls(const std::string& page) {
    for (const form::Control& control : form::controls) {
        const std::string id = "id=\"" + std::string(control.name) + "\"";
        const std::size_t first = page.find(id);
        if (first == std::string::npos || page.find(id, first + 1) != std::string::npos)
            throw std::runtime_error(std::string(control.name) + " is not in the page once");
    }
}

std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

int main(int argc, char* argv[]) {
    const bool site = argc > 1 && std::string_view(argv[1]) == "--site";
    if (site) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fputs("usage: pagegen [--site] TEMPLATE APP_NAME OUTPUT [FILE...]\n", stderr);
        return 2;
    }
    try {
        Page page{argv[2], {}, site};
        for (int i = 4; i < argc; ++i)
            page.files[baseName(argv[i])] = readFile(argv[i]);
        const std::string html = page.fill(withoutStyleComments(readFile(argv[1])));
        checkControls(html);
        checkTabOrder(html);
        std::ofstream out(argv[3], std::ios::binary);
        out << html;
        // Only a closed file has all of it written.
        out.close();
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pagegen: %s\n", error.what());
        return 1;
    }
}
