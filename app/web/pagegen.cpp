// Writes the page from its template at build time, so that it renders at once, before any
// WebAssembly has run, with the window's texts and input limit from the shared headers and every
// control's place, size, caption and what screen readers hear of it from the form's
// description. A program of the build machine, not of the page.
// Usage: pagegen [--site] TEMPLATE APP_NAME OUTPUT [SCRIPT...]
// With --site, the page is the index of the site served from a web server.
//
// In the template, {{KEY}} or {{KEY ARGUMENT}} is replaced by:
//   TITLE, INSTRUCTIONS, CREDIT, PROGRAM_ENDED, START_AGAIN, MAX_LENGTH, APP_NAME,
//   PICTURE_WIDTH, PICTURE_HEIGHT
//   WIDE           the media query "(min-width: ..px)" of a viewport the window fits
//   SITE_LINKS     in the site, the links to its manifest and home screen icon; else nothing
//   CONTENT_SECURITY_POLICY   the page's policy: its own inline scripts and styles by their
//                  hashes, its WebAssembly, its site's own worker, manifest and icons
//   SIZE TForm1    "width:..px;height:..px" of the window's client area
//   BOX control    "left:..px;top:..px;width:..px;height:..px" of the control in its parent (a
//                  radio button's in its group, frame included)
//   TEXT control   its caption
//   NAME, DESCRIPTION control   what screen readers hear of it ("" if nothing)
//   CHECKED control "checked" when the control is checked at start, else ""
//   SCRIPT file    the contents of the SCRIPT argument with that file name, as it stands
#include "app/form.h"
#include "app/input.h"
#include "app/texts.h"
#include "barcode/layout.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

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

// Plain line ends: the page's text boxes break at "\n".
std::string withLineFeeds(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    return result;
}

std::string pixels(int value) {
    return std::to_string(value) + "px";
}

std::string size(int width, int height) {
    return "width:" + pixels(width) + ";height:" + pixels(height);
}

constexpr std::string_view policyMark = "\x01policy\x01";

// The SHA-256 of `text` in base64, as a content security policy names an inline element.
std::string sha256Base64(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    unsigned char base64[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1];
    EVP_EncodeBlock(base64, digest, SHA256_DIGEST_LENGTH);
    return reinterpret_cast<const char*>(base64);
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

// Nothing runs but the page's own scripts and its WebAssembly, no request leaves it but those
// of a site for its own worker, manifest and icons; the engine's script compiles its inlined
// wasm from its own text, requesting nothing. The same in the file and in the site: the file has
// no worker or manifest to ask for.
std::string contentSecurityPolicy(const std::string& html) {
    return "default-src 'none'; script-src" + hashSources(html, "script") +
           " 'wasm-unsafe-eval'; style-src" + hashSources(html, "style") +
           "; img-src 'self' data:; manifest-src 'self'; worker-src 'self'; base-uri 'none'; "
           "form-action 'none'";
}

struct Page {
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
            return "(min-width: " + pixels(form::window.width) + ")";
        if (key == "SITE_LINKS")
            return site ? "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n"
                          "<link rel=\"apple-touch-icon\" href=\"project1-192.png\">"
                        : "";
        if (key == "CONTENT_SECURITY_POLICY")
            return std::string(policyMark);
        if (key == "SIZE" && argument == "TForm1")
            return size(form::window.width, form::window.height);
        const form::Control& control = formControl(argument);
        if (key == "BOX") {
            const form::Box box = form::inParent(control);
            return "left:" + pixels(box.left) + ";top:" + pixels(box.top) + ";" +
                   size(box.width, box.height);
        }
        if (key == "TEXT")
            return escaped(control.caption);
        if (key == "NAME")
            return escaped(control.heardName);
        if (key == "DESCRIPTION")
            return escaped(withLineFeeds(control.heardDescription));
        if (key == "CHECKED")
            return control.checked ? "checked" : "";
        throw std::runtime_error("unknown key {{" + key + "}} in the template");
    }

    // The form's control `name`, or an error that names it.
    static const form::Control& formControl(const std::string& name) {
        try {
            return form::control(name);
        } catch (const char*) {
            throw std::runtime_error("no control " + name + " in the form");
        }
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
        std::fputs("usage: pagegen [--site] TEMPLATE APP_NAME OUTPUT [SCRIPT...]\n", stderr);
        return 2;
    }
    try {
        Page page{argv[2], {}, site};
        for (int i = 4; i < argc; ++i)
            page.scripts[baseName(argv[i])] = readFile(argv[i]);
        const std::string html = page.fill(readFile(argv[1]));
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
