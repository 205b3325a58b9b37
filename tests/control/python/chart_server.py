# chart_server.py - the HTTP server of the URL tests, run as a process of
# its own (the script host holds the interpreter while a control
# downloads): it listens on an ephemeral port of 127.0.0.1, prints the
# port, and serves the chart archive read from standard input whole,
# dribbled one byte at a time, padded to one download block, cut short,
# as a page that is no chart, and as a redirect to a file:. Anything
# else is 404. It runs until killed.
import http.server
import sys
import time

local = sys.argv[1]
chart = sys.stdin.buffer.read(int(sys.argv[2]))
big = int(sys.argv[3]) if len(sys.argv) > 3 else 0
pages = {
    "/chart.vk3": chart,
    "/exact.vk3": chart + b"\0" * (2048 - len(chart)),   # a chart archive may be followed by more
    "/big.vk3": chart + b"\0" * max(0, big - len(chart)),
    "/text": b"<html><body>this is no chart at all, only a page</body></html>",
    "/short": chart[:20],
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path == "/dribble.vk3":
            self.send_response(200)
            self.send_header("Content-Length", str(len(chart)))
            self.end_headers()
            for i in range(len(chart)):
                self.wfile.write(chart[i:i + 1])
                self.wfile.flush()
                time.sleep(0.001)
            return
        if self.path == "/to-file":
            self.send_response(302)
            self.send_header("Location", "file://" + local)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        body = pages.get(self.path)
        if body is None:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(httpd.server_address[1], flush=True)
httpd.serve_forever()
