#!/usr/bin/python3
"""Real Socket.IO servers (python-socketio over aiohttp) that tests script.

One process serves a whole test run, since importing the server stack takes a
good second: each "serve" command starts one more server on 127.0.0.1 with an
ephemeral port, and "stop" ends it. The process prints one JSON object per
line on stdout, each naming its server: {"type": "listening", "port": N} when
a server is up, then a report of every connection, event and disconnection it
sees. It reads one JSON command per line on stdin and answers each with
{"type": "done", "ref": ref} once carried out. It exits when stdin closes.

Every event a client sends is answered, when the client asked for an
acknowledgement, with the event's own arguments, or with the arguments set by
the "reply" command for that event name.
"""

import asyncio
import json
import sys
import time
from urllib.parse import parse_qs

import socketio
from aiohttp import web
from engineio import packet as eio_packet


def report(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


class RawFrame(eio_packet.Packet):
    """A frame written to the WebSocket exactly as given (text or bytes)."""

    def __init__(self, raw):
        super().__init__(eio_packet.NOOP, None)
        self.raw = raw

    def encode(self, b64=False):
        return self.raw


class Peer:
    def __init__(self, server_id, options):
        self.id = server_id
        self.namespaces = options.get("namespaces") or ["/"]
        self.token = options.get("token") or None
        self.port = int(options.get("port") or 0)
        self.on_connect = options.get("onConnect") or []
        self.sio = socketio.AsyncServer(async_mode="aiohttp",
                                        ping_interval=float(options.get("pingInterval", 25)),
                                        ping_timeout=float(options.get("pingTimeout", 20)),
                                        cors_allowed_origins="*")
        self.app = web.Application()
        self.sio.attach(self.app, socketio_path=options.get("path", "socket.io").strip("/"))
        self.replies = {}
        self.runner = None
        for ns in self.namespaces:
            self.register(ns)

    def report(self, obj):
        obj["server"] = self.id
        report(obj)

    def register(self, ns):
        async def on_connect(sid, environ, auth=None):
            query = {k: v[0] if len(v) == 1 else v
                     for k, v in parse_qs(environ.get("QUERY_STRING", ""),
                                          keep_blank_values=True).items()}
            self.report({"type": "connect", "sid": sid, "namespace": ns, "auth": auth,
                         "query": query, "path": environ.get("PATH_INFO")})
            if self.token is not None and (not isinstance(auth, dict)
                                           or auth.get("token") != self.token):
                raise socketio.exceptions.ConnectionRefusedError(
                    "unauthorized", {"code": "AUTH_INVALID"})
            if self.on_connect:
                async def greet(sid=sid):
                    # After the connect answer has gone out.
                    await self.sio.sleep(0.01)
                    for item in self.on_connect:
                        await self.sio.emit(item["event"], tuple(item.get("args", [])), to=sid,
                                            namespace=ns)
                self.sio.start_background_task(greet)

        async def on_disconnect(sid):
            self.report({"type": "disconnect", "sid": sid, "namespace": ns})

        async def on_any(event, sid, *data):
            self.report({"type": "event", "sid": sid, "namespace": ns, "event": event,
                         "args": list(data)})
            reply = self.replies.get(event)
            return tuple(data) if reply is None else tuple(reply)

        self.sio.on("connect", on_connect, namespace=ns)
        self.sio.on("disconnect", on_disconnect, namespace=ns)
        self.sio.on("*", on_any, namespace=ns)

    async def start(self):
        self.runner = web.AppRunner(self.app)
        await self.runner.setup()
        # Open WebSockets must not hold up the end of a test.
        site = web.TCPSite(self.runner, "127.0.0.1", self.port, shutdown_timeout=0.1,
                           reuse_address=True)
        await site.start()
        return site._server.sockets[0].getsockname()[1]

    async def stop(self):
        await self.runner.cleanup()

    def sids(self, cmd):
        ns = cmd.get("namespace", "/")
        if cmd.get("sid"):
            return [cmd["sid"]]
        return [sid for sid, _ in self.sio.manager.get_participants(ns, None)]

    def engine_socket(self, cmd, sid):
        eio_sid = self.sio.manager.eio_sid_from_sid(sid, cmd.get("namespace", "/"))
        return self.sio.eio.sockets.get(eio_sid)

    async def run(self, cmd):
        kind = cmd["cmd"]
        ns = cmd.get("namespace", "/")
        sio = self.sio
        if kind == "emit":
            for sid in self.sids(cmd):
                await sio.emit(cmd["event"], tuple(cmd.get("args", [])), to=sid, namespace=ns)
        elif kind == "emitMany":
            # Many events in one go, in order, to every client of the namespace.
            for item in cmd["events"]:
                for sid in self.sids(cmd):
                    await sio.emit(item["event"], tuple(item.get("args", [])), to=sid,
                                   namespace=ns)
        elif kind == "call":
            for sid in self.sids(cmd):
                ref = cmd.get("ref")

                def answered(*answer, sid=sid, ref=ref):
                    self.report({"type": "ack", "ref": ref, "sid": sid, "args": list(answer)})

                await sio.emit(cmd["event"], tuple(cmd.get("args", [])), to=sid,
                               namespace=ns, callback=answered)
        elif kind == "reply":
            self.replies[cmd["event"]] = cmd.get("args", [])
        elif kind == "kick":
            for sid in self.sids(cmd):
                await sio.disconnect(sid, namespace=ns)
        elif kind == "drop":
            # Ends the Engine.IO session under the namespace: the client sees its
            # transport close, not a namespace disconnect.
            for sid in self.sids(cmd):
                sock = self.engine_socket(cmd, sid)
                if sock is not None:
                    await sio.eio.disconnect(sock.sid)
        elif kind == "freeze":
            # Stops the whole process for a while, as a peer behind a dead link
            # would: no pings, no answers. Only the client's ping time-out can
            # notice; the server serves again afterwards.
            time.sleep(float(cmd.get("seconds", 1)))
        elif kind == "raw":
            text = cmd.get("text")
            raw = text if text is not None else bytes(cmd.get("bytes", []))
            for sid in self.sids(cmd):
                sock = self.engine_socket(cmd, sid)
                if sock is not None:
                    await sock.send(RawFrame(raw))
        else:
            raise ValueError("unknown command " + kind)


async def main():
    peers = {}
    next_id = 1
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    report({"type": "ready"})
    while True:
        line = await reader.readline()
        if not line:
            break
        line = line.strip()
        if not line:
            continue
        try:
            cmd = json.loads(line)
        except ValueError:
            report({"type": "error", "message": "bad command line"})
            continue
        ref = cmd.get("ref")
        server = cmd.get("server")
        # One at a time, in order: a test's commands depend on each other.
        try:
            if cmd["cmd"] == "serve":
                server = next_id
                next_id += 1
                peer = Peer(server, cmd.get("options", {}))
                port = await peer.start()
                peers[server] = peer
                report({"type": "listening", "server": server, "port": port, "ref": ref})
            elif cmd["cmd"] == "stop":
                peer = peers.pop(server, None)
                if peer is not None:
                    await peer.stop()
            else:
                await peers[server].run(cmd)
        except Exception as exc:  # report and keep serving
            report({"type": "error", "server": server, "ref": ref, "message": repr(exc)})
        report({"type": "done", "server": server, "ref": ref})
    for peer in peers.values():
        await peer.stop()


if __name__ == "__main__":
    asyncio.run(main())
