#!/usr/bin/python3
"""The sample service's challenge matchmaking: a Socket.IO server (python-socketio
over aiohttp) on 127.0.0.1 at the default path (/socket.io).

    /usr/bin/python3 tests/support/sample_challenge_room.py [--port 0] [--pair-after 1.5]

The first line on stdout is the address to give ZOLVANI_CHALLENGE_SOCKET_URL
(http://127.0.0.1:<port>); then one line (JSON) per start, cancel and pairing
it sees, for tests to follow. It runs until killed.

A student who sends "challenge-start-test" is paired after --pair-after seconds
with the sample opponent: "challenge-room-created" brings a room on the sample
paper (cs-sample-1, served by the sample challenge host) with the student as
the first player. "challenge-cancel-test" drops a pairing not yet made.
"""

import argparse
import asyncio
import itertools
import json
import sys

import socketio
from aiohttp import web

PAPER = "cs-sample-1"
OPPONENT = {"user_id": "64f1c2a9e3b7d81f2a6c9e77", "first_name": "Ravi", "profile_pic": "",
            "customer_id": 781}


def report(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def player_of(payload):
    payload = payload if isinstance(payload, dict) else {}
    customer = payload.get("customer_id", 781)
    return {"user_id": str(payload.get("user_id", "")), "first_name": str(payload.get("first_name", "")),
            "profile_pic": str(payload.get("profile_pic", "")),
            "customer_id": customer if isinstance(customer, int) else 781}


class Matchmaking:
    def __init__(self, pair_after):
        self.sio = socketio.AsyncServer(async_mode="aiohttp", cors_allowed_origins="*")
        self.app = web.Application()
        self.sio.attach(self.app)
        self.pair_after = pair_after
        self.pending = {}
        self.rooms = itertools.count(1)
        self.sio.on("challenge-start-test", self.on_start)
        self.sio.on("challenge-cancel-test", self.on_cancel)
        self.sio.on("disconnect", self.on_disconnect)

    async def on_start(self, sid, payload=None):
        report({"type": "start", "sid": sid, "payload": payload})
        self.drop(sid)
        self.pending[sid] = asyncio.ensure_future(self.pair(sid, player_of(payload)))

    async def on_cancel(self, sid, *args):
        report({"type": "cancel", "sid": sid})
        self.drop(sid)

    async def on_disconnect(self, sid):
        self.drop(sid)

    def drop(self, sid):
        task = self.pending.pop(sid, None)
        if task is not None:
            task.cancel()

    async def pair(self, sid, student):
        await asyncio.sleep(self.pair_after)
        self.pending.pop(sid, None)
        room = {"roomId": "room-sample-%d" % next(self.rooms), "seriesId": PAPER,
                "user_1_data": student, "user_2_data": OPPONENT}
        await self.sio.emit("challenge-room-created", room, to=sid)
        report({"type": "paired", "sid": sid, "room": room})


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--pair-after", type=float, default=1.5)
    args = parser.parse_args()
    rooms = Matchmaking(args.pair_after)
    runner = web.AppRunner(rooms.app)
    await runner.setup()
    site = web.TCPSite(runner, "127.0.0.1", args.port, shutdown_timeout=0.1, reuse_address=True)
    await site.start()
    port = site._server.sockets[0].getsockname()[1]
    report_line = "http://127.0.0.1:%d" % port
    sys.stdout.write(report_line + "\n")
    sys.stdout.flush()
    await asyncio.Event().wait()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
