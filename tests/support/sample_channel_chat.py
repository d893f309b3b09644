#!/usr/bin/python3
"""The sample service's broadcast-channel chat: a Socket.IO server
(python-socketio over aiohttp) on 127.0.0.1 at the default path.

    /usr/bin/python3 tests/support/sample_channel_chat.py [--port 0] [--post-after 2]

The first line on stdout is the address to give ZOLVANI_CHAT_WEBSOCKET_URL
(http://127.0.0.1:<port>); then one line per join and vote it sees (JSON).
It runs until killed.

A channel answers as the real one does: a joined channel starts typing a
little after the join and then posts a message; a vote is counted and the new
counts go to every client ("poll_update", which names no channel).
"""

import argparse
import asyncio
import itertools
import json
import sys
from datetime import datetime, timezone

import socketio
from aiohttp import web

POLLS = {
    "vd-quiz-1": {"question": "Which Article of the Constitution deals with the Finance Commission?",
                  "isAnonymous": True,
                  "options": [["Article 270", 112], ["Article 275", 64], ["Article 280", 391], ["Article 282", 40]]},
    "vd-poll-1": {"question": "Which mock should we run this Sunday?", "isAnonymous": False,
                  "options": [["Full CGL Tier 1", 30], ["Sectional: Reasoning", 12], ["Sectional: Quant", 18]]},
}
POSTS = [
    "Quick one before the quiz: the 16th Finance Commission is chaired by Arvind Panagariya.",
    "Reminder: the Sunday mock opens at 10 am. Keep two hours free.",
]


def report(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def now_iso():
    return datetime.now(timezone.utc).isoformat(timespec="milliseconds").replace("+00:00", "Z")


class Channels:
    def __init__(self, post_after):
        self.sio = socketio.AsyncServer(async_mode="aiohttp", cors_allowed_origins="*")
        self.app = web.Application()
        self.sio.attach(self.app)
        self.post_after = post_after
        self.posts = itertools.count(1)
        self.voted = set()
        self.sio.on("join_channel", self.on_join)
        self.sio.on("vote_poll", self.on_vote)

    async def on_join(self, sid, data):
        channel = (data or {}).get("channelId")
        if not isinstance(channel, str) or not channel:
            return
        self.sio.enter_room(sid, channel)
        report({"type": "join", "channelId": channel, "userId": (data or {}).get("userId")})
        self.sio.start_background_task(self.type_and_post, channel)

    async def type_and_post(self, channel):
        await self.sio.sleep(self.post_after)
        await self.sio.emit("typing_start", {"channelId": channel}, room=channel)
        await self.sio.sleep(1.5)
        n = next(self.posts)
        await self.sio.emit("message", {
            "id": "live-%d" % n, "chatId": channel, "senderId": "admin", "type": "text",
            "text": POSTS[(n - 1) % len(POSTS)], "timestamp": now_iso(), "status": "delivered",
        }, room=channel)
        await self.sio.emit("typing_stop", {"channelId": channel}, room=channel)

    async def on_vote(self, sid, data):
        data = data or {}
        poll = POLLS.get(data.get("messageId"))
        index = data.get("optionIndex")
        if poll is None or not isinstance(index, int) or not 0 <= index < len(poll["options"]):
            return
        key = (data.get("messageId"), data.get("userId"))
        if key not in self.voted:
            self.voted.add(key)
            poll["options"][index][1] += 1
        report({"type": "vote", "messageId": data.get("messageId"), "optionIndex": index, "userId": data.get("userId")})
        await self.sio.emit("poll_update", {
            "messageId": data.get("messageId"),
            "poll": {"question": poll["question"], "isAnonymous": poll["isAnonymous"],
                     "options": [{"text": t, "votes": v} for t, v in poll["options"]]},
        })


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--post-after", type=float, default=2)
    args = parser.parse_args()
    channels = Channels(args.post_after)
    runner = web.AppRunner(channels.app)
    await runner.setup()
    site = web.TCPSite(runner, "127.0.0.1", args.port)
    await site.start()
    port = site._server.sockets[0].getsockname()[1]
    report_line = "http://127.0.0.1:%d" % port
    sys.stdout.write(report_line + "\n")
    sys.stdout.flush()
    await asyncio.Event().wait()


if __name__ == "__main__":
    asyncio.run(main())
