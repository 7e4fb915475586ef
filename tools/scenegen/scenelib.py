"""Building blocks of scene files: objects, components, button bindings, template copies."""


def obj(name, *, id=None, tag=None, active=None, pos=None, rot=None, scale=None,
        components=(), children=()):
    """A scene object; keys left at their defaults are not written."""
    o = {}
    if id is not None:
        o["id"] = id
    o["name"] = name
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    transform = _transform(pos, rot, scale)
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = [c for c in components if c is not None]
    if children:
        o["children"] = [c for c in children if c is not None]
    return o


def _transform(pos=None, rot=None, scale=None):
    """The keys of a transform that are given."""
    given = {"position": pos, "rotation": rot, "scale": scale}
    return {key: vec(value) for key, value in given.items() if value is not None}


def comp(type_name, **fields):
    """A component; fields given as None are left out."""
    c = {"type": type_name}
    fields = {k: v for k, v in fields.items() if v is not None}
    if fields:
        c["fields"] = fields
    return c


def copy(template, *, id, name=None, active=None, pos=None, rot=None, overrides=None):
    """A copy of assets/templates/<template>.json."""
    o = {"template": template, "id": id}
    if name is not None:
        o["name"] = name
    if active is not None:
        o["active"] = active
    transform = _transform(pos, rot)
    if transform:
        o["transform"] = transform
    if overrides:
        o["overrides"] = overrides
    return o


def call(target, component, operation, arg=None):
    """One on-click binding of a button."""
    b = {"target": target, "component": component, "operation": operation}
    if arg is not None:
        b["arg"] = arg
    return b


def game_command(command):
    """A binding to the level controller's command dispatcher."""
    return call("gm", "GameController", "game_Buttons", command)


def num(x):
    """Rounded so the files stay readable and stable; whole numbers written as integers."""
    r = round(float(x), 3)
    return int(r) if r == int(r) else r


def vec(v):
    return [num(x) for x in v]


def walk(o):
    """Every object of a tree, depth first."""
    yield o
    for child in o.get("children", ()):
        yield from walk(child)
