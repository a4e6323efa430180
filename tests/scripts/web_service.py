#!/usr/bin/env python3
"""A stand-in for the maker's web service on this machine, so that the headless runner can show
the more-games page, the web poster and the new-game icon without the network.

    python3 tests/scripts/web_service.py PORT ASSETS_DIR
    build/desktop/cupcake --headless --web-base http://127.0.0.1:PORT --script ... --out ...

It answers the three list documents with sixteen games, five poster turns and one new game,
every image URL pointing back at this server, and serves /img/NAME from ASSETS_DIR (the build's
generated placeholder art). Only names of files directly inside ASSETS_DIR are served."""
import json
import os
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

GAMES = 16


def documents(base):
    img = base + "/img/"
    store = "https://store.example/app/"
    return {
        "/webservice/api/moregames/26": {
            "moregame": [{"icon": img + "web_icon.png", "ituneslink": store + "game%d" % i,
                          "appname": "Game number %d" % (i + 1)} for i in range(GAMES)]},
        "/webservice/api/banner/26": {
            "banner%d" % turn: [{"bannerlandscape": img + "web_poster1.png",
                                 "bannerportrait": img + "web_posterPortrait.png",
                                 "ituneslink": store + "poster%d" % turn}] for turn in range(1, 6)},
        "/webservice/api/singlegame/26": {
            "singlegame": [{"icon": img + "web_new_game_icon.png", "ituneslink": store + "new"}]},
    }


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    port, assets = int(sys.argv[1]), os.path.realpath(sys.argv[2])
    docs = documents("http://127.0.0.1:%d" % port)

    class Handler(BaseHTTPRequestHandler):
        def do_GET(self):
            if self.path in docs:
                return self.reply(json.dumps(docs[self.path]).encode(), "application/json")
            if self.path.startswith("/img/"):
                name = self.path[len("/img/"):]
                path = os.path.join(assets, name)
                if "/" not in name and name not in ("", ".", "..") and os.path.isfile(path):
                    with open(path, "rb") as f:
                        return self.reply(f.read(), "image/png")
            self.send_error(404)

        def reply(self, body, kind):
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()


if __name__ == "__main__":
    main()
