"""The site served as docs/building.md says a static server should serve it: Python's http.server
with the response headers that a page's own <meta> policy cannot give (HEADERS), and the types
of the site's files. With a STATUS, every request is answered with that error instead, as a host
does while a new build is being put in place (404) or when it fails (500).

Usage: serve.py PORT FOLDER [STATUS]
"""
import functools
import http.server
import sys

HEADERS = {
    # No other site may show the page in a frame (a <meta> policy cannot say it).
    'Content-Security-Policy': "frame-ancestors 'none'",
    # Each file is only what its type says.
    'X-Content-Type-Options': 'nosniff',
    # The page's address goes to no other site.
    'Referrer-Policy': 'no-referrer',
    # No window of another site keeps a hold of the page's.
    'Cross-Origin-Opener-Policy': 'same-origin',
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.webmanifest': 'application/manifest+json', '.js': 'text/javascript'}

    def end_headers(self):
        for name, value in HEADERS.items():
            self.send_header(name, value)
        super().end_headers()


class Failing(Handler):
    status = 500

    def do_GET(self):
        self.send_error(self.status)

    do_HEAD = do_GET


def main():
    port, folder = int(sys.argv[1]), sys.argv[2]
    handler = Handler
    if len(sys.argv) > 3:
        handler = type('Failing', (Failing,), {'status': int(sys.argv[3])})
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port),
                                             functools.partial(handler, directory=folder))
    server.serve_forever()


if __name__ == '__main__':
    main()
