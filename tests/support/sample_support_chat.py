#!/usr/bin/python3
"""The sample service's live support chat: a Socket.IO server (python-socketio
over aiohttp) on 127.0.0.1 with the namespace "/support".

    /usr/bin/python3 tests/support/sample_support_chat.py [--port 0] [--token T]
        [--answer-after 1] [--drop-after-send] [--swallow-sends]

The first line on stdout is the address to give ZOLVANI_SUPPORT_SOCKET_URL
(http://127.0.0.1:<port>); then one JSON line per connection, event and
disconnection it sees. It runs until killed.

It answers as the support desk does: a connection whose auth lacks the token
(when one is given) is refused; "support_join" is answered with
"support_joined"; a sent message comes back at once as the student's own
"support_message", then the team types, answers and stops typing; a read mark
is answered with "support_read". --swallow-sends keeps sent messages without
echo or answer; --drop-after-send ends the connection after a send.
"""

import argparse
import asyncio
import itertools
import json
import sys
from datetime import datetime, timezone

import socketio
from aiohttp import web

NSP = "/support"
ANSWER = "Thanks for writing in. I'm looking into it now and will reply here in a moment."


def report(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def now_iso():
    return datetime.now(timezone.utc).isoformat(timespec="milliseconds").replace("+00:00", "Z")


class SupportDesk:
    def __init__(self, args):
        self.args = args
        self.ids = itertools.count(1)
        self.sio = socketio.AsyncServer(async_mode="aiohttp", cors_allowed_origins="*")
        self.app = web.Application()
        self.sio.attach(self.app)
        self.sio.on("connect", self.on_connect, namespace=NSP)
        self.sio.on("disconnect", self.on_disconnect, namespace=NSP)
        self.sio.on("support_join", self.on_join, namespace=NSP)
        self.sio.on("support_message_send", self.on_send, namespace=NSP)
        self.sio.on("support_mark_read", self.on_read, namespace=NSP)
        self.sio.on("support_typing_start", self.on_typing, namespace=NSP)
        self.sio.on("support_typing_stop", self.on_typing, namespace=NSP)

    async def on_connect(self, sid, environ, auth=None):
        token_ok = not self.args.token or (isinstance(auth, dict) and auth.get("token") == self.args.token)
        report({"type": "connect", "sid": sid, "accepted": token_ok})
        if not token_ok:
            raise socketio.exceptions.ConnectionRefusedError("unauthorized")

    async def on_disconnect(self, sid):
        report({"type": "disconnect", "sid": sid})

    async def on_join(self, sid, data=None):
        # enter_room is a plain call in the installed python-socketio.
        self.sio.enter_room(sid, "student", namespace=NSP)
        report({"type": "event", "event": "support_join", "sid": sid})
        await self.sio.emit("support_joined", {"ok": True}, to=sid, namespace=NSP)

    async def on_typing(self, sid, data=None):
        report({"type": "event", "event": "typing", "sid": sid})

    async def on_read(self, sid, data=None):
        report({"type": "event", "event": "support_mark_read", "sid": sid})
        await self.sio.emit("support_read", {}, to=sid, namespace=NSP)

    async def on_send(self, sid, data=None):
        text = (data or {}).get("message") if isinstance(data, dict) else None
        report({"type": "event", "event": "support_message_send", "sid": sid, "message": text})
        if self.args.drop_after_send:
            await self.sio.disconnect(sid, namespace=NSP)
            return
        if self.args.swallow_sends or not isinstance(text, str) or not text.strip():
            return
        await self.sio.emit("support_message", {
            "id": "live-u%d" % next(self.ids), "senderType": "user", "message": text, "type": "text",
            "createdAt": now_iso()}, to=sid, namespace=NSP)
        self.sio.start_background_task(self.answer, sid)

    async def answer(self, sid):
        await self.sio.sleep(self.args.answer_after)
        await self.sio.emit("support_typing_start", {}, to=sid, namespace=NSP)
        await self.sio.sleep(self.args.answer_after)
        await self.sio.emit("support_message", {
            "id": "live-s%d" % next(self.ids), "senderType": "admin", "message": ANSWER, "type": "text",
            "createdAt": now_iso()}, to=sid, namespace=NSP)
        await self.sio.emit("support_typing_stop", {}, to=sid, namespace=NSP)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--token", default="")
    parser.add_argument("--answer-after", type=float, default=1)
    parser.add_argument("--drop-after-send", action="store_true")
    parser.add_argument("--swallow-sends", action="store_true")
    args = parser.parse_args()
    desk = SupportDesk(args)
    runner = web.AppRunner(desk.app)
    await runner.setup()
    site = web.TCPSite(runner, "127.0.0.1", args.port, shutdown_timeout=0.1)
    await site.start()
    port = site._server.sockets[0].getsockname()[1]
    sys.stdout.write("http://127.0.0.1:%d\n" % port)
    sys.stdout.flush()
    await asyncio.Event().wait()


if __name__ == "__main__":
    asyncio.run(main())
