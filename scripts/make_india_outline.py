#!/usr/bin/env python3
"""Writes app/assets/map/india_outline.json from the Natural Earth countries
(1:50m) that the pinned npm package world-atlas ships.

The mainland becomes one closed polygon simplified to about 428 vertices;
every other ring of India (islands) becomes one dot at its centre. Run after
`npm ci`:  scripts/make_india_outline.py
"""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "node_modules" / "world-atlas" / "countries-50m.json"
TARGET = ROOT / "app" / "assets" / "map" / "india_outline.json"
INDIA = "356"  # ISO 3166-1 numeric
OUTLINE_VERTICES = 428


def decode_arcs(topology):
    sx, sy = topology["transform"]["scale"]
    tx, ty = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def ring(arcs, indexes):
    points = []
    for index in indexes:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        points.extend(arc if not points else arc[1:])
    return points


def area(points):
    return 0.5 * sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1]))


def distance_to_segment(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    if dx == 0 and dy == 0:
        return math.hypot(px - ax, py - ay)
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def simplify(points, tolerance):
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        worst, index = 0.0, None
        for i in range(first + 1, last):
            d = distance_to_segment(points[i], points[first], points[last])
            if d > worst:
                worst, index = d, i
        if index is not None and worst > tolerance:
            keep[index] = True
            stack.append((first, index))
            stack.append((index, last))
    return [p for p, k in zip(points, keep) if k]


def simplify_to(points, count):
    low, high = 0.0, 2.0
    for _ in range(60):
        middle = (low + high) / 2
        if len(simplify(points, middle)) > count:
            low = middle
        else:
            high = middle
    return simplify(points, high)


def main():
    topology = json.loads(SOURCE.read_text())
    arcs = decode_arcs(topology)
    india = next(g for g in topology["objects"]["countries"]["geometries"] if g.get("id") == INDIA)
    polygons = india["arcs"] if india["type"] == "MultiPolygon" else [india["arcs"]]
    rings = [ring(arcs, polygon[0]) for polygon in polygons]
    rings.sort(key=lambda r: abs(area(r)), reverse=True)
    mainland = rings[0][:-1] if rings[0][0] == rings[0][-1] else rings[0]
    # Start in the far north, as the border is read clockwise from Ladakh.
    start = max(range(len(mainland)), key=lambda i: mainland[i][1])
    mainland = mainland[start:] + mainland[:start] + [mainland[start]]
    outline = simplify_to(mainland, OUTLINE_VERTICES + 1)[:-1]
    islands = []
    for other in rings[1:]:
        xs = [p[0] for p in other]
        ys = [p[1] for p in other]
        islands.append([round(sum(xs) / len(xs), 3), round(sum(ys) / len(ys), 3)])
    data = {
        "source": "world-atlas 2.0.2, countries-50m.json (Natural Earth 1:50m, public domain)",
        "outline": [[round(x, 3), round(y, 3)] for x, y in outline],
        "islands": islands,
    }
    TARGET.write_text(json.dumps(data, separators=(",", ":")) + "\n")
    print(f"{TARGET}: {len(outline)} outline vertices, {len(islands)} islands")


if __name__ == "__main__":
    main()
