// Writes the page from its template at build time, so that it renders at once, before any
// WebAssembly has run, with the window's texts and input limit from the shared headers and every
// control's place, size and caption from the desktop form's layout and its name and description
// for screen readers from the shared texts.
// Usage: pagegen [--site] TEMPLATE FORM.ui APP_NAME OUTPUT [SCRIPT...]
// With --site, the page is the index of the site served from a web server.
//
// In the template, {{KEY}} or {{KEY ARGUMENT}} is replaced by:
//   TITLE, INSTRUCTIONS, CREDIT, PROGRAM_ENDED, START_AGAIN, MAX_LENGTH, APP_NAME,
//   PICTURE_WIDTH, PICTURE_HEIGHT
//   WIDE           the media query "(min-width: ..px)" of a viewport the form fits
//   SITE_LINKS     in the site, the links to its manifest and home screen icon; else nothing
//   CONTENT_SECURITY_POLICY   the page's policy: its own inline scripts and styles by their
//                  hashes, its WebAssembly, its site's own worker, manifest and icons
//   BOX widget     "left:..px;top:..px;width:..px;height:..px" of the widget in FORM.ui
//   SIZE widget    "width:..px;height:..px" of the widget
//   TEXT widget    its text in FORM.ui
//   NAME, DESCRIPTION widget   what screen readers read for it (texts::accessible; "" if none)
//   CHECKED widget "checked" when the widget is checked at start, else ""
//   SCRIPT file    the contents of the SCRIPT argument with that file name, as it stands
#include "app/input.h"
#include "app/texts.h"
#include "barcode/layout.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// The SHA-256 of `size` bytes at `data` in base64 (44 characters and a NUL at `out`), by node.
EM_JS(void, sha256Base64, (const char* data, int size, char* out), {
    const hash = require('crypto').createHash('sha256');
    stringToUTF8(hash.update(HEAPU8.subarray(data, data + size)).digest('base64'), out, 45);
});

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const texts::accessible::Control& screenReaderText(const std::string& control) {
    for (const texts::accessible::Control& text : texts::accessible::controls)
        if (text.control == control)
            return text;
    throw std::runtime_error("no text for screen readers of " + control);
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

// The text of an XML element as it reads: the five predefined entities turned back into their
// characters.
std::string unescapedXml(std::string_view text) {
    static constexpr std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, character] : entities) {
            if (text.substr(i, entity.size()) == entity) {
                result += character;
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            result += text[i++];
    }
    return result;
}

// Plain line ends: the page's text boxes break at "\n".
std::string withLineFeeds(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    return result;
}

// The text between `open` and `close` after `from` in `xml`, or "" when `close` comes first.
std::string between(const std::string& xml, std::size_t from, std::size_t end,
                    std::string_view open, std::string_view close) {
    const std::size_t start = xml.find(open, from);
    if (start == std::string::npos || start >= end)
        return {};
    const std::size_t stop = xml.find(close, start + open.size());
    return xml.substr(start + open.size(), stop - start - open.size());
}

// One widget of a Qt Designer form: its own properties, the part of the file from its opening
// tag up to its first child or its end. Designer writes a widget's properties before its children.
class Widget {
public:
    Widget(const std::string& ui, const std::string& name) : ui_(ui) {
        const std::size_t tag = ui.find(" name=\"" + name + "\">");
        begin_ = tag == std::string::npos ? tag : ui.rfind("<widget ", tag);
        if (begin_ == std::string::npos || ui.find('>', begin_) < tag)
            throw std::runtime_error("no widget " + name + " in the form");
        end_ = std::min(ui.find("<widget", begin_ + 1), ui.find("</widget>", begin_));
    }

    int rect(std::string_view field) const {
        const std::string rect = between(ui_, begin_, end_, "<rect>", "</rect>");
        const std::string open = "<" + std::string(field) + ">";
        return std::stoi(between(rect, 0, rect.size(), open, "<"));
    }
    std::string property(std::string_view name) const {
        const std::string open = "<property name=\"" + std::string(name) + "\">";
        const std::size_t start = ui_.find(open, begin_);
        if (start == std::string::npos || start >= end_)
            return {};
        const std::size_t close = ui_.find("</property>", start);
        const std::string value = ui_.substr(start + open.size(), close - start - open.size());
        const std::size_t tag = value.find('<');
        const std::size_t content = value.find('>', tag);
        const std::size_t stop = value.find('<', content);
        return stop == std::string::npos
                   ? std::string{}
                   : unescapedXml(value.substr(content + 1, stop - content - 1));
    }

private:
    const std::string& ui_;
    std::size_t begin_;
    std::size_t end_;
};

std::string pixels(int value) {
    return std::to_string(value) + "px";
}

constexpr std::string_view policyMark = "\x01policy\x01";

// The CSP source of the hashes of every inline `element` in `html`.
std::string hashSources(const std::string& html, const std::string& element) {
    const std::string open = "<" + element + ">";
    const std::string close = "</" + element + ">";
    std::string sources;
    for (std::size_t at = 0; (at = html.find(open, at)) != std::string::npos;) {
        const std::size_t start = at + open.size();
        at = html.find(close, start);
        char hash[45];
        sha256Base64(html.data() + start, int(at - start), hash);
        sources += " 'sha256-" + std::string(hash) + "'";
    }
    return sources;
}

// Nothing runs but the page's own scripts and its WebAssembly, no request leaves it but those
// of a site for its own worker, manifest and icons. The engine's script fetches its inlined wasm
// from a data: address, which stays in the page. The same in the file and in the site: the
// file has no worker or manifest to ask for.
std::string contentSecurityPolicy(const std::string& html) {
    return "default-src 'none'; script-src" + hashSources(html, "script") +
           " 'wasm-unsafe-eval'; style-src" + hashSources(html, "style") +
           "; connect-src data:; img-src 'self' data:; manifest-src 'self'; worker-src 'self'; "
           "base-uri 'none'; "
           "form-action 'none'";
}

struct Page {
    std::string ui;
    std::string appName;
    std::map<std::string, std::string> scripts;
    bool site = false;

    std::string replacement(const std::string& key, const std::string& argument) const {
        if (key == "TITLE")
            return escaped(texts::windowTitle);
        if (key == "INSTRUCTIONS")
            return escaped(withLineFeeds(texts::instructions));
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
        if (key == "WIDE")
            return "(min-width: " + pixels(Widget(ui, "TForm1").rect("width")) + ")";
        if (key == "SITE_LINKS")
            return site ? "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n"
                          "<link rel=\"apple-touch-icon\" href=\"project1-192.png\">"
                        : "";
        if (key == "CONTENT_SECURITY_POLICY")
            return std::string(policyMark);
        const Widget widget(ui, argument);
        if (key == "BOX")
            return "left:" + pixels(widget.rect("x")) + ";top:" + pixels(widget.rect("y")) +
                   ";width:" + pixels(widget.rect("width")) +
                   ";height:" + pixels(widget.rect("height"));
        if (key == "SIZE")
            return "width:" + pixels(widget.rect("width")) +
                   ";height:" + pixels(widget.rect("height"));
        if (key == "TEXT")
            return escaped(widget.property("text"));
        if (key == "NAME")
            return escaped(screenReaderText(argument).name);
        if (key == "DESCRIPTION")
            return escaped(screenReaderText(argument).description);
        if (key == "CHECKED")
            return widget.property("checked") == "true" ? "checked" : "";
        throw std::runtime_error("unknown key {{" + key + "}} in the template");
    }

    // Inline in a <script> element, which the first "</script" would end.
    std::string script(const std::string& name) const {
        const auto found = scripts.find(name);
        if (found == scripts.end())
            throw std::runtime_error("no script " + name + " given");
        if (found->second.find("</script") != std::string::npos)
            throw std::runtime_error(name + " holds </script");
        return found->second;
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
    if (argc < 5) {
        std::fputs("usage: pagegen [--site] TEMPLATE FORM.ui APP_NAME OUTPUT [SCRIPT...]\n",
                   stderr);
        return 2;
    }
    try {
        Page page{readFile(argv[2]), argv[3], {}, site};
        for (int i = 5; i < argc; ++i)
            page.scripts[baseName(argv[i])] = readFile(argv[i]);
        const std::string html = page.fill(readFile(argv[1]));
        std::ofstream out(argv[4], std::ios::binary);
        out << html;
        return out.good() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pagegen: %s\n", error.what());
        return 1;
    }
}
