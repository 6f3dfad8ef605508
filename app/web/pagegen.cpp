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
//   SIZE TForm1    "width:..px;height:..px" of the window's client area
//   BOX control    "left:..px;top:..px;width:..px;height:..px" of the control in its parent (a
//                  radio button's in its group, frame included)
//   TEXT control   its caption
//   NAME, DESCRIPTION control   what screen readers hear of it ("" if nothing)
//   CHECKED control "checked" when the control is checked at start, else ""
//   SCRIPT file    the contents of the FILE argument with that file name, as it stands
//   DEFLATED file  the same compressed (raw deflate, as DecompressionStream's "deflate-raw"
//                  takes it), in base64: the engine's WebAssembly, in half the room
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

std::string size(int width, int height) {
    return "width:" + pixels(width) + ";height:" + pixels(height);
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
        if (key == "SIZE" && argument == "TForm1")
            return size(form::window.width, form::window.height);
        const form::Control& control = form::control(argument);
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
            return escaped(form::plainLineEnds(control.heardDescription));
        if (key == "CHECKED")
            return control.checked ? "checked" : "";
        throw std::runtime_error("unknown key {{" + key + "}} in the template");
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
        return text;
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
        std::fputs("usage: pagegen [--site] TEMPLATE APP_NAME OUTPUT [FILE...]\n", stderr);
        return 2;
    }
    try {
        Page page{argv[2], {}, site};
        for (int i = 4; i < argc; ++i)
            page.files[baseName(argv[i])] = readFile(argv[i]);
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
