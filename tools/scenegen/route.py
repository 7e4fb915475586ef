"""A road as a turtle path: straights and circular curves, laid out as overlapping boxes.
Features are placed by their distance along the road."""
import math

from scenelib import comp, num, obj
from world import ROAD_THICKNESS, box, road_piece

CURVE_STEP = 7.5  # degrees of turn per box on a curve
RAIL_WALL = 1.5  # how high a curve's rail holds a truck (as the straights' railings do)


def heading(yaw):
    r = math.radians(yaw)
    return math.sin(r), math.cos(r)


def right_of(yaw):
    r = math.radians(yaw)
    return math.cos(r), -math.sin(r)


class Route:
    def __init__(self, start, yaw, width):
        self.start, self.yaw0, self.width = start, yaw, width
        self.parts = []  # (s0, length, (x, z), yaw, turn in degrees, radius)
        self.open_sides = set()  # curves where a road leaves straight on, through the outer rail
        self.length = 0.0
        self._end = (start, yaw)

    def straight(self, length):
        self._add(length, 0, 0)
        return self

    def curve(self, turn, radius, rails=True):
        """A turn of `turn` degrees (positive: to the right) on a circle of `radius`."""
        if not rails:
            self.open_sides.add(len(self.parts))
        self._add(abs(math.radians(turn)) * radius, turn, radius)
        return self

    def _add(self, length, turn, radius):
        (x, z), yaw = self._end
        self.parts.append((self.length, length, (x, z), yaw, turn, radius))
        self.length += length
        self._end = self._at_part(self.parts[-1], length)

    @staticmethod
    def _at_part(part, d):
        _, length, (x, z), yaw, turn, radius = part
        if turn == 0:
            hx, hz = heading(yaw)
            return (x + hx * d, z + hz * d), yaw
        side = 1 if turn > 0 else -1
        turned = turn * d / length
        rx, rz = right_of(yaw)
        cx, cz = x + rx * radius * side, z + rz * radius * side
        rx2, rz2 = right_of(yaw + turned)
        return (cx - rx2 * radius * side, cz - rz2 * radius * side), yaw + turned

    def at(self, s, offset=0.0):
        """Where the road is `s` units from its start, `offset` to its right: ((x, z), yaw)."""
        s = min(max(s, 0.0), self.length)
        for part in self.parts:
            if s <= part[0] + part[1] or part is self.parts[-1]:
                (x, z), yaw = self._at_part(part, s - part[0])
                rx, rz = right_of(yaw)
                return (x + rx * offset, z + rz * offset), yaw
        raise ValueError("empty route")

    def centre_points(self, step=CURVE_STEP / 2):
        """The centre line, a point at each end of a straight and every `step` degrees of a
        curve, reaching a little past both ends as the road's boxes do."""
        (x, z), yaw = self.at(0)
        hx, hz = heading(yaw)
        pts = [(x - hx * 0.25, z - hz * 0.25)]
        for s0, length, _, _, turn, _ in self.parts:
            steps = max(1, math.ceil(abs(turn) / step)) if turn else 1
            pts += [self.at(s0 + length * k / steps)[0] for k in range(1, steps + 1)]
        (x, z), yaw = self.at(self.length)
        hx, hz = heading(yaw)
        pts.append((x + hx * 0.25, z + hz * 0.25))
        return pts

    def _straight_on(self, i, point, clearance=1.5):
        """Whether `point` lies where a road of this one's width runs on straight from the start
        of part i: the gap its outer rail leaves for that road."""
        _, _, (x, z), yaw, _, _ = self.parts[i]
        hx, hz = heading(yaw)
        rx, rz = right_of(yaw)
        dx, dz = point[0] - x, point[1] - z
        return dx * hx + dz * hz > -clearance and abs(dx * rx + dz * rz) < self.width / 2 + clearance

    def strip(self, name="Surface"):
        """The drawn road: one continuous strip with markings and kerbs over the boxes."""
        return obj(name, components=[
            comp("Renderer", material="road_surface"),
            comp("RoadStrip", points=[[num(x), num(z)] for x, z in self.centre_points()],
                 width=self.width, depth=ROAD_THICKNESS)])

    def pieces(self, prefix="Road"):
        """The road's boxes, under its strip; on curves, one per step with low rails on both
        sides."""
        out = [self.strip(f"{prefix}Surface")]
        for i, (s0, length, _, _, turn, radius) in enumerate(self.parts):
            if turn == 0:
                (x, z), yaw = self.at(s0 + length / 2)
                out.append(road_piece(f"{prefix}{i}", (x, z), yaw, length + 0.5, self.width))
                continue
            steps = max(1, math.ceil(abs(turn) / CURVE_STEP))
            step_turn = abs(turn) / steps
            chord = 2 * radius * math.sin(math.radians(step_turn) / 2)
            # Longer than the chord, so the outer edges of neighbouring boxes overlap.
            piece = chord + self.width * math.tan(math.radians(step_turn) / 2) + 0.5
            for k in range(steps):
                mid = s0 + length * (k + 0.5) / steps
                (x, z), yaw = self.at(mid)
                out.append(road_piece(f"{prefix}{i}_{k}", (x, z), yaw, piece, self.width))
                outer = -1 if turn > 0 else 1
                for side, name in ((-1, "RailL"), (1, "RailR")):
                    (rx, rz), _ = self.at(mid, side * (self.width / 2 + 0.3))
                    if side == outer and i in self.open_sides and self._straight_on(i, (rx, rz)):
                        continue
                    # Drawn low; solid to the height of the straights' walls.
                    out.append(box(f"{prefix}{i}_{k}{name}", (0.6, 0.9, piece), (rx, 0.45, rz),
                                   yaw=yaw, material="rail", solid=False,
                                   children=[box("Wall", (1, RAIL_WALL / 0.9, 1), (0, (RAIL_WALL / 0.9 - 1) / 2, 0),
                                                 material=None)]))
        return out
