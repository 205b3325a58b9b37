# url_server.py - a small HTTP server for the data object's LoadURL tests:
# bound to 127.0.0.1 on an ephemeral port, which it prints first; each path
# answers its own way (whole, chunked, slow, late, missing, cut short).
import http.server
import sys
import time

BODY = b"GRID 2 2\n-1\n1 1\n0 0\n1 2\n3 4\n"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path == "/missing":
            self.send_error(404)
            return
        self.send_response(200)
        if self.path == "/chunked":
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for piece in (BODY[:5], BODY[5:]):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.wfile.flush()
            self.wfile.write(b"0\r\n\r\n")
            return
        if self.path == "/early":
            # More is promised than sent before the connection closes.
            self.send_header("Content-Length", str(len(BODY) + 100))
            self.end_headers()
            self.wfile.write(BODY)
            self.wfile.flush()
            self.close_connection = True
            return
        self.send_header("Content-Length", str(len(BODY)))
        self.end_headers()
        if self.path == "/late":
            self.wfile.flush()
            time.sleep(0.3)     # nothing is available when the copy starts
        for i in range(0, len(BODY), 3):
            self.wfile.write(BODY[i:i + 3])
            self.wfile.flush()
            if self.path == "/slow":
                time.sleep(0.02)


httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(httpd.server_address[1], flush=True)
sys.stdout.close()
httpd.serve_forever()
