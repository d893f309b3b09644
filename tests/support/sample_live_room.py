#!/usr/bin/python3
"""The sample service's live class rooms: a Socket.IO server (python-socketio
over aiohttp) on 127.0.0.1 at the path the program uses (/ws/socket.io).

    /usr/bin/python3 tests/support/sample_live_room.py [--port 0] [--renew-every 45]

The first line on stdout is the address to give ZOLVANI_LIVE_CLASS_SOCKET_URL
(ws://127.0.0.1:<port>); then one line per chat message, vote and renewal it
sees (JSON), for the program's tour to follow. It runs until killed.

A room answers as the real one does: its history, pinned message and media
when joined; a message sent is broadcast to the room and a sample participant
answers it; a vote is counted and the counts broadcast; the room is live and
its stream address is renewed ("urlUpdated") every --renew-every seconds.
"""

import argparse
import asyncio
import itertools
import json
import sys
import time

import socketio
from aiohttp import web

TEACHER = {"userId": "t-anita", "userName": "Anita Sharma"}
PARTICIPANTS = [{"userId": "u-ravi", "userName": "Ravi"}, {"userId": "u-mina", "userName": "Mina"}]
ANSWERS = [
    "Good question! Divide both numbers by their HCF first.",
    "Same doubt here, thanks for asking.",
    "Noted. The sheet has two more examples of this.",
]


def now_ms():
    return int(time.time() * 1000)


def report(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


class Rooms:
    def __init__(self, renew_every):
        self.sio = socketio.AsyncServer(async_mode="aiohttp", cors_allowed_origins="*")
        self.app = web.Application()
        self.sio.attach(self.app, socketio_path="ws/socket.io")
        self.renew_every = renew_every
        self.ids = itertools.count(1)
        self.history = {}  # room -> messages, oldest first
        self.votes = {}  # (room, poll) -> {userId: optionId}
        self.answers = itertools.cycle(ANSWERS)
        self.renewals = {}  # room -> task
        self.sio.on("connect", self.on_connect)
        for event in ("joinRoom", "pinMessage", "getMediaMessages", "messageHistory",
                      "privateMessageHistory", "userMsg", "privateMsg", "voteSubmit",
                      "deleteMessage", "reportUser"):
            self.sio.on(event, getattr(self, "on_" + event))

    def message(self, who, text, kind="text", at=None):
        m = dict(who)
        m.update({"id": "m%d" % next(self.ids), "message": text, "type": kind,
                  "timestamp": at if at is not None else now_ms()})
        return m

    def room(self, room_id):
        if room_id not in self.history:
            start = now_ms() - 600000
            poll = self.message(TEACHER, {
                "pollId": "poll-%s" % room_id, "question": "HCF of 12 and 18?", "duration": 600,
                "options": [{"option": "3", "isCorrect": False, "id": 1},
                            {"option": "6", "isCorrect": True, "id": 2},
                            {"option": "9", "isCorrect": False, "id": 3}]}, "poll", start + 240000)
            self.history[room_id] = [
                self.message(TEACHER, "Welcome! Today: HCF and LCM, with a quick poll.", at=start),
                self.message(PARTICIPANTS[0], "Good evening ma'am", at=start + 60000),
                self.message(PARTICIPANTS[1], "Is this in the CGL syllabus?", at=start + 120000),
                self.message(TEACHER, "Yes, every year two or three questions.", at=start + 180000),
                poll,
            ]
            self.votes[(room_id, poll["message"]["pollId"])] = {"u-ravi": "2", "u-mina": "1"}
        return self.history[room_id]

    async def on_connect(self, sid, environ, auth=None):
        if not isinstance(auth, dict) or not auth.get("token"):
            raise socketio.exceptions.ConnectionRefusedError("unauthorized", {"code": "AUTH_REQUIRED"})
        await self.sio.save_session(sid, {})

    async def on_joinRoom(self, sid, data):
        room_id = str((data or {}).get("roomId", ""))
        if not room_id:
            await self.sio.emit("joinRoomError", {"code": "ROOM_REQUIRED", "message": "No room"}, to=sid)
            return
        await self.sio.save_session(sid, {"room": room_id, "userId": data.get("userId"),
                                          "userName": data.get("userName")})
        self.sio.enter_room(sid, room_id)
        self.room(room_id)
        await self.sio.emit("streamUpdate", "live", to=sid)
        if room_id not in self.renewals:
            self.renewals[room_id] = self.sio.start_background_task(self.renew, room_id)
        report({"type": "join", "room": room_id, "userId": data.get("userId")})

    async def renew(self, room_id):
        # The stream's signed address is renewed on the service's schedule;
        # the room tells the players to fetch the new one.
        while True:
            await self.sio.sleep(self.renew_every)
            await self.sio.emit("urlUpdated", {"classId": room_id}, room=room_id)
            report({"type": "renewal", "room": room_id})

    async def on_pinMessage(self, sid, data):
        room_id = str((data or {}).get("roomId", ""))
        await self.sio.emit("messagePinned", self.room(room_id)[0], to=sid)

    async def on_getMediaMessages(self, sid, data):
        await self.sio.emit("getMediaMessagesResponse", {"mediaMessages": []}, to=sid)

    async def on_messageHistory(self, sid, data):
        room_id = str((data or {}).get("classId", ""))
        await self.sio.emit("messageHistoryResponse", self.with_votes(room_id), to=sid)

    def with_votes(self, room_id):
        out = []
        for m in self.room(room_id):
            if m["type"] == "poll":
                m = dict(m)
                poll = dict(m["message"])
                poll["votes"] = [{"userId": user, "userName": user, "optionId": option,
                                  "timestamp": m["timestamp"] + 1000}
                                 for user, option in self.votes.get((room_id, poll["pollId"]), {}).items()]
                m["message"] = poll
            out.append(m)
        return out

    async def on_privateMessageHistory(self, sid, data):
        await self.sio.emit("privateMessageHistoryResponse", [], to=sid)

    async def on_userMsg(self, sid, data):
        session = await self.sio.get_session(sid)
        room_id = session.get("room")
        body = (data or {}).get("data") or {}
        text = body.get("message")
        if not room_id or not isinstance(text, str) or not text.strip():
            await self.sio.emit("userMsgError", {"code": "INVALID", "event": "userMsg"}, to=sid)
            return
        sent = self.message({"userId": str(body.get("userId", "")), "userName": str(body.get("userName", ""))}, text)
        self.room(room_id).append(sent)
        await self.sio.emit("userMsgBroadcast", sent, room=room_id)
        report({"type": "message", "room": room_id, "from": sent["userId"], "text": text})
        self.sio.start_background_task(self.answer, room_id)

    async def answer(self, room_id):
        await self.sio.sleep(1.0)
        reply = self.message(PARTICIPANTS[0], next(self.answers))
        self.room(room_id).append(reply)
        await self.sio.emit("userMsgBroadcast", reply, room=room_id)
        report({"type": "message", "room": room_id, "from": reply["userId"], "text": reply["message"]})

    async def on_privateMsg(self, sid, data):
        session = await self.sio.get_session(sid)
        body = (data or {}).get("data") or {}
        text = body.get("message")
        if not isinstance(text, str) or not text.strip():
            await self.sio.emit("privateMsgError", {"code": "INVALID", "event": "privateMsg"}, to=sid)
            return
        sent = self.message({"userId": str(body.get("userId", "")), "userName": str(body.get("userName", ""))}, text)
        await self.sio.emit("privateMsgBroadcast", sent, to=sid)
        await self.sio.sleep(1.0)
        await self.sio.emit("privateMsgBroadcast",
                            self.message(TEACHER, "I'll take this up after the class."), to=sid)
        report({"type": "private", "room": session.get("room"), "text": text})

    async def on_voteSubmit(self, sid, data):
        data = data or {}
        room_id, poll_id = str(data.get("roomId", "")), str(data.get("pollId", ""))
        votes = self.votes.get((room_id, poll_id))
        if votes is None:
            await self.sio.emit("voteError", {"code": "POLL_NOT_FOUND", "event": "voteSubmit",
                                              "message": "This poll has ended."}, to=sid)
            return
        votes[str(data.get("userId", ""))] = str(data.get("optionId", ""))
        await self.sio.emit("voteSuccess", {"pollId": poll_id}, to=sid)
        counts = {"pollId": poll_id}
        for option in votes.values():
            counts[option] = counts.get(option, 0) + 1
        await self.sio.emit("pollUpdate", counts, room=room_id)
        report({"type": "vote", "room": room_id, "poll": poll_id, "option": data.get("optionId")})

    async def on_deleteMessage(self, sid, data):
        session = await self.sio.get_session(sid)
        room_id = session.get("room")
        message_id = str((data or {}).get("messageId", ""))
        if room_id:
            self.history[room_id] = [m for m in self.room(room_id) if m["id"] != message_id]
            await self.sio.emit("messageDeleted", {"messageId": message_id}, room=room_id)

    async def on_reportUser(self, sid, data):
        await self.sio.emit("reportUserSuccess", {}, to=sid)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--renew-every", type=float, default=45.0)
    args = parser.parse_args()
    rooms = Rooms(args.renew_every)
    runner = web.AppRunner(rooms.app)
    await runner.setup()
    site = web.TCPSite(runner, "127.0.0.1", args.port, shutdown_timeout=0.1, reuse_address=True)
    await site.start()
    report_port = site._server.sockets[0].getsockname()[1]
    sys.stdout.write("ws://127.0.0.1:%d\n" % report_port)
    sys.stdout.flush()
    await asyncio.Event().wait()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
