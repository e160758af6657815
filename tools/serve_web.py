#!/usr/bin/env python3
"""Serves the web site that the web build leaves in build/web/site/.

Only that folder is served, and no folder listings. A file with a compressed
copy beside it (name.br, name.gz) goes out compressed when the browser
accepts that encoding. Every answer says "Cache-Control: no-cache": the
file names carry no content hash, so a browser asks again each time (a 304
when nothing changed), and the page's service worker keeps the copy that
makes repeat and offline visits quick.

    python3 tools/serve_web.py [--bind ADDRESS] [--directory DIR] [PORT]
"""

import argparse
import email.utils
import errno
import http.server
import os
import posixpath
import sys
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SITE = os.path.join(ROOT, "build", "web", "site")

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}

# Preferred first: brotli is the smaller where the browser takes it.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q > 0)."""
    accepted = set()
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        name = fields[0].strip().lower()
        quality = 1.0
        for field in fields[1:]:
            key, _, value = field.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            accepted.add(name)
    return accepted


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = DEFAULT_SITE
    server_version = "brindlewick-serve"
    protocol_version = "HTTP/1.1"
    # The headers and the body go out in two writes; with Nagle's algorithm
    # the body then waits for the browser's delayed acknowledgement of the
    # headers, some 40 ms a file on a kept-alive connection.
    disable_nagle_algorithm = True

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def site_file(self):
        """The file a request names, or None if it names none of the site's."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        path = posixpath.normpath(path)
        if path in ("/", "/."):
            path = "/index.html"
        parts = [p for p in path.split("/") if p not in ("", ".", "..")]
        full = os.path.join(self.site, *parts)
        return full if os.path.isfile(full) else None

    def answer(self, with_body):
        full = self.site_file()
        if full is None:
            self.send_error(404, "Not found")
            return
        extension = os.path.splitext(full)[1].lower()
        content_type = TYPES.get(extension, "application/octet-stream")
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        encoding = None
        body_path = full
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(full + suffix):
                encoding, body_path = name, full + suffix
                break
        stat = os.stat(body_path)
        etag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + encoding if encoding else "")
        if etag in [tag.strip() for tag in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_common_headers(etag, encoding)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        with open(body_path, "rb") as source:
            body = source.read()
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_common_headers(etag, encoding)
        self.send_header("Content-Length", str(len(body)))
        self.send_header(
            "Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def send_common_headers(self, etag, encoding):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", etag)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        if encoding:
            self.send_header("Content-Encoding", encoding)

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        sys.stderr.write("%s %s\n" % (self.log_date_time_string(), format % args))


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser(description="Serves Brindlewick's web site.")
    parser.add_argument("port", nargs="?", type=int, default=8000,
                        help="the port to listen on (default 8000)")
    parser.add_argument("--bind", default="127.0.0.1",
                        help="the address to listen on (default 127.0.0.1, this machine only; "
                             "0.0.0.0 for every network)")
    parser.add_argument("--directory", default=DEFAULT_SITE,
                        help="the site to serve (default build/web/site)")
    args = parser.parse_args()

    site = os.path.abspath(args.directory)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.stderr.write(
            "No web site in %s: build it with\n"
            "    cmake --preset web && cmake --build --preset web -j2\n" % site)
        return 1
    SiteHandler.site = site
    try:
        server = SiteServer((args.bind, args.port), SiteHandler)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            sys.stderr.write(
                "Port %d is already in use on %s: another server runs there. Pick a free one,\n"
                "for example: tools/serve-web.sh %d\n" % (args.port, args.bind, args.port + 1))
        else:
            sys.stderr.write("Cannot listen on %s port %d: %s\n"
                             % (args.bind, args.port, error.strerror))
        return 2
    host = "127.0.0.1" if args.bind in ("0.0.0.0", "") else args.bind
    print("Serving %s on http://%s:%d/ (Ctrl+C stops)" % (site, host, server.server_port),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
