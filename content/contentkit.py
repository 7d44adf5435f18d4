"""What the content generators share: where the content folder is, how a generated file is written, and the
component and rectangle shapes every template uses. Each generator keeps its own widget helpers on top."""
import json
import os
import sys

CONTENT = os.path.dirname(os.path.abspath(__file__))


def write_json(path, data, indent=2, ensure_ascii=True):
    """Writes one generated file, creating its folder; files end in a newline so re-runs leave no diff."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=indent, ensure_ascii=ensure_ascii)
        f.write("\n")


def write_template(folder, name, data, kind="tpl", indent=2):
    """Writes content/<folder>/<name>.<kind>.json."""
    write_json(os.path.join(CONTENT, folder, name + "." + kind + ".json"), data, indent)


def comp(type_, enabled=True, **fields):
    """A component entry: its type, and its fields and enabled flag when they differ from the defaults."""
    c = {"type": type_}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=None, stretch=None):
    """A widget rectangle anchored at one point, or stretched between two anchors."""
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size),
         "anchoredPosition": list(pos)}
    if stretch is not None:
        r["anchorMin"], r["anchorMax"] = list(stretch[0]), list(stretch[1])
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def box_collider(size, center=None, trigger=False):
    fields = {"size": list(size)}
    if center is not None:
        fields["center"] = list(center)
    if trigger:
        fields["isTrigger"] = True
    return comp("BoxCollider", **fields)


WHITE = [1, 1, 1, 1]


def model(shape, size, material, position=(0, 0, 0)):
    """A child that draws a unit primitive ("Meshes/<shape>") stretched to `size` in a material."""
    return {"name": "Model", "position": list(position), "scale": list(size),
            "components": [comp("MeshFilter", sharedMesh="Meshes/" + shape),
                           comp("MeshRenderer", sharedMaterials=["Materials/" + material])]}


def node(name, r, components=(), children=(), active=True):
    """A widget object: its rectangle, components and children, inactive when asked."""
    n = {"name": name, "rect": r, "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def image(color, raycast=True):
    return comp("Image", color=color, raycastTarget=raycast)


def text(value, size=24, color=WHITE):
    return comp("Text", text=value, fontSize=size, alignment="MiddleCenter", color=color, raycastTarget=False)


def label(name, value, size=24, r=None):
    """A text filling its parent unless given a rectangle."""
    return node(name, r or rect(stretch=((0, 0), (1, 1)), size=(0, 0)), [text(value, size)])
