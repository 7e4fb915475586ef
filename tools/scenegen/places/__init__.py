"""The ten places: what stands round each level's road, so a player knows the level from one
look. A place is a module with build(site) that fills a Site (common.py) and may name the
level's grounds (GROUNDS: what the near ground, the far ground and a valley floor are made of)
and its light (SKY: a SkySetting's fields, while the level shows)."""
from places import canyon, causeway, city, finale, harbour, industrial, mountain, reservoir, roadworks, yard
from places.common import Site
from scenelib import comp, obj

PLACES = {1: yard, 2: city, 3: causeway, 4: harbour, 5: canyon, 6: roadworks, 7: reservoir, 8: mountain,
          9: industrial, 10: finale}
DEFAULT_GROUNDS = {"near": "ground", "far": "fields", "valley": "ground", "rock": "sandstone"}


def scenery(n, route, table):
    """The place's objects for level n: its props as one mesh and their colliders."""
    site = Site(n, route, table)
    PLACES[n].build(site)
    out = site.objects("Place")
    sky = getattr(PLACES[n], "SKY", None)
    if sky:
        out.append(obj("Sky", components=[comp("SkySetting", **sky)]))
    return out


def grounds(n):
    return {**DEFAULT_GROUNDS, **getattr(PLACES[n], "GROUNDS", {})}
