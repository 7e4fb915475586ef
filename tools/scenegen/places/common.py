"""What every place is built with: a Site that knows where a level's road, its features and its
intro's camera run, so the place's props stand clear of them, and collects the props (drawn as
one mesh) and the colliders of what a truck would hit."""
import math

from intros import MOVES, path
from route import Route
from scenery import prop_set
from world import box

WATER = -2.5  # the lake's surface (levels.WATER_LINE)
VALLEY = -45.5  # the valley floor under a ridge road
CLEAR = 5  # beyond the road's edge, at the least


def jitter(k, salt):
    """0..1, the same each run."""
    return (math.sin(k * 12.9898 + salt * 78.233) * 43758.5453) % 1.0


class Site:
    def __init__(self, n, route, table):
        self.n, self.route, self.width = n, route, route.width
        self.road = [route.at(s)[0] for s in range(0, int(route.length) + 1, 3)]
        self.keep = []  # (x, z, radius) that nothing of the place may reach into
        self.props, self.solids = [], []
        for s, kind, *opts in table["features"]:
            opt = opts[0] if opts else {}
            s = {"mid": route.length / 2, "end": route.length - 12}.get(s, s)
            self._keep_feature(s, kind, opt)
        if n in MOVES:
            # The intro's camera flies in over the road: nothing tall in its way.
            self.keep += [(x, z, 10) for x, _, z in path(MOVES[n], route)]

    def _keep_feature(self, s, kind, opt):
        r, half = self.route, self.width / 2
        if kind in ("windmill", "fan", "sign", "beacon"):
            (x, z), _ = r.at(s, opt.get("offset", 0))
            self.keep.append((x, z, 16))
        elif kind == "boat":
            (x, z), _ = r.at(s, opt.get("offset", 0))
            self.keep.append((x, z, 45))
        elif kind == "Heli":
            # The helicopter's camera hovers to the left of the road and looks at the truck.
            for k in range(6):
                (x, z), _ = r.at(s - 40 + 30 * k, -70 + 12 * k)
                self.keep.append((x, z, 30))
        elif kind == "traffic":
            side = opt.get("side", -1)
            for t in range(int(s), int(opt["to"]) + 1, 6):
                (x, z), _ = r.at(t, side * (half + 9))
                self.keep.append((x, z, 8))
        elif kind == "closed":
            place = r.at(s)
            stub = Route(place[0], place[1], self.width).straight(90)
            self.keep += [(*stub.at(t)[0], half + 4) for t in range(0, 91, 4)]

    def road_gap(self, x, z):
        """How far the point lies from the road's edge."""
        return min(math.hypot(x - rx, z - rz) for rx, rz in self.road) - self.width / 2

    def clear(self, x, z, radius=1.0, margin=CLEAR):
        if self.road_gap(x, z) < radius + margin:
            return False
        return all(math.hypot(x - kx, z - kz) >= radius + kr for kx, kz, kr in self.keep)

    def fits(self, x, z, yaw, w, d, margin=CLEAR):
        """Whether a footprint of w by d (its x by its z) turned by yaw stands clear."""
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        steps_x, steps_z = max(1, int(w // 8)), max(1, int(d // 8))
        for i in range(steps_x + 1):
            for j in range(steps_z + 1):
                lx, lz = -w / 2 + w * i / steps_x, -d / 2 + d * j / steps_z
                if not self.clear(x + lx * c + lz * s, z - lx * s + lz * c, 0.5, margin):
                    return False
        return True

    def beside(self, s, offset):
        """((x, z), yaw) `offset` to the right of the road, `s` along it."""
        return self.route.at(s, offset)

    def add(self, kind, pos, yaw=0.0, size=None, *, solid=None, check=None):
        """A prop; `solid` (w, h, d) gives it a collider of that size standing where it stands;
        `check`: the radius (or (w, d) footprint) that must be clear, or nothing to check."""
        x, y, z = pos
        if check is not None:
            ok = self.fits(x, z, yaw, *check) if isinstance(check, tuple) else self.clear(x, z, check)
            if not ok:
                return False
        self.props.append((kind, (round(x, 2), round(y, 2), round(z, 2)), round(yaw % 360, 1), size))
        if solid:
            w, h, d = solid
            self.solids.append(((w, h, d), (x, y + h / 2, z), yaw))
        return True

    def facing_road(self, yaw, offset):
        """The yaw that turns a prop's front (-z) towards the road from `offset` to its side, its
        x axis along the road."""
        return yaw + (90 if offset > 0 else -90)

    def objects(self, name):
        out = [prop_set(name, self.props)]
        out += [box(f"{name}Solid{k}", size, pos, yaw=yaw, material=None)
                for k, (size, pos, yaw) in enumerate(self.solids)]
        return out

    def spot_ahead(self, s, distances, sides, footprint, yaw_of):
        """The first place clear for a footprint `distances` ahead of the road at s and `sides`
        to its right, trying them in order; yaw_of(x, z) turns it. None if none is."""
        (x0, z0), yaw = self.route.at(s)
        hx, hz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        for d in distances:
            for side in sides:
                x, z = x0 + hx * d + hz * side, z0 + hz * d - hx * side
                turn = yaw_of(x, z)
                if self.fits(x, z, turn, *footprint, margin=20):
                    return x, z, turn
        return None


def local(origin, yaw, lx, lz):
    """A point in a footprint's own axes (x along its width, z its depth) in the world."""
    x, z = origin
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return x + lx * c + lz * s, z - lx * s + lz * c


def facing(frm, to):
    """The yaw whose front (-z) looks from `frm` towards `to`."""
    return math.degrees(math.atan2(frm[0] - to[0], frm[1] - to[1]))
