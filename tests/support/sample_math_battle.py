#!/usr/bin/python3
"""The sample service's math battles: a Socket.IO server (python-socketio over
aiohttp) on 127.0.0.1 that pairs players into rooms and relays their progress.

    /usr/bin/python3 tests/support/sample_math_battle.py [--port 0] [--bot-after 0]
        [--duration 120] [--questions 10] [--bot-pace 4]

The first line on stdout is the address to give ZOLVANI_MATH_WORKOUT_SOCKET_URL
(http://127.0.0.1:<port>); then one JSON line per connection, event and
disconnection it sees ({"type": "connect" | "event" | "disconnect", ...}).

It reads JSON commands on stdin, one a line, and answers each with
{"type": "done", "ref": ref} once carried out:
    {"cmd": "emit", "event": E, "args": [...]}   send E to every client
    {"cmd": "drop"}                              end every client's connection
                                                 (the clients see it drop and
                                                 reconnect by themselves)
    {"cmd": "close"}                             end every client's connection
                                                 and refuse new ones: the
                                                 server cannot be reached
    {"cmd": "listen"}                            take connections again, on
                                                 the same port
A closed stdin changes nothing: the server runs until killed.

Rooms: "gamechallenge-create-private-room" makes a room with a fresh code and
answers "gamechallenge-private-room-created"; "gamechallenge-join-private-room"
with that code puts the second player in and sends the room data
("gamechallenge-private-room-joined") to both; "game-challenge-start-test"
pairs two waiting players ("game-challenge-room-data" to both). A player who
comes back after a lost connection keeps a waiting room through
"gamechallenge-rejoin-private-room". "gamechallenge-sync-progress" is relayed
as "gamechallenge-opponent-progress" to both players of the room the message
names, when its sender is one of them. With --bot-after N, a player left
waiting N seconds is paired with a sample opponent, Meera, who answers one
question every --bot-pace seconds and finishes when the questions or the
time run out.
"""

import argparse
import asyncio
import json
import os
import random
import stat
import string
import sys

import socketio
from aiohttp import web

CUSTOMER_ID = 781
BOT = {"user_id": "u-sample-meera", "first_name": "Meera"}
OPERATIONS = [("addition", "+"), ("subtraction", "\u2212"), ("multiplication", "\u00d7")]


def report(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def make_questions(count, seed):
    rng = random.Random(seed)
    questions = []
    for index in range(count):
        operation, sign = OPERATIONS[index % len(OPERATIONS)]
        a, b = rng.randint(2, 19), rng.randint(2, 12)
        answer = {"addition": a + b, "subtraction": a - b, "multiplication": a * b}[operation]
        questions.append({
            "_id": "q-%s-%d" % (seed, index + 1),
            "operationType": operation,
            "difficultyLevel": 1,
            "difficultyLabel": "easy",
            "questionText": "%d %s %d" % (a, sign, b),
            "questionAnswer": str(answer),
        })
    return questions


def player_of(data):
    data = data if isinstance(data, dict) else {}
    return {"user_id": str(data.get("user_id", "")), "first_name": data.get("first_name")}


class Battles:
    def __init__(self, args):
        self.args = args
        self.sio = socketio.AsyncServer(async_mode="aiohttp", cors_allowed_origins="*")
        self.app = web.Application()
        self.sio.attach(self.app)
        self.waiting_rooms = {}   # code -> {"sid", "player"}
        self.queue = []           # [{"sid", "player"}] waiting for a random match
        self.rooms = {}           # room id -> {"players": [player, player], "sids": {user_id: sid}}
        self.next_room = 1
        self.runner = web.AppRunner(self.app)
        self.site = None
        self.port = 0
        self.sio.on("connect", self.on_connect)
        self.sio.on("disconnect", self.on_disconnect)
        self.sio.on("*", self.on_any)

    async def on_connect(self, sid, environ, auth=None):
        report({"type": "connect", "sid": sid, "auth": auth,
                "query": environ.get("QUERY_STRING", "")})

    async def on_disconnect(self, sid):
        report({"type": "disconnect", "sid": sid})
        self.queue = [w for w in self.queue if w["sid"] != sid]

    async def on_any(self, event, sid, *data):
        report({"type": "event", "sid": sid, "event": event, "args": list(data)})
        payload = data[0] if data and isinstance(data[0], dict) else {}
        handler = {
            "gamechallenge-create-private-room": self.create_room,
            "gamechallenge-join-private-room": self.join_room,
            "gamechallenge-rejoin-private-room": self.rejoin_room,
            "game-challenge-start-test": self.start_test,
            "gamechallenge-cancel-test": self.cancel,
            "gamechallenge-sync-progress": self.relay,
        }.get(event)
        if handler is not None:
            await handler(sid, payload)

    def fresh_code(self):
        while True:
            code = "".join(random.choice(string.ascii_uppercase) for _ in range(2)) + \
                str(random.randint(1, 9)) + "_" + str(random.randint(1, 9)) + \
                "".join(random.choice(string.ascii_uppercase) for _ in range(2))
            if code not in self.waiting_rooms:
                return code

    async def create_room(self, sid, payload):
        code = self.fresh_code()
        self.waiting_rooms[code] = {"sid": sid, "player": player_of(payload)}
        await self.sio.emit("gamechallenge-private-room-created", {"roomId": code}, to=sid)
        if self.args.bot_after > 0:
            self.sio.start_background_task(self.bot_joins_room, code)

    async def bot_joins_room(self, code):
        await self.sio.sleep(self.args.bot_after)
        waiting = self.waiting_rooms.pop(code, None)
        if waiting is not None:
            await self.start_battle("gamechallenge-private-room-joined", waiting, None, code)

    async def join_room(self, sid, payload):
        code = str(payload.get("roomId", ""))
        waiting = self.waiting_rooms.get(code)
        joiner = {"sid": sid, "player": player_of(payload)}
        if waiting is None or waiting["player"]["user_id"] == joiner["player"]["user_id"]:
            return
        del self.waiting_rooms[code]
        await self.start_battle("gamechallenge-private-room-joined", waiting, joiner, code)

    async def rejoin_room(self, sid, payload):
        code = str(payload.get("roomId", ""))
        waiting = self.waiting_rooms.get(code)
        if waiting is not None and waiting["player"]["user_id"] == str(payload.get("user_id", "")):
            waiting["sid"] = sid
        await self.sio.emit("gamechallenge-rejoined-private-room", {"roomId": code}, to=sid)

    async def start_test(self, sid, payload):
        me = {"sid": sid, "player": player_of(payload)}
        others = [w for w in self.queue if w["player"]["user_id"] != me["player"]["user_id"]]
        if others:
            other = others[0]
            self.queue.remove(other)
            await self.start_battle("game-challenge-room-data", other, me, None)
            return
        self.queue.append(me)
        if self.args.bot_after > 0:
            self.sio.start_background_task(self.bot_plays_random, me)

    async def bot_plays_random(self, me):
        await self.sio.sleep(self.args.bot_after)
        if me in self.queue:
            self.queue.remove(me)
            await self.start_battle("game-challenge-room-data", me, None, None)

    async def cancel(self, sid, payload):
        self.queue = [w for w in self.queue if w["sid"] != sid]
        for code in [c for c, w in self.waiting_rooms.items() if w["sid"] == sid]:
            del self.waiting_rooms[code]

    async def start_battle(self, event, first, second, code):
        room_id = code or "room-%d" % self.next_room
        self.next_room += 1
        players = [first["player"], second["player"] if second else dict(BOT)]
        sids = {first["player"]["user_id"]: first["sid"]}
        if second:
            sids[second["player"]["user_id"]] = second["sid"]
        questions = make_questions(self.args.questions, room_id)
        room = {
            "roomId": room_id,
            "user_1": players[0]["user_id"],
            "user_2": players[1]["user_id"],
            "duration": self.args.duration,
            "questions": questions,
            "user_1_data": players[0],
            "user_2_data": players[1],
            "customer_id": CUSTOMER_ID,
            "status": "started",
        }
        self.rooms[room_id] = {"players": players, "sids": sids}
        report({"type": "paired", "roomId": room_id, "users": [p["user_id"] for p in players]})
        for player_sid in sids.values():
            await self.sio.emit(event, room, to=player_sid)
        if second is None:
            self.sio.start_background_task(self.bot_battle, room_id, questions)

    async def relay(self, sid, payload):
        room = self.rooms.get(str(payload.get("roomId", "")))
        sender = str(payload.get("userId", ""))
        if room is None or sender not in [p["user_id"] for p in room["players"]]:
            return
        # A player who came back after a lost connection has a new sid.
        room["sids"][sender] = sid
        for player_sid in room["sids"].values():
            await self.sio.emit("gamechallenge-opponent-progress", payload, to=player_sid)

    async def bot_battle(self, room_id, questions):
        room = self.rooms[room_id]
        rng = random.Random(room_id)
        score, attempted = 0.0, 0
        elapsed = 0.0
        while attempted < len(questions) and elapsed + self.args.bot_pace < self.args.duration:
            await self.sio.sleep(self.args.bot_pace)
            elapsed += self.args.bot_pace
            attempted += 1
            score += 2.0 if rng.random() < 0.8 else -0.5
            await self.bot_progress(room, room_id, score, attempted, len(questions), False)
        await self.bot_progress(room, room_id, score, attempted, len(questions), True)

    async def bot_progress(self, room, room_id, score, attempted, total, finished):
        message = {"roomId": room_id, "userId": BOT["user_id"], "score": score,
                   "attempted": attempted, "total": total, "isFinished": finished}
        for player_sid in room["sids"].values():
            await self.sio.emit("gamechallenge-opponent-progress", message, to=player_sid)

    async def command(self, cmd):
        if cmd.get("cmd") == "emit":
            await self.sio.emit(cmd["event"], tuple(cmd.get("args", [])))
        elif cmd.get("cmd") == "drop":
            await self.drop()
        elif cmd.get("cmd") == "close":
            # New connections are refused before the old ones end, and the
            # connections kept alive between HTTP requests end too: a client
            # would reach the closed server again over one of them.
            if self.site is not None:
                await self.site.stop()
                self.site = None
            await self.drop()
            if self.runner.server is not None:
                for connection in list(self.runner.server.connections):
                    connection.force_close()
        elif cmd.get("cmd") == "listen":
            if self.site is None:
                await self.listen(self.port)

    async def drop(self):
        for eio_sid in list(self.sio.eio.sockets.keys()):
            await self.sio.eio.disconnect(eio_sid)

    async def listen(self, port):
        self.site = web.TCPSite(self.runner, "127.0.0.1", port, shutdown_timeout=0.1, reuse_address=True)
        await self.site.start()
        self.port = self.site._server.sockets[0].getsockname()[1]


async def read_commands(battles):
    # Commands come only through a pipe (tests); a terminal or /dev/null gives none.
    if not stat.S_ISFIFO(os.fstat(sys.stdin.fileno()).st_mode):
        return
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader()
    try:
        await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    except (OSError, ValueError):
        return
    while True:
        line = await reader.readline()
        if not line:
            return
        cmd = {}
        try:
            cmd = json.loads(line)
            await battles.command(cmd)
        except Exception as exc:  # report and keep serving
            report({"type": "error", "message": repr(exc)})
        cmd = cmd if isinstance(cmd, dict) else {}
        report({"type": "done", "ref": cmd.get("ref")})


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--bot-after", type=float, default=0)
    parser.add_argument("--duration", type=int, default=120)
    parser.add_argument("--questions", type=int, default=10)
    parser.add_argument("--bot-pace", type=float, default=4)
    args = parser.parse_args()
    battles = Battles(args)
    await battles.runner.setup()
    await battles.listen(args.port)
    sys.stdout.write("http://127.0.0.1:%d\n" % battles.port)
    sys.stdout.flush()
    await read_commands(battles)
    await asyncio.Event().wait()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
