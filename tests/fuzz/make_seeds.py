#!/usr/bin/env python3
"""Writes the model, sound and data fuzzers' seed corpora from the game's own files: a few real
files ("real-*") and damaged copies of them ("bad-*"), one for each fault the loaders once had.
Run from the repository's top: tests/fuzz/make_seeds.py"""
import json
import math
import pathlib
import shutil
import struct

DATA = pathlib.Path("data")
FUZZ = pathlib.Path("tests/fuzz")


def read_glb(path):
    raw = path.read_bytes()
    json_length, = struct.unpack_from("<I", raw, 12)
    gltf = json.loads(raw[20:20 + json_length])
    rest = raw[20 + json_length:]
    bin_length, = struct.unpack_from("<I", rest, 0)
    return gltf, bytearray(rest[8:8 + bin_length])


def glb(json_text, binary):
    text = json_text.encode()
    text += b" " * (-len(text) % 4)
    binary = bytes(binary) + b"\0" * (-len(binary) % 4)
    chunks = struct.pack("<II", len(text), 0x4E4F534A) + text
    chunks += struct.pack("<II", len(binary), 0x004E4942) + binary
    return b"glTF" + struct.pack("<II", 2, 12 + len(chunks)) + chunks


def model_seeds(folder):
    for name in ("Pistol", "Grenade", "RockSlab"):
        shutil.copy(DATA / "models" / f"{name}.glb", folder / f"real-{name}.glb")
    base, binary = read_glb(DATA / "models" / "Pistol.glb")
    position = base["meshes"][0]["primitives"][0]["attributes"]["POSITION"]
    root = base["scenes"][0]["nodes"][0]

    def damaged(name, change, text_change=None):
        gltf = json.loads(json.dumps(base))
        data = bytearray(binary)
        change(gltf, data)
        text = json.dumps(gltf, separators=(",", ":"))
        if text_change:
            text = text_change(text)
        (folder / f"bad-{name}.glb").write_bytes(glb(text, data))

    def set_at(path, value):
        def change(gltf, _):
            target = gltf
            for key in path[:-1]:
                target = target[key]
            target[path[-1]] = value
        return change

    def nan_position(gltf, data):
        accessor = gltf["accessors"][position]
        view = gltf["bufferViews"][accessor["bufferView"]]
        at = view.get("byteOffset", 0) + accessor.get("byteOffset", 0)
        struct.pack_into("<f", data, at, math.nan)

    def node_chain(gltf, _):
        first = len(gltf["nodes"])
        for i in range(2000):
            gltf["nodes"].append({"name": "Link", "children": [first + i + 1]})
        gltf["nodes"][-1].pop("children")
        gltf["nodes"][root].setdefault("children", []).append(first)

    damaged("count-wraps", set_at(["accessors", position, "count"], 2**64 // 12 + 2))
    damaged("accessor-offset-wraps", set_at(["accessors", position, "byteOffset"], 2**64 - 4))
    damaged("view-offset-wraps", set_at(["bufferViews", 0, "byteOffset"], 2**64 - 4))
    damaged("missing-colour-accessor",
            set_at(["meshes", 0, "primitives", 0, "attributes", "COLOR_0"], 9999))
    damaged("outside-buffer", set_at(["buffers", 0, "uri"], "../../../../../../etc/passwd"))
    damaged("nan-position", nan_position)
    damaged("root-scaled", set_at(["nodes", root, "scale"], [1000, 1000, 1000]))
    damaged("node-chain", node_chain)
    deep = "[" * 30000 + "]" * 30000
    damaged("deep-extras", lambda gltf, data: None,
            lambda text: text.replace('"asset":{', '"asset":{"extras":' + deep + ",", 1))


def wav(samples, rate=22050, bits=16, channels=1, data_size=None):
    data = struct.pack(f"<{len(samples)}h", *samples)
    size = len(data) if data_size is None else data_size
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * bits // 8,
                      channels * bits // 8, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", size) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def wav_seeds(folder):
    raw = (DATA / "sounds" / "BoarGrunt.wav").read_bytes()
    at = raw.find(b"data") + 8
    count = 1500
    samples = list(struct.unpack_from(f"<{count}h", raw, at))
    (folder / "real-BoarGrunt-start.wav").write_bytes(wav(samples))
    (folder / "bad-cut-header.wav").write_bytes(wav(samples)[:30])
    (folder / "bad-data-past-end.wav").write_bytes(wav(samples, data_size=2**31))
    (folder / "bad-stereo.wav").write_bytes(wav(samples, channels=2))
    (folder / "bad-8-bit.wav").write_bytes(wav(samples, bits=8))
    (folder / "bad-not-riff.wav").write_bytes(b"OggS" + wav(samples)[4:])


def data_seeds(folder):
    for name in ("levels", "settings", "animators"):
        shutil.copy(DATA / f"{name}.json", folder / f"real-{name}.json")
    levels = (DATA / "levels.json").read_text()
    (folder / "bad-deep.json").write_text('{"tune": ' + "[" * 20000 + "]" * 20000 + "}")
    (folder / "bad-huge-number.json").write_text('{"world": {"size": 1e400}}')
    (folder / "bad-cut-short.json").write_text(levels[: len(levels) // 2])
    animators = (DATA / "animators.json").read_text()
    (folder / "bad-animators-long-clip.json").write_text(
        animators.replace('"length": 2.0', '"length": 1e300', 1))


def main():
    for corpus, make in (("model-corpus", model_seeds), ("wav-corpus", wav_seeds),
                         ("data-corpus", data_seeds)):
        folder = FUZZ / corpus
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir()
        make(folder)


if __name__ == "__main__":
    main()
